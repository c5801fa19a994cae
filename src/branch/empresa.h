#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "branch/empresa_intf.h"
#include "branch/map_types_empresa.h"
#include "framework/entity/entity.h"

namespace zel {

// A customer company with a purchase agreement. A new one is the cash-sale
// pseudo-company (Empresa_Id 0, "VENDA À VISTA").
class TEmpresa : public Entity<TEmpresa>, public virtual IEmpresa {
  public:
    static constexpr std::string_view kClassName = "TEmpresa";
    static void DeclareProperties(PropertyTable<TEmpresa>& p) {
        p.Add("Empresa_Id", &TEmpresa::FEmpresa_Id).Coluna("empresa_id");
        p.Add("Nome", &TEmpresa::FNome).Coluna("nome");
        p.Add("Razao", &TEmpresa::FRazao).Coluna("razao");
        p.Add("Endereco", &TEmpresa::FEndereco).Coluna("endereco");
        p.Add("Numero", &TEmpresa::FNumero).Coluna("numero");
        p.Add("Cidade", &TEmpresa::FCidade).Coluna("cidade");
        p.Add("Bairro", &TEmpresa::FBairro).Coluna("bairro");
        p.Add("Cep", &TEmpresa::FCep).Coluna("cep");
        p.Add("Estado", &TEmpresa::FEstado).Coluna("estado");
        p.Add("Uf", &TEmpresa::FUf).Coluna("estado");
        p.Add("InscricaoEstadual", &TEmpresa::FInscricaoEstadual).Coluna("inscr");
        p.Add("Cgc", &TEmpresa::FCgc).Coluna("cgc");
        p.Add("Telefone", &TEmpresa::FTelefone).Coluna("telef");
        p.Add("Fax", &TEmpresa::FFax).Coluna("fax");
        p.Add("Contato", &TEmpresa::FContato).Coluna("contato");
        p.Add("Email", &TEmpresa::FEmail).Coluna("email");
        p.Add("Cpf", &TEmpresa::FCpf).Coluna("cpf");
        p.Add("CidadeIBGE", &TEmpresa::FCidadeIBGE);
        p.Add("DescEmpresa", &TEmpresa::FDescEmpresa).Coluna("desc_empr");
        p.Add("Multa", &TEmpresa::FMulta).Coluna("multa");
        p.Add("JurosPorDia", &TEmpresa::FJurosPorDia).Coluna("jurosdia");
        p.Add("PercentualPagtoMinimo", &TEmpresa::FPercentualPagtoMinimo).Coluna("percpgtomin");
        p.Add("PercAVistaComRec", &TEmpresa::FPercAVistaComRec).Coluna("pagar_vista");
        p.Add("PercAVistaSemRec", &TEmpresa::FPercAVistaSemRec).Coluna("pagar_vistasemrec");
        p.Add("QtdeDiasToleranciaJuros", &TEmpresa::FQtdeDiasToleranciaJuros).Coluna("diasjur");
        p.Add("DiaFechamento", &TEmpresa::FDiaFechamento).Coluna("fechamento");
        p.Add("DiasLimiteBloquearEmpr", &TEmpresa::FDiasLimiteBloquearEmpr).Coluna("dias_limite");
        p.Add("DiaRecebimento", &TEmpresa::FDiaRecebimento).Coluna("receb");
        p.Add("NumViasVinculado", &TEmpresa::FNumViasVinculado).Coluna("vias");
        p.Add("NumeroSequencialEAN8", &TEmpresa::FNumeroSequencialEAN8).Coluna("seq_ean8");
        p.Add("Operadora_Id", &TEmpresa::FOperadora_Id).Coluna("operadoras_id");
        p.Add("CodEmpAdm", &TEmpresa::FCodEmpAdm).Coluna("codempadm");
        p.Add("DiasVenc", &TEmpresa::FDiasVenc).Coluna("dias_venc");
        p.Add("InstrucaoVenda1", &TEmpresa::FInstrucaoVenda1).Coluna("instr01");
        p.Add("InstrucaoVenda2", &TEmpresa::FInstrucaoVenda2).Coluna("instr02");
        p.Add("MensagemCupomComRec", &TEmpresa::FMensagemCupomComRec).Coluna("cupom_receita");
        p.Add("MensagemCupomSemRec", &TEmpresa::FMensagemCupomSemRec).Coluna("cupom_semrec");
        p.Add("MensagemCupomVinculado", &TEmpresa::FMensagemCupomVinculado).Coluna("msg_cupom");
        p.Add("DiaUtil", &TEmpresa::FDiaUtil).ColunaFlagSN("diautil");
        p.Add("ControlaVencto", &TEmpresa::FControlaVencto).ColunaFlagSN("ctrvencto");
        p.Add("ParticipaFidelidade", &TEmpresa::FParticipaFidelidade).ColunaFlagSN("fidelidade2");
        p.Add("ParticipaValeDinheiro", &TEmpresa::FParticipaValeDinheiro)
            .ColunaFlagSN("vale_dinheiro");
        p.Add("ImprimeCupomVinculado", &TEmpresa::FImprimeCupomVinculado).ColunaFlagSN("cupomfisc");
        p.Add("PermiteCadastrarClienteVenda", &TEmpresa::FPermiteCadastrarClienteVenda)
            .ColunaFlagSN("cadclivenda");
        p.Add("GerarCartaoEAN8", &TEmpresa::FGerarCartaoEAN8).ColunaFlagSN("ean8");
        p.Add("LiberadaEmpresaNET", &TEmpresa::FLiberadaEmpresaNET).ColunaFlagSN("empresanet_lib");
        p.Add("BaixarApenasUltPeriodo", &TEmpresa::FBaixarApenasUltPeriodo)
            .ColunaFlagSN("baixar_apenas_ult_periodo");
        p.Add("Crediario", &TEmpresa::FCrediario).ColunaFlagSN("crediario");
        p.Add("BaixaFechamento", &TEmpresa::FBaixaFechamento)
            .ColunaCom("baixa_fechamento", [](const std::optional<std::string>& c) {
                return TMapTypesEmpresa::BaixaFechamento(c);
            });
        p.Add("PedirSenhaClienteVenda", &TEmpresa::FPedirSenhaClienteVenda)
            .ColunaCom("pedesenha", [](const std::optional<std::string>& c) {
                return TMapTypesEmpresa::PedirSenhaCliente(c);
            });
        p.Add("ImprimeDadosClienteVenda", &TEmpresa::FImprimeDadosClienteVenda)
            .ColunaCom("impdadoscliente", [](const std::optional<std::string>& c) {
                return TMapTypesEmpresa::ImprimeDadosCliente(c);
            });
        p.Add("TipoBuscaCliente", &TEmpresa::FTipoBuscaCliente)
            .ColunaCom("cartao", [](const std::optional<std::string>& c) {
                return TMapTypesEmpresa::TipoBusca(c);
            });
        p.Add("TipoValidacaoLimite", &TEmpresa::FTipoValidacaoLimite)
            .ColunaCom("tipo_limite_mes", [](const std::optional<std::string>& c) {
                return TMapTypesEmpresa::TipoValidacaoLimite(c);
            });
        p.Add("TipoConvenio", &TEmpresa::FTipoConvenio);
        p.Add("Status", &TEmpresa::FStatus)
            .ColunaCom("status", [](const std::optional<std::string>& c) {
                return TMapTypesEmpresa::Status(c);
            });
        p.Add("RodapeCupomFiscal", &TEmpresa::FRodapeCupomFiscal)
            .ColunaCom("rodape_fiscal", [](const std::optional<std::string>& c) {
                return TMapTypesEmpresa::RodapeFiscal(c);
            });
        p.Add("UtilizaCodigoImportacao", &TEmpresa::FUtilizaCodigoImportacao)
            .ColunaCom("utiliza_cod_imp", [](const std::optional<std::string>& c) {
                return TMapTypesEmpresa::UtilizaCodImportacao(c);
            });
        p.ReadOnly("GruposConvZEL", &TEmpresa::GetGruposConvZEL);
        p.ReadOnly("IsEmpresaVendaAVista", &TEmpresa::GetIsEmpresaVendaAVista);
    }

