#include "reassinar/passos/passos_nota_banco.h"

#include "branch/filial_intf.h"
#include "branch/filial_nfce_intf.h"
#include "documento_nfe/leitura_documento_nfe.h"
#include "emission/gravacao/atualizar_notafiscal_info_ret_sefaz.h"
#include "emission/gravacao/atualizar_notafiscal_info_ret_sefaz_dao.h"
#include "emission/gravacao/nota_fiscal_pendente.h"
#include "emission/gravacao/nota_fiscal_pendente_dao.h"
#include "emission/servicos/servicos_emissao_digital_componente.h"
#include "emission/servicos/servicos_nfce.h"
#include "fiscal/dao/carga_documento.h"
#include "fiscal/dao/nota_fiscal_ex_dao.h"
#include "fiscal/dao/nota_fiscal_pgtos_ex_dao.h"
#include "fiscal/nota_fiscal_venda_consumidor_intf.h"
#include "framework/core/errors.h"
#include "framework/data/dm_gerente.h"
#include "framework/settings/config_sistema_zel.h"
#include "framework/sql/sql_mount.h"
#include "framework/util/texto.h"
#include "nfce_xml/csc_nfce_factory.h"
#include "nfce_xml/gera_nfe.h"
#include "nfce_xml/leiaute_gera_nfe.h"
#include "nfce_xml/qrcode_nfce_helper.h"
#include "nfce_xml/servicos_gera_nfe_padrao.h"
#include "reassinar/passos/copia_seguranca.h"
#include "reassinar/passos/gravacao_grupo.h"
#include "registers/operacao_fiscal_helper.h"

