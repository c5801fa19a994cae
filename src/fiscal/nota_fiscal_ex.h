#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fiscal/nota_fiscal_ex_intf.h"
#include "framework/entity/entity.h"

namespace zel {

// Column readings of the document header.
// hora_saida: "hh:mm[:ss]" as a time of day; anything else 0.
TDateTime HoraDoTexto(const std::optional<std::string>& texto);
// ambiente_nfe through the environment code map.
int AmbienteDoCodigo(const std::optional<std::string>& texto);
// tipo_pagto: 2 when empty or not a number.
int TipoPagtoDoTexto(const std::optional<std::string>& texto);
// frete_conta: "0", "1", "2" by the first character; anything else 9.
int ModalidadeFreteDoTexto(const std::optional<std::string>& texto);
// status_nfe: the letter map, case-insensitive; unknown letters snFormContinuo.
TStatusNfe StatusNfeDaLetra(const std::optional<std::string>& texto);

// The fiscal document. Registered as "NotaFiscalEx"; the kinds derive from
// it. The XML form carries what is stored: the emitter and recipient
// overrides and the document-level accessory amounts as loaded, not the
// computed reads.
class TNotaFiscalEx : public Entity<TNotaFiscalEx>,
                      public virtual INotaFiscalEx,
                      public std::enable_shared_from_this<TNotaFiscalEx> {
    using T = TNotaFiscalEx;

  public:
    static constexpr std::string_view kClassName = "TNotaFiscalEx";
    static void DeclareProperties(PropertyTable<T>& p) {
        p.Add("Filial", &T::GetFilial, &T::SetFilial);
        p.Add("TipoNota", &T::GetTipoNota, &T::SetTipoNota);
        p.ReadOnly("TipoOperacao", &T::GetTipoOperacao);
        p.Add("DescrOperacao", &T::GetDescrOperacao, &T::SetDescrOperacao);
        p.Add("Cfop", &T::GetCfop, &T::SetCfop);
        p.Add("SerieOp", &T::GetSerieOp, &T::SetSerieOp);
        p.Add("VersaoLayout", &T::FVersaoLayout);
        p.Add("CnpjEmit", &T::FCnpjEmit).Coluna("cnpj_emit");
        p.Add("InscrEmit", &T::FInscrEmit).Coluna("inscr_emit");
        p.Add("RazaoEmit", &T::FRazaoEmit).Coluna("razao_emit");
        p.Add("CnpjDest", &T::FCnpjDest).Coluna("cnpj_dest");
        p.Add("InscrDest", &T::FInscrDest).Coluna("inscr_dest");
        p.Add("RazaoDest", &T::FRazaoDest).Coluna("razao_dest");
        p.Add("ValorFrete", &T::FValorFreteNota).Coluna("valor_frete");
        p.Add("ValorSeguro", &T::FValorSeguroNota).Coluna("valor_seguro");
        p.Add("ValorOutrasDesp", &T::FValorOutrasNota).Coluna("outras_depesas");
        p.Add("Chave", &T::GetChaveTexto, &T::SetChaveTexto).Coluna("chave");
        p.Add("NotaFiscalId", &T::GetNotaFiscalId, &T::SetNotaFiscalId).Coluna("nota_fiscal_id");
        p.Add("Serie", &T::GetSerie, &T::SetSerie).Coluna("serie");
        p.Add("Subserie", &T::GetSubserie, &T::SetSubserie).Coluna("subserie");
        p.Add("NumNota", &T::GetNumNota, &T::SetNumNota).Coluna("num_nota");
        p.Add("Modelo", &T::GetModelo, &T::SetModelo).Coluna("modelo");
        p.Add("DataEmissao", &T::GetDataEmissao, &T::SetDataEmissao).Coluna("data_emissao");
        p.Add("DataSaidaEntrada", &T::GetDataSaidaEntrada, &T::SetDataSaidaEntrada)
            .AsDate()
            .Coluna("data_saida_entrada");
        p.Add("HoraSaidaEntrada", &T::GetHoraSaidaEntrada, &T::SetHoraSaidaEntrada)
            .ColunaCom("hora_saida", HoraDoTexto);
        p.Add("Conferida", &T::GetConferida, &T::SetConferida).ColunaFlagSN("conferida");
        p.Add("NumLanc", &T::GetNumLanc, &T::SetNumLanc).Coluna("numlanc");
        p.Add("IndPresenca", &T::GetIndPresenca, &T::SetIndPresenca).Coluna("ind_presenca");
        p.Add("TipoEmissao", &T::GetTipoEmissao, &T::SetTipoEmissao).Coluna("tipo_emissao");
        p.Add("AmbienteNFe", &T::GetAmbienteNFe, &T::SetAmbienteNFe)
            .ColunaCom("ambiente_nfe", AmbienteDoCodigo);
        p.Add("TipoDanfe", &T::GetTipoDanfe, &T::SetTipoDanfe).Coluna("tipo_danfe");
        p.Add("TipoDACTE", &T::GetTipoDACTE, &T::SetTipoDACTE).Coluna("tipo_dacte");
        p.Add("TipoPagto", &T::GetTipoPagto, &T::SetTipoPagto)
            .ColunaCom("tipo_pagto", TipoPagtoDoTexto);
        p.Add("ImpPrincAtivo", &T::GetImpPrincAtivo, &T::SetImpPrincAtivo)
            .ColunaFlagSN("imp_princ_ativo");
        p.Add("TotalTaxaEntrega", &T::GetTotalTaxaEntrega, &T::SetTotalTaxaEntrega)
            .Coluna("total_taxa_entrega");
        p.Add("CalcICMSFrete", &T::GetCalcICMSFrete, &T::SetCalcICMSFrete)
            .ColunaFlagSN("calc_icms_frete");
        p.Add("CalcICMSSeguro", &T::GetCalcICMSSeguro, &T::SetCalcICMSSeguro)
            .ColunaFlagSN("calc_icms_seguro");
        p.Add("CalcICMSOutras", &T::GetCalcICMSOutras, &T::SetCalcICMSOutras)
            .ColunaFlagSN("calc_icms_outras");
        p.Add("PercICMSFrete", &T::GetPercICMSFrete, &T::SetPercICMSFrete)
            .Coluna("perc_icms_frete");
        p.Add("PercICMSSeguro", &T::GetPercICMSSeguro, &T::SetPercICMSSeguro)
            .Coluna("perc_icms_seguro");
        p.Add("PercICMSOutras", &T::GetPercICMSOutras, &T::SetPercICMSOutras)
            .Coluna("perc_icms_outras");
        p.Add("ModalidadeFrete", &T::GetModalidadeFrete, &T::SetModalidadeFrete)
            .ColunaCom("frete_conta", ModalidadeFreteDoTexto);
        p.Add("RazaoTransp", &T::GetRazaoTransp, &T::SetRazaoTransp).Coluna("razao_transp");
        p.Add("CnpjTransp", &T::GetCnpjTransp, &T::SetCnpjTransp).Coluna("cnpj_transp");
        p.Add("InscrTransp", &T::GetInscrTransp, &T::SetInscrTransp).Coluna("inscr_trans");
        p.Add("EnderTransp", &T::GetEnderTransp, &T::SetEnderTransp).Coluna("ender_transp");
        p.Add("CidadeTransp", &T::GetCidadeTransp, &T::SetCidadeTransp).Coluna("cidade_transp");
        p.Add("UfTransp", &T::GetUfTransp, &T::SetUfTransp).Coluna("uf_transp");
        p.Add("UfCidadeTransp", &T::GetUfCidadeTransp, &T::SetUfCidadeTransp)
            .Coluna("uf_cidade_transp");
        p.Add("PlacaVeiculo", &T::GetPlacaVeiculo, &T::SetPlacaVeiculo).Coluna("placa_veiculo");
        p.Add("UfVeiculo", &T::GetUfVeiculo, &T::SetUfVeiculo).Coluna("uf_veiculo");
        p.Add("Quant", &T::GetQuant, &T::SetQuant).Coluna("quant");
        p.Add("Especie", &T::GetEspecie, &T::SetEspecie).Coluna("especie");
        p.Add("Marca", &T::GetMarca, &T::SetMarca).Coluna("marca");
        p.Add("Numero", &T::GetNumero, &T::SetNumero).Coluna("numero");
        p.Add("PesoBruto", &T::GetPesoBruto, &T::SetPesoBruto).Coluna("peso_bruto");
        p.Add("PesoLiquido", &T::GetPesoLiquido, &T::SetPesoLiquido).Coluna("peso_liqui");
        p.Add("DadosAdicionais", &T::GetDadosAdicionais, &T::SetDadosAdicionais)
            .Coluna("dados_adicionais");
        p.Add("NumReciboNfe", &T::GetNumReciboNfe, &T::SetNumReciboNfe).Coluna("num_recibonfe");
        p.Add("ProtocoloNfe", &T::GetProtocoloNfe, &T::SetProtocoloNfe).Coluna("proto_nfe");
        p.Add("DataProtocolo", &T::GetDataProtocolo, &T::SetDataProtocolo).Coluna("data_protocolo");
        p.Add("StatusNfe", &T::GetStatusNfe, &T::SetStatusNfe)
            .ColunaCom("status_nfe", StatusNfeDaLetra);
        p.Add("DanfeEmitido", &T::GetDanfeEmitido, &T::SetDanfeEmitido)
            .ColunaFlagSN("danfe_emitido");
        p.Add("XmlNfe", &T::GetXmlNfe, &T::SetXmlNfe);
        p.Add("XmlCancNfe", &T::GetXmlCancNfe, &T::SetXmlCancNfe);
        p.Add("DigestValue", &T::GetDigestValue, &T::SetDigestValue).Coluna("digest_value");
        p.Add("TempoEnvio", &T::GetTempoEnvio, &T::SetTempoEnvio).Coluna("tempo_envio");
        p.Add("Cancelada", &T::GetCancelada, &T::SetCancelada).ColunaFlagSN("cancelada");
        p.Add("DataCancelamento", &T::GetDataCancelamento, &T::SetDataCancelamento)
            .Coluna("data_cancelamento");
        p.Add("ProtoCancNFe", &T::GetProtoCancNFe, &T::SetProtoCancNFe).Coluna("proto_canc_nfe");
        p.Add("JustificativaCanc", &T::GetJustificativaCanc, &T::SetJustificativaCanc);
        p.Add("DataHoraContingencia", &T::GetDataHoraContingencia, &T::SetDataHoraContingencia)
            .Coluna("data_hora_contingencia");
        p.Add("MotivoContingencia", &T::GetMotivoContingencia, &T::SetMotivoContingencia)
            .Coluna("motivo_contingencia");
        p.ReadOnly("Itens", &T::GetItens);
        p.ReadOnly("Duplicatas", &T::GetDuplicatas);
        p.ReadOnly("NotasRef", &T::GetNotasRef);
    }

    TNotaFiscalEx();

    // Identification
    std::shared_ptr<IFilial> GetFilial() const override { return FFilial; }
    void SetFilial(std::shared_ptr<IFilial> value) override { FFilial = std::move(value); }
    TTipoNota GetTipoNota() const override { return FTipoNota; }
    void SetTipoNota(TTipoNota value) override { FTipoNota = value; }
    TTipoOperacao GetTipoOperacao() const override;
    std::string GetDescrOperacao() const override { return FDescrOperacao; }
    void SetDescrOperacao(std::string value) override { FDescrOperacao = std::move(value); }
    std::shared_ptr<ICFOP> GetCfop() const override { return FCfop; }
    void SetCfop(std::shared_ptr<ICFOP> value) override { FCfop = std::move(value); }
    std::shared_ptr<ISerie> GetSerieOp() const override { return FSerieOp; }
    void SetSerieOp(std::shared_ptr<ISerie> value) override { FSerieOp = std::move(value); }
    int GetVersaoLayout() const override { return FVersaoLayout; }
    void SetVersaoLayout(int value) override { FVersaoLayout = value; }

    // Emitter
    std::string GetCnpjEmit() const override;
    void SetCnpjEmit(std::string value) override { FCnpjEmit = std::move(value); }
    std::string GetInscrEmit() const override;
    void SetInscrEmit(std::string value) override { FInscrEmit = std::move(value); }
    std::string GetRazaoEmit() const override;
    void SetRazaoEmit(std::string value) override { FRazaoEmit = std::move(value); }
    int GetIdEmit() const override;
    std::string GetEnderEmit() const override;
    int GetNumEmit() const override;
    std::string GetBairroEmit() const override;
    std::string GetCidadeEmit() const override;
    std::string GetUfEmit() const override;
    std::string GetCepEmit() const override;
    std::string GetTelefoneEmit() const override;
    std::shared_ptr<ICidadeIBGE> GetCodMunIBGEEmit() const override;

    // Recipient: abstract here (a plain document has no party); each kind answers.
    std::string GetCnpjDest() const override;
    void SetCnpjDest(std::string value) override { FCnpjDest = std::move(value); }
    std::string GetInscrDest() const override;
    void SetInscrDest(std::string value) override { FInscrDest = std::move(value); }
    std::string GetRazaoDest() const override;
    void SetRazaoDest(std::string value) override { FRazaoDest = std::move(value); }
    int GetIdDest() const override;
    std::string GetEnderDest() const override;
    int GetNumDest() const override;
    std::string GetBairroDest() const override;
    std::shared_ptr<ICidadeIBGE> GetCodMunIBGEDest() const override;
    std::string GetCidadeDest() const override;
    std::string GetUfDest() const override;
    std::string GetCepDest() const override;
    std::string GetTelefoneDest() const override;
    int IndIEDest() const override;
    bool IsInterestadual() const override;

    // Totals
    TTotaisNotaFiscal GetTotais() const override;
    Currency GetBaseCalcIcms() const override;
    Currency GetValorIcms() const override;
    Currency GetBaseCalcIcmsSubst() const override;
    Currency GetValorIcmsSubst() const override;
    Currency GetTotalProdutos() const override;
    Currency GetTotalIpi() const override;
    Currency GetTotalPis() const override;
    Currency GetTotalCofins() const override;
    Currency GetTotalDesconto() const override;
    Currency GetTotalNota() const override;
    Currency GetBase_Calc_Icms_Sub_Ret() const override;
    Currency GetValor_Icms_Sub_Ret() const override;
    Currency GetTotTrib() const override;
    Currency GetTotalServicos() const override;
    Currency GetBaseCalcISSQN() const override;
    Currency GetValorISSQN() const override;
    Currency GetTotalDeducoesISSQN() const override;
    Currency GetTotalPisProd() const override;
    Currency GetTotalPisServ() const override;
    Currency GetTotalCofinsProd() const override;
    Currency GetTotalCofinsServ() const override;
    Currency GetValorFrete() const override;
    void SetValorFrete(Currency value) override { FValorFreteNota = value; }
    Currency GetValorSeguro() const override;
    void SetValorSeguro(Currency value) override { FValorSeguroNota = value; }
    Currency GetValorOutrasDesp() const override;
    void SetValorOutrasDesp(Currency value) override { FValorOutrasNota = value; }

    TNFeChave GetChave() const override { return FChave; }
    void SetChave(TNFeChave value) override { FChave = std::move(value); }

    std::shared_ptr<IBaseList> GetItens() const override { return FItens; }
    std::shared_ptr<IBaseList> GetDuplicatas() const override { return FDuplicatas; }
    std::shared_ptr<IBaseList> GetNotasRef() const override { return FNotasRef; }
    int AdicionarItem(const std::shared_ptr<INotaFiscalItemEx>& item) override;
    int AdicionarDuplicata(const std::shared_ptr<INotaFiscalDuplicataEx>& duplicata) override;
    int AdicionarNotaRef(const std::shared_ptr<IBaseIntf>& notaRef) override;
    bool Validar(std::shared_ptr<IBaseList>& mensagens) const override;
    void MontarDadosAdicionais() override;
    void RecalcularImpostos() override;

    void Validate() const override {}
    bool IsValid() const override { return true; }

    int GetNotaFiscalId() const override { return FNotaFiscalId; }
    void SetNotaFiscalId(int value) override { FNotaFiscalId = value; }
    std::string GetSerie() const override { return FSerie; }
    void SetSerie(std::string value) override { FSerie = std::move(value); }
    std::string GetSubserie() const override { return FSubserie; }
    void SetSubserie(std::string value) override { FSubserie = std::move(value); }
    int GetNumNota() const override { return FNumNota; }
    void SetNumNota(int value) override { FNumNota = value; }
    std::string GetModelo() const override { return FModelo; }
    void SetModelo(std::string value) override { FModelo = std::move(value); }
    TDateTime GetDataEmissao() const override { return FDataEmissao; }
    void SetDataEmissao(TDateTime value) override { FDataEmissao = value; }
    TDateTime GetDataSaidaEntrada() const override { return FDataSaidaEntrada; }
    void SetDataSaidaEntrada(TDateTime value) override { FDataSaidaEntrada = value; }
    TDateTime GetHoraSaidaEntrada() const override { return FHoraSaidaEntrada; }
    void SetHoraSaidaEntrada(TDateTime value) override { FHoraSaidaEntrada = value; }
    bool GetConferida() const override { return FConferida; }
    void SetConferida(bool value) override { FConferida = value; }
    std::int64_t GetNumLanc() const override { return FNumLanc; }
    void SetNumLanc(std::int64_t value) override { FNumLanc = value; }
    int GetIndPresenca() const override { return FIndPresenca; }
    void SetIndPresenca(int value) override { FIndPresenca = value; }
    int GetTipoEmissao() const override { return FTipoEmissao; }
    void SetTipoEmissao(int value) override { FTipoEmissao = value; }
    int GetAmbienteNFe() const override { return FAmbienteNFe; }
    void SetAmbienteNFe(int value) override { FAmbienteNFe = value; }
    int GetTipoDanfe() const override { return FTipoDanfe; }
    void SetTipoDanfe(int value) override { FTipoDanfe = value; }
    int GetTipoDACTE() const override { return FTipoDACTE; }
    void SetTipoDACTE(int value) override { FTipoDACTE = value; }
    int GetTipoPagto() const override { return FTipoPagto; }
    void SetTipoPagto(int value) override { FTipoPagto = value; }
    bool GetImpPrincAtivo() const override { return FImpPrincAtivo; }
    void SetImpPrincAtivo(bool value) override { FImpPrincAtivo = value; }
    Currency GetTotalTaxaEntrega() const override { return FTotalTaxaEntrega; }
    void SetTotalTaxaEntrega(Currency value) override { FTotalTaxaEntrega = value; }
    bool GetCalcICMSFrete() const override { return FCalcICMSFrete; }
    void SetCalcICMSFrete(bool value) override { FCalcICMSFrete = value; }
    bool GetCalcICMSSeguro() const override { return FCalcICMSSeguro; }
    void SetCalcICMSSeguro(bool value) override { FCalcICMSSeguro = value; }
    bool GetCalcICMSOutras() const override { return FCalcICMSOutras; }
    void SetCalcICMSOutras(bool value) override { FCalcICMSOutras = value; }
    Currency GetPercICMSFrete() const override { return FPercICMSFrete; }
    void SetPercICMSFrete(Currency value) override { FPercICMSFrete = value; }
    Currency GetPercICMSSeguro() const override { return FPercICMSSeguro; }
    void SetPercICMSSeguro(Currency value) override { FPercICMSSeguro = value; }
    Currency GetPercICMSOutras() const override { return FPercICMSOutras; }
    void SetPercICMSOutras(Currency value) override { FPercICMSOutras = value; }
    int GetModalidadeFrete() const override { return FModalidadeFrete; }
    void SetModalidadeFrete(int value) override { FModalidadeFrete = value; }
    std::string GetRazaoTransp() const override { return FRazaoTransp; }
    void SetRazaoTransp(std::string value) override { FRazaoTransp = std::move(value); }
    std::string GetCnpjTransp() const override { return FCnpjTransp; }
    void SetCnpjTransp(std::string value) override { FCnpjTransp = std::move(value); }
    std::string GetInscrTransp() const override { return FInscrTransp; }
    void SetInscrTransp(std::string value) override { FInscrTransp = std::move(value); }
    std::string GetEnderTransp() const override { return FEnderTransp; }
    void SetEnderTransp(std::string value) override { FEnderTransp = std::move(value); }
    std::string GetCidadeTransp() const override { return FCidadeTransp; }
    void SetCidadeTransp(std::string value) override { FCidadeTransp = std::move(value); }
    std::string GetUfTransp() const override { return FUfTransp; }
    void SetUfTransp(std::string value) override { FUfTransp = std::move(value); }
    std::string GetUfCidadeTransp() const override { return FUfCidadeTransp; }
    void SetUfCidadeTransp(std::string value) override { FUfCidadeTransp = std::move(value); }
    std::string GetPlacaVeiculo() const override { return FPlacaVeiculo; }
    void SetPlacaVeiculo(std::string value) override { FPlacaVeiculo = std::move(value); }
    std::string GetUfVeiculo() const override { return FUfVeiculo; }
    void SetUfVeiculo(std::string value) override { FUfVeiculo = std::move(value); }
    int GetQuant() const override { return FQuant; }
    void SetQuant(int value) override { FQuant = value; }
    std::string GetEspecie() const override { return FEspecie; }
    void SetEspecie(std::string value) override { FEspecie = std::move(value); }
    std::string GetMarca() const override { return FMarca; }
    void SetMarca(std::string value) override { FMarca = std::move(value); }
    std::string GetNumero() const override { return FNumero; }
    void SetNumero(std::string value) override { FNumero = std::move(value); }
    Currency GetPesoBruto() const override { return FPesoBruto; }
    void SetPesoBruto(Currency value) override { FPesoBruto = value; }
    Currency GetPesoLiquido() const override { return FPesoLiquido; }
    void SetPesoLiquido(Currency value) override { FPesoLiquido = value; }
    std::string GetDadosAdicionais() const override { return FDadosAdicionais; }
    void SetDadosAdicionais(std::string value) override { FDadosAdicionais = std::move(value); }
    std::string GetNumReciboNfe() const override { return FNumReciboNfe; }
    void SetNumReciboNfe(std::string value) override { FNumReciboNfe = std::move(value); }
    std::string GetProtocoloNfe() const override { return FProtocoloNfe; }
    void SetProtocoloNfe(std::string value) override { FProtocoloNfe = std::move(value); }
    TDateTime GetDataProtocolo() const override { return FDataProtocolo; }
    void SetDataProtocolo(TDateTime value) override { FDataProtocolo = value; }
    TStatusNfe GetStatusNfe() const override { return FStatusNfe; }
    void SetStatusNfe(TStatusNfe value) override { FStatusNfe = value; }
    bool GetDanfeEmitido() const override { return FDanfeEmitido; }
    void SetDanfeEmitido(bool value) override { FDanfeEmitido = value; }
    std::string GetXmlNfe() const override { return FXmlNfe; }
    void SetXmlNfe(std::string value) override { FXmlNfe = std::move(value); }
    std::string GetXmlCancNfe() const override { return FXmlCancNfe; }
    void SetXmlCancNfe(std::string value) override { FXmlCancNfe = std::move(value); }
    std::string GetDigestValue() const override { return FDigestValue; }
    void SetDigestValue(std::string value) override { FDigestValue = std::move(value); }
    std::int64_t GetTempoEnvio() const override { return FTempoEnvio; }
    void SetTempoEnvio(std::int64_t value) override { FTempoEnvio = value; }
    bool GetCancelada() const override { return FCancelada; }
    void SetCancelada(bool value) override { FCancelada = value; }
    TDateTime GetDataCancelamento() const override { return FDataCancelamento; }
    void SetDataCancelamento(TDateTime value) override { FDataCancelamento = value; }
    std::string GetProtoCancNFe() const override { return FProtoCancNFe; }
    void SetProtoCancNFe(std::string value) override { FProtoCancNFe = std::move(value); }
    std::string GetJustificativaCanc() const override { return FJustificativaCanc; }
    void SetJustificativaCanc(std::string value) override { FJustificativaCanc = std::move(value); }
    TDateTime GetDataHoraContingencia() const override { return FDataHoraContingencia; }
    void SetDataHoraContingencia(TDateTime value) override { FDataHoraContingencia = value; }
    std::string GetMotivoContingencia() const override { return FMotivoContingencia; }
    void SetMotivoContingencia(std::string value) override {
        FMotivoContingencia = std::move(value);
    }

  protected:
    // The steps of Validar, in order; each may append messages.
    virtual void ValidarIdentificacao(IBaseList& m) const;
    virtual void ValidarEmitente(IBaseList& m) const;
    virtual void ValidarDestinatario(IBaseList& m) const;
    virtual void ValidarItens(IBaseList& m) const;
    virtual void ValidarOutros(IBaseList&) const {}
    virtual void ValidarTransporte(IBaseList& m) const;
    virtual void ValidarQuantidadeItens(IBaseList& m) const;
    // The stored emitter name override ("" when none).
    const std::string& RazaoEmitArmazenada() const { return FRazaoEmit; }
    // The recipient texts stored on the document ("" when none).
    const std::string& CnpjDestArmazenado() const { return FCnpjDest; }
    const std::string& InscrDestArmazenada() const { return FInscrDest; }
    const std::string& RazaoDestArmazenada() const { return FRazaoDest; }
    const IFilial& FilialObrigatoria() const;

  private:
    std::string GetChaveTexto() const { return FChave.Chave; }
    void SetChaveTexto(std::string value) { FChave = NFeChaveDoTexto(value); }

    std::shared_ptr<IFilial> FFilial;
    TTipoNota FTipoNota = TTipoNota::tnDevolForn;
    std::string FDescrOperacao;
    std::shared_ptr<ICFOP> FCfop;
    std::shared_ptr<ISerie> FSerieOp;
    int FVersaoLayout = 0;
    std::string FCnpjEmit, FInscrEmit, FRazaoEmit, FCnpjDest, FInscrDest, FRazaoDest;
    Currency FValorFreteNota, FValorSeguroNota, FValorOutrasNota;
    TNFeChave FChave;
    // The emitter city the emitter check resolved, if any.
    mutable std::shared_ptr<ICidadeIBGE> FCodMunIBGEEmitResolvido;
    int FNotaFiscalId{}, FNumNota{}, FIndPresenca{}, FTipoEmissao{}, FAmbienteNFe{}, FTipoDanfe{},
        FTipoDACTE{}, FTipoPagto{}, FModalidadeFrete{}, FQuant{};
    std::string FSerie{}, FSubserie{}, FModelo{}, FRazaoTransp{}, FCnpjTransp{}, FInscrTransp{},
        FEnderTransp{}, FCidadeTransp{}, FUfTransp{}, FUfCidadeTransp{}, FPlacaVeiculo{},
        FUfVeiculo{}, FEspecie{}, FMarca{}, FNumero{}, FDadosAdicionais{}, FNumReciboNfe{},
        FProtocoloNfe{}, FXmlNfe{}, FXmlCancNfe{}, FDigestValue{}, FProtoCancNFe{},
        FJustificativaCanc{}, FMotivoContingencia{};
    TDateTime FDataEmissao{}, FDataSaidaEntrada{}, FHoraSaidaEntrada{}, FDataProtocolo{},
        FDataCancelamento{}, FDataHoraContingencia{};
    bool FConferida{}, FImpPrincAtivo{}, FCalcICMSFrete{}, FCalcICMSSeguro{}, FCalcICMSOutras{},
        FDanfeEmitido{}, FCancelada{};
    std::int64_t FNumLanc{}, FTempoEnvio{};
    Currency FTotalTaxaEntrega{}, FPercICMSFrete{}, FPercICMSSeguro{}, FPercICMSOutras{},
        FPesoBruto{}, FPesoLiquido{};
    TStatusNfe FStatusNfe{};
    std::shared_ptr<IBaseList> FItens = TFactory::NewList();
    std::shared_ptr<IBaseList> FDuplicatas = TFactory::NewList();
    std::shared_ptr<IBaseList> FNotasRef = TFactory::NewList();
};

}  // namespace zel