    int GetEmpresa_Id() const override { return FEmpresa_Id; }
    std::string GetNome() const override { return FNome; }
    std::string GetRazao() const override { return FRazao; }
    std::string GetEndereco() const override { return FEndereco; }
    int GetNumero() const override { return FNumero; }
    std::string GetCidade() const override { return FCidade; }
    std::string GetBairro() const override { return FBairro; }
    std::string GetCep() const override { return FCep; }
    std::string GetEstado() const override;
    std::string GetUf() const override;
    std::string GetInscricaoEstadual() const override { return FInscricaoEstadual; }
    std::string GetCgc() const override { return FCgc; }
    std::string GetTelefone() const override { return FTelefone; }
    std::string GetFax() const override { return FFax; }
    std::string GetContato() const override { return FContato; }
    std::string GetEmail() const override { return FEmail; }
    std::string GetCpf() const override { return FCpf; }
    std::shared_ptr<ICidadeIBGE> GetCidadeIBGE() const override { return FCidadeIBGE; }
    Currency GetDescEmpresa() const override { return FDescEmpresa; }
    Currency GetMulta() const override { return FMulta; }
    Currency GetJurosPorDia() const override { return FJurosPorDia; }
    Currency GetPercentualPagtoMinimo() const override { return FPercentualPagtoMinimo; }
    Currency GetPercAVistaComRec() const override { return FPercAVistaComRec; }
    Currency GetPercAVistaSemRec() const override { return FPercAVistaSemRec; }
    int GetQtdeDiasToleranciaJuros() const override { return FQtdeDiasToleranciaJuros; }
    int GetDiaFechamento() const override { return FDiaFechamento; }
    int GetDiasLimiteBloquearEmpr() const override { return FDiasLimiteBloquearEmpr; }
    int GetDiaRecebimento() const override { return FDiaRecebimento; }
    int GetNumViasVinculado() const override { return FNumViasVinculado; }
    int GetNumeroSequencialEAN8() const override { return FNumeroSequencialEAN8; }
    int GetOperadora_Id() const override { return FOperadora_Id; }
    int GetCodEmpAdm() const override { return FCodEmpAdm; }
    int GetDiasVenc() const override { return FDiasVenc; }
    std::string GetInstrucaoVenda1() const override { return FInstrucaoVenda1; }
    std::string GetInstrucaoVenda2() const override { return FInstrucaoVenda2; }
    std::string GetMensagemCupomComRec() const override { return FMensagemCupomComRec; }
    std::string GetMensagemCupomSemRec() const override { return FMensagemCupomSemRec; }
    std::string GetMensagemCupomVinculado() const override { return FMensagemCupomVinculado; }
    bool GetDiaUtil() const override { return FDiaUtil; }
    bool GetControlaVencto() const override { return FControlaVencto; }
    bool GetParticipaFidelidade() const override { return FParticipaFidelidade; }
    bool GetParticipaValeDinheiro() const override { return FParticipaValeDinheiro; }
    bool GetImprimeCupomVinculado() const override { return FImprimeCupomVinculado; }
    bool GetPermiteCadastrarClienteVenda() const override { return FPermiteCadastrarClienteVenda; }
    bool GetGerarCartaoEAN8() const override { return FGerarCartaoEAN8; }
    bool GetLiberadaEmpresaNET() const override { return FLiberadaEmpresaNET; }
    bool GetBaixarApenasUltPeriodo() const override { return FBaixarApenasUltPeriodo; }
    bool GetCrediario() const override { return FCrediario; }
    TBaixaFechamento GetBaixaFechamento() const override { return FBaixaFechamento; }
    TPedirSenhaCliente GetPedirSenhaClienteVenda() const override {
        return FPedirSenhaClienteVenda;
    }
    TImprimeDadosCliente GetImprimeDadosClienteVenda() const override {
        return FImprimeDadosClienteVenda;
    }
    TTipoBusca GetTipoBuscaCliente() const override { return FTipoBuscaCliente; }
    TTipoValidacaoLimite GetTipoValidacaoLimite() const override { return FTipoValidacaoLimite; }
    TTipoConvenio GetTipoConvenio() const override { return FTipoConvenio; }
    TStatus GetStatus() const override { return FStatus; }
    TRodapeFiscal GetRodapeCupomFiscal() const override { return FRodapeCupomFiscal; }
    TUtilizaCodImportacao GetUtilizaCodigoImportacao() const override {
        return FUtilizaCodigoImportacao;
    }
    std::shared_ptr<IBaseList> GetGruposConvZEL() const override { return FGruposConvZEL; }
    bool GetIsEmpresaVendaAVista() const override;
    void SetEmpresa_Id(int value) override { FEmpresa_Id = value; }
    void SetNome(std::string value) override { FNome = std::move(value); }
    void SetRazao(std::string value) override { FRazao = std::move(value); }
    void SetEndereco(std::string value) override { FEndereco = std::move(value); }
    void SetNumero(int value) override { FNumero = value; }
    void SetCidade(std::string value) override { FCidade = std::move(value); }
    void SetBairro(std::string value) override { FBairro = std::move(value); }
    void SetCep(std::string value) override { FCep = std::move(value); }
    void SetEstado(std::string value) override { FEstado = std::move(value); }
    void SetUf(std::string value) override { FUf = std::move(value); }
    void SetInscricaoEstadual(std::string value) override { FInscricaoEstadual = std::move(value); }
    void SetCgc(std::string value) override { FCgc = std::move(value); }
    void SetTelefone(std::string value) override { FTelefone = std::move(value); }
    void SetFax(std::string value) override { FFax = std::move(value); }
    void SetContato(std::string value) override { FContato = std::move(value); }
    void SetEmail(std::string value) override { FEmail = std::move(value); }
    void SetCpf(std::string value) override { FCpf = std::move(value); }
    void SetCidadeIBGE(std::shared_ptr<ICidadeIBGE> value) override {
        FCidadeIBGE = std::move(value);
    }
    void SetDescEmpresa(Currency value) override { FDescEmpresa = value; }
    void SetMulta(Currency value) override { FMulta = value; }
    void SetJurosPorDia(Currency value) override { FJurosPorDia = value; }
    void SetPercentualPagtoMinimo(Currency value) override { FPercentualPagtoMinimo = value; }
    void SetPercAVistaComRec(Currency value) override { FPercAVistaComRec = value; }
    void SetPercAVistaSemRec(Currency value) override { FPercAVistaSemRec = value; }
    void SetQtdeDiasToleranciaJuros(int value) override { FQtdeDiasToleranciaJuros = value; }
    void SetDiaFechamento(int value) override { FDiaFechamento = value; }
    void SetDiasLimiteBloquearEmpr(int value) override { FDiasLimiteBloquearEmpr = value; }
    void SetDiaRecebimento(int value) override { FDiaRecebimento = value; }
    void SetNumViasVinculado(int value) override { FNumViasVinculado = value; }
    void SetNumeroSequencialEAN8(int value) override { FNumeroSequencialEAN8 = value; }
    void SetOperadora_Id(int value) override { FOperadora_Id = value; }
    void SetCodEmpAdm(int value) override { FCodEmpAdm = value; }
    void SetDiasVenc(int value) override { FDiasVenc = value; }
    void SetInstrucaoVenda1(std::string value) override { FInstrucaoVenda1 = std::move(value); }
    void SetInstrucaoVenda2(std::string value) override { FInstrucaoVenda2 = std::move(value); }
    void SetMensagemCupomComRec(std::string value) override {
        FMensagemCupomComRec = std::move(value);
    }
    void SetMensagemCupomSemRec(std::string value) override {
        FMensagemCupomSemRec = std::move(value);
    }
    void SetMensagemCupomVinculado(std::string value) override {
        FMensagemCupomVinculado = std::move(value);
    }
    void SetDiaUtil(bool value) override { FDiaUtil = value; }
    void SetControlaVencto(bool value) override { FControlaVencto = value; }
    void SetParticipaFidelidade(bool value) override { FParticipaFidelidade = value; }
    void SetParticipaValeDinheiro(bool value) override { FParticipaValeDinheiro = value; }
    void SetImprimeCupomVinculado(bool value) override { FImprimeCupomVinculado = value; }
    void SetPermiteCadastrarClienteVenda(bool value) override {
        FPermiteCadastrarClienteVenda = value;
    }
    void SetGerarCartaoEAN8(bool value) override { FGerarCartaoEAN8 = value; }
    void SetLiberadaEmpresaNET(bool value) override { FLiberadaEmpresaNET = value; }
    void SetBaixarApenasUltPeriodo(bool value) override { FBaixarApenasUltPeriodo = value; }
    void SetCrediario(bool value) override { FCrediario = value; }
    void SetBaixaFechamento(TBaixaFechamento value) override { FBaixaFechamento = value; }
    void SetPedirSenhaClienteVenda(TPedirSenhaCliente value) override {
        FPedirSenhaClienteVenda = value;
    }
    void SetImprimeDadosClienteVenda(TImprimeDadosCliente value) override {
        FImprimeDadosClienteVenda = value;
    }
    void SetTipoBuscaCliente(TTipoBusca value) override { FTipoBuscaCliente = value; }
    void SetTipoValidacaoLimite(TTipoValidacaoLimite value) override {
        FTipoValidacaoLimite = value;
    }
    void SetTipoConvenio(TTipoConvenio value) override { FTipoConvenio = value; }
    void SetStatus(TStatus value) override { FStatus = value; }
    void SetRodapeCupomFiscal(TRodapeFiscal value) override { FRodapeCupomFiscal = value; }
    void SetUtilizaCodigoImportacao(TUtilizaCodImportacao value) override {
        FUtilizaCodigoImportacao = value;
    }

