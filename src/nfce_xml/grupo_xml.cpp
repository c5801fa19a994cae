#include "nfce_xml/grupo_xml.h"

#include <charconv>

#include "nfce_xml/formatacao_nfe.h"

namespace zel {

namespace {

constexpr std::string_view kFimLinha = "\r\n";

void AcrescentarInteiro(std::string& s, std::int64_t valor) {
    char buf[24];
    auto [fim, ec] = std::to_chars(buf, buf + sizeof buf, valor);
    (void)ec;
    s.append(buf, fim);
}

// Texts written as they are stored (units, codes, authorisations) are
// escaped, so that no stored text can close an element and add others.
// Cleaned texts hold none of these characters and pass unchanged.
void AcrescentarTexto(std::string& s, std::string_view texto) {
    std::size_t inicio = 0;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const char* troca = nullptr;
        switch (texto[i]) {
            case '&':
                troca = "&amp;";
                break;
            case '<':
                troca = "&lt;";
                break;
            case '>':
                troca = "&gt;";
                break;
            default:
                continue;
        }
        s.append(texto.substr(inicio, i - inicio));
        s.append(troca);
        inicio = i + 1;
    }
    s.append(texto.substr(inicio));
}

}  // namespace

std::string AbreTag(std::string_view nome) {
    std::string s = "<";
    s.append(nome).push_back('>');
    return s;
}

std::string FechaTag(std::string_view nome) {
    std::string s = "</";
    s.append(nome).push_back('>');
    return s;
}

std::string Tag(std::string_view nome, std::string_view texto) {
    std::string s = AbreTag(nome);
    AcrescentarTexto(s, texto);
    return s + FechaTag(nome);
}

std::string TagInteiro(std::string_view nome, std::int64_t valor) {
    std::string v;
    AcrescentarInteiro(v, valor);
    return Tag(nome, v);
}

std::string TagData(std::string_view nome, TDateTime data) {
    return Tag(nome, data.FormatIsoDate());
}

std::string TagValor(std::string_view nome, int casas, double valor) {
    return Tag(nome, FormatarDecimal(valor, casas));
}

std::string TagPercentual(std::string_view nome, int versao, Currency valor) {
    return TagValor(nome, versao >= 3 ? 4 : 2, valor);
}

void GrupoXml::Inicio(std::string_view nome) {
    texto_.push_back('<');
    texto_.append(nome);
    texto_.push_back('>');
}

void GrupoXml::Fim(std::string_view nome) {
    texto_.append("</");
    texto_.append(nome);
    texto_.push_back('>');
    texto_.append(kFimLinha);
}

GrupoXml& GrupoXml::Linha(std::string_view linha) {
    texto_.append(linha);
    texto_.append(kFimLinha);
    return *this;
}

GrupoXml& GrupoXml::Abre(std::string_view nome) {
    Inicio(nome);
    texto_.append(kFimLinha);
    return *this;
}

GrupoXml& GrupoXml::Fecha(std::string_view nome) {
    Fim(nome);
    return *this;
}

GrupoXml& GrupoXml::Tag(std::string_view nome, std::string_view texto) {
    Inicio(nome);
    AcrescentarTexto(texto_, texto);
    Fim(nome);
    return *this;
}

GrupoXml& GrupoXml::TagInteiro(std::string_view nome, std::int64_t valor) {
    Inicio(nome);
    AcrescentarInteiro(texto_, valor);
    Fim(nome);
    return *this;
}

GrupoXml& GrupoXml::TagData(std::string_view nome, TDateTime data) {
    return Tag(nome, data.FormatIsoDate());
}

GrupoXml& GrupoXml::TagValor(std::string_view nome, int casas, double valor) {
    Inicio(nome);
    AcrescentarDecimal(texto_, valor, casas);
    Fim(nome);
    return *this;
}

GrupoXml& GrupoXml::TagValor(std::string_view nome, int casas, Currency valor) {
    return TagValor(nome, casas, valor.ToDouble());
}

GrupoXml& GrupoXml::TagPercentual(std::string_view nome, Currency valor) {
    return TagValor(nome, versao_ >= 3 ? 4 : 2, valor);
}

GrupoXml& GrupoXml::Peca(std::string_view texto) {
    texto_.append(texto);
    texto_.append(kFimLinha);
    return *this;
}

}  // namespace zel
