#include "support/pki_de_teste.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "emission/componente/codificacao.h"
#include "support/comando.h"

namespace zel::teste {
namespace {

void Executar(const std::string& comando) {
    const auto r = Rodar(comando + " 2>&1");
    if (r.codigo != 0) throw std::runtime_error("falhou: " + comando + "\n" + r.saida);
}

std::string Ler(const std::filesystem::path& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    if (!f) throw std::runtime_error("arquivo ausente: " + caminho.string());
    return {std::istreambuf_iterator<char>(f), {}};
}

}  // namespace

const PkiDeTeste& PkiDeTeste::Obter() {
    static const PkiDeTeste pki;
    return pki;
}

PkiDeTeste::PkiDeTeste() {
    pasta = temp_.Caminho();
    const std::string p = "'" + pasta.string() + "/";
    auto q = [&](const std::string& nome) { return p + nome + "'"; };
    temp_.Escrever("senha.txt", senha);
    const std::string senhaArg = " -passout file:" + q("senha.txt");
    temp_.Escrever("san.cnf", "subjectAltName=IP:127.0.0.1,DNS:localhost\n");
    // The CA database of `openssl ca`, used only for the backdated certificate.
    temp_.Escrever("index.txt", "");
    temp_.Escrever("ca.cnf",
                   "[ca]\ndefault_ca=ca_teste\n[ca_teste]\ndir=" + pasta.string() +
                       "\ndatabase=$dir/index.txt\nnew_certs_dir=$dir\nserial=$dir/serial\n"
                       "default_md=sha256\npolicy=qualquer\nunique_subject=no\n"
                       "[qualquer]\ncommonName=supplied\n");
    temp_.Escrever("serial", "1000\n");

    auto NovaCa = [&](const std::string& nome, const std::string& cn) {
        Executar("openssl req -x509 -newkey rsa:2048 -nodes -days 30 -subj '/CN=" + cn +
                 "' -keyout " + q(nome + ".key") + " -out " + q(nome + ".pem"));
    };
    auto Emitir = [&](const std::string& ca, const std::string& nome, const std::string& cn,
                      bool servidor) {
        Executar("openssl req -newkey rsa:2048 -nodes -subj '/CN=" + cn + "' -keyout " +
                 q(nome + ".key") + " -out " + q(nome + ".csr"));
        Executar("openssl x509 -req -days 30 -in " + q(nome + ".csr") + " -CA " + q(ca + ".pem") +
                 " -CAkey " + q(ca + ".key") + " -CAcreateserial -out " + q(nome + ".pem") +
                 (servidor ? " -extfile " + q("san.cnf") : std::string()));
    };
    auto Empacotar = [&](const std::string& nome) {
        Executar("openssl pkcs12 -export -inkey " + q(nome + ".key") + " -in " + q(nome + ".pem") +
                 " -out " + q(nome + ".pfx") + senhaArg);
    };

    NovaCa("ca", "AUTORIDADE TESTE RAIZ");
    NovaCa("outra_ca", "OUTRA AUTORIDADE");
    Emitir("ca", "servidor", "127.0.0.1", true);
    Emitir("outra_ca", "servidor_outra", "127.0.0.1", true);
    Emitir("ca", "cliente", "DROGARIA TESTE LTDA:12345678000195", false);
    Emitir("outra_ca", "cliente_outra", "DROGARIA TESTE LTDA:12345678000195", false);
    Empacotar("cliente");
    Empacotar("cliente_outra");
    // Valid for January 2020 only.
    Executar("openssl req -newkey rsa:2048 -nodes -subj '/CN=VENCIDO' -keyout " + q("vencido.key") +
             " -out " + q("vencido.csr"));
    Executar("openssl ca -batch -notext -config " + q("ca.cnf") + " -cert " + q("ca.pem") +
             " -keyfile " + q("ca.key") +
             " -startdate 20200101000000Z -enddate "
             "20200201000000Z -in " +
             q("vencido.csr") + " -out " + q("vencido.pem"));
    Empacotar("vencido");

    caPem = pasta / "ca.pem";
    servidorPem = pasta / "servidor.pem";
    servidorChave = pasta / "servidor.key";
    servidorOutraCaPem = pasta / "servidor_outra.pem";
    servidorOutraCaChave = pasta / "servidor_outra.key";
    clientePfx = pasta / "cliente.pfx";
    clienteOutraCaPfx = pasta / "cliente_outra.pfx";
    clienteVencidoPfx = pasta / "vencido.pfx";
}

CertificadoA1 PkiDeTeste::A1(const std::filesystem::path& pfx) const {
    return {Ler(pfx), senha};
}

std::string PkiDeTeste::Texto(const std::filesystem::path& pfx) const {
    return "CERTIFICADO|" + componente::Base64(Ler(pfx)) + "|" + senha;
}

}  // namespace zel::teste
