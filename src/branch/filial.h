#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "branch/filial_intf.h"
#include "branch/map_types_filiais.h"
#include "branch/segredo.h"
#include "framework/entity/entity.h"

namespace zel {

// A branch of the chain: the emitter of every fiscal document its store issues.
// Names and address texts lose "<" and ">" on load, so that none reaches the XML.
// The mailbox password never appears in the XML form (see branch/segredo.h).
class TFilial : public Entity<TFilial, TPersistentClass>, public virtual IFilial {
  public:
    static constexpr std::string_view kClassName = "TFilial";
    static void DeclareProperties(PropertyTable<TFilial>& p) {
        p.Add("FilialId", &TFilial::FFilialId).Coluna("filial_id");
        p.Add("VenderLotes", &TFilial::FVenderLotes).Coluna("vender_lotes_recentes");
        p.Add("VenderLotesCont", &TFilial::FVenderLotesCont).Coluna("vender_lotes_recentes_cont");
        p.Add("LoteManualmente", &TFilial::FLoteManualmente).Coluna("lote_manualmente");
        p.Add("LoteManualmenteCont", &TFilial::FLoteManualmenteCont)
            .Coluna("lote_manualmente_cont");
        p.Add("Nome", &TFilial::FNome).ColunaCom("nome", SemMenorMaior);
        p.Add("Ender", &TFilial::FEnder).ColunaCom("ender", SemMenorMaior);
        p.Add("Numero", &TFilial::FNumero).Coluna("numero");
        p.Add("Bairro", &TFilial::FBairro).ColunaCom("bairro", SemMenorMaior);
        p.Add("Cidade", &TFilial::FCidade).ColunaCom("cidade", SemMenorMaior);
        p.Add("Uf", &TFilial::FUf).Coluna("uf");
        p.Add("Cep", &TFilial::FCep).Coluna("cep");
        p.Add("Cgc", &TFilial::FCgc).Coluna("cgc");
        p.Add("Inscr", &TFilial::FInscr).Coluna("inscr");
        p.Add("Telefone", &TFilial::FTelefone).Coluna("telefone");
        p.Add("Fax", &TFilial::FFax).Coluna("fax");
        p.Add("CidadeIBGE", &TFilial::FCidadeIBGE);
        p.Add("NFeTipoAmb", &TFilial::FNFeTipoAmb).Coluna("nfe_tp_amb");
        p.Add("VersaoNFe", &TFilial::FVersaoNFe).Coluna("versao_nfe");
        p.Add("NFeAmbConting", &TFilial::FNFeAmbConting).Coluna("nfe_amb_conting");
        p.Add("AguardarRetNFe", &TFilial::FAguardarRetNFe).Coluna("aguardar_ret_nfe");
        p.Add("RegimeTrib", &TFilial::FRegimeTrib)
            .ColunaCom("cod_regime_tribut", [](const std::optional<std::string>& c) {
                return TMapTypesFiliais::RegimeTrib(c);
            });
        p.Add("AliqPis", &TFilial::FAliqPis).Coluna("aliq_pis");
        p.Add("AliqCofins", &TFilial::FAliqCofins).Coluna("aliq_cofins");
        p.Add("ImpTransf", &TFilial::FImpTransf)
            .ColunaCom("imp_transf", [](const std::optional<std::string>& c) {
                return TMapTypesFiliais::ImpTransf(c);
            });
        p.Add("TempoAguardarRetNFe", &TFilial::FTempoAguardarRetNFe)
            .Coluna("tempo_aguardar_ret_nfe");
        p.Add("ImprimirPMCDanfe", &TFilial::FImprimirPMCDanfe).Coluna("imprimir_pmc_danfe");
        p.Add("TipoDANFE", &TFilial::FTipoDANFE).Coluna("tipo_danfe");
        p.Add("InscrMunicipal", &TFilial::FInscrMunicipal).Coluna("inscr_municipal");
        p.Add("IndPerfil", &TFilial::FIndPerfil)
            .ColunaCom("ind_perfil", [](const std::optional<std::string>& c) {
                return TMapTypesFiliais::PerfilApresentacao(c);
            });
        p.Add("Reduz", &TFilial::FReduz).Coluna("reduz");
        p.Add("NomeCont", &TFilial::FNomeCont).Coluna("nome_cont");
        p.Add("CpfCont", &TFilial::FCpfCont).Coluna("cpf_cont");
        p.Add("CrcCont", &TFilial::FCrcCont).Coluna("crc_cont");
        p.Add("CnpjCont", &TFilial::FCnpjCont).Coluna("cnpj_cont");
        p.Add("CepCont", &TFilial::FCepCont).Coluna("cep_cont");
        p.Add("EnderCont", &TFilial::FEnderCont).Coluna("ender_cont");
        p.Add("NumeroCont", &TFilial::FNumeroCont).Coluna("numero_cont");
        p.Add("BairroCont", &TFilial::FBairroCont).Coluna("bairro_cont");
        p.Add("TelefoneCont", &TFilial::FTelefoneCont).Coluna("telefone_cont");
        p.Add("FaxCont", &TFilial::FFaxCont).Coluna("fax_cont");
        p.Add("EmailCont", &TFilial::FEmailCont).Coluna("email_cont");
        p.Add("CidadeCont", &TFilial::FCidadeCont).Coluna("cidade_cont");
        p.Add("UfCont", &TFilial::FUfCont).Coluna("uf_cont");
        p.Add("CidadeContIBGE", &TFilial::FCidadeContIBGE);
        p.Add("TipoFilial", &TFilial::FTipoFilial)
            .ColunaCom("tipo_filial", [](const std::optional<std::string>& c) {
                return TMapTypesFiliais::TipoFilial(c);
            });
        p.Add("CodigoIMS", &TFilial::FCodigoIMS).Coluna("codigo_ims");
        p.Add("CodigoCloseUp", &TFilial::FCodigoCloseUp).Coluna("codigo_closeup");
        p.Add("EmailNfe", &TFilial::FEmailNfe).Coluna("email_nfe");
        p.Add("HostEmailNfe", &TFilial::FHostEmailNfe).Coluna("host_email_nfe");
        p.Add("SenhaEmailNfe", &LerSegredo<TFilial, &TFilial::FSenhaEmailNfe>,
              &GravarSegredo<TFilial, &TFilial::FSenhaEmailNfe>)
            .Coluna("senha_email_nfe");
        p.Add("PortaEmailNfe", &TFilial::FPortaEmailNfe).Coluna("porta_email_nfe");
        p.Add("CryptEmailNfe", &TFilial::FCryptEmailNfe).ColunaFlagSN("utiliza_ssl_tls");
        p.Add("Escritorio", &TFilial::FEscritorio).Coluna("escritorio");
        p.Add("CodIncTrib", &TFilial::FCodIncTrib)
            .ColunaCom("cod_inc_trib", [](const std::optional<std::string>& c) {
                return TMapTypesFiliais::IndicadorIncidenciaTributaria(c);
            });
        p.Add("IndAproCred", &TFilial::FIndAproCred)
            .ColunaCom("ind_apro_cred", [](const std::optional<std::string>& c) {
                return TMapTypesFiliais::IndicadorApropriacaoCreditos(c);
            });
        p.Add("IndRegCum", &TFilial::FIndRegCum)
            .ColunaCom("ind_reg_cum", [](const std::optional<std::string>& c) {
                return TMapTypesFiliais::CriterioEscrituracaoCumulativo(c);
            });
        p.Add("Financeiro", &TFilial::FFinanceiro).ColunaFlagSN("financeiro");
        p.Add("RelReceberUnificado", &TFilial::FRelReceberUnificado)
            .ColunaCom("relreceberunificado", [](const std::optional<std::string>& c) {
                return TMapTypesFiliais::RelReceberUnificado(c);
            });
        p.Add("TipoReceber", &TFilial::FTipoReceber)
            .ColunaCom("tipo_receber", [](const std::optional<std::string>& c) {
                return TMapTypesFiliais::TipoReceber(c);
            });
        p.Add("ExtJuros", &TFilial::FExtJuros).ColunaFlagSN("ext_juros");
        p.Add("Salto", &TFilial::FSalto).Coluna("salto");
        p.Add("ViasRecibo", &TFilial::FViasRecibo).Coluna("viasrecibo");
        p.Add("ImpRecibo", &TFilial::FImpRecibo).Coluna("imp_recibo");
        p.Add("PsiNomEst", &TFilial::FPsiNomEst).ColunaCom("psi_nomest", SemMenorMaior);
    }

