#include "comandos.h"

#include <algorithm>
#include <ostream>

#include "emission/componente/codigos.h"
#include "emission/componente/nfe_util_componente.h"
#include "leitura_entrada.h"
#include "verificacao.h"

namespace zel::nfceutil {

namespace {

using ErroArquivo = ErroEntrada;

// A whole file of at most `limite` bytes; a larger one is refused unread.
std::string LerArquivo(const std::filesystem::path& caminho, std::size_t limite) {
    Entrada e = LerEntrada(caminho, limite, kEsperaPipe);
    if (e.acimaDoLimite)
        throw ErroArquivo("o arquivo " + caminho.string() + " passa de " + std::to_string(limite) +
                          " bytes e não foi lido");
    return std::move(e.bytes);
}

// The XML to sign or check, or why the component would refuse it: a file
// over its limit is refused before it is read, with the component's code.
struct XmlEntrada {
    std::string xml;
    std::string recusa;  // the component's detail when refused
};

XmlEntrada LerXml(const std::filesystem::path& caminho) {
    Entrada e = LerEntrada(caminho, kMaiorXmlComponente, kEsperaPipe);
    if (e.acimaDoLimite)
        return {{},
                "leitura do XML: " + std::to_string(e.tamanho) + " bytes, acima do limite de " +
                    std::to_string(kMaiorXmlComponente)};
    return {std::move(e.bytes), {}};
}

// Secrets live in files: the first line, without its line end.
std::string LerSegredo(const std::filesystem::path& caminho) {
    const std::string texto = LerArquivo(caminho, kMaiorSegredo);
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
        if (o.qrCode && std::find(kVersoesQRCode.begin(), kVersoesQRCode.end(), o.versao) ==
                            kVersoesQRCode.end()) {
            std::string aceitas;
            for (const auto v : kVersoesQRCode)
                aceitas += (aceitas.empty() ? "" : ", ") + std::string(v);
            erro << "--versao " << o.versao << " não é suportada (versões aceitas: " << aceitas
                 << ")\n";
            return 1;
        }
        const CertificadoA1 certificado{LerArquivo(o.certificado, kMaiorCertificado),
                                        LerSegredo(o.senhaArquivo)};
        const XmlEntrada entrada = LerXml(o.entrada);
        if (!entrada.recusa.empty()) {
            Falha(erro, kXmlMalFormado, componente::MensagemDoCodigo(kXmlMalFormado),
                  entrada.recusa);
            return 1;
        }
        const std::string& xml = entrada.xml;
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
    // An empty phrase would silently give a random code, not the reproducible
    // one asked for: refused, whether typed or read from a file.
    if (o.frase && o.frase->empty()) {
        erro << "--frase está vazia: informe uma frase ou omita a opção\n";
        return 1;
    }
    std::string frase = o.frase.value_or("");
    try {
        if (!o.fraseArquivo.empty()) {
            frase = LerSegredo(o.fraseArquivo);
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
    XmlEntrada entrada;
    std::string csc;
    std::optional<std::string> confiavel;
    try {
        entrada = LerXml(o.arquivo);
        if (!o.cscArquivo.empty()) csc = LerSegredo(o.cscArquivo);
        if (o.confiavel) confiavel = LerArquivo(*o.confiavel, kMaiorCertificado);
    } catch (const ErroArquivo& e) {
        erro << e.what() << '\n';
        return 1;
    }
    if (!entrada.recusa.empty()) {
        // Every check asked for fails for the same reason.
        const Verificacao recusada{false, "XML mal formado (" + entrada.recusa + ")"};
        Linha(saida, "assinatura", recusada);
        if (!o.cscArquivo.empty()) Linha(saida, "qrcode", recusada);
        if (!o.esquemas.empty()) Linha(saida, "esquema", recusada);
        return 1;
    }
    const std::string& xml = entrada.xml;
    bool tudoOk = true;
    const auto assinatura = VerificarAssinaturaXml(xml, confiavel, o.semCadeia);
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
