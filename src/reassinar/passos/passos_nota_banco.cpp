#include "reassinar/passos/passos_nota_banco.h"

#include <cstdio>

#include "branch/filial_intf.h"
#include "branch/filial_nfce_intf.h"
#include "documento_nfe/leitura_documento_nfe.h"
#include "emission/componente/certificado_texto.h"
#include "emission/componente/codigo_componente.h"
#include "emission/componente/nfe_util_componente.h"
#include "emission/retorno/retorno_nfe_helper.h"
#include "emission/servicos/envio_documento_assinado.h"
#include "emission/servicos/servicos_emissao_digital_componente.h"
#include "emission/servicos/servicos_nfce.h"
#include "fiscal/dao/carga_documento.h"
#include "fiscal/dao/nota_fiscal_ex_dao.h"
#include "fiscal/dao/nota_fiscal_pgtos_ex_dao.h"
#include "fiscal/nota_fiscal_venda_consumidor_intf.h"
#include "framework/core/errors.h"
#include "framework/data/dm_gerente.h"
#include "framework/settings/config_sistema_zel.h"
#include "framework/util/texto.h"
#include "nfce_xml/csc_nfce_factory.h"
#include "nfce_xml/gera_nfe.h"
#include "nfce_xml/leiaute_gera_nfe.h"
#include "nfce_xml/qrcode_nfce_helper.h"
#include "nfce_xml/servicos_gera_nfe_padrao.h"
#include "reassinar/passos/copia_seguranca.h"
#include "registers/operacao_fiscal_helper.h"

namespace zel {

TPassosNotaBanco::TPassosNotaBanco(TAmbientePassos ambiente)
    : ambiente_(std::move(ambiente)),
      filialId_(ambiente_.FilialNFCe ? ambiente_.FilialNFCe->GetFilialId() : 0),
      gravacao_(dmGerente().DBLocal(), filialId_),
      servicosGeracao_(std::make_shared<TServicosGeraNFe>()),
      carga_(std::make_unique<CargaDocumento>()) {
    if (!ambiente_.FilialNFCe || !ambiente_.Servicos)
        throw Exception("Configurações de NFC-e ou serviços de emissão não informados.");
    leiaute_ = LerLeiauteNFCe(ambiente_.FilialNFCe->GetFilialId());
    // The certificate is read once: every signature of the run uses it, and
    // the one component keeps the PKCS#12 it opened.
    if (const auto* componente =
            dynamic_cast<const TServicosEmissaoDigitalComponente*>(ambiente_.Servicos.get());
        componente && componente->Configuracao()) {
        if (auto a1 = LerCertificadoTexto(componente->Configuracao()->CertificadoTexto())) {
            certificado_ = std::make_shared<const CertificadoA1>(std::move(*a1));
            componente_ = CriarNFeUtilComponente();
        }
    }
}

TPassosNotaBanco::~TPassosNotaBanco() = default;

const INotaFiscalVendaConsumidor& TPassosNotaBanco::Nota() const {
    if (!nota_) throw Exception("Nenhum documento carregado.");
    return *nota_;
}

std::optional<std::string> TPassosNotaBanco::Iniciar() {
    if (auto quem = gravacao_.TomarTrava()) return quem;
    (void)gravacao_.Limites();
    if (!gravacao_.Limites().Transacional)
        avisos_.push_back(
            "as tabelas nota_fiscal, xml_nfe e nota_fiscal_status_envio não estão todas num "
            "motor com transações: os documentos são gravados um a um");
    return std::nullopt;
}

void TPassosNotaBanco::Terminar() {
    gravacao_.LiberarTrava();
}

TLimitesGravacao TPassosNotaBanco::Limites() {
    return gravacao_.Limites();
}

void TPassosNotaBanco::LerSituacoes(const std::vector<int>& ids) {
    if (ids.empty()) return;
    Parametros p{{"filial", TipoCampo::Integer, filialId_}};
    std::string lista;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        lista += (i ? ", :p" : ":p") + std::to_string(i);
        p.push_back({"p" + std::to_string(i), TipoCampo::Integer, ids[i]});
        situacoes_[ids[i]] = std::nullopt;
    }
    auto dados = dmGerente().DBLocal().Abrir(
        "select n.nota_fiscal_id, n.chave, n.digest_value from nota_fiscal n where n.filial_id "
        "= :filial and n.nota_fiscal_id in (" +
            lista + ")" + kCondicaoCandidata,
        p);
    for (auto linha : *dados)
        situacoes_[linha.AsInteger("nota_fiscal_id")] =
            Situacao{linha.AsString("chave"), linha.AsString("digest_value")};
}

