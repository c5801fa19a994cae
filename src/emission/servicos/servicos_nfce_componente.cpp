#include "emission/servicos/servicos_nfce_componente.h"

#include <cstdio>

#include "emission/componente/certificado_texto.h"
#include "emission/componente/codigos.h"
#include "emission/retorno/leitura_xml.h"
#include "emission/retorno/retorno_nfe_helper.h"
#include "emission/servicos/servicos_nfce_helper.h"
#include "emission/servicos/web_services_nao_enviados.h"
#include "framework/core/errors.h"
#include "framework/core/numeros.h"
#include "framework/core/relogio_sistema.h"
#include "framework/settings/config_sistema_zel.h"
#include "framework/util/texto.h"
#include "framework/util/xml.h"

namespace zel {
namespace {

using F = TRetornoEmissaoFiscalFactory;
constexpr int kProvedor = F::kProvedorComponente;
constexpr const char* kVersao = "3.10";
constexpr const char* kVersaoEvento = "1.00";

// What a web-service call answers when the certificate text cannot be read:
// the component's own code and message for it, so the call counts as not sent.
RespostaWebService SemCertificado() {
    RespostaWebService r;
    r.codigo = static_cast<int>(CodigoComponente::kCertificadoMalFormado);
    r.mensagem = componente::MensagemDoCodigo(CodigoComponente::kCertificadoMalFormado);
    return r;
}

int Ambiente(const std::string& tpAmb) {
    return LerNumero<int>(tpAmb).value_or(0);
}

bool Autorizado(int codigo) {
    return codigo == 100 || codigo == 150;  // 150: authorised out of time
}

}  // namespace

TServicosNFCeComponente::TServicosNFCeComponente()
    : TServicosNFCeComponente(nullptr, CriarNFeUtilComponente(),
                              std::make_shared<WebServicesNaoEnviados>()) {}

TServicosNFCeComponente::TServicosNFCeComponente(
    std::shared_ptr<const ConfiguracaoServicosNFCe> configuracao)
    : TServicosNFCeComponente(std::move(configuracao), CriarNFeUtilComponente(),
                              std::make_shared<WebServicesNaoEnviados>()) {}

TServicosNFCeComponente::TServicosNFCeComponente(
    std::shared_ptr<const ConfiguracaoServicosNFCe> configuracao,
    std::shared_ptr<INFeUtilComponente> componente, std::shared_ptr<WebServicesNFe> webServices)
    : FConfiguracao(std::move(configuracao)),
      FComponente(std::move(componente)),
      FWebServices(std::move(webServices)) {}

void TServicosNFCeComponente::SetConfiguracao(
    std::shared_ptr<const ConfiguracaoServicosNFCe> configuracao) {
    FConfiguracao = std::move(configuracao);
}

const ConfiguracaoServicosNFCe& TServicosNFCeComponente::Config() const {
    if (!FConfiguracao) throw Exception("Serviços de NFC-e sem configuração de emissão.");
    return *FConfiguracao;
}

std::optional<CertificadoA1> TServicosNFCeComponente::Certificado() const {
    return LerCertificadoTexto(Config().CertificadoTexto());
}

std::shared_ptr<IRetornoEmissaoFiscalGeracaoChaveAcesso> TServicosNFCeComponente::GerarChaveAcesso(
    const std::string& modelo, const std::string& numero, TDateTime dataEmissao,
    const std::string& serie, int tipoEmissao) {
    const auto& c = Config();
    const auto data = dataEmissao.Decode();
    const auto r = FComponente->GerarChaveAcesso(
        c.CodigoUF(), ComZerosAEsquerda(data.year % 100, 2), ComZerosAEsquerda(data.month, 2),
        c.CNPJ(), modelo, serie, numero, std::to_string(tipoEmissao), c.FraseSeguranca());
    return F::CriarRetornoChaveAcesso(kProvedor, static_cast<int>(r.codigo),
                                      LerNumero<int>(r.codigoNumerico).value_or(0), r.mensagem,
                                      r.chave);
}

std::shared_ptr<IRetornoEmissaoFiscalComponente> TServicosNFCeComponente::AssinarXML(
    const std::string& xml) {
    const auto r =
        AssinarXMLComCertificadoTexto(*FComponente, xml, "infNFe", Config().CertificadoTexto());
    return F::CriarRetornoComponente(kProvedor, static_cast<int>(r.codigo), r.mensagem, r.xml);
}

std::shared_ptr<IRetornoEmissaoFiscalComponente> TServicosNFCeComponente::CriarRetornoAssinatura(
    const std::string& xml, int codigo, const std::string& mensagem) {
    return F::CriarRetornoComponente(kProvedor, codigo, mensagem, xml);
}

AssinaturaQRCode TServicosNFCeComponente::AssinarXMLQRCode(const std::string& xml, int idCsc,
                                                           const std::string& csc,
                                                           const std::string& versaoQRCode,
                                                           const std::string& urlQRCode,
                                                           bool flag) {
    char id[16];
    std::snprintf(id, sizeof id, "%06d", idCsc);
    const auto r =
        AssinarXMLQRCodeComCertificadoTexto(*FComponente, xml, Config().CertificadoTexto(), id, csc,
                                            versaoQRCode, urlQRCode, flag ? "1" : "0");
    const int codigo = static_cast<int>(r.codigo);
    if (codigo != CodigoComponente::kAssinadoComSucesso) throw Exception(r.mensagem);
    return {codigo, r.mensagem, r.xml};
}

AssinaturaQRCode TServicosNFCeComponente::AssinarXMLQRCodeUrlChave(
    const std::string& xml, int idCsc, const std::string& csc, const std::string& versaoQRCode,
    const std::string& urlQRCode, const std::string& urlChave) {
    char id[16];
    std::snprintf(id, sizeof id, "%06d", idCsc);
    const auto r = AssinarXMLQRCodeUrlChaveComCertificadoTexto(
        *FComponente, xml, Config().CertificadoTexto(), id, csc, versaoQRCode, urlQRCode, urlChave);
    const int codigo = static_cast<int>(r.codigo);
    if (codigo != CodigoComponente::kAssinadoComSucesso) throw Exception(r.mensagem);
    return {codigo, r.mensagem, r.xml};
}

std::shared_ptr<IRetornoEmissaoFiscalEnvioDocumento> TServicosNFCeComponente::EnviarNFCe(
    const std::string& xml) {
    const auto certificado = Certificado();
    const TDateTime inicio = Agora();
    const RespostaWebService r =
        certificado ? FWebServices->EnvioDocumento(Config().WebService(), xml, *certificado,
                                                   TServicosNFCeHelper::VersaoLeiaute(xml))
                    : SemCertificado();
    const TDateTime fim = Agora();

    TRetornoEmissaoFiscalEnvioDocumento::Dados d;
    d.codigo = r.codigo;
    d.mensagem = r.mensagem;
    const bool autorizado = r.codigo == 100 && !r.xmlRetorno.empty();
    d.xml = autorizado ? r.xmlRetorno : r.xmlEnviado;
    d.xmlEnviado = r.xmlEnviado;
    if (autorizado) d.xmlAutorizado = r.xmlRetorno;
    if (!r.xmlEnviado.empty()) {
        d.digestValue = TRetornoNFeHelper::ExtrairDigestValue(r.xmlEnviado);
        d.chave = TServicosNFCeHelper::ChaveDoXML(r.xmlEnviado);
    }
    TRetornoLoteNFe protocolo;
    TRetornoNFeHelper::LerRetornoLote(r.xmlRetorno, protocolo);
    if (protocolo.Tipo == 0) {
        d.protocolo = protocolo.Numero;
        d.dataHoraRecebimento = protocolo.DataHoraRecebimento;
    }
    d.tempoProcessamento = TServicosNFCeHelper::SegundosDecorridos(inicio, fim, true);
    return F::CriarRetornoEnvio(kProvedor, std::move(d));
}

std::shared_ptr<IRetornoEmissaoFiscalEnvioDocumento> TServicosNFCeComponente::EnviarLoteNFCe(
    const std::string& xml) {
    const std::string lote = TServicosNFCeHelper::MontarLote(xml);
    const auto certificado = Certificado();
    const int ambiente = Config().Homologacao() ? 2 : 1;
    const TDateTime inicio = Agora();
    const RespostaWebService r =
        certificado ? FWebServices->EnvioLote(Config().WebService(), ambiente, *certificado,
                                              TServicosNFCeHelper::VersaoLeiaute(xml), lote)
                    : SemCertificado();
    const TDateTime fim = Agora();

    TRetornoLoteNFe retorno;
    TRetornoNFeHelper::LerRetornoLote(r.xmlRetorno, retorno);
    TRetornoEmissaoFiscalEnvioDocumento::Dados d;
    d.codigo = r.codigo;
    d.mensagem = r.mensagem;
    // 104: the batch was processed; the document's own answer is in its protocol.
    if (r.codigo == 104) {
        d.codigo = retorno.CStat;
        d.mensagem = retorno.XMotivo;
    }
    const std::string nfeProc =
        Autorizado(d.codigo) ? TServicosNFCeHelper::MontarNfeProc(xml, r.xmlRetorno) : "";
    d.xml = d.codigo == 100 && !nfeProc.empty() ? nfeProc : xml;
    d.xmlEnviado = xml;
    d.xmlAutorizado = nfeProc;
    d.digestValue = TRetornoNFeHelper::ExtrairDigestValue(xml);
    d.chave = TServicosNFCeHelper::ChaveDoXML(xml);
    if (retorno.Tipo == 0) {
        d.protocolo = retorno.Numero;
        d.dataHoraRecebimento = retorno.DataHoraRecebimento;
    }
    d.tempoProcessamento = TServicosNFCeHelper::SegundosDecorridos(inicio, fim, false);
    return F::CriarRetornoEnvio(kProvedor, std::move(d));
}

std::shared_ptr<IRetornoEmissaoFiscalCancDocumento> TServicosNFCeComponente::CancelarNFCe(
    const std::string& xmlEvento) {
    const DadosEvento evento = TServicosNFCeHelper::LerEvento(xmlEvento);
    const auto certificado = Certificado();
    const RespostaWebService r =
        certificado ? FWebServices->EventoCancelamento(Config().WebService(), evento, *certificado,
                                                       kVersaoEvento)
                    : SemCertificado();
    TRetornoEmissaoFiscalCancDocumento::Dados d;
    d.codigo = r.codigo;
    d.mensagem = r.mensagem;
    d.xml = r.xmlRetorno;
    d.protocolo = r.protocolo;
    d.dataHoraEvento = r.dataHora;
    d.xmlEvento = r.xmlRetorno;
    // No event came back (a time-out, a lost answer): the event may still have
    // been registered, and the document query tells.
    if (r.xmlRetorno.empty() && certificado) {
        if (const auto registrado = ConsultarProtocolo(Ambiente(evento.tpAmb), evento.chNFe)) {
            d.codigo = registrado->codigo;
            d.mensagem = registrado->mensagem;
            d.protocolo = registrado->protocolo;
            d.dataHoraEvento = registrado->dataHora;
        }
    }
    return F::CriarRetornoCancelamento(kProvedor, std::move(d));
}

std::shared_ptr<IRetornoEmissaoFiscalInutDocumento> TServicosNFCeComponente::InutilizarNumeracao(
    const std::string& xmlInutilizacao) {
    const DadosInutilizacao dados = TServicosNFCeHelper::LerInutilizacao(xmlInutilizacao);
    const auto certificado = Certificado();
    const RespostaWebService r =
        certificado
            ? FWebServices->Inutilizacao(Config().WebService(), dados, *certificado, kVersao)
            : SemCertificado();
    return F::CriarRetornoInutilizacao(kProvedor, {.codigo = r.codigo,
                                                   .mensagem = r.mensagem,
                                                   .xml = r.xmlRetorno,
                                                   .xmlEnviado = r.xmlEnviado,
                                                   .xmlRetorno = r.xmlRetorno});
}

std::shared_ptr<IRetornoEmissaoFiscalConsDocumento> TServicosNFCeComponente::ConsultarNFCe(
    const std::string& xmlConsulta) {
    const DadosConsulta consulta = TServicosNFCeHelper::LerConsulta(xmlConsulta);
    const auto certificado = Certificado();
    const RespostaWebService r = certificado ? FWebServices->ConsultaDocumento(
                                                   Config().WebService(), Ambiente(consulta.tpAmb),
                                                   *certificado, kVersao, consulta.chNFe)
                                             : SemCertificado();
    return F::CriarRetornoConsulta(kProvedor, r.codigo, r.mensagem, r.xmlRetorno, consulta.chNFe);
}

std::shared_ptr<IRetornoEmissaoFiscalConsStatServ>
TServicosNFCeComponente::ConsultarStatusServico() {
    std::lock_guard umaPorVez(FStatusServico);
    const auto& c = Config();
    const ParametrosStatusServico p =
        TServicosNFCeHelper::ParametrosStatus(c.CodigoUF(), c.Homologacao());
    const auto certificado = Certificado();
    const RespostaWebService r =
        certificado
            ? FWebServices->StatusServico(c.WebService(), p.uf, p.ambiente, *certificado, kVersao)
            : SemCertificado();
    // Without an answer the message says why, in both fields.
    return F::CriarRetornoStatusServico(kProvedor, r.codigo,
                                        r.xmlRetorno.empty() ? r.mensagem : r.xmlRetorno);
}

std::shared_ptr<IRetornoEmissaoFiscalContingenciaOffLine>
TServicosNFCeComponente::PrepararContingenciaOffLine(const std::string& xml, int codigo,
                                                     const std::string& mensagem) {
    const auto assinado = TConfigSistemaZEL::NT2015002Vigente()
                              ? CriarRetornoAssinatura(xml, codigo, mensagem)
                              : AssinarXML(xml);
    TRetornoEmissaoFiscalContingenciaOffLine::Dados d;
    d.mensagem = assinado->Mensagem();
    d.xml = assinado->XML();
    d.xmlEntrada = xml;
    if (assinado->Status() == TTipoRetornoEmissaoFiscal::trefSucesso) {
        d.codigo = 100;
        d.xmlAssinado = assinado->XML();
    } else {
        d.codigo = assinado->Codigo();
    }
    return F::CriarRetornoContingencia(kProvedor, std::move(d));
}

std::optional<ProtocoloEvento> TServicosNFCeComponente::ConsultarProtocolo(
    int ambiente, const std::string& chave) {
    const auto certificado = Certificado();
    if (!certificado) return std::nullopt;
    const RespostaWebService r = FWebServices->ConsultaDocumento(Config().WebService(), ambiente,
                                                                 *certificado, kVersao, chave);
    const XmlDocPtr doc = CarregarXml(r.xmlRetorno);
    if (!doc) return std::nullopt;
    const xmlNode* raiz = xmlDocGetRootElement(doc.get());
    for (const xmlNode* no = raiz->children; no != nullptr; no = no->next) {
        if (!NomeXmlIgual(no, "procEventoNFe")) continue;
        const xmlNode* inf = CaminhoXml(no, {"retEvento", "infEvento"});
        // Only a cancellation answers for a cancellation (a correction letter
        // of the same key has its own protocol).
        if (inf == nullptr || TextoFilhoXml(inf, "tpEvento") != "110111") continue;
        return ProtocoloEvento{LerNumero<int>(TextoFilhoXml(inf, "cStat")).value_or(0),
                               TextoFilhoXml(inf, "xMotivo"), TextoFilhoXml(inf, "nProt"),
                               TextoFilhoXml(inf, "dhRegEvento")};
    }
    return std::nullopt;
}

}  // namespace zel
