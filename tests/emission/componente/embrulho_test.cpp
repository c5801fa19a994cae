// Signature wrapping against `nfce-util verificar`: each file of
// data/embrulho is one attack built from the pieces of a freshly signed
// NFC-e (first line: what it tries; second: a piece of the answer it must
// get). The control file, made of the same pieces, must pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <vector>

#include "certificados_teste.h"
#include "emission/componente/codificacao.h"
#include "emission/componente/nfe_util_componente.h"
#include "framework/core/hex.h"
#include "support/comando.h"

namespace zel {
namespace {

const std::string kNs = "http://www.portalfiscal.inf.br/nfe";
const std::string kCsc = "SEGREDO-CSC-123";

// Returns the span from the first de up to and including the first ate after it, so
// Entre("a<x>b</x>", "<x>", "</x>") gives "<x>b</x>". It throws when either marker is missing.
std::string Entre(const std::string& texto, const std::string& de, const std::string& ate) {
    const auto ini = texto.find(de);
    const auto fim = ini == std::string::npos ? ini : texto.find(ate, ini + de.size());
    if (fim == std::string::npos) throw std::runtime_error("peça ausente: " + de);
    return texto.substr(ini, fim + ate.size() - ini);
}

// The QR-code text with another vNF and its hash worked out again with the
// CSC, as someone who knows the CSC would do.
std::string QrComOutroVnf(const std::string& supl) {
    std::string texto = Entre(supl, "https://", "]]>");
    // Drops the three characters of "]]>" that Entre kept, leaving the bare URL.
    texto.resize(texto.size() - 3);
    texto = teste::Trocar(texto, "&vNF=147.70&", "&vNF=1.00&");
    const auto inicio = texto.find('?') + 1, fimHash = texto.rfind("&cHashQRCode=");
    const std::string parametros = texto.substr(inicio, fimHash - inicio);
    texto = texto.substr(0, fimHash + 13) + BytesParaHex(componente::Sha1(parametros + kCsc), true);
    return "<infNFeSupl><qrCode><![CDATA[" + texto + "]]></qrCode></infNFeSupl>";
}

std::map<std::string, std::string> Pecas(const std::string& assinado) {
    std::map<std::string, std::string> p;
    p["@DECL@"] = R"(<?xml version="1.0" encoding="UTF-8"?>)";
    p["@NS@"] = kNs;
    const std::string infNFe = Entre(assinado, "<infNFe ", "</infNFe>");
    p["@INFNFE@"] = infNFe;
    // Entre gives Id="…", so substr(4) drops Id=" and pop_back drops the closing quote, leaving
    // the bare Id value.
    p["@ID@"] = Entre(infNFe, "Id=\"", "\"").substr(4);
    p["@ID@"].pop_back();
    // The forged copy keeps the signed infNFe but changes the total from 147.70 to 1.00; Trocar
    // fails the test if the fixture lacks that total.
    const std::string forjado = teste::Trocar(infNFe, "<vNF>147.70</vNF>", "<vNF>1.00</vNF>");
    p["@FORJADO@"] = forjado;
    std::string prefixado = std::regex_replace(forjado, std::regex("<(/?)([A-Za-z])"), "<$1f:$2");
    prefixado.insert(prefixado.find(' '), " xmlns:f=\"" + kNs + "\"");
    p["@FORJADO_PREFIXO@"] = prefixado;
    p["@FORJADO_SEM_NS@"] = teste::Trocar(forjado, "<infNFe ", "<infNFe xmlns=\"\" ");
    // Keeps the attributes and content without the opening "<infNFe", so a template can open the
    // element its own way.
    p["@INFNFE_SEM_ABERTURA@"] = infNFe.substr(std::string("<infNFe").size());
    const std::string supl = Entre(assinado, "<infNFeSupl>", "</infNFeSupl>");
    p["@SUPL@"] = supl;
    p["@SUPL_CONTEUDO@"] = Entre(supl, "<qrCode>", "</qrCode>");
    p["@SUPL_COM_NS@"] = teste::Trocar(supl, "<infNFeSupl>", "<infNFeSupl xmlns=\"" + kNs + "\">");
    p["@SUPL_OUTRO_VNF@"] = QrComOutroVnf(supl);
    const std::string assinatura = Entre(assinado, "<Signature ", "</Signature>");
    p["@ASSINATURA@"] = assinatura;
    // Puts a copy of infNFe, in the NFe namespace, inside an Object at the end of the signature.
    p["@ASSINATURA_COM_OBJECT@"] = teste::Trocar(
        assinatura, "</Signature>",
        "<Object>" + teste::Trocar(infNFe, "<infNFe ", "<infNFe xmlns=\"" + kNs + "\" ") +
            "</Object></Signature>");
    // Moves the whole signature inside infNFe, just before its closing tag.
    p["@INFNFE_COM_ASSINATURA@"] = teste::Trocar(infNFe, "</infNFe>", assinatura + "</infNFe>");
    return p;
}

std::string Montar(std::string modelo, const std::map<std::string, std::string>& pecas) {
    // Longest names first, so that @SUPL@ does not eat @SUPL_COM_NS@.
    std::vector<std::pair<std::string, std::string>> ordem(pecas.begin(), pecas.end());
    std::sort(ordem.begin(), ordem.end(),
              [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    // Each search resumes after the inserted value, so a value that contains its own name does not
    // loop.
    for (const auto& [nome, valor] : ordem)
        for (auto pos = modelo.find(nome); pos != std::string::npos;
             pos = modelo.find(nome, pos + valor.size()))
            modelo.replace(pos, nome.size(), valor);
    if (modelo.find('@') != std::string::npos) throw std::runtime_error("peça sem nome: " + modelo);
    return modelo;
}

TEST(EmbrulhoTest, EveryWrappingAttackIsRefused) {
    const auto& certs = teste::CertificadosDeTeste::Obter();
    // Signs the fixture with the modern PKCS#12 and kCsc, so every piece comes from a document
    // whose signature and QR hash are valid.
    const auto r = CriarNFeUtilComponente()->AssinarXMLQRCode(
        teste::NfceDezItens(), certs.A1(certs.pfxModerno), "000001", kCsc, "100",
        "https://nfce.sefaz.exemplo.gov.br/consulta", "0");
    ASSERT_EQ(r.codigo, kAssinadoComSucesso) << r.mensagem << r.detalhe;
    const auto pecas = Pecas(r.xml);

    teste::PastaTemporaria temp;
    // The CSC file that verificar reads through --csc-arquivo.
    const auto csc = temp.Escrever("csc.txt", kCsc + "\n");
    std::size_t vistos = 0;
    for (const auto& arquivo :
         std::filesystem::directory_iterator(std::string(ZEL_COMPONENTE_DADOS) + "/embrulho")) {
        const std::string texto = teste::LerArquivo(arquivo.path());
        // Each corpus file must have at least two header lines, and the template starts after the
        // second line end.
        const auto fim1 = texto.find('\n'), fim2 = texto.find('\n', fim1 + 1);
        ASSERT_TRUE(texto.starts_with("# tenta: ") && fim2 != std::string::npos) << arquivo.path();
        const std::string espera = texto.substr(fim1 + 1, fim2 - fim1 - 1);
        ASSERT_TRUE(espera.starts_with("# espera: ")) << arquivo.path();
        std::string modelo = texto.substr(fim2 + 1);
        while (!modelo.empty() && modelo.back() == '\n') modelo.pop_back();

        SCOPED_TRACE(arquivo.path().filename().string() + ": " + texto.substr(9, fim1 - 9));
        const auto doc = temp.Escrever(arquivo.path().filename().string(), Montar(modelo, pecas));
        const auto v = teste::Rodar(std::string(ZEL_NFCE_UTIL) + " verificar --confiavel '" +
                                    certs.certPem.string() + "' --csc-arquivo '" + csc.string() +
                                    "' '" + doc.string() + "'");
        const bool controle = arquivo.path().filename() == "00_controle.xml";
        // Only 00_controle.xml must pass, with exit 0; every other case must exit 1.
        EXPECT_EQ(v.codigo, controle ? 0 : 1) << v.saida;
        EXPECT_NE(v.saida.find(espera.substr(10)), std::string::npos) << v.saida;
        if (controle) {
            EXPECT_NE(v.saida.find("qrcode: OK"), std::string::npos) << v.saida;
        }
        ++vistos;
    }
    // Fails when the folder holds fewer than two files, since a lone control file would prove
    // nothing.
    EXPECT_GE(vistos, 2U) << "corpus de embrulho ausente";
}

}  // namespace
}  // namespace zel