void TPassosNotaBanco::Antecipar(const std::vector<int>& notaFiscalIds) {
    situacoes_.clear();
    LerSituacoes(notaFiscalIds);
    carga_->Antecipar(notaFiscalIds, filialId_);
}

TNotaCarregada TPassosNotaBanco::Carregar(const TCandidato& linha) {
    nota_.reset();
    TNotaCarregada r;
    r.ChaveAnterior = r.Chave = linha.Chave;
    const int id = linha.NotaFiscalId;
    if (!situacoes_.count(id)) LerSituacoes({id});
    const auto situacao = situacoes_[id];
    situacoes_.erase(id);
    // Still the candidate that was listed, with the key it was listed with:
    // a document authorised, cancelled or re-signed meanwhile is left alone.
    if (!situacao || situacao->Chave != linha.Chave) {
        const bool existe = dmGerente().ExisteRegistro(
            "select 1 from nota_fiscal where nota_fiscal_id = :id and filial_id = :filial",
            {id, filialId_});
        r.Estado = existe ? TNotaCarregada::Situacao::Alterada
                          : TNotaCarregada::Situacao::NaoEncontrada;
        return r;
    }
    r.DigestAnterior = situacao->Digest;
    auto geral = TNotaFiscalExDao::Carregar(id, filialId_, *carga_);
    if (!geral) return r;
    auto nota = std::dynamic_pointer_cast<INotaFiscalVendaConsumidor>(geral);
    if (!nota) {
        r.Estado = TNotaCarregada::Situacao::Falhou;
        r.Motivo = "o documento não é uma venda a consumidor";
        return r;
    }
    TNotaFiscalPgtosExDao::Carregar(*nota, *carga_);
    TNotaFiscalExLocalEntregaDao::Carregar(*nota, *carga_);
    // Without its stored XML the consumer is unknown: the document fails.
    TIdentificacaoDestinatarioDao::Carregar(*nota, *carga_, true);
    // A stored key that cannot be the issued one fails here, before a new
    // key could be drawn over it.
    ConferirChaveGravada(nota->GetChave().Chave);
    nota_ = nota;
    r.Estado = TNotaCarregada::Situacao::Carregada;
    const auto filial = nota->GetFilial();
    if (!filial) throw Exception("documento sem filial");
    // Digits only: a CNPJ stored with punctuation is the same registration.
    if (ApenasNumeros(nota->GetCnpjEmit()) != ApenasNumeros(filial->GetCgc()) &&
        !CorrigirEmitente(r)) {
        r.Estado = TNotaCarregada::Situacao::Falhou;
        nota_.reset();
        return r;
    }
    r.Chave = nota->GetChave().Chave;
    return r;
}

bool TPassosNotaBanco::CorrigirEmitente(TNotaCarregada& r) {
    auto& nota = *nota_;
    const auto filial = nota.GetFilial();
    const auto retorno = ambiente_.Servicos->ServicosNFCe()->GerarChaveAcesso(
        nota.GetModelo(), std::to_string(nota.GetNumNota()), nota.GetDataEmissao(), nota.GetSerie(),
        nota.GetTipoEmissao());
    const std::string k = retorno ? retorno->Chave() : std::string();
    if (!retorno || retorno->Status() != TTipoRetornoEmissaoFiscal::trefSucesso || k.size() != 44) {
        r.Motivo = "nova chave de acesso não obtida: " +
                   (retorno ? retorno->Mensagem() : std::string("sem resposta do componente"));
        return false;
    }
    // In memory only: the new key and emitter reach the database with the
    // document's other writes, once it is signed and checked.
    nota.SetCnpjEmit(filial->GetCgc());
    nota.SetInscrEmit(filial->GetInscr());
    nota.SetRazaoEmit(filial->GetPsiNomEst());
    nota.SetChave(NFeChaveDoTexto(k));
    r.Emitente = TEmitenteNovo{nota.GetCnpjEmit(), nota.GetInscrEmit(), nota.GetRazaoEmit()};
    return true;
}

