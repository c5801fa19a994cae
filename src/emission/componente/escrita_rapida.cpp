#include "emission/componente/escrita_rapida.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <utility>

namespace zel::componente {

namespace {

using Tipo = XmlRapido::Tipo;
constexpr std::int32_t kNenhum = XmlRapido::kNenhum;

// An escaping rule: the replacement of each byte, empty for bytes copied as
// they are.
struct Regra {
    std::array<std::string_view, 256> troca{};
    constexpr Regra(std::initializer_list<std::pair<char, std::string_view>> pares) {
        for (const auto& [c, r] : pares) troca[static_cast<unsigned char>(c)] = r;
    }
};

// Bytes written per input byte at most: the longest replacement ("&quot;").
// A non-ASCII character as a reference takes less: "&#x7FF;" for 2 bytes,
// "&#xFFFD;" for 3, "&#x10FFFF;" for 4.
constexpr std::size_t kMaiorTroca = 6;

// C14N 1.0 text and attribute values.
constexpr Regra kTextoC14N{{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'\r', "&#xD;"}};
constexpr Regra kAtributoC14N{{'&', "&amp;"},  {'<', "&lt;"},   {'"', "&quot;"},
                              {'\t', "&#x9;"}, {'\n', "&#xA;"}, {'\r', "&#xD;"}};
// libxml2's escaping when it saves text and attribute values as UTF-8.
constexpr Regra kTextoSalvo{{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'\r', "&#13;"}};
constexpr Regra kAtributoSalvo{{'\n', "&#10;"}, {'\r', "&#13;"}, {'\t', "&#9;"}, {'"', "&quot;"},
                               {'<', "&lt;"},   {'>', "&gt;"},   {'&', "&amp;"}};

// Appends to a string through a raw pointer: each piece first makes room
// for its worst case, then writes without further checks. Thousands of
// small pieces make std::string's per-append checks show.
class Saida {
  public:
    explicit Saida(std::string& s) : s_(s) {
        const std::size_t usado = s_.size();
        s_.resize(std::max(s_.capacity(), usado + 4096));
        p_ = s_.data() + usado;
        fim_ = s_.data() + s_.size();
    }
    ~Saida() { s_.resize(Usado()); }
    Saida(const Saida&) = delete;
    Saida& operator=(const Saida&) = delete;

    void Copiar(std::string_view v) {
        Garantir(v.size());
        if (v.size() > 16) {
            std::memcpy(p_, v.data(), v.size());
            p_ += v.size();
        } else {
            for (const char c : v) *p_++ = c;
        }
    }
    void Byte(char c) {
        Garantir(1);
        *p_++ = c;
    }

    void Escapar(std::string_view v, const Regra& regra) {
        Garantir(v.size() * kMaiorTroca);
        char* d = p_;
        for (const char c : v) {
            const std::string_view r = regra.troca[static_cast<unsigned char>(c)];
            if (r.empty()) {
                *d++ = c;
            } else {
                std::memcpy(d, r.data(), r.size());
                d += r.size();
            }
        }
        p_ = d;
    }

    // Without a known encoding libxml2 writes each non-ASCII character of an
    // attribute as a hexadecimal reference (&#xD3;).
    void EscaparComReferencias(std::string_view v) {
        Garantir(v.size() * kMaiorTroca);
        char* d = p_;
        for (std::size_t i = 0; i < v.size();) {
            const auto c = static_cast<unsigned char>(v[i]);
            if (c < 0x80) {
                const std::string_view r = kAtributoSalvo.troca[c];
                if (r.empty()) {
                    *d++ = v[i];
                } else {
                    std::memcpy(d, r.data(), r.size());
                    d += r.size();
                }
                ++i;
                continue;
            }
            // The reader accepted only well-formed UTF-8.
            const std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            char32_t cp = c & (n == 2 ? 0x1Fu : n == 3 ? 0x0Fu : 0x07u);
            for (std::size_t k = 1; k < n; ++k)
                cp = (cp << 6) | (static_cast<unsigned char>(v[i + k]) & 0x3Fu);
            i += n;
            static constexpr char kHex[] = "0123456789ABCDEF";
            std::array<char, 8> digitos;
            std::size_t q = 0;
            do {
                digitos[q++] = kHex[cp & 0xF];
                cp >>= 4;
            } while (cp != 0);
            *d++ = '&';
            *d++ = '#';
            *d++ = 'x';
            while (q > 0) *d++ = digitos[--q];
            *d++ = ';';
        }
        p_ = d;
    }