namespace zel {

TPassosNotaBanco::TPassosNotaBanco(TAmbientePassos ambiente)
    : ambiente_(std::move(ambiente)),
      servicosGeracao_(std::make_shared<TServicosGeraNFe>()),
      carga_(std::make_unique<CargaDocumento>()) {
    if (!ambiente_.FilialNFCe || !ambiente_.Servicos)
        throw Exception("Configurações de NFC-e ou serviços de emissão não informados.");
    leiaute_ = LerLeiauteNFCe(ambiente_.FilialNFCe->GetFilialId());
}

TPassosNotaBanco::~TPassosNotaBanco() = default;

const INotaFiscalVendaConsumidor& TPassosNotaBanco::Nota() const {
    if (!nota_) throw Exception("Nenhum documento carregado.");
    return *nota_;
}

void TPassosNotaBanco::Antecipar(const std::vector<int>& notaFiscalIds, int filialId) {
    carga_->Antecipar(notaFiscalIds, filialId);
}

void TPassosNotaBanco::AntesDeGravarNaCarga(std::function<void()> antes) {
    antesDeGravar_ = std::move(antes);
}

TNotaCarregada TPassosNotaBanco::Carregar(int notaFiscalId, int filialId) {
    nota_.reset();
    TNotaCarregada r;
    auto nota = std::dynamic_pointer_cast<INotaFiscalVendaConsumidor>(
        TNotaFiscalExDao::Carregar(notaFiscalId, filialId, *carga_));
    if (!nota) return r;
    nota_ = nota;
    ApagarCopiaSeguranca(ambiente_.FilialNFCe->GetCaminhoCopiaSeguranca(), nota->GetChave().Chave);
    TNotaFiscalPgtosExDao::Carregar(*nota, *carga_);
    TNotaFiscalExLocalEntregaDao::Carregar(*nota, *carga_);
    TIdentificacaoDestinatarioDao::Carregar(*nota, *carga_);

    r.Estado = TNotaCarregada::Situacao::Carregada;
    const auto filial = nota->GetFilial();
    if (!filial) throw Exception("Documento sem filial: " + std::to_string(notaFiscalId));
    // Digits only: a CNPJ stored with punctuation is the same registration.
    if (ApenasNumeros(nota->GetCnpjEmit()) != ApenasNumeros(filial->GetCgc()) &&
        !CorrigirEmitente(r.Motivo)) {
        r.Estado = TNotaCarregada::Situacao::SemNovaChave;
        nota_.reset();
    }
    r.Chave = nota->GetChave().Chave;
    return r;
}

bool TPassosNotaBanco::CorrigirEmitente(std::string& motivo) {
    if (antesDeGravar_) antesDeGravar_();
    auto& nota = *nota_;
    const auto filial = nota.GetFilial();
    nota.SetCnpjEmit(filial->GetCgc());
    nota.SetInscrEmit(filial->GetInscr());
    nota.SetRazaoEmit(filial->GetPsiNomEst());

    const auto retorno = ambiente_.Servicos->ServicosNFCe()->GerarChaveAcesso(
        nota.GetModelo(), std::to_string(nota.GetNumNota()), nota.GetDataEmissao(), nota.GetSerie(),
        nota.GetTipoEmissao());
    const std::string k = retorno ? retorno->Chave() : std::string();
    if (!retorno || retorno->Status() != TTipoRetornoEmissaoFiscal::trefSucesso || k.size() != 44) {
        motivo = retorno ? retorno->Mensagem() : "sem resposta do componente";
        return false;
    }
    nota.SetChave({k.substr(35, 8), k.substr(43, 1), k});

    // Stored before the XML is generated, so the XML and the row carry the same key.
    TSqlMount sql(TSqlMount::Update, "nota_fiscal");
    sql.AddString("cnpj_emit", nota.GetCnpjEmit());
    sql.AddString("inscr_emit", nota.GetInscrEmit());
    sql.AddString("razao_emit", nota.GetRazaoEmit());
    sql.AddString("chave", k);
    sql.AddString("lojas_leram", TConfigSistemaZEL::LojasLeram());
    sql.SetSqlWhere(" where filial_id = :filial_id and nota_fiscal_id = :nota_fiscal_id");
    sql.AddWhereValue("filial_id", filial->GetFilialId());
    sql.AddWhereValue("nota_fiscal_id", nota.GetNotaFiscalId());
    dmGerente().ExecSqlMount(sql);
    return true;
}

TXmlGerado TPassosNotaBanco::Gerar() {
    const auto& nota = Nota();
    // The branch's fixed operation does not change during a run.
    if (!omitirSTRetido_) omitirSTRetido_ = !TOperacaoFiscalHelper::ExisteOperacaoFixa();
    TGeraNFe gerador(servicosGeracao_);
    gerador.SetOmitirSTRetido(*omitirSTRetido_);
    // The document was issued long ago: its number is in use and must never
    // be given back, whatever happens here.
    gerador.SetRegeneracao(true);
    DocumentoNFe documento = LerDocumentoNFe(nota);
    AplicarLeiaute(leiaute_, documento);
    TXmlGerado r;
    if (gerador.Gerar(documento)) {
        r.Xml = gerador.GetXML();
        nota_->SetVersaoLayout(leiaute_.Versao);
    } else
        r.Erros = gerador.GetErro();
    return r;
}

TXmlAssinado TPassosNotaBanco::Assinar(const std::string& xml) {
    return AssinaturaSeparada(xml)();
}

std::function<TXmlAssinado()> TPassosNotaBanco::AssinaturaSeparada(const std::string& xml) {
    if (!nota_) throw Exception("Nenhum documento carregado.");
    auto& nota = *nota_;
    // The task holds the services (shared), never the document.
    std::shared_ptr<IServicosNFCe> servicos = ambiente_.Servicos->ServicosNFCe();
    if (!comQRCode_) comQRCode_ = TConfigSistemaZEL::NT2015002Vigente();
    if (!*comQRCode_) {
        return [servicos, xml] {
            const auto retorno = servicos->AssinarXML(xml);
            TXmlAssinado r;
            r.Sucesso = retorno && retorno->Status() == TTipoRetornoEmissaoFiscal::trefSucesso;
            if (retorno) {
                r.Xml = retorno->XML();
                r.Mensagem = retorno->Mensagem();
            }
            return r;
        };
    }
    const int ambiente = nota.GetAmbienteNFe();
    const auto filialId = nota.GetFilial()->GetFilialId();
    // One pair per environment and run: every document of a run is of one branch.
    if (leiaute_.QrCodeUsaCsc() && (!csc_ || ambiente != ambienteCsc_)) {
        csc_ = TCSCNFCeFactory::ObterPorFilial(filialId, static_cast<std::uint8_t>(ambiente));
        ambienteCsc_ = ambiente;
    }
    if (csc_) nota.SetCSCNFCe(csc_);
    std::string versao =
        leiaute_.Versao == 4
            ? leiaute_.VersaoQrCode
            : nfce_xml::TNotaFiscalVendaConsumidorHelper::ObterVersaoQRCode(nota.GetDataEmissao());
    // The state's address of an environment does not change during a run.
    const std::string uf = nota.GetUfEmit();
    auto url = urlsQRCode_.find({uf, ambiente});
    if (url == urlsQRCode_.end())
        url = urlsQRCode_
                  .emplace(std::make_pair(uf, ambiente),
                           nfce_xml::TNotaFiscalVendaConsumidorHelper::ObterUrlQRCode(uf, ambiente))
                  .first;
    std::string urlChave;
    if (leiaute_.Versao == 4) {
        auto u = urlsChave_.find({uf, ambiente});
        if (u == urlsChave_.end())
            u = urlsChave_
                    .emplace(std::make_pair(uf, ambiente),
                             nfce_xml::TNotaFiscalVendaConsumidorHelper::ObterUrlChave(uf, ambiente))
                    .first;
        urlChave = u->second;
    }
    return [servicos, xml, id = csc_ ? csc_->GetIdentificador() : 0,
            csc = csc_ ? csc_->GetCSC() : std::string(), versao = std::move(versao),
            endereco = url->second, urlChave = std::move(urlChave)] {
        // Raises with the component's message when it fails: that ends the run.
        auto a = urlChave.empty()
                     ? servicos->AssinarXMLQRCode(xml, id, csc, versao, endereco, false)
                     : servicos->AssinarXMLQRCodeUrlChave(xml, id, csc, versao, endereco, urlChave);
        TXmlAssinado r;
        r.Sucesso = true;
        r.Xml = std::move(a.xmlAssinado);
        r.Mensagem = std::move(a.mensagem);
        return r;
    };
}

void TPassosNotaBanco::GravarAssinada(int notaFiscalId, int filialId, const std::string& digest,
                                      const std::string& xml) {
    TAtualizarNotafiscalInfoRetSefaz info(notaFiscalId, filialId);
    info.ComStatus(TStatusNfe::snEmProcessamento).ComDigestValue(digest).ComXML(xml);
    if (!TAtualizarNotafiscalInfoRetSefazDao::Salvar(info))
        throw Exception("Documento " + std::to_string(notaFiscalId) + " da filial " +
                        std::to_string(filialId) + " não encontrado ao gravar o XML.");
}

void TPassosNotaBanco::LimparRecusa(int notaFiscalId, int filialId) {
    // Only the ids and the codes are written: the run may clear a document
    // other than the one loaded last (held writes).
    TNotaFiscalPendente pendente;
    pendente.SetNotaFiscalId(notaFiscalId);
    pendente.SetFilialId(filialId);
    pendente.SetCodRetornoZel(0);
    pendente.SetCodRetornoSefaz(0);
    pendente.SetMsgRetornoSefaz("");
    pendente.SetSinalizador(true);
    TNotaFiscalPendenteDao::Salvar(pendente);
}

bool TPassosNotaBanco::GravarGrupo(const std::vector<TNotaPronta>& notas) {
    GravarGrupoReassinadas(notas);
    return true;
}

}  // namespace zel
