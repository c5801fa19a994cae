#include "emission/ws/cliente_soap.h"

#include <curl/curl.h>
#include <openssl/ssl.h>

#include <fstream>
#include <mutex>

namespace zel {
namespace {

void IniciarCurl() {
    static std::once_flag uma;
    std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Recebido {
    std::string corpo;
    std::size_t limite = 0;
    bool excedeu = false;
};

std::size_t Receber(char* dados, std::size_t tamanho, std::size_t n, void* destino) {
    auto& r = *static_cast<Recebido*>(destino);
    const std::size_t bytes = tamanho * n;
    if (r.corpo.size() + bytes > r.limite) {
        r.excedeu = true;
        return 0;  // makes libcurl stop with CURLE_WRITE_ERROR
    }
    r.corpo.append(dados, bytes);
    return bytes;
}

// Puts our certificate and key into the TLS context libcurl made.
CURLcode ContextoTls(CURL*, void* sslctx, void* certificado) {
    auto* ctx = static_cast<SSL_CTX*>(sslctx);
    const auto* c = static_cast<const componente::Certificado*>(certificado);
    if (SSL_CTX_use_certificate(ctx, c->x509.get()) != 1 ||
        SSL_CTX_use_PrivateKey(ctx, c->chave.get()) != 1 || SSL_CTX_check_private_key(ctx) != 1)
        return CURLE_SSL_CERTPROBLEM;
    return CURLE_OK;
}

struct LiberaCurl {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct LiberaLista {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

bool Contem(const std::string& texto, std::string_view parte) {
    return texto.find(parte) != std::string::npos;
}

FalhaWebService Falha(CURLcode codigo, const std::string& detalheCurl, const std::string& url,
                      std::chrono::milliseconds limite) {
    const std::string detalhe =
        " (" + url + ": " + (detalheCurl.empty() ? curl_easy_strerror(codigo) : detalheCurl) + ")";
    switch (codigo) {
        case CURLE_OPERATION_TIMEDOUT:
            return {codigo_ws::kTempoEsgotado,
                    "Causa provável: Time-Out, o WS não respondeu a solicitação no tempo "
                    "estabelecido: [" +
                        std::to_string(limite.count()) + " ms]" + detalhe};
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
            return {codigo_ws::kServidorNaoConfiavel,
                    "O certificado do servidor não foi verificado pela cadeia de "
                    "nfe/ca_autoridade" +
                        detalhe};
        case CURLE_SSL_CERTPROBLEM:
            return {codigo_ws::kCertificadoCliente,
                    "O certificado digital da filial não pôde ser usado na conexão" + detalhe};
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return {codigo_ws::kSemConexao, "Não foi possível conectar ao WS" + detalhe};
        case CURLE_WRITE_ERROR:
            return {codigo_ws::kRespostaIlegivel,
                    "Falha ao tratar o XML de retorno do WS: resposta acima do limite" + detalhe};
        case CURLE_PARTIAL_FILE:
            return {codigo_ws::kRespostaIlegivel,
                    "Falha ao tratar o XML de retorno do WS: resposta incompleta" + detalhe};
        default:
            break;
    }
    // A refusal of our certificate reaches us as a TLS alert, during the
    // handshake (TLS 1.2) or at the first read (TLS 1.3).
    if (Contem(detalheCurl, "alert") &&
        (Contem(detalheCurl, "certificate") || Contem(detalheCurl, "unknown ca") ||
         Contem(detalheCurl, "handshake")))
        return {codigo_ws::kCertificadoCliente,
                "Causa provável: o certificado cliente: 1.não é ICP-Brasil; 2.fora do prazo de "
                "validade; 3.revogado; 4.certificado cliente não confiável para o Web Service "
                "acessado, contatar a SEFAZ" +
                    detalhe};
    if (codigo == CURLE_SSL_CONNECT_ERROR || codigo == CURLE_SEND_ERROR)
        return {codigo_ws::kSemConexao, "Não foi possível conectar ao WS" + detalhe};
    return {codigo_ws::kSemResultado, "O WS não devolveu nenhum resultado" + detalhe};
}

}  // namespace

ClienteSoap::ClienteSoap(ConfiguracaoClienteSoap configuracao,
                         std::shared_ptr<const componente::Certificado> certificado)
    : configuracao_(std::move(configuracao)), certificado_(std::move(certificado)) {
    IniciarCurl();
}

std::variant<RespostaHttp, FalhaWebService> ClienteSoap::Postar(const std::string& url,
                                                                const std::string& acaoSoap,
                                                                const std::string& envelope) const {
    // Never "don't verify": without a readable bundle nothing is sent.
    if (configuracao_.caAutoridade.empty())
        return FalhaWebService{codigo_ws::kCadeiaAusente,
                               "A cadeia de certificados das autoridades não está configurada "
                               "(sistema_zel.ini, [nfe] ca_autoridade): nada foi enviado."};
    if (std::ifstream arquivo(configuracao_.caAutoridade, std::ios::binary);
        !arquivo || arquivo.peek() == std::ifstream::traits_type::eof())
        return FalhaWebService{codigo_ws::kCadeiaAusente,
                               "A cadeia de certificados das autoridades \"" +
                                   configuracao_.caAutoridade +
                                   "\" ([nfe] ca_autoridade) não existe, está vazia ou não pode "
                                   "ser lida: nada foi enviado."};
    if (!certificado_ || !certificado_->x509 || !certificado_->chave)
        return FalhaWebService{codigo_ws::kCertificadoCliente,
                               "Sem certificado digital para a conexão: nada foi enviado."};

    std::unique_ptr<CURL, LiberaCurl> curl(curl_easy_init());
    if (!curl) return FalhaWebService{codigo_ws::kSemConexao, "libcurl não iniciou"};
    CURL* c = curl.get();
    char erro[CURL_ERROR_SIZE] = {};
    Recebido recebido;
    recebido.limite = configuracao_.maiorResposta;

    std::unique_ptr<curl_slist, LiberaLista> cabecalhos;
    curl_slist* lista = nullptr;
    const std::string tipo =
        "Content-Type: application/soap+xml; charset=utf-8; action=\"" + acaoSoap + "\"";
    lista = curl_slist_append(lista, tipo.c_str());
    lista = curl_slist_append(lista, "Expect:");
    cabecalhos.reset(lista);

    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // A proxy of the environment may stand between us and the authority, but
    // never between us and this machine.
    curl_easy_setopt(c, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_CAINFO, configuracao_.caAutoridade.c_str());
    curl_easy_setopt(c, CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, ContextoTls);
    curl_easy_setopt(c, CURLOPT_SSL_CTX_DATA,
                     const_cast<componente::Certificado*>(certificado_.get()));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(configuracao_.tempoLimite.count()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabecalhos.get());
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, envelope.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(envelope.size()));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Receber);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &recebido);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);

    const CURLcode r = curl_easy_perform(c);
    if (r != CURLE_OK) return Falha(r, erro, url, configuracao_.tempoLimite);
    RespostaHttp resposta;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &resposta.status);
    resposta.corpo = std::move(recebido.corpo);
    return resposta;
}

}  // namespace zel
