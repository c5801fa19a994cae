#include "emission/componente/escrita_rapida.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace zel::componente {

namespace {

using Tipo = XmlRapido::Tipo;
constexpr std::int32_t kNenhum = XmlRapido::kNenhum;

// An escaping rule: the replacement of each byte, empty for bytes copied as
// they are. Runs between replacements are copied in one go.
struct Regra {
    std::array<std::string_view, 256> troca{};
    constexpr Regra(std::initializer_list<std::pair<char, std::string_view>> pares) {
        for (const auto& [c, r] : pares) troca[static_cast<unsigned char>(c)] = r;
    }
};

// C14N 1.0 text and attribute values.
constexpr Regra kTextoC14N{{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'\r', "&#xD;"}};
constexpr Regra kAtributoC14N{{'&', "&amp;"},  {'<', "&lt;"},  {'"', "&quot;"},
                              {'\t', "&#x9;"}, {'\n', "&#xA;"}, {'\r', "&#xD;"}};
// libxml2's escaping when it saves text and attribute values as UTF-8.
constexpr Regra kTextoSalvo{{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'\r', "&#13;"}};
constexpr Regra kAtributoSalvo{{'\n', "&#10;"}, {'\r', "&#13;"}, {'\t', "&#9;"}, {'"', "&quot;"},
                               {'<', "&lt;"},    {'>', "&gt;"},    {'&', "&amp;"}};

void Escapar(std::string_view texto, std::string& saida, const Regra& regra) {
    const char* p = texto.data();
    const char* const fim = p + texto.size();
    while (p < fim) {
        const char* inicio = p;
        while (p < fim && regra.troca[static_cast<unsigned char>(*p)].empty()) ++p;
        saida.append(inicio, static_cast<std::size_t>(p - inicio));
        if (p == fim) break;
        saida.append(regra.troca[static_cast<unsigned char>(*p)]);
        ++p;
    }
}

// Without an encoding in the declaration libxml2 writes each non-ASCII
// character of an attribute as a hexadecimal reference (&#xD3;).
void AtributoSalvoAscii(std::string_view v, std::string& saida) {
    for (std::size_t i = 0; i < v.size();) {
        const auto c = static_cast<unsigned char>(v[i]);
        if (c < 0x80) {
            const std::string_view r = kAtributoSalvo.troca[c];
            if (r.empty()) saida += v[i];
            else saida.append(r);
            ++i;
            continue;
        }
        // The reader accepted only well-formed UTF-8.
        const std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        char32_t cp = c & (n == 2 ? 0x1Fu : n == 3 ? 0x0Fu : 0x07u);
        for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(v[i + k]) & 0x3Fu);
        i += n;
        static constexpr char kHex[] = "0123456789ABCDEF";
        std::array<char, 8> digitos{};
        std::size_t d = 0;
        do {
            digitos[d++] = kHex[cp & 0xF];
            cp >>= 4;
        } while (cp != 0);
        saida += "&#x";
        while (d > 0) saida += digitos[--d];
        saida += ';';
    }
}

void Canonizar(const XmlRapido& doc, std::int32_t no, std::string_view nsDoPai, std::string& saida) {
    const XmlRapido::No& n = doc[no];
    if (n.tipo != Tipo::kElemento) {
        Escapar(n.texto, saida, kTextoC14N);
        return;
    }
    saida += '<';
    saida.append(n.nome);
    // Only default namespaces exist here, so the namespace axis is one node,
    // rendered when it differs from the output parent's.
    if (n.ns != nsDoPai) {
        saida += " xmlns=\"";
        Escapar(n.ns, saida, kAtributoC14N);
        saida += '"';
    }
    // Unqualified attributes sort by name (code point order = UTF-8 byte order).
    std::array<std::uint32_t, 64> ordem{};
    std::uint32_t total = 0;
    for (std::uint32_t i = n.atributos; i < n.atributos + n.nAtributos && total < ordem.size(); ++i) {
        std::uint32_t j = total++;
        while (j > 0 && doc.AtributoEm(ordem[j - 1]).nome > doc.AtributoEm(i).nome) {
            ordem[j] = ordem[j - 1];
            --j;
        }
        ordem[j] = i;
    }
    for (std::uint32_t k = 0; k < total; ++k) {
        const auto& a = doc.AtributoEm(ordem[k]);
        saida += ' ';
        saida.append(a.nome);
        saida += "=\"";
        Escapar(a.valor, saida, kAtributoC14N);
        saida += '"';
    }
    saida += '>';
    for (std::int32_t f = n.primeiro; f != kNenhum; f = doc[f].proximo) Canonizar(doc, f, n.ns, saida);
    saida += "</";
    saida.append(n.nome);
    saida += '>';
}

void Serializar(const XmlRapido& doc, std::int32_t no, std::string& saida) {
    const XmlRapido::No& n = doc[no];
    switch (n.tipo) {
        case Tipo::kTexto:
            Escapar(n.texto, saida, kTextoSalvo);
            return;
        case Tipo::kCdata:
            // The reader never keeps "]]>" inside a section.
            saida += "<![CDATA[";
            saida.append(n.texto);
            saida += "]]>";
            return;
        case Tipo::kBruto:
            saida.append(n.texto);
            return;
        case Tipo::kElemento:
            break;
    }
    saida += '<';
    saida.append(n.nome);
    if (n.declaraXmlns) {
        // The reader took only plain URIs: nothing to escape.
        saida += " xmlns=\"";
        saida.append(n.ns);
        saida += '"';
    }
    for (std::uint32_t i = n.atributos; i < n.atributos + n.nAtributos; ++i) {
        const auto& a = doc.AtributoEm(i);
        saida += ' ';
        saida.append(a.nome);
        saida += "=\"";
        if (doc.CodificacaoConhecida()) Escapar(a.valor, saida, kAtributoSalvo);
        else AtributoSalvoAscii(a.valor, saida);
        saida += '"';
    }
    if (n.primeiro == kNenhum) {
        saida += "/>";
        return;
    }
    saida += '>';
    for (std::int32_t f = n.primeiro; f != kNenhum; f = doc[f].proximo) Serializar(doc, f, saida);
    saida += "</";
    saida.append(n.nome);
    saida += '>';
}

}  // namespace

void CanonizarRapido(const XmlRapido& doc, std::int32_t no, std::string& saida) {
    Canonizar(doc, no, {}, saida);
}

void SerializarRapido(const XmlRapido& doc, std::string& saida) {
    saida += R"(<?xml version="1.0" encoding="UTF-8"?>)";
    Serializar(doc, doc.Raiz(), saida);
}

}  // namespace zel::componente
