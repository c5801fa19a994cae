#include "comandos.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "emission/componente/nfe_util_componente.h"
#include "verificacao.h"

namespace zel::nfceutil {

namespace {

class ErroArquivo : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string LerArquivo(const std::filesystem::path& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    if (!f) throw ErroArquivo("não foi possível ler o arquivo " + caminho.string());
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Secrets live in files: the first line, without its line end.
std::string LerSegredo(const std::filesystem::path& caminho) {
    const std::string texto = LerArquivo(caminho);
    std::string linha = texto.substr(0, texto.find('\n'));
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    return linha;
}

// "1" becomes "000001"; anything that is not up to six digits goes on as
// typed, for the component to refuse with its own code.
std::string SeisDigitos(const std::string& id) {
    const bool digitos =
        !id.empty() && id.size() <= 6 &&
        std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
    return digitos ? std::string(6 - id.size(), '0') + id : id;
}

void Linha(std::ostream& saida, const char* nome, const Verificacao& v) {
    saida << nome << ": " << (v.ok ? "OK" : "FALHA") << " - " << v.detalhe << '\n';
}

// The component's code and fixed message, then what failed and why.
void Falha(std::ostream& erro, CodigoComponente codigo, const std::string& mensagem,
           const std::string& detalhe) {
    erro << static_cast<int>(codigo) << " - " << mensagem << '\n';
    if (!detalhe.empty()) erro << "detalhe: " << detalhe << '\n';
}

}  // namespace

int Assinar(const OpcoesAssinar& o, std::ostream& saida, std::ostream& erro) {
    try {
        // Old A1 files need OpenSSL's legacy provider: say so before anything fails.
        if (const std::string aviso = AvisoProvedoresComponente(); !aviso.empty())
            erro << "aviso: " << aviso << '\n';
        const CertificadoA1 certificado{LerArquivo(o.certificado), LerSegredo(o.senhaArquivo)};
        const std::string xml = LerArquivo(o.entrada);
        auto componente = CriarNFeUtilComponente();
        CodigoComponente codigo{};
        std::string mensagem, detalhe, resultado;
        if (o.qrCode) {
            const std::string csc = o.cscArquivo.empty() ? "" : LerSegredo(o.cscArquivo);
            auto r = componente->AssinarXMLQRCodeUrlChave(xml, certificado, SeisDigitos(o.idCsc),
                                                          csc, o.versao, o.url, o.urlChave);
            codigo = r.codigo;
            mensagem = std::move(r.mensagem);
            detalhe = std::move(r.detalhe);
            resultado = std::move(r.xml);
        } else {
            auto r = componente->AssinarXML(xml, "infNFe", certificado);
            codigo = r.codigo;
            mensagem = std::move(r.mensagem);
            detalhe = std::move(r.detalhe);
            resultado = std::move(r.xml);
        }
        if (codigo != kAssinadoComSucesso) {
            Falha(erro, codigo, mensagem, detalhe);
            return 1;
        }
        // The bytes as signed: no line end added.
        saida << resultado;
        saida.flush();
        return saida ? 0 : 1;
    } catch (const ErroArquivo& e) {
        erro << e.what() << '\n';
        return 1;
    }
}

int Chave(const OpcoesChave& o, std::ostream& saida, std::ostream& erro) {
    if (o.anoMes.size() != 4) {
        erro << "--ano-mes deve ter quatro dígitos (AAMM)\n";
        return 1;
    }
    std::string frase = o.frase;
    try {
        if (!o.fraseArquivo.empty()) {
            frase = LerSegredo(o.fraseArquivo);
            // An empty phrase would silently give a random code, not the reproducible one asked
            // for.
            if (frase.empty())
                throw ErroArquivo("o arquivo da frase está vazio: " + o.fraseArquivo.string());
        }
    } catch (const ErroArquivo& e) {
        erro << e.what() << '\n';
        return 1;
    }
    const auto r = CriarNFeUtilComponente()->GerarChaveAcesso(
        o.uf, o.anoMes.substr(0, 2), o.anoMes.substr(2, 2), o.cnpj, o.modelo, o.serie, o.numero,
        o.tipoEmissao, frase);
    if (r.codigo != kChaveGerada) {
        Falha(erro, r.codigo, r.mensagem, r.detalhe);
        return 1;
    }
    saida << r.chave << '\n';
    return 0;
}

int Verificar(const OpcoesVerificar& o, std::ostream& saida, std::ostream& erro) {
    std::string xml, csc;
    try {
        xml = LerArquivo(o.arquivo);
        if (!o.cscArquivo.empty()) csc = LerSegredo(o.cscArquivo);
    } catch (const ErroArquivo& e) {
        erro << e.what() << '\n';
        return 1;
    }
    bool tudoOk = true;
    const auto assinatura = VerificarAssinaturaXml(xml, o.confiavel, o.semCadeia);
    Linha(saida, "assinatura", assinatura);
    tudoOk = tudoOk && assinatura.ok;
    if (!o.cscArquivo.empty() || o.qrCode) {
        const auto qr = VerificarQrCode(xml, csc);
        Linha(saida, "qrcode", qr);
        tudoOk = tudoOk && qr.ok;
    }
    if (!o.esquemas.empty()) {
        const auto esquema = ValidarEsquemaNFe(xml, o.esquemas);
        Linha(saida, "esquema", esquema);
        tudoOk = tudoOk && esquema.ok;
    }
    return tudoOk ? 0 : 1;
}

}  // namespace zel::nfceutil
