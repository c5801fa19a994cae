#include "support/autoridade_simulada.h"

#include <arpa/inet.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>

#include "support/comando.h"
#include "support/pasta_temporaria.h"

namespace zel::teste {
namespace {

constexpr std::string_view kNfe = "http://www.portalfiscal.inf.br/nfe";
constexpr std::string_view kSoap = "http://www.w3.org/2003/05/soap-envelope";

SSL_CTX* Ctx(void* p) {
    return static_cast<SSL_CTX*>(p);
}

std::string Nome(const xmlNode* n) {
    return n ? reinterpret_cast<const char*>(n->name) : "";
}
std::string_view NsDe(const xmlNode* n) {
    return n && n->ns && n->ns->href ? reinterpret_cast<const char*>(n->ns->href) : "";
}
const xmlNode* Filho(const xmlNode* pai, std::string_view nome) {
    for (const xmlNode* n = pai ? pai->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && Nome(n) == nome) return n;
    return nullptr;
}
const xmlNode* PrimeiroElemento(const xmlNode* pai) {
    for (const xmlNode* n = pai ? pai->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE) return n;
    return nullptr;
}
const xmlNode* Achar(const xmlNode* no, std::string_view nome) {
    for (const xmlNode* n = no ? no->children : nullptr; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        if (Nome(n) == nome) return n;
        if (const xmlNode* a = Achar(n, nome)) return a;
    }
    return nullptr;
}
std::string Texto(const xmlNode* n) {
    if (!n) return {};
    xmlChar* t = xmlNodeGetContent(n);
    std::string s = t ? reinterpret_cast<const char*>(t) : "";
    xmlFree(t);
    return s;
}
std::string Atributo(const xmlNode* n, const char* nome) {
    if (!n) return {};
    xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(nome));
    std::string s = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return s;
}

struct LiberaDoc {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using Doc = std::unique_ptr<xmlDoc, LiberaDoc>;

// The element alone in a document of its own, namespaces declared on it.
Doc Isolar(const xmlNode* no) {
    Doc d(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")));
    xmlNode* c = xmlDocCopyNode(const_cast<xmlNode*>(no), d.get(), 1);
    xmlDocSetRootElement(d.get(), c);
    xmlReconciliateNs(d.get(), c);
    return d;
}
std::string Serializar(xmlDoc* d) {
    xmlChar* mem = nullptr;
    int n = 0;
    xmlDocDumpMemoryEnc(d, &mem, &n, "UTF-8");
    std::string s(reinterpret_cast<const char*>(mem), static_cast<std::size_t>(n));
    xmlFree(mem);
    return s;
}

void AcumularErro(void* destino, xmlErrorPtr e) {
    if (!e || !e->message) return;
    auto& t = *static_cast<std::string*>(destino);
    if (!t.empty()) t += "; ";
    t += e->message;
    while (!t.empty() && t.back() == '\n') t.pop_back();
}

std::string ValidarEsquema(xmlDoc* doc, const std::filesystem::path& xsd) {
    std::string erros;
    xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(xsd.c_str());
    xmlSchemaPtr s = pc ? xmlSchemaParse(pc) : nullptr;
    if (pc) xmlSchemaFreeParserCtxt(pc);
    if (!s) return "esquema ilegível: " + xsd.string();
    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(s);
    xmlSchemaSetValidStructuredErrors(v, AcumularErro, &erros);
    const int r = xmlSchemaValidateDoc(v, doc);
    xmlSchemaFreeValidCtxt(v);
    xmlSchemaFree(s);
    if (r == 0) return {};
    return erros.empty() ? "inválido" : erros;
}

std::string Agora() {
    const std::time_t t = std::time(nullptr) - 3 * 3600;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char b[40];
    std::strftime(b, sizeof b, "%Y-%m-%dT%H:%M:%S-03:00", &tm);
    return b;
}

std::string Tag(const std::string& n, const std::string& v) {
    return "<" + n + ">" + v + "</" + n + ">";
}

std::string Envelope(const std::string& servico, const std::string& mensagem) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"" +
           std::string(kSoap) +
           "\"><soap:Body><nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/" +
           servico + "\">" + mensagem + "</nfeResultMsg></soap:Body></soap:Envelope>";
}

std::string Raiz(const std::string& nome, const std::string& versao, std::string_view ns = kNfe) {
    return "<" + nome + " xmlns=\"" + std::string(ns) + "\" versao=\"" + versao + "\">";
}

std::string Http(int status, const std::string& tipo, const std::string& corpo,
                 std::size_t anunciado = 0) {
    const char* texto = status == 200   ? "OK"
                        : status == 500 ? "Internal Server Error"
                                        : "Service Unavailable";
    return "HTTP/1.1 " + std::to_string(status) + " " + texto + "\r\nContent-Type: " + tipo +
           "\r\nContent-Length: " + std::to_string(anunciado ? anunciado : corpo.size()) +
           "\r\nConnection: close\r\n\r\n" + corpo;
}

bool EscreverTudo(SSL* ssl, const std::string& dados) {
    std::size_t feito = 0;
    while (feito < dados.size()) {
        const int n = SSL_write(ssl, dados.data() + feito, static_cast<int>(dados.size() - feito));
        if (n <= 0) return false;
        feito += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

AutoridadeSimulada::AutoridadeSimulada(Opcoes opcoes, int porta) : opcoes_(std::move(opcoes)) {
    // A client that gave up must not kill the test process with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    ctx_ = ctx;
    SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
    if (SSL_CTX_use_certificate_chain_file(ctx, opcoes_.certificado.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(ctx, opcoes_.chave.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_load_verify_locations(ctx, opcoes_.caClientes.c_str(), nullptr) != 1)
        throw std::runtime_error("autoridade simulada: certificados ilegíveis");
    SSL_CTX_set_client_CA_list(ctx, SSL_load_client_CA_file(opcoes_.caClientes.c_str()));
    {
        std::ifstream in(opcoes_.caClientes);
        const std::string pem((std::istreambuf_iterator<char>(in)), {});
        const std::string fim = "-----END CERTIFICATE-----";
        std::size_t i = 0;
        for (int n = 0;; ++n) {
            const auto inicio = pem.find("-----BEGIN CERTIFICATE-----", i);
            const auto termino = pem.find(fim, inicio);
            if (inicio == std::string::npos || termino == std::string::npos) break;
            i = termino + fim.size();
            const auto arquivo = confiaveis_.Escrever("confiavel-" + std::to_string(n) + ".pem",
                                                      pem.substr(inicio, i - inicio) + "\n");
            argumentosConfiaveis_ += " --trusted-pem '" + arquivo.string() + "'";
        }
    }
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);

    escuta_ = socket(AF_INET, SOCK_STREAM, 0);
    int um = 1;
    setsockopt(escuta_, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    endereco.sin_port = htons(static_cast<std::uint16_t>(porta));
    if (bind(escuta_, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) != 0 ||
        listen(escuta_, 16) != 0)
        throw std::runtime_error("autoridade simulada: porta indisponível");
    socklen_t tamanho = sizeof endereco;
    getsockname(escuta_, reinterpret_cast<sockaddr*>(&endereco), &tamanho);
    porta_ = ntohs(endereco.sin_port);
    servidor_ = std::thread([this] { Servir(); });
}

AutoridadeSimulada::~AutoridadeSimulada() {
    parar_ = true;
    if (servidor_.joinable()) servidor_.join();
    for (auto& t : conexoes_) t.join();
    if (escuta_ >= 0) close(escuta_);
    SSL_CTX_free(Ctx(ctx_));
}

void AutoridadeSimulada::DefinirCenario(Cenario cenario, int cStat, std::string motivo) {
    std::lock_guard t(mutex_);
    cenario_ = cenario;
    cStat_ = cStat;
    motivo_ = std::move(motivo);
    porNumero_.clear();
}

void AutoridadeSimulada::DefinirCenarioDoNumero(const std::string& nNF, Cenario cenario, int cStat,
                                                std::string motivo) {
    std::lock_guard t(mutex_);
    porNumero_[nNF] = {cenario, cStat, std::move(motivo)};
}

void AutoridadeSimulada::DefinirAtraso(std::chrono::milliseconds atraso) {
    std::lock_guard t(mutex_);
    atraso_ = atraso;
}

std::vector<AutoridadeSimulada::Pedido> AutoridadeSimulada::Pedidos() const {
    std::lock_guard t(mutex_);
    return pedidos_;
}

void AutoridadeSimulada::Servir() {
    while (!parar_) {
        pollfd p{escuta_, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0) continue;
        const int s = accept(escuta_, nullptr, nullptr);
        if (s < 0) continue;
        timeval limite{5, 0};
        setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &limite, sizeof limite);
        // One thread per connection, so a slow answer does not hold the next call.
        conexoes_.emplace_back([this, s] {
            Atender(s);
            close(s);
        });
    }
}

void AutoridadeSimulada::Atender(int socket) {
    SSL* ssl = SSL_new(Ctx(ctx_));
    SSL_set_fd(ssl, socket);
    if (SSL_accept(ssl) <= 0) {
        ++recusados_;
        ERR_clear_error();
        SSL_free(ssl);
        // Lets the client read the alert before the connection goes: closing
        // with its data unread would reset the connection and lose the alert.
        shutdown(socket, SHUT_WR);
        timeval curto{0, 300000};
        setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &curto, sizeof curto);
        char lixo[4096];
        while (recv(socket, lixo, sizeof lixo, 0) > 0) {
        }
        return;
    }
    std::string dados;
    char buf[16384];
    std::size_t fimCabecalho = std::string::npos;
    std::size_t tamanho = 0;
    while (true) {
        if (fimCabecalho == std::string::npos) {
            fimCabecalho = dados.find("\r\n\r\n");
            if (fimCabecalho != std::string::npos) {
                const auto i = dados.find("Content-Length:");
                tamanho = i == std::string::npos || i > fimCabecalho
                              ? 0
                              : std::stoul(dados.substr(i + 15, dados.find("\r\n", i) - i - 15));
            }
        }
        if (fimCabecalho != std::string::npos && dados.size() >= fimCabecalho + 4 + tamanho) break;
        const int n = SSL_read(ssl, buf, sizeof buf);
        if (n <= 0) {
            ERR_clear_error();
            SSL_free(ssl);
            return;
        }
        dados.append(buf, static_cast<std::size_t>(n));
    }
    const std::string cabecalhos = dados.substr(0, fimCabecalho);
    const std::string corpo = dados.substr(fimCabecalho + 4, tamanho);
    const auto espaco = cabecalhos.find(' ');
    const std::string caminho =
        cabecalhos.substr(espaco + 1, cabecalhos.find(' ', espaco + 1) - espaco - 1);
    int status = 200;
    bool cair = false, cortar = false;
    const std::string resposta = Responder(caminho, cabecalhos, corpo, status, cair, cortar);
    if (!cair) {
        if (cortar) {
            EscreverTudo(ssl, Http(status, "application/soap+xml; charset=utf-8",
                                   resposta.substr(0, resposta.size() / 2), resposta.size()));
        } else {
            const std::string tipo = resposta.starts_with("<html") ? "text/html"
                                     : resposta.starts_with("<?xml")
                                         ? "application/soap+xml; charset=utf-8"
                                         : "text/plain";
            EscreverTudo(ssl, Http(status, tipo, resposta));
        }
        SSL_shutdown(ssl);
    }
    ERR_clear_error();
    SSL_free(ssl);
}

std::string AutoridadeSimulada::Responder(const std::string& caminho, const std::string& cabecalhos,
                                          const std::string& corpo, int& status, bool& cair,
                                          bool& cortar) {
    Cenario cenario;
    int cStat;
    std::string motivo;
    std::chrono::milliseconds atraso;
    {
        std::lock_guard t(mutex_);
        cenario = cenario_;
        cStat = cStat_;
        motivo = motivo_;
        atraso = atraso_;
    }
    Pedido pedido;
    pedido.servico = caminho.substr(caminho.rfind('/') + 1);
    if (const auto a = cabecalhos.find("action=\""); a != std::string::npos)
        pedido.acao = cabecalhos.substr(a + 8, cabecalhos.find('"', a + 8) - a - 8);
    const bool leiaute4 = pedido.servico.ends_with('4');
    const std::string leiaute = leiaute4 ? "4.00" : "3.10";

    // Reads and checks the request.
    Doc envelope(xmlReadMemory(corpo.data(), static_cast<int>(corpo.size()), "pedido.xml", nullptr,
                               XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    const xmlNode* raiz = envelope ? xmlDocGetRootElement(envelope.get()) : nullptr;
    const xmlNode* mensagem = nullptr;
    if (raiz && Nome(raiz) == "Envelope" && NsDe(raiz) == kSoap) {
        const xmlNode* cab = Filho(raiz, "Header");
        const xmlNode* cabec = Filho(cab, "nfeCabecMsg");
        pedido.cabecalho = cabec != nullptr;
        mensagem = PrimeiroElemento(Filho(Filho(raiz, "Body"), "nfeDadosMsg"));
    }
    Doc isolado;
    if (!mensagem) {
        pedido.erroEsquema = "envelope SOAP 1.2 sem nfeDadosMsg";
    } else {
        isolado = Isolar(mensagem);
        pedido.raiz = Nome(mensagem);
        pedido.versao = Atributo(mensagem, "versao");
        pedido.mensagem = Serializar(isolado.get());
        const bool evento = pedido.raiz == "envEvento";
        const std::string pasta = evento || pedido.versao == "4.00" ? "nfe-4.00" : "nfe-3.10";
        const std::map<std::string, std::string> esquemas = {{"consStatServ", "consStatServ"},
                                                             {"consSitNFe", "consSitNFe"},
                                                             {"consReciNFe", "consReciNFe"},
                                                             {"enviNFe", "enviNFe"},
                                                             {"inutNFe", "inutNFe"}};
        const std::string xsd = evento ? "envEventoCancNFe_v1.00.xsd"
                                : esquemas.count(pedido.raiz)
                                    ? esquemas.at(pedido.raiz) + "_v" + pedido.versao + ".xsd"
                                    : "";
        if (NsDe(mensagem) != kNfe)
            pedido.erroEsquema = "mensagem fora do namespace da NF-e";
        else if (xsd.empty())
            pedido.erroEsquema = "mensagem desconhecida: " + pedido.raiz;
        else if (!evento && pedido.versao != leiaute)
            pedido.erroEsquema = "versão " + pedido.versao + " num serviço do leiaute " + leiaute;
        else if (pedido.cabecalho != !leiaute4)
            pedido.erroEsquema =
                leiaute4 ? "nfeCabecMsg num serviço 4.00" : "sem nfeCabecMsg (3.10)";
        else
            pedido.erroEsquema = ValidarEsquema(isolado.get(), opcoes_.pastaEsquemas / pasta / xsd);

        // Each signed element is checked by xmlsec1 against the clients' CA.
        const char* assinado = pedido.raiz == "enviNFe"   ? "NFe"
                               : pedido.raiz == "inutNFe" ? "inutNFe"
                               : evento                   ? "evento"
                                                          : nullptr;
        const char* id = pedido.raiz == "enviNFe"   ? "infNFe"
                         : pedido.raiz == "inutNFe" ? "infInut"
                                                    : "infEvento";
        if (assinado && pedido.erroEsquema.empty()) {
            // The message's own bytes as the client sent them, so that the
            // check sees exactly what was signed.
            const std::string abre = "<" + pedido.raiz, fecha = "</" + pedido.raiz + ">";
            const auto inicio = corpo.find(abre, corpo.find("nfeDadosMsg"));
            const auto fim = corpo.find(fecha, inicio);
            const xmlNode* alvo = Nome(mensagem) == assinado ? mensagem : Achar(mensagem, assinado);
            if (!alvo || inicio == std::string::npos || fim == std::string::npos) {
                pedido.erroAssinatura = std::string("sem ") + assinado;
            } else {
                PastaTemporaria temp;
                const auto arquivo = temp.Escrever(
                    "assinado.xml", corpo.substr(inicio, fim + fecha.size() - inicio));
                const auto r = Rodar("xmlsec1 --verify --id-attr:Id " + std::string(id) +
                                     argumentosConfiaveis_ + " '" + arquivo.string() + "' 2>&1");
                if (r.codigo != 0) pedido.erroAssinatura = r.saida;
            }
        }
    }
    {
        std::lock_guard t(mutex_);
        pedidos_.push_back(pedido);
        // A batch whose document has a scenario of its own.
        if (pedido.raiz == "enviNFe") {
            if (auto it = porNumero_.find(Texto(Achar(mensagem, "nNF"))); it != porNumero_.end()) {
                cenario = it->second.cenario;
                cStat = it->second.cStat;
                motivo = it->second.motivo;
            }
        }
    }

    // Transport scenarios.
    switch (cenario) {
        case Cenario::kLento:
            std::this_thread::sleep_for(atraso);
            break;
        case Cenario::kConexaoCaida:
            cair = true;
            return {};
        case Cenario::kPaginaHtml:
            return "<html><head><title>Erro</title></head><body><h1>Servi&ccedil;o "
                   "indispon&iacute;vel<br></h1></body></html>";
        case Cenario::kErroHttp:
            status = 503;
            return "Service Unavailable";
        case Cenario::kFalhaSoap:
            status = 500;
            return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"" +
                   std::string(kSoap) +
                   "\"><soap:Body><soap:Fault><soap:Code><soap:Value>soap:Receiver</soap:Value>"
                   "</soap:Code><soap:Reason><soap:Text xml:lang=\"pt-BR\">Erro interno no "
                   "servidor da autoridade</soap:Text></soap:Reason></soap:Fault></soap:Body>"
                   "</soap:Envelope>";
        default:
            break;
    }

    const std::string v = pedido.versao.empty() ? leiaute : pedido.versao;
    const std::string tpAmb = [&] {
        const std::string t = Texto(Achar(mensagem, "tpAmb"));
        return t.empty() ? std::string("2") : t;
    }();
    const std::string agora = Agora();
    const std::string aplic = Tag("verAplic", "ZEL-SIMULADA-1");
    std::string chave = Texto(Achar(mensagem, "chNFe"));
    if (const xmlNode* inf = Achar(mensagem, "infNFe")) {
        chave = Atributo(inf, "Id");
        if (chave.starts_with("NFe")) chave.erase(0, 3);
    }
    std::string cUF = Texto(Achar(mensagem, "cUF"));
    if (cUF.empty()) cUF = chave.size() >= 2 ? chave.substr(0, 2) : "35";
    std::string digVal = Texto(Achar(mensagem, "DigestValue"));
    if (pedido.raiz == "consReciNFe") {
        // The receipt answers for the batch it was given to.
        std::lock_guard t(mutex_);
        chave = chaveRecibo_;
        digVal = digValRecibo_;
    }
    std::string prot;
    {
        std::lock_guard t(mutex_);
        prot = std::to_string(protocolo_++);
    }
    auto ProtNFe = [&](int c, const std::string& x, bool comProtocolo) {
        return "<protNFe versao=\"" + v + "\"><infProt>" + Tag("tpAmb", tpAmb) + aplic +
               Tag("chNFe", chave) + Tag("dhRecbto", agora) +
               (comProtocolo ? Tag("nProt", prot) : "") +
               (comProtocolo && !digVal.empty() ? Tag("digVal", digVal) : "") +
               Tag("cStat", std::to_string(c)) + Tag("xMotivo", x) + "</infProt></protNFe>";
    };

    // A request that fails its schema or signature gets the authority's rejection.
    int c = 0;
    std::string x;
    if (!pedido.erroEsquema.empty()) {
        c = 225;
        x = "Rejeição: Falha no Schema XML";
    } else if (!pedido.erroAssinatura.empty()) {
        c = 297;
        x = "Rejeição: Assinatura difere do calculado";
    } else if (cenario == Cenario::kParalisado) {
        c = 108;
        x = "Serviço Paralisado Momentaneamente (curto prazo)";
    } else if (cenario == Cenario::kRejeicao && pedido.raiz != "enviNFe" &&
               pedido.raiz != "consReciNFe") {
        c = cStat;
        x = motivo;
    }
    const bool falhou = c != 0;
    std::string resposta;
    std::string_view ns = cenario == Cenario::kNamespaceErrado
                              ? std::string_view("http://www.portalfiscal.inf.br/nfe-falso")
                              : kNfe;
    if (pedido.raiz == "consStatServ" || pedido.raiz.empty()) {
        resposta = Raiz("retConsStatServ", v, ns) + Tag("tpAmb", tpAmb) + aplic +
                   Tag("cStat", falhou ? std::to_string(c) : "107") +
                   Tag("xMotivo", falhou ? x : "Serviço em Operação") + Tag("cUF", cUF) +
                   Tag("dhRecbto", agora) + Tag("tMed", "1") + "</retConsStatServ>";
    } else if (pedido.raiz == "consSitNFe") {
        resposta = Raiz("retConsSitNFe", v, ns) + Tag("tpAmb", tpAmb) + aplic +
                   Tag("cStat", falhou ? std::to_string(c) : "100") +
                   Tag("xMotivo", falhou ? x : "Autorizado o uso da NF-e") + Tag("cUF", cUF) +
                   Tag("dhRecbto", agora) + Tag("chNFe", chave) +
                   (falhou ? "" : ProtNFe(100, "Autorizado o uso da NF-e", true)) +
                   "</retConsSitNFe>";
    } else if (pedido.raiz == "enviNFe" || pedido.raiz == "consReciNFe") {
        const bool recibo = pedido.raiz == "consReciNFe";
        std::string corpoLote;
        int cLote = 104;
        std::string xLote = "Lote processado";
        if (falhou) {
            cLote = c;
            xLote = x;
        } else if (cenario == Cenario::kAssincrono && !recibo) {
            std::lock_guard t(mutex_);
            chaveRecibo_ = chave;
            digValRecibo_ = digVal;
            cLote = 103;
            xLote = "Lote recebido com sucesso";
            corpoLote =
                "<infRec>" + Tag("nRec", "35" + prot.substr(2)) + Tag("tMed", "1") + "</infRec>";
        } else if (cenario == Cenario::kRejeicao) {
            corpoLote = ProtNFe(cStat, motivo, cStat == 150 || cStat == 110);
        } else {
            corpoLote = ProtNFe(100, "Autorizado o uso da NF-e", true);
        }
        if (recibo) {
            resposta = Raiz("retConsReciNFe", v, ns) + Tag("tpAmb", tpAmb) + aplic +
                       Tag("nRec", Texto(Achar(mensagem, "nRec"))) +
                       Tag("cStat", std::to_string(cLote)) + Tag("xMotivo", xLote) +
                       Tag("cUF", cUF) + Tag("dhRecbto", agora) + corpoLote + "</retConsReciNFe>";
        } else {
            resposta = Raiz("retEnviNFe", v, ns) + Tag("tpAmb", tpAmb) + aplic +
                       Tag("cStat", std::to_string(cLote)) + Tag("xMotivo", xLote) +
                       Tag("cUF", cUF) + Tag("dhRecbto", agora) + corpoLote + "</retEnviNFe>";
        }
    } else if (pedido.raiz == "inutNFe") {
        const xmlNode* inf = Achar(mensagem, "infInut");
        auto Campo = [&](const char* n) { return Tag(n, Texto(Filho(inf, n))); };
        resposta =
            Raiz("retInutNFe", v, ns) + "<infInut>" + Tag("tpAmb", tpAmb) + aplic +
            Tag("cStat", falhou ? std::to_string(c) : "102") +
            Tag("xMotivo", falhou ? x : "Inutilização de número homologado") + Tag("cUF", cUF) +
            (falhou ? ""
                    : Campo("ano") + Campo("CNPJ") + Campo("mod") + Campo("serie") +
                          Campo("nNFIni") + Campo("nNFFin")) +
            Tag("dhRecbto", agora) + (falhou ? "" : Tag("nProt", prot)) + "</infInut></retInutNFe>";
    } else if (pedido.raiz == "envEvento") {
        const std::string orgao = chave.size() >= 2 ? chave.substr(0, 2) : "35";
        resposta = Raiz("retEnvEvento", "1.00", ns) +
                   Tag("idLote", Texto(Achar(mensagem, "idLote"))) + Tag("tpAmb", tpAmb) + aplic +
                   Tag("cOrgao", orgao) + Tag("cStat", falhou ? std::to_string(c) : "128") +
                   Tag("xMotivo", falhou ? x : "Lote de Evento Processado") +
                   (falhou ? ""
                           : "<retEvento versao=\"1.00\"><infEvento>" + Tag("tpAmb", tpAmb) +
                                 aplic + Tag("cOrgao", orgao) + Tag("cStat", "135") +
                                 Tag("xMotivo", "Evento registrado e vinculado a NF-e") +
                                 Tag("chNFe", chave) + Tag("tpEvento", "110111") +
                                 Tag("xEvento", "Cancelamento registrado") +
                                 Tag("nSeqEvento", "1") + Tag("dhRegEvento", agora) +
                                 Tag("nProt", prot) + "</infEvento></retEvento>") +
                   "</retEnvEvento>";
    }

    std::string envelopeResposta = Envelope(pedido.servico, resposta);
    switch (cenario) {
        case Cenario::kCorpoCortado:
            cortar = true;
            break;
        case Cenario::kDoctype:
            envelopeResposta.insert(envelopeResposta.find("?>") + 2,
                                    "<!DOCTYPE soap:Envelope [<!ENTITY x \"xxxxxxxxxx\">"
                                    "<!ENTITY y \"&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;\">]>");
            break;
        case Cenario::kEnorme:
            envelopeResposta.insert(envelopeResposta.find("<soap:Body>"),
                                    "<!--" + std::string(3 * 1024 * 1024, 'x') + "-->");
            break;
        default:
            break;
    }
    return envelopeResposta;
}

}  // namespace zel::teste
