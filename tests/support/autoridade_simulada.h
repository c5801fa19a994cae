#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/pasta_temporaria.h"

namespace zel::teste {

// A stand-in for the tax authority's NFC-e web services, for tests and the
// demo: an HTTPS server of our own on a loopback port (port 0: the system
// picks one) that requires a client certificate issued by `caClientes`,
// checks each request (SOAP 1.2 envelope, the nfeCabecMsg header on layout
// 3.10 and none on 4.00, the message against its official schema, the
// signature of each signed element with xmlsec1 against `caClientes`) and
// answers by scenario with messages valid against the answer schemas. A
// request that fails its schema is answered 225, a bad signature 297, as
// the authority does. The service is chosen by the last path segment
// ("/NFeStatusServico4", "/NfeStatusServico2"...), so the client reaches it
// through its overriding base address.
class AutoridadeSimulada {
  public:
    struct Opcoes {
        std::filesystem::path certificado, chave;  // the server's
        std::filesystem::path caClientes;          // accepted client issuer
        std::filesystem::path pastaEsquemas;       // holds nfe-3.10/ and nfe-4.00/
    };

    enum class Cenario {
        kNormal,           // 107; 100 with protocol; 102; 135; the query finds it authorised
        kRejeicao,         // the document's (or request's) answer is `cStat`/`motivo`
        kParalisado,       // 108 on every service
        kAssincrono,       // the batch answers 103 with a receipt; the receipt query 104 + 100
        kLento,            // answers after `atraso`
        kConexaoCaida,     // reads the request and closes without answering
        kCorpoCortado,     // announces a length and sends half of it
        kPaginaHtml,       // 200 with an HTML page
        kFalhaSoap,        // 500 with a SOAP 1.2 Fault
        kErroHttp,         // 503 with a plain text
        kDoctype,          // an answer with a DOCTYPE and an entity
        kEnorme,           // a well-formed answer of several MiB
        kNamespaceErrado,  // the right element in another namespace
    };

    // `porta` 0: the system picks a free one.
    explicit AutoridadeSimulada(Opcoes opcoes, int porta = 0);
    ~AutoridadeSimulada();
    AutoridadeSimulada(const AutoridadeSimulada&) = delete;
    AutoridadeSimulada& operator=(const AutoridadeSimulada&) = delete;

    int Porta() const { return porta_; }
    std::string Endereco() const { return "https://127.0.0.1:" + std::to_string(porta_); }

    void DefinirCenario(Cenario cenario, int cStat = 0, std::string motivo = {});
    // The scenario of the batches that carry document number `nNF` (whatever
    // the rest get), so one run can meet several answers; cleared by
    // DefinirCenario.
    void DefinirCenarioDoNumero(const std::string& nNF, Cenario cenario, int cStat = 0,
                                std::string motivo = {});
    void DefinirAtraso(std::chrono::milliseconds atraso);

    // What the stand-in received: one entry per request read.
    struct Pedido {
        std::string servico;                      // last path segment
        std::string acao;                         // the SOAP action of the Content-Type
        std::string versao;                       // the message's versao attribute
        std::string raiz;                         // its root element
        bool cabecalho = false;                   // nfeCabecMsg present
        std::string erroEsquema, erroAssinatura;  // empty when it passed
        std::string mensagem;                     // the message as read
    };
    std::vector<Pedido> Pedidos() const;
    // The number of TLS handshakes that failed (a client certificate refused).
    int HandshakesRecusados() const { return recusados_; }
    // The server counts a refused handshake on its own thread, possibly after
    // the client has already seen it fail: waits (up to `limite`) until the
    // count passes `anterior`, and answers the count.
    int EsperarHandshakesRecusados(
        int anterior, std::chrono::milliseconds limite = std::chrono::seconds(10)) const {
        const auto fim = std::chrono::steady_clock::now() + limite;
        while (recusados_ <= anterior && std::chrono::steady_clock::now() < fim)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return recusados_;
    }

  private:
    void Servir();
    void Atender(int socket);
    std::string Responder(const std::string& caminho, const std::string& cabecalhos,
                          const std::string& corpo, int& status, bool& cair, bool& cortar);

    Opcoes opcoes_;
    // xmlsec1 trusts the first certificate of a PEM file only: each
    // certificate of `caClientes` goes to a file of its own here, all of
    // them named to xmlsec1 ("--trusted-pem 'a' --trusted-pem 'b'").
    PastaTemporaria confiaveis_;
    std::string argumentosConfiaveis_;
    void* ctx_ = nullptr;  // SSL_CTX
    int escuta_ = -1;
    int porta_ = 0;
    std::atomic<bool> parar_{false};
    std::atomic<int> recusados_{0};
    std::thread servidor_;
    std::vector<std::thread> conexoes_;
    mutable std::mutex mutex_;
    Cenario cenario_ = Cenario::kNormal;
    int cStat_ = 0;
    std::string motivo_;
    struct CenarioDoNumero {
        Cenario cenario;
        int cStat;
        std::string motivo;
    };
    std::map<std::string, CenarioDoNumero> porNumero_;
    std::chrono::milliseconds atraso_{0};
    std::vector<Pedido> pedidos_;
    long long protocolo_ = 135260000000001;
    std::string chaveRecibo_, digValRecibo_;  // the batch a receipt answers for
};

}  // namespace zel::teste
