/*
 * Builds a temporary folder of test certificates once per process by running the openssl command.
 * It also offers helpers that read files, wrap a PKCS#12 file as the component's CertificadoA1 or
 * as the suite's pipe-separated text, and run xmlsec1 and xmllint over XML written into that same
 * folder. Obter holds the single instance, so the first call pays for every openssl run. Later
 * calls reuse the folder, including those made inside XmlsecVerifica and XmllintErros. Each
 * external command goes through Rodar, and a failed setup command throws with its output.
 */
#include "certificados_teste.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "emission/componente/codificacao.h"
#include "support/comando.h"

namespace zel::teste {

namespace {

void Executar(const std::string& comando) {
    const auto r = Rodar(comando);
    // Throwing here stops construction, so a test never runs against a certificate file that was
    // not written.
    if (r.codigo != 0) throw std::runtime_error("falhou: " + comando + "\n" + r.saida);
}

std::filesystem::path Escrever(const std::filesystem::path& pasta, const std::string& xml) {
    // The shared atomic counter gives each call its own name (doc1.xml, doc2.xml, …), so documents
    // written by different tests do not overwrite one another.
    static std::atomic<int> contador{0};
    const auto caminho = pasta / ("doc" + std::to_string(++contador) + ".xml");
    std::ofstream(caminho, std::ios::binary) << xml;
    return caminho;
}

}  // namespace

const CertificadosDeTeste& CertificadosDeTeste::Obter() {
    // A function-local static is built once and its initialization is thread-safe; if the
    // constructor throws, the next call tries again.
    static const CertificadosDeTeste certificados;
    return certificados;
}

CertificadosDeTeste::CertificadosDeTeste() {
    pasta = temp_.Caminho();
    // p opens a single quote before the folder; each file name below closes it, so p + "key.pem'"
    // gives '<folder>/key.pem' as one shell word even if the folder holds spaces.
    const std::string p = "'" + pasta.string() + "/";
    certPem = pasta / "cert.pem";
    outroCertPem = pasta / "outro.pem";
    pfxModerno = pasta / "moderno.pfx";
    pfxLegado = pasta / "legado.pfx";
    pfxSemChave = pasta / "semchave.pfx";
    pfxEc = pasta / "ec.pfx";
    // The password contains a pipe and a space, so it goes through a file read by -passout file:
    // rather than through the shell line.
    temp_.Escrever("senha.txt", senha);
    const std::string senhaArg = " -passout file:" + p + "senha.txt'";
    // Must run first: key.pem (unencrypted, -nodes) and cert.pem feed both the modern and the
    // legacy export below.
    Executar(
        "openssl req -x509 -newkey rsa:2048 -nodes -days 30 -subj "
        "'/CN=DROGARIA TESTE LTDA:12345678000195' -keyout " +
        p + "key.pem' -out " + p + "cert.pem'");
    // A second, unrelated key and certificate, for checks that must fail to trust the signer.
    Executar("openssl req -x509 -newkey rsa:2048 -nodes -days 30 -subj '/CN=OUTRA' -keyout " + p +
             "outro.key' -out " + p + "outro.pem'");
    Executar("openssl pkcs12 -export -inkey " + p + "key.pem' -in " + p + "cert.pem' -out " + p +
             "moderno.pfx'" + senhaArg);
    Executar(
        "openssl pkcs12 -export -legacy -certpbe PBE-SHA1-RC2-40 -keypbe PBE-SHA1-3DES -inkey " +
        p + "key.pem' -in " + p + "cert.pem' -out " + p + "legado.pfx'" + senhaArg);
    // -nokeys packs only the certificate, giving a PKCS#12 with no private key.
    Executar("openssl pkcs12 -export -nokeys -in " + p + "cert.pem' -out " + p + "semchave.pfx'" +
             senhaArg);
    Executar(
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 30 "
        "-subj '/CN=EC' -keyout " +
        p + "ec.key' -out " + p + "ec.pem'");
    Executar("openssl pkcs12 -export -inkey " + p + "ec.key' -in " + p + "ec.pem' -out " + p +
             "ec.pfx'" + senhaArg);
}

CertificadoA1 CertificadosDeTeste::A1(const std::filesystem::path& pfx,
                                      const std::string& senhaUsada) const {
    return {LerArquivo(pfx), senhaUsada};
}

std::string CertificadosDeTeste::Texto(const std::filesystem::path& pfx,
                                       const std::string& senhaUsada) const {
    // With the default password the result reads "CERTIFICADO|<Base64>|s3nha|com barra", so the
    // password itself adds a third pipe.
    return "CERTIFICADO|" + componente::Base64(LerArquivo(pfx)) + "|" + senhaUsada;
}

std::string LerArquivo(const std::filesystem::path& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    if (!f) throw std::runtime_error("arquivo ausente: " + caminho.string());
    // The istreambuf_iterator pair copies every byte as is, because the stream was opened in
    // binary mode.
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::string NfceDezItens() {
    return LerArquivo(std::filesystem::path(ZEL_COMPONENTE_DADOS) / "nfce_10_itens.xml");
}

bool XmlsecVerifica(const std::string& xml, const std::filesystem::path& confiavel) {
    if (!std::filesystem::is_regular_file(confiavel))
        throw std::runtime_error("certificado confiável ausente: " + confiavel.string());
    const auto arquivo = Escrever(CertificadosDeTeste::Obter().pasta, xml);
    // --id-attr:Id infNFe makes xmlsec1 treat the Id attribute of infNFe as an XML ID, so the
    // signature's Reference URI can point at it.
    const auto r = Rodar("xmlsec1 --verify --id-attr:Id infNFe --trusted-pem '" +
                         confiavel.string() + "' '" + arquivo.string() + "'");
    // xmlsec1 ends a verification it ran with "OK" or "FAIL"; anything else
    // (no such program, a crash, an option it does not know) is no answer.
    if (r.codigo == 0 && r.saida.find("OK") != std::string::npos) return true;
    // Exit 1 with one of these markers counts as a refusal; exit 1 without them falls through to
    // the throw.
    if (r.codigo == 1 && (r.saida.find("FAIL") != std::string::npos ||
                          r.saida.find("failed to verify") != std::string::npos ||
                          r.saida.find("Error") != std::string::npos))
        return false;
    throw std::runtime_error("xmlsec1 não rodou (saída " + std::to_string(r.codigo) +
                             "): " + r.saida.substr(0, 400));
}

std::string XmllintErros(const std::string& xml, const std::string& versao) {
    // Any versao other than exactly "4.00" selects the 3.10 schema.
    const std::string esquema = versao == "4.00"
                                    ? PastaEsquemasNFe() + "/../nfe-4.00/nfe_v4.00.xsd"
                                    : PastaEsquemasNFe() + "/nfe_v3.10.xsd";
    if (!std::filesystem::is_regular_file(esquema))
        throw std::runtime_error("esquema ausente: " + esquema);
    const auto arquivo = Escrever(CertificadosDeTeste::Obter().pasta, xml);
    const auto r = Rodar("xmllint --noout --schema '" + esquema + "' '" + arquivo.string() + "'");
    // An empty string means the document is valid, as the header states.
    if (r.codigo == 0) return "";
    // xmllint answers 3 or 4 for a document it read and found invalid.
    if ((r.codigo == 3 || r.codigo == 4) && !r.saida.empty()) return r.saida;
    throw std::runtime_error("xmllint não rodou (saída " + std::to_string(r.codigo) +
                             "): " + r.saida.substr(0, 400));
}

std::string Trocar(std::string texto, const std::string& de, const std::string& para) {
    const auto pos = texto.find(de);
    // EXPECT_NE records a failure without stopping the test; when de is missing, the text comes
    // back unchanged.
    EXPECT_NE(pos, std::string::npos) << "não encontrado: " << de;
    if (pos != std::string::npos) texto.replace(pos, de.size(), para);
    return texto;
}

}  // namespace zel::teste