  private:
    std::size_t Usado() const { return static_cast<std::size_t>(p_ - s_.data()); }
    void Garantir(std::size_t k) {
        if (static_cast<std::size_t>(fim_ - p_) < k) Crescer(k);
    }
    [[gnu::noinline]] void Crescer(std::size_t k) {
        const std::size_t usado = Usado();
        s_.resize(std::max(s_.size() * 2, usado + k));
        p_ = s_.data() + usado;
        fim_ = s_.data() + s_.size();
    }

    std::string& s_;
    char* p_;
    char* fim_;
};

void Canonizar(const XmlRapido& doc, std::int32_t no, std::string_view nsDoPai, Saida& saida) {
    const XmlRapido::No& n = doc[no];
    if (n.tipo != Tipo::kElemento) {
        saida.Escapar(n.texto, kTextoC14N);
        return;
    }
    saida.Byte('<');
    saida.Copiar(n.nome);
    // Only default namespaces exist here, so the namespace axis is one node,
    // rendered when it differs from the output parent's.
    if (n.ns != nsDoPai) {
        saida.Copiar(" xmlns=\"");
        saida.Escapar(n.ns, kAtributoC14N);
        saida.Byte('"');
    }
    // Unqualified attributes sort by name (code point order = UTF-8 byte
    // order); the reader allows at most 64 per element.
    std::array<std::uint32_t, 64> ordem;
    std::uint32_t total = 0;
    for (std::uint32_t i = n.atributos; i < n.atributos + n.nAtributos && total < ordem.size();
         ++i) {
        std::uint32_t j = total++;
        while (j > 0 && doc.AtributoEm(ordem[j - 1]).nome > doc.AtributoEm(i).nome) {
            ordem[j] = ordem[j - 1];
            --j;
        }
        ordem[j] = i;
    }
    for (std::uint32_t k = 0; k < total; ++k) {
        const auto& a = doc.AtributoEm(ordem[k]);
        saida.Byte(' ');
        saida.Copiar(a.nome);
        saida.Copiar("=\"");
        saida.Escapar(a.valor, kAtributoC14N);
        saida.Byte('"');
    }
    saida.Byte('>');
    for (std::int32_t f = n.primeiro; f != kNenhum; f = doc[f].proximo)
        Canonizar(doc, f, n.ns, saida);
    saida.Copiar("</");
    saida.Copiar(n.nome);
    saida.Byte('>');
}

void Serializar(const XmlRapido& doc, std::int32_t no, Saida& saida) {
    const XmlRapido::No& n = doc[no];
    switch (n.tipo) {
        case Tipo::kTexto:
            saida.Escapar(n.texto, kTextoSalvo);
            return;
        case Tipo::kCdata:
            // The reader never keeps "]]>" inside a section.
            saida.Copiar("<![CDATA[");
            saida.Copiar(n.texto);
            saida.Copiar("]]>");
            return;
        case Tipo::kBruto:
            saida.Copiar(n.texto);
            return;
        case Tipo::kElemento:
            break;
    }
    saida.Byte('<');
    saida.Copiar(n.nome);
    if (n.declaraXmlns) {
        // The reader took only plain URIs: nothing to escape.
        saida.Copiar(" xmlns=\"");
        saida.Copiar(n.ns);
        saida.Byte('"');
    }
    for (std::uint32_t i = n.atributos; i < n.atributos + n.nAtributos; ++i) {
        const auto& a = doc.AtributoEm(i);
        saida.Byte(' ');
        saida.Copiar(a.nome);
        saida.Copiar("=\"");
        if (doc.CodificacaoConhecida())
            saida.Escapar(a.valor, kAtributoSalvo);
        else
            saida.EscaparComReferencias(a.valor);
        saida.Byte('"');
    }
    if (n.primeiro == kNenhum) {
        saida.Copiar("/>");
        return;
    }
    saida.Byte('>');
    for (std::int32_t f = n.primeiro; f != kNenhum; f = doc[f].proximo) Serializar(doc, f, saida);
    saida.Copiar("</");
    saida.Copiar(n.nome);
    saida.Byte('>');
}

}  // namespace

void CanonizarRapido(const XmlRapido& doc, std::int32_t no, std::string& saida) {
    Saida s(saida);
    Canonizar(doc, no, {}, s);
}

void SerializarRapido(const XmlRapido& doc, std::string& saida) {
    Saida s(saida);
    s.Copiar(R"(<?xml version="1.0" encoding="UTF-8"?>)");
    Serializar(doc, doc.Raiz(), s);
}

}  // namespace zel::componente