TXmlGerado TPassosNotaBanco::Gerar() {
    const auto& nota = Nota();
    // The fixed operation of the branch re-signed, as its key and certificate.
    if (!omitirSTRetido_) omitirSTRetido_ = !TOperacaoFiscalHelper::ExisteOperacaoFixa(filialId_);
    TGeraNFe gerador(servicosGeracao_);
    gerador.SetOmitirSTRetido(*omitirSTRetido_);
    // The document was issued long ago: its number is in use and must never
    // be given back, whatever happens here.
    gerador.SetRegeneracao(true);
    DocumentoNFe documento = LerDocumentoNFe(nota);
    AplicarLeiaute(leiaute_, documento);
    TXmlGerado r;
    if (gerador.Gerar(documento)) {
        r.Xml = gerador.TomarXML();
        nota_->SetVersaoLayout(leiaute_.Versao);
    } else
        r.Erros = gerador.GetErro();
    return r;
}

std::function<TXmlAssinado()> TPassosNotaBanco::Assinatura(const std::string& xml) {
    if (!nota_) throw Exception("Nenhum documento carregado.");
    auto& nota = *nota_;
    if (!comQRCode_) comQRCode_ = TConfigSistemaZEL::NT2015002Vigente();
    const std::shared_ptr<const CertificadoA1> certificado = certificado_;
    // The task holds the component or the services (shared), never the document.
    if (!*comQRCode_) {
        if (componente_)
            return [componente = componente_, certificado, xml] {
                auto a = componente->AssinarXML(xml, "infNFe", *certificado);
                TXmlAssinado r;
                r.Sucesso = a.codigo == kAssinadoComSucesso;
                r.Mensagem = a.detalhe.empty() ? a.mensagem : a.mensagem + " (" + a.detalhe + ")";
                if (r.Sucesso) r.Digest = TRetornoNFeHelper::ExtrairDigestValue(a.xml);
                r.Xml = std::move(a.xml);
                return r;
            };
        std::shared_ptr<IServicosNFCe> servicos = ambiente_.Servicos->ServicosNFCe();
        return [servicos, xml] {
            const auto retorno = servicos->AssinarXML(xml);
            TXmlAssinado r;
            r.Sucesso = retorno && retorno->Status() == TTipoRetornoEmissaoFiscal::trefSucesso;
            if (retorno) {
                r.Xml = retorno->XML();
                r.Mensagem = retorno->Mensagem();
                if (r.Sucesso) r.Digest = TRetornoNFeHelper::ExtrairDigestValue(r.Xml);
            }
            return r;
        };
    }
    const int ambiente = nota.GetAmbienteNFe();
    // One pair per environment and run: every document of a run is of one branch.
    // QR code 3.00 is signed with the certificate and needs no CSC.
    if (leiaute_.QrCodeUsaCsc()) {
        if (!csc_ || ambiente != ambienteCsc_) {
            csc_ = TCSCNFCeFactory::ObterPorFilial(filialId_, static_cast<std::uint8_t>(ambiente));
            ambienteCsc_ = ambiente;
        }
        if (!csc_)
            throw Exception("CSC da filial não encontrado para o ambiente " +
                            std::to_string(ambiente));
        nota.SetCSCNFCe(csc_);
    }
    const bool comCsc = leiaute_.QrCodeUsaCsc();
    const int idCsc = comCsc ? csc_->GetIdentificador() : 0;
    std::string csc = comCsc ? csc_->GetCSC() : std::string();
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
    // Layout 4.00 also carries the state's consultation address.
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
    if (componente_) {
        char id[16];
        std::snprintf(id, sizeof id, "%06d", idCsc);
        return [componente = componente_, certificado, xml, id = std::string(id),
                csc = std::move(csc), versao = std::move(versao), endereco = url->second,
                urlChave = std::move(urlChave)] {
            auto a = urlChave.empty()
                         ? componente->AssinarXMLQRCode(xml, *certificado, id, csc, versao,
                                                        endereco, "0")
                         : componente->AssinarXMLQRCodeUrlChave(xml, *certificado, id, csc,
                                                                versao, endereco, urlChave);
            TXmlAssinado r;
            r.Sucesso = a.codigo == kAssinadoComSucesso;
            r.Mensagem = a.detalhe.empty() ? a.mensagem : a.mensagem + " (" + a.detalhe + ")";
            r.Digest = std::move(a.digestValue);
            r.Xml = std::move(a.xml);
            return r;
        };
    }
    std::shared_ptr<IServicosNFCe> servicos = ambiente_.Servicos->ServicosNFCe();
    return [servicos, xml, id = idCsc, csc = std::move(csc), versao = std::move(versao),
            endereco = url->second, urlChave = std::move(urlChave)] {
        TXmlAssinado r;
        try {
            auto a = urlChave.empty()
                         ? servicos->AssinarXMLQRCode(xml, id, csc, versao, endereco, false)
                         : servicos->AssinarXMLQRCodeUrlChave(xml, id, csc, versao, endereco,
                                                              urlChave);
            r.Sucesso = true;
            r.Xml = std::move(a.xmlAssinado);
            r.Digest = TRetornoNFeHelper::ExtrairDigestValue(r.Xml);
        } catch (const std::exception& e) {
            r.Mensagem = e.what();
        }
        return r;
    };
}