  private:
    int FEmpresa_Id = 0;
    std::string FNome = "VENDA À VISTA";
    std::string FRazao;
    std::string FEndereco;
    int FNumero = 0;
    std::string FCidade;
    std::string FBairro;
    std::string FCep;
    std::string FEstado;
    std::string FUf;
    std::string FInscricaoEstadual;
    std::string FCgc;
    std::string FTelefone;
    std::string FFax;
    std::string FContato;
    std::string FEmail;
    std::string FCpf;
    std::shared_ptr<ICidadeIBGE> FCidadeIBGE;
    Currency FDescEmpresa;
    Currency FMulta;
    Currency FJurosPorDia;
    Currency FPercentualPagtoMinimo;
    Currency FPercAVistaComRec;
    Currency FPercAVistaSemRec;
    int FQtdeDiasToleranciaJuros = 0;
    int FDiaFechamento = 0;
    int FDiasLimiteBloquearEmpr = 0;
    int FDiaRecebimento = 0;
    int FNumViasVinculado = 1;
    int FNumeroSequencialEAN8 = 0;
    int FOperadora_Id = 0;
    int FCodEmpAdm = 0;
    int FDiasVenc = 0;
    std::string FInstrucaoVenda1;
    std::string FInstrucaoVenda2;
    std::string FMensagemCupomComRec;
    std::string FMensagemCupomSemRec;
    std::string FMensagemCupomVinculado;
    bool FDiaUtil = false;
    bool FControlaVencto = false;
    bool FParticipaFidelidade = false;
    bool FParticipaValeDinheiro = false;
    bool FImprimeCupomVinculado = false;
    bool FPermiteCadastrarClienteVenda = false;
    bool FGerarCartaoEAN8 = false;
    bool FLiberadaEmpresaNET = false;
    bool FBaixarApenasUltPeriodo = false;
    bool FCrediario = false;
    TBaixaFechamento FBaixaFechamento = TBaixaFechamento{};
    TPedirSenhaCliente FPedirSenhaClienteVenda = TPedirSenhaCliente::tpNenhum;
    TImprimeDadosCliente FImprimeDadosClienteVenda = TImprimeDadosCliente::tpNaoImprime;
    TTipoBusca FTipoBuscaCliente = TTipoBusca{};
    TTipoValidacaoLimite FTipoValidacaoLimite = TTipoValidacaoLimite{};
    TTipoConvenio FTipoConvenio = TTipoConvenio{};
    TStatus FStatus = TStatus{};
    TRodapeFiscal FRodapeCupomFiscal = TRodapeFiscal{};
    TUtilizaCodImportacao FUtilizaCodigoImportacao = TUtilizaCodImportacao{};
    std::shared_ptr<IBaseList> FGruposConvZEL = TFactory::NewList();
};

}  // namespace zel