    int GetFilialId() const override { return FFilialId; }
    std::string GetVenderLotes() const override { return FVenderLotes; }
    std::string GetVenderLotesCont() const override { return FVenderLotesCont; }
    std::string GetLoteManualmente() const override { return FLoteManualmente; }
    std::string GetLoteManualmenteCont() const override { return FLoteManualmenteCont; }
    std::string GetNome() const override { return FNome; }
    std::string GetEnder() const override { return FEnder; }
    int GetNumero() const override { return FNumero; }
    std::string GetBairro() const override { return FBairro; }
    std::string GetCidade() const override { return FCidade; }
    std::string GetUf() const override;
    std::string GetCep() const override { return FCep; }
    std::string GetCgc() const override { return FCgc; }
    std::string GetInscr() const override { return FInscr; }
    std::string GetTelefone() const override { return FTelefone; }
    std::string GetFax() const override { return FFax; }
    std::shared_ptr<ICidadeIBGE> GetCidadeIBGE() const override { return FCidadeIBGE; }
    int GetNFeTipoAmb() const override { return FNFeTipoAmb; }
    std::string GetVersaoNFe() const override { return FVersaoNFe; }
    std::string GetNFeAmbConting() const override { return FNFeAmbConting; }
    std::string GetAguardarRetNFe() const override { return FAguardarRetNFe; }
    TRegimeTrib GetRegimeTrib() const override { return FRegimeTrib; }
    Currency GetAliqPis() const override { return FAliqPis; }
    Currency GetAliqCofins() const override { return FAliqCofins; }
    TImpTransf GetImpTransf() const override { return FImpTransf; }
    int GetTempoAguardarRetNFe() const override { return FTempoAguardarRetNFe; }
    std::string GetImprimirPMCDanfe() const override { return FImprimirPMCDanfe; }
    int GetTipoDANFE() const override { return FTipoDANFE; }
    std::string GetInscrMunicipal() const override { return FInscrMunicipal; }
    TPerfilApresentacao GetIndPerfil() const override { return FIndPerfil; }
    std::string GetReduz() const override { return FReduz; }
    std::string GetNomeCont() const override { return FNomeCont; }
    std::string GetCpfCont() const override { return FCpfCont; }
    std::string GetCrcCont() const override { return FCrcCont; }
    std::string GetCnpjCont() const override { return FCnpjCont; }
    std::string GetCepCont() const override { return FCepCont; }
    std::string GetEnderCont() const override { return FEnderCont; }
    int GetNumeroCont() const override { return FNumeroCont; }
    std::string GetBairroCont() const override { return FBairroCont; }
    std::string GetTelefoneCont() const override { return FTelefoneCont; }
    std::string GetFaxCont() const override { return FFaxCont; }
    std::string GetEmailCont() const override { return FEmailCont; }
    std::string GetCidadeCont() const override;
    std::string GetUfCont() const override;
    std::shared_ptr<ICidadeIBGE> GetCidadeContIBGE() const override { return FCidadeContIBGE; }
    TTipoFilial GetTipoFilial() const override { return FTipoFilial; }
    int GetCodigoIMS() const override { return FCodigoIMS; }
    std::string GetCodigoCloseUp() const override { return FCodigoCloseUp; }
    std::string GetEmailNfe() const override { return FEmailNfe; }
    std::string GetHostEmailNfe() const override { return FHostEmailNfe; }
    std::string GetSenhaEmailNfe() const override { return FSenhaEmailNfe; }
    int GetPortaEmailNfe() const override { return FPortaEmailNfe; }
    bool GetCryptEmailNfe() const override { return FCryptEmailNfe; }
    std::string GetEscritorio() const override { return FEscritorio; }
    TIndicadorIncidenciaTributaria GetCodIncTrib() const override { return FCodIncTrib; }
    TIndicadorApropriacaoCreditos GetIndAproCred() const override { return FIndAproCred; }
    TCriterioEscrituracaoCumulativo GetIndRegCum() const override { return FIndRegCum; }
    bool GetFinanceiro() const override { return FFinanceiro; }
    TRelReceberUnificado GetRelReceberUnificado() const override { return FRelReceberUnificado; }
    TTipoReceber GetTipoReceber() const override { return FTipoReceber; }
    bool GetExtJuros() const override { return FExtJuros; }
    int GetSalto() const override { return FSalto; }
    int GetViasRecibo() const override { return FViasRecibo; }
    std::string GetImpRecibo() const override { return FImpRecibo; }
    std::string GetPsiNomEst() const override { return FPsiNomEst; }
    void SetFilialId(int value) override { FFilialId = value; }
    void SetVenderLotes(std::string value) override { FVenderLotes = std::move(value); }
    void SetVenderLotesCont(std::string value) override { FVenderLotesCont = std::move(value); }
    void SetLoteManualmente(std::string value) override { FLoteManualmente = std::move(value); }
    void SetLoteManualmenteCont(std::string value) override {
        FLoteManualmenteCont = std::move(value);
    }
    void SetNome(std::string value) override { FNome = std::move(value); }
    void SetEnder(std::string value) override { FEnder = std::move(value); }
    void SetNumero(int value) override { FNumero = value; }
    void SetBairro(std::string value) override { FBairro = std::move(value); }
    void SetCidade(std::string value) override { FCidade = std::move(value); }
    void SetUf(std::string value) override { FUf = std::move(value); }
    void SetCep(std::string value) override { FCep = std::move(value); }
    void SetCgc(std::string value) override { FCgc = std::move(value); }
    void SetInscr(std::string value) override { FInscr = std::move(value); }
    void SetTelefone(std::string value) override { FTelefone = std::move(value); }
    void SetFax(std::string value) override { FFax = std::move(value); }
    void SetCidadeIBGE(std::shared_ptr<ICidadeIBGE> value) override {
        FCidadeIBGE = std::move(value);
    }
    void SetNFeTipoAmb(int value) override { FNFeTipoAmb = value; }
    void SetVersaoNFe(std::string value) override { FVersaoNFe = std::move(value); }
    void SetNFeAmbConting(std::string value) override { FNFeAmbConting = std::move(value); }
    void SetAguardarRetNFe(std::string value) override { FAguardarRetNFe = std::move(value); }
    void SetRegimeTrib(TRegimeTrib value) override { FRegimeTrib = value; }
    void SetAliqPis(Currency value) override { FAliqPis = value; }
    void SetAliqCofins(Currency value) override { FAliqCofins = value; }
    void SetImpTransf(TImpTransf value) override { FImpTransf = value; }
    void SetTempoAguardarRetNFe(int value) override { FTempoAguardarRetNFe = value; }
    void SetImprimirPMCDanfe(std::string value) override { FImprimirPMCDanfe = std::move(value); }
    void SetTipoDANFE(int value) override { FTipoDANFE = value; }
    void SetInscrMunicipal(std::string value) override { FInscrMunicipal = std::move(value); }
    void SetIndPerfil(TPerfilApresentacao value) override { FIndPerfil = value; }
    void SetReduz(std::string value) override { FReduz = std::move(value); }
    void SetNomeCont(std::string value) override { FNomeCont = std::move(value); }
    void SetCpfCont(std::string value) override { FCpfCont = std::move(value); }
    void SetCrcCont(std::string value) override { FCrcCont = std::move(value); }
    void SetCnpjCont(std::string value) override { FCnpjCont = std::move(value); }
    void SetCepCont(std::string value) override { FCepCont = std::move(value); }
    void SetEnderCont(std::string value) override { FEnderCont = std::move(value); }
    void SetNumeroCont(int value) override { FNumeroCont = value; }
    void SetBairroCont(std::string value) override { FBairroCont = std::move(value); }
    void SetTelefoneCont(std::string value) override { FTelefoneCont = std::move(value); }
    void SetFaxCont(std::string value) override { FFaxCont = std::move(value); }
    void SetEmailCont(std::string value) override { FEmailCont = std::move(value); }
    void SetCidadeCont(std::string value) override { FCidadeCont = std::move(value); }
    void SetUfCont(std::string value) override { FUfCont = std::move(value); }
    void SetCidadeContIBGE(std::shared_ptr<ICidadeIBGE> value) override {
        FCidadeContIBGE = std::move(value);
    }
    void SetTipoFilial(TTipoFilial value) override { FTipoFilial = value; }
    void SetCodigoIMS(int value) override { FCodigoIMS = value; }
    void SetCodigoCloseUp(std::string value) override { FCodigoCloseUp = std::move(value); }
    void SetEmailNfe(std::string value) override { FEmailNfe = std::move(value); }
    void SetHostEmailNfe(std::string value) override { FHostEmailNfe = std::move(value); }
    void SetSenhaEmailNfe(std::string value) override { FSenhaEmailNfe = std::move(value); }
    void SetPortaEmailNfe(int value) override { FPortaEmailNfe = value; }
    void SetCryptEmailNfe(bool value) override { FCryptEmailNfe = value; }
    void SetEscritorio(std::string value) override { FEscritorio = std::move(value); }
    void SetCodIncTrib(TIndicadorIncidenciaTributaria value) override { FCodIncTrib = value; }
    void SetIndAproCred(TIndicadorApropriacaoCreditos value) override { FIndAproCred = value; }
    void SetIndRegCum(TCriterioEscrituracaoCumulativo value) override { FIndRegCum = value; }
    void SetFinanceiro(bool value) override { FFinanceiro = value; }
    void SetRelReceberUnificado(TRelReceberUnificado value) override {
        FRelReceberUnificado = value;
    }
    void SetTipoReceber(TTipoReceber value) override { FTipoReceber = value; }
    void SetExtJuros(bool value) override { FExtJuros = value; }
    void SetSalto(int value) override { FSalto = value; }
    void SetViasRecibo(int value) override { FViasRecibo = value; }
    void SetImpRecibo(std::string value) override { FImpRecibo = std::move(value); }
    void SetPsiNomEst(std::string value) override { FPsiNomEst = std::move(value); }
    bool IsMatrizOuEscritorio() const override { return FFilialId == 1 || FEscritorio == "S"; }
    bool IsSimplesNacional() const override;
    bool IsRegimeNormal() const override;
    void GerarCompraPorChaveAcesso(const std::string& chave) const override;
    // The mailbox password is a secret: copied directly, never through the XML form.
    std::shared_ptr<IBaseIntf> Clone() const override { return std::make_shared<TFilial>(*this); }