std::vector<TGravacaoNota> TPassosNotaBanco::Gravar(const std::vector<TNotaPronta>& notas) {
    return gravacao_.Gravar(notas);
}

void TPassosNotaBanco::Gravada(const TNotaPronta& nota) {
    // The backup copy under the key the document carried until now.
    if (!pastaCopias_) pastaCopias_.emplace(ambiente_.FilialNFCe->GetCaminhoCopiaSeguranca());
    const auto r = pastaCopias_->Apagar(nota.ChaveAnterior);
    if (r == ResultadoCopia::PastaAusente && !pastaAusenteDita_) {
        pastaAusenteDita_ = true;
        avisos_.push_back("pasta da cópia de segurança não encontrada: " +
                          ambiente_.FilialNFCe->GetCaminhoCopiaSeguranca());
    }
}

std::optional<std::string> TPassosNotaBanco::ProblemaEnvio() {
    if (!TConfigSistemaZEL::TransmitirSefaz())
        return std::string(
            "Envio à SEFAZ pedido, mas a transmissão está desligada: ligue [nfe] "
            "transmitir_sefaz=1 em sistema_zel.ini. Nada foi reassinado.");
    if (TConfigSistemaZEL::CaAutoridade().empty())
        return std::string(
            "Envio à SEFAZ pedido, mas [nfe] ca_autoridade de sistema_zel.ini não nomeia a "
            "cadeia de certificados da SEFAZ. Nada foi reassinado.");
    return std::nullopt;
}

TEnvioNota TPassosNotaBanco::Enviar(const TNotaPronta& nota) {
    using E = TEnvioNota::Desfecho;
    const auto r = EnviarDocumentoAssinado(*ambiente_.Servicos->ServicosNFCe(), nota.NotaFiscalId,
                                           filialId_, nota.Xml);
    TEnvioNota e;
    e.Codigo = r.codigo;
    e.Motivo = r.mensagem;
    e.Protocolo = r.protocolo;
    switch (r.desfecho) {
        case ResultadoEnvioDocumento::Desfecho::kAutorizado:
            e.Resultado = E::Autorizada;
            break;
        case ResultadoEnvioDocumento::Desfecho::kRejeitado:
            e.Resultado = E::Rejeitada;
            break;
        case ResultadoEnvioDocumento::Desfecho::kNaoEnviado:
            e.Resultado = E::NaoEnviada;
            break;
    }
    return e;
}

std::vector<std::string> TPassosNotaBanco::Avisos() {
    return std::exchange(avisos_, {});
}

}  // namespace zel
