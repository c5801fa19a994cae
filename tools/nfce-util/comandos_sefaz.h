#pragma once

#include <chrono>
#include <filesystem>
#include <iosfwd>
#include <string>

namespace zel::nfceutil {

// What the commands that talk to the authority share: the A1 certificate
// (PKCS#12) and its password file (as `assinar` takes them), the state, the
// environment, the authorities' CA bundle, and optionally the authoriser
// code (default: the state's acronym), a base address overriding the
// published table, the layout and the time limit of each call.
struct OpcoesSefaz {
    std::filesystem::path certificado;
    std::filesystem::path senhaArquivo;
    std::string uf;
    int ambiente = 2;
    std::filesystem::path ca;
    std::string autorizador;
    std::string endereco;
    std::string versao = "4.00";
    int tempoLimiteMs = 30000;
};

// status: prints "cStat - xMotivo"; exit 0 when the service is in operation (107).
int StatusSefaz(const OpcoesSefaz& o, std::ostream& saida, std::ostream& erro);
// consultar --chave: prints "cStat - xMotivo" and the protocol when there is
// one; exit 0 when the document is authorised (100 or 150).
int ConsultarSefaz(const OpcoesSefaz& o, const std::string& chave, std::ostream& saida,
                   std::ostream& erro);
// enviar ARQ.xml: sends the signed document as a batch of one (its layout is
// the document's own versao); prints "cStat - xMotivo" and the protocol on
// `erro`, and on 100 or 150 writes the nfeProc to `saida`; exit 0 only then.
int EnviarSefaz(const OpcoesSefaz& o, const std::filesystem::path& arquivo, std::ostream& saida,
                std::ostream& erro);

}  // namespace zel::nfceutil