  private:
    int FFilialId = 0;
    std::string FVenderLotes;
    std::string FVenderLotesCont;
    std::string FLoteManualmente;
    std::string FLoteManualmenteCont;
    std::string FNome;
    std::string FEnder;
    int FNumero = 0;
    std::string FBairro;
    std::string FCidade;
    std::string FUf;
    std::string FCep;
    std::string FCgc;
    std::string FInscr;
    std::string FTelefone;
    std::string FFax;
    std::shared_ptr<ICidadeIBGE> FCidadeIBGE;
    int FNFeTipoAmb = 0;
    std::string FVersaoNFe;
    std::string FNFeAmbConting;
    std::string FAguardarRetNFe;
    TRegimeTrib FRegimeTrib = TRegimeTrib::rtNenhum;
    Currency FAliqPis;
    Currency FAliqCofins;
    TImpTransf FImpTransf = TImpTransf::itPerguntar;
    int FTempoAguardarRetNFe = 0;
    std::string FImprimirPMCDanfe;
    int FTipoDANFE = 0;
    std::string FInscrMunicipal;
    TPerfilApresentacao FIndPerfil = TPerfilApresentacao::paC;
    std::string FReduz;
    std::string FNomeCont;
    std::string FCpfCont;
    std::string FCrcCont;
    std::string FCnpjCont;
    std::string FCepCont;
    std::string FEnderCont;
    int FNumeroCont = 0;
    std::string FBairroCont;
    std::string FTelefoneCont;
    std::string FFaxCont;
    std::string FEmailCont;
    std::string FCidadeCont;
    std::string FUfCont;
    std::shared_ptr<ICidadeIBGE> FCidadeContIBGE;
    TTipoFilial FTipoFilial = TTipoFilial{};
    int FCodigoIMS = 0;
    std::string FCodigoCloseUp;
    std::string FEmailNfe;
    std::string FHostEmailNfe;
    std::string FSenhaEmailNfe;
    int FPortaEmailNfe = 0;
    bool FCryptEmailNfe = false;
    std::string FEscritorio;
    TIndicadorIncidenciaTributaria FCodIncTrib = TIndicadorIncidenciaTributaria{};
    TIndicadorApropriacaoCreditos FIndAproCred = TIndicadorApropriacaoCreditos{};
    TCriterioEscrituracaoCumulativo FIndRegCum = TCriterioEscrituracaoCumulativo{};
    bool FFinanceiro = false;
    TRelReceberUnificado FRelReceberUnificado = TRelReceberUnificado{};
    TTipoReceber FTipoReceber = TTipoReceber{};
    bool FExtJuros = false;
    int FSalto = 0;
    int FViasRecibo = 0;
    std::string FImpRecibo;
    std::string FPsiNomEst;
};

}  // namespace zel
