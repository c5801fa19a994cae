#include "emission/servicos/web_services_sefaz.h"

#include <thread>

#include "emission/componente/codigos.h"
#include "emission/retorno/leitura_xml.h"
#include "emission/servicos/servicos_nfce_helper.h"
#include "emission/ws/cliente_soap.h"
#include "emission/ws/esquemas_mensagens.h"
#include "emission/ws/mensagens_sefaz.h"
#include "framework/core/errors.h"
#include "framework/core/numeros.h"
#include "framework/settings/config_sistema_zel.h"
#include "framework/util/chave_acesso.h"
#include "framework/util/xml.h"
#include "registers/uf.h"

namespace zel {
namespace {

namespace ms = mensagem_sefaz;

RespostaWebService DaFalha(const FalhaWebService& f) {
    RespostaWebService r;
    r.codigo = f.codigo;
    r.mensagem = f.mensagem;
    return r;
}

RespostaWebService DaResposta(const RespostaSefaz& s) {
    RespostaWebService r;
    r.codigo = s.cStat;
    r.mensagem = s.xMotivo;
    r.xmlRetorno = s.xml;
    return r;
}

// Failures after which a query may be asked again: nothing usable came back
// and asking changes nothing at the authority.
bool Repetivel(const FalhaWebService& f) {
    return f.codigo == codigo_ws::kSemConexao || f.codigo == codigo_ws::kTempoEsgotado ||
           f.codigo == codigo_ws::kSemResultado || f.codigo == codigo_ws::kErroHttp ||
           f.codigo == codigo_ws::kRespostaIlegivel;
}

std::string_view SemDeclaracao(std::string_view xml) {
    std::size_t i = 0;
    if (xml.starts_with("\xEF\xBB\xBF")) i = 3;
    while (i < xml.size() && (xml[i] == ' ' || xml[i] == '\r' || xml[i] == '\n' || xml[i] == '\t'))
        ++i;
    if (xml.substr(i).starts_with("<?xml")) {
        const auto fim = xml.find("?>", i);
        if (fim != std::string_view::npos) return xml.substr(fim + 2);
    }
    return xml.substr(i);
}

// The first text of an element named `nome` in `xml` (plain search: used on
// our own signed document, whose ide comes first).
std::string PrimeiroTexto(std::string_view xml, std::string_view nome) {
    const std::string abre = "<" + std::string(nome) + ">";
    const auto i = xml.find(abre);
    if (i == std::string_view::npos) return {};
    const auto fim = xml.find('<', i + abre.size());
    if (fim == std::string_view::npos) return {};
    return std::string(xml.substr(i + abre.size(), fim - i - abre.size()));
}

std::optional<std::string> ValidarPedido(const std::string& dados, ServicoSefaz servico,
                                         std::string_view versao) {
    const auto esquemas = ms::Esquemas(servico, versao);
    XmlDocPtr doc;
    try {
        doc = LerXml(dados);
    } catch (const Exception& e) {
        return std::string(e.what());
    }
    return ValidarContraEsquema(doc.get(), esquemas.versaoEsquemas, esquemas.pedido);
}

// The answer's protocol of an authorisation (retEnviNFe with protNFe, or a
// receipt answer): cStat and xMotivo of infProt.
struct Protocolo {
    int cStat = 0;
    std::string xMotivo;
};
std::optional<Protocolo> ProtocoloDa(const std::string& resposta) {
    const XmlDocPtr doc = CarregarXml(resposta);
    if (!doc) return std::nullopt;
    const xmlNode* inf = CaminhoXml(xmlDocGetRootElement(doc.get()), {"protNFe", "infProt"});
    if (!inf) return std::nullopt;
    return Protocolo{LerNumero<int>(TextoFilhoXml(inf, "cStat")).value_or(0),
                     TextoFilhoXml(inf, "xMotivo")};
}

}  // namespace

ConfiguracaoWebServicesSefaz ConfiguracaoWebServicesSefaz::DaConfiguracaoLocal() {
    ConfiguracaoWebServicesSefaz c;
    c.caAutoridade = TConfigSistemaZEL::CaAutoridade();
    c.tempoLimite = TConfigSistemaZEL::TempoLimiteWs();
    c.enderecoBase = TConfigSistemaZEL::EnderecoWs();
    return c;
}

WebServicesSefaz::WebServicesSefaz(ConfiguracaoWebServicesSefaz configuracao,
                                   std::shared_ptr<INFeUtilComponente> assinador)
    : configuracao_(std::move(configuracao)),
      assinador_(assinador ? std::move(assinador) : CriarNFeUtilComponente()) {}

std::variant<RespostaSefaz, FalhaWebService> WebServicesSefaz::Chamar(
    const Pedido& p, const CertificadoA1& certificado) {
    std::string url;
    DescricaoServico descricao;
    try {
        descricao = DescreverServico(p.servico, p.versao);
        url = ResolverEndereco(p.autorizador, p.ambiente, p.servico, p.versao,
                               configuracao_.enderecoBase);
    } catch (const Exception& e) {
        return FalhaWebService{codigo_ws::kSemEndereco, e.what()};
    }
    if (auto erros = ValidarPedido(p.dados, p.servico, p.versao))
        return FalhaWebService{codigo_ws::kMensagemInvalida,
                               "A mensagem não confere com o schema " +
                                   ms::Esquemas(p.servico, p.versao).pedido +
                                   ", nada foi enviado: " + *erros};
    std::shared_ptr<const componente::Certificado> aberto;
    try {
        // The signers of the process: a run that signs and sends opens the PKCS#12 once.
        aberto = componente::CacheDoProcesso().Obter(certificado);
    } catch (const componente::FalhaComponente& e) {
        return FalhaWebService{codigo_ws::kCertificadoCliente,
                               std::string(e.what()) + " (" + e.Detalhe() + ")"};
    }
    const ClienteSoap cliente({.caAutoridade = configuracao_.caAutoridade,
                               .tempoLimite = configuracao_.tempoLimite,
                               .maiorResposta = kMaiorRespostaSefaz},
                              aberto);
    const std::string envelope = ms::Envelope(p.servico, p.versao, p.cUF, p.versaoDados, p.dados);
    const int tentativas = p.repetir ? std::max(1, configuracao_.tentativasConsulta) : 1;
    FalhaWebService ultima;
    for (int i = 0; i < tentativas; ++i) {
        auto postado = cliente.Postar(url, descricao.AcaoSoap(), envelope);
        if (auto* f = std::get_if<FalhaWebService>(&postado)) {
            ultima = *f;
        } else {
            const auto& http = std::get<RespostaHttp>(postado);
            if (http.status != 200) {
                const std::string falha = MotivoFalhaSoap(http.corpo);
                if (!falha.empty())
                    return FalhaWebService{codigo_ws::kFalhaSoap,
                                           "O WS devolveu uma falha SOAP: " + falha};
                ultima = {codigo_ws::kErroHttp, "O WS respondeu com o status HTTP " +
                                                    std::to_string(http.status) + " (" + url + ")"};
            } else {
                auto lido = LerRespostaSefaz(http.corpo, p.servico, p.versao);
                if (std::holds_alternative<RespostaSefaz>(lido)) return lido;
                ultima = std::get<FalhaWebService>(lido);
            }
        }
        if (!Repetivel(ultima)) break;
    }
    return ultima;
}

std::variant<std::string, FalhaWebService> WebServicesSefaz::Assinar(
    const std::string& xml, std::string_view elemento, const CertificadoA1& certificado) {
    const auto r = assinador_->AssinarXML(xml, elemento, certificado);
    if (r.codigo != kAssinadoComSucesso)
        return FalhaWebService{codigo_ws::kCertificadoCliente,
                               r.mensagem + (r.detalhe.empty() ? "" : " (" + r.detalhe + ")")};
    return std::string(SemDeclaracao(r.xml));
}

RespostaWebService WebServicesSefaz::StatusServico(std::string_view ws, std::string_view uf,
                                                   int ambiente, const CertificadoA1& certificado,
                                                   std::string_view versao) {
    const int codigoUf = TUf::CodigoUF(uf);
    const std::string cUF = codigoUf > 0 ? std::to_string(codigoUf) : std::string(uf);
    Pedido p{ServicoSefaz::kStatusServico,
             std::string(versao),
             std::string(ws),
             ambiente,
             cUF,
             std::string(versao),
             ms::ConsStatServ(versao, ambiente, cUF),
             true};
    auto r = Chamar(p, certificado);
    if (auto* f = std::get_if<FalhaWebService>(&r)) return DaFalha(*f);
    return DaResposta(std::get<RespostaSefaz>(r));
}

RespostaWebService WebServicesSefaz::ConsultaDocumento(std::string_view ws, int ambiente,
                                                       const CertificadoA1& certificado,
                                                       std::string_view versao,
                                                       std::string_view chave) {
    Pedido p{ServicoSefaz::kConsultaProtocolo,
             std::string(versao),
             std::string(ws),
             ambiente,
             std::string(ParteDaChave(chave, ParteChave::Uf)),
             std::string(versao),
             ms::ConsSitNFe(versao, ambiente, chave),
             true};
    auto r = Chamar(p, certificado);
    if (auto* f = std::get_if<FalhaWebService>(&r)) return DaFalha(*f);
    return DaResposta(std::get<RespostaSefaz>(r));
}

RespostaWebService WebServicesSefaz::Inutilizacao(std::string_view ws, const DadosInutilizacao& d,
                                                  const CertificadoA1& certificado,
                                                  std::string_view versao) {
    const std::string pedido = ms::InutNFe(
        versao, {d.tpAmb, d.cUF, d.ano, d.CNPJ, d.mod, d.serie, d.nNFIni, d.nNFFin, d.xJust});
    auto assinado = Assinar(pedido, "infInut", certificado);
    if (auto* f = std::get_if<FalhaWebService>(&assinado)) return DaFalha(*f);
    Pedido p{ServicoSefaz::kInutilizacao,
             std::string(versao),
             std::string(ws),
             LerNumero<int>(d.tpAmb).value_or(1),
             d.cUF,
             std::string(versao),
             std::get<std::string>(assinado),
             false};
    auto r = Chamar(p, certificado);
    RespostaWebService resposta;
    if (auto* f = std::get_if<FalhaWebService>(&r))
        resposta = DaFalha(*f);
    else
        resposta = DaResposta(std::get<RespostaSefaz>(r));
    resposta.xmlEnviado = p.dados;
    return resposta;
}

RespostaWebService WebServicesSefaz::EventoCancelamento(std::string_view ws, const DadosEvento& d,
                                                        const CertificadoA1& certificado,
                                                        std::string_view versaoEvento) {
    const std::string chave = d.chNFe;
    const std::string pedido = ms::EnvEventoCancelamento(
        chave.size() >= kTamanhoChave ? std::string(ParteDaChave(chave, ParteChave::Numero)) : "1",
        {d.tpAmb, d.chNFe, d.dhEvento, d.nProt, d.xJust});
    auto assinado = Assinar(pedido, "infEvento", certificado);
    if (auto* f = std::get_if<FalhaWebService>(&assinado)) return DaFalha(*f);
    Pedido p{ServicoSefaz::kRecepcaoEvento,
             versaoEventos_,
             std::string(ws),
             LerNumero<int>(d.tpAmb).value_or(1),
             std::string(ParteDaChave(chave, ParteChave::Uf)),
             std::string(versaoEvento),
             std::get<std::string>(assinado),
             false};
    auto r = Chamar(p, certificado);
    if (auto* f = std::get_if<FalhaWebService>(&r)) return DaFalha(*f);
    const auto& s = std::get<RespostaSefaz>(r);
    RespostaWebService resposta = DaResposta(s);
    // 128: the batch was processed; the event's own answer decides.
    const XmlDocPtr doc = CarregarXml(s.xml);
    const xmlNode* inf =
        doc ? CaminhoXml(xmlDocGetRootElement(doc.get()), {"retEvento", "infEvento"}) : nullptr;
    if (inf) {
        resposta.codigo = LerNumero<int>(TextoFilhoXml(inf, "cStat")).value_or(0);
        resposta.mensagem = TextoFilhoXml(inf, "xMotivo");
        resposta.protocolo = TextoFilhoXml(inf, "nProt");
        resposta.dataHora = TextoFilhoXml(inf, "dhRegEvento");
    }
    return resposta;
}

RespostaWebService WebServicesSefaz::EnvioLote(std::string_view ws, int ambiente,
                                               const CertificadoA1& certificado,
                                               std::string_view versao, std::string_view lote) {
    const std::string chave = TServicosNFCeHelper::ChaveDoXML(lote);
    Pedido p{ServicoSefaz::kAutorizacao,
             std::string(versao),
             std::string(ws),
             ambiente,
             std::string(ParteDaChave(chave, ParteChave::Uf)),
             std::string(versao),
             std::string(SemDeclaracao(lote)),
             false};
    auto r = Chamar(p, certificado);
    if (auto* f = std::get_if<FalhaWebService>(&r)) return DaFalha(*f);
    RespostaSefaz s = std::get<RespostaSefaz>(r);
    // 103: received, to be processed; the receipt is asked for (a query, so it
    // may be repeated) until the batch is processed.
    if (s.cStat == 103) {
        const XmlDocPtr doc = CarregarXml(s.xml);
        const std::string recibo =
            doc ? TextoXml(CaminhoXml(xmlDocGetRootElement(doc.get()), {"infRec", "nRec"})) : "";
        for (int i = 0; i < configuracao_.consultasRecibo && !recibo.empty(); ++i) {
            std::this_thread::sleep_for(configuracao_.esperaRecibo);
            Pedido q{ServicoSefaz::kRetAutorizacao,
                     std::string(versao),
                     std::string(ws),
                     ambiente,
                     p.cUF,
                     std::string(versao),
                     ms::ConsReciNFe(versao, ambiente, recibo),
                     true};
            auto consulta = Chamar(q, certificado);
            if (auto* f = std::get_if<FalhaWebService>(&consulta)) return DaFalha(*f);
            const auto& c = std::get<RespostaSefaz>(consulta);
            if (c.cStat == 105) continue;  // still being processed
            s = c;
            break;
        }
    }
    return DaResposta(s);
}

RespostaWebService WebServicesSefaz::EnvioDocumento(std::string_view ws, std::string_view xml,
                                                    const CertificadoA1& certificado,
                                                    std::string_view versao) {
    const std::string chave = TServicosNFCeHelper::ChaveDoXML(xml);
    const std::string idLote =
        chave.size() == kTamanhoChave
            ? TServicosNFCeHelper::IdLote(ParteDaChave(chave, ParteChave::Modelo),
                                          ParteDaChave(chave, ParteChave::Serie),
                                          ParteDaChave(chave, ParteChave::Numero))
            : "1";
    const std::string lote = ms::EnviNFe(versao, idLote, true, SemDeclaracao(xml));
    const int ambiente = LerNumero<int>(PrimeiroTexto(xml, "tpAmb")).value_or(1);
    RespostaWebService r = EnvioLote(ws, ambiente, certificado, versao, lote);
    r.xmlEnviado = std::string(xml);
    if (r.codigo != 104 && r.codigo != 103) return r;
    const auto protocolo = ProtocoloDa(r.xmlRetorno);
    if (!protocolo) return r;
    r.codigo = protocolo->cStat;
    r.mensagem = protocolo->xMotivo;
    // The nfeProc says the document's own layout.
    if (r.codigo == 100 || r.codigo == 150)
        r.xmlRetorno = TServicosNFCeHelper::MontarNfeProc(xml, r.xmlRetorno);
    return r;
}

}  // namespace zel
