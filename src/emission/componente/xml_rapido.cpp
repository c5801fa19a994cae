/*
 * Parses a narrow XML subset into a flat tree of nodes held by XmlRapido, refusing anything
 * outside it so that the caller can fall back to libxml2. Ler sizes the decoded-text buffer, then
 * Leitor runs a recursive descent over a single cursor, pos_: Documento, Declaracao, Elemento,
 * Atributo, Conteudo, and then Texto or Cdata, each answering false to abort the whole parse.
 * Nodes are appended to nos_ and linked by parent, first-child and next-sibling indices through
 * Ligar, which appends in constant time using the per-depth last-child table. Text that needs no
 * decoding stays a view into the input; other text is decoded into the one shared buffer. After
 * parsing, the query methods walk these links, and the edit methods relink nodes without ever
 * freeing them.
 */
#include "emission/componente/xml_rapido.h"

#include <libxml/uri.h>

#include <algorithm>
#include <array>
#include <memory>

#include "emission/componente/nfe_util_componente.h"

namespace zel::componente {

namespace {

// Beyond these the libxml2 road applies its own limits and messages.
constexpr std::size_t kMaiorEntrada = kMaiorXmlComponente;
// Sizes the abertos_ and ultimos_ arrays of Leitor; Conteudo refuses to open content any deeper
// than this.
constexpr std::size_t kMaiorProfundidade = 200;
// Nome scans the whole name first and only then refuses it if it is longer than this.
constexpr std::size_t kMaiorNome = 1000;

// Only these four bytes are XML blanks; other control bytes are not.
constexpr bool Espaco(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
// A name starts with an ASCII letter or '_'; digits, '.' and '-' may only follow (kLetraDeNome).
constexpr bool InicioDeNome(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
// ASCII names only, without ':' (prefixes are left to libxml2).
constexpr std::array<bool, 256> kLetraDeNome = [] {
    // Built at compile time; bytes 0x80 and above stay false, so any non-ASCII name is refused.
    std::array<bool, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[static_cast<std::size_t>(c)] =
            InicioDeNome(static_cast<char>(c)) || (c >= '0' && c <= '9') || c == '.' || c == '-';
    return t;
}();
// The cast keeps bytes above 0x7F at indices 128..255 rather than a negative index.
bool LetraDeNome(char c) {
    return kLetraDeNome[static_cast<unsigned char>(c)];
}
// Printable ASCII that needs no attention in text or attribute values.
constexpr std::array<bool, 256> kComum = [] {
    std::array<bool, 256> t{};
    // Control bytes below 0x20 and every byte from 0x80 up stay false, so Verificar examines them
    // one at a time; '<' counts as common because Texto stops at it and Atributo refuses it first.
    for (int c = 0x20; c < 0x80; ++c) t[static_cast<std::size_t>(c)] = c != '&' && c != '>';
    return t;
}();

bool Hex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// XML 1.0 Char production for a code point above ASCII.
bool CaractereXml(char32_t c) {
    // ASCII is handled by the caller; surrogates D800-DFFF and FFFE/FFFF fall outside these
    // ranges.
    return (c >= 0x80 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Length of the well-formed UTF-8 sequence of an XML character starting at
// `p` (its first byte is >= 0x80), or 0.
std::size_t SequenciaUtf8(std::string_view s, std::size_t p) {
    // Offsets are relative to p; the caller guarantees p is in range, and bytes past the first are
    // read only after the length check.
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[p + i]); };
    const unsigned char c = b(0);
    std::size_t n;
    char32_t cp;
    // C0 and C1 could only start overlong forms, F5 and above exceed 0x10FFFF, and 80-BF are
    // continuation bytes; each of these answers 0.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07u;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the input is refused.
    if (p + n > s.size()) return 0;
    for (std::size_t i = 1; i < n; ++i) {
        // Each continuation byte must be 10xxxxxx; its low six bits are appended to the code
        // point.
        if ((b(i) & 0xC0u) != 0x80u) return 0;
        cp = (cp << 6) | (b(i) & 0x3Fu);
    }
    // Overlong and out-of-range forms fail here: E0 80 80 decodes to 0, below 0x800; ED A0 80
    // gives 0xD800 and F4 90 80 80 gives 0x110000, and CaractereXml refuses both.
    const char32_t menor = n == 2 ? 0x80 : n == 3 ? 0x800 : 0x10000;
    return cp >= menor && CaractereXml(cp) ? n : 0;
}

// Unlike CaractereXml, this also admits TAB, LF, CR and printable ASCII, since a reference may
// name any XML Char; "&#0;" and other controls are refused.
bool CaractereValidoDeRef(std::uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Only called with code points that passed CaractereValidoDeRef, so at most four bytes are
// written, into room the caller reserved. Example: 0xE9 gives C3 A9.
std::size_t EmUtf8(std::uint32_t c, char* saida) {
    if (c < 0x80) {
        saida[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        saida[0] = static_cast<char>(0xC0 | (c >> 6));
        saida[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        saida[0] = static_cast<char>(0xE0 | (c >> 12));
        saida[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        saida[2] = static_cast<char>(0x80 | (c & 0x3F));
        return 3;
    }
    saida[0] = static_cast<char>(0xF0 | (c >> 18));
    saida[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    saida[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    saida[3] = static_cast<char>(0x80 | (c & 0x3F));
    return 4;
}

// The namespaces the signing may meet: absolute http(s) URIs of plain
// characters (libxml2's C14N refuses relative ones).
bool UriDeNamespace(std::string_view u) {
    // Ends up as the index just past "//".
    std::size_t p;
    if (u.starts_with("http://"))
        p = 7;
    else if (u.starts_with("https://"))
        p = 8;
    else
        return false;
    // The host allows letters, digits, '.' and '-' only, so a port or user info fails the check
    // that follows.
    const std::size_t inicioHost = p;
    while (p < u.size() && ((u[p] >= 'a' && u[p] <= 'z') || (u[p] >= 'A' && u[p] <= 'Z') ||
                            (u[p] >= '0' && u[p] <= '9') || u[p] == '.' || u[p] == '-'))
        ++p;
    // An empty host is refused, and after the host only the end of the text or a '/' may follow.
    if (p == inicioHost) return false;
    if (p < u.size() && u[p] != '/') return false;
    // The path and fragment are limited to this set, so '%', '?', ':' and spaces all refuse the
    // URI.
    const bool simples =
        std::all_of(u.begin() + static_cast<std::ptrdiff_t>(p), u.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   c == '.' || c == '_' || c == '~' || c == '/' || c == '#' || c == '-';
        });
    // A fragment holds no second "#"; libxml2's C14N then refuses the URI.
    if (!simples || std::count(u.begin(), u.end(), '#') > 1) return false;
    // The final word is libxml2's own URI parser, the one its C14N asks.
    const std::string texto(u);
    // xmlFreeURI releases the parsed URI on every return; a null result means libxml2 refused the
    // text.
    std::unique_ptr<xmlURI, void (*)(xmlURI*)> uri(xmlParseURI(texto.c_str()), xmlFreeURI);
    // Accepted only when libxml2 also reads a non-empty scheme.
    return uri && uri->scheme != nullptr && uri->scheme[0] != '\0';
}

}  // namespace

// Recursive descent over the subset; every method answers false to refuse.
class XmlRapido::Leitor {
  public:
    // Names and undecoded text are views into `in`, so the input must outlive doc.
    Leitor(XmlRapido& doc, std::string_view in) : doc_(doc), in_(in) {}

    // The input must be exactly one root element, with blanks allowed around it; pos_ has to end
    // at in_.size().
    bool Documento() {
        if (in_.starts_with("\xEF\xBB\xBF")) pos_ = 3;
        // The blank after "<?xml" keeps a name such as "<?xml-x" from passing as the declaration;
        // any other leading PI then fails in Elemento, because '?' cannot start a name.
        if (in_.substr(pos_).starts_with("<?xml") && pos_ + 5 < in_.size() &&
            Espaco(in_[pos_ + 5])) {
            // LerDocumento forces UTF-8 on a BOM followed by a declaration,
            // and libxml2 then counts the document's encoding as known.
            doc_.codificacaoConhecida_ = pos_ == 3;
            pos_ += 5;
            if (!Declaracao()) return false;
        }
        PularEspacos();
        if (!Elemento()) return false;
        PularEspacos();
        // Anything after the root other than blanks, such as a second element or a comment, is
        // refused.
        return pos_ == in_.size();
    }

  private:
    // Atual does no bounds check, so every caller tests Fim first.
    bool Fim() const { return pos_ >= in_.size(); }
    char Atual() const { return in_[pos_]; }
    bool Vem(std::string_view s) const { return in_.substr(pos_).starts_with(s); }
    // Returns the count so callers can demand at least one blank, as between attributes.
    std::size_t PularEspacos() {
        const std::size_t inicio = pos_;
        while (!Fim() && Espaco(Atual())) ++pos_;
        return pos_ - inicio;
    }

    // version="1.0", then an optional encoding naming UTF-8; nothing else.
    bool Declaracao() {
        std::string_view valor;
        // version must come first and must be "1.0"; standalone or any other pseudo-attribute is
        // refused.
        if (PularEspacos() == 0 || !Pseudoatributo("version", valor) || valor != "1.0")
            return false;
        // If the blanks are not followed by "encoding", pos_ is rewound so that the PularEspacos
        // call before "?>" skips them again.
        const std::size_t antes = pos_;
        if (PularEspacos() > 0 && Vem("encoding")) {
            // Five characters compared case-insensitively: "utf-8" passes, while "UTF8" or
            // "UTF-16" is refused.
            if (!Pseudoatributo("encoding", valor) || valor.size() != 5) return false;
            std::string nome(valor);
            for (char& c : nome)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            if (nome != "UTF-8") return false;
            doc_.codificacaoConhecida_ = true;
        } else {
            pos_ = antes;
        }
        PularEspacos();
        if (!Vem("?>")) return false;
        pos_ += 2;
        return true;
    }

    // No entity decoding happens here; valor is the raw slice up to the matching quote.
    bool Pseudoatributo(std::string_view nome, std::string_view& valor) {
        if (!Vem(nome)) return false;
        pos_ += nome.size();
        char aspa = 0;
        if (!AbrirValor(aspa)) return false;
        // The value ends at the same quote character that opened it, so a ' inside "..." is kept.
        const std::size_t fim = in_.find(aspa, pos_);
        if (fim == std::string_view::npos) return false;
        valor = in_.substr(pos_, fim - pos_);
        pos_ = fim + 1;
        return true;
    }

    // After a name: blanks, "=", blanks and the opening quote, which is
    // passed and returned.
    bool AbrirValor(char& aspa) {
        PularEspacos();
        if (Fim() || Atual() != '=') return false;
        ++pos_;
        PularEspacos();
        if (Fim() || (Atual() != '"' && Atual() != '\'')) return false;
        aspa = Atual();
        ++pos_;
        return true;
    }

    // ':' is not a name letter, so a prefixed name stops at the colon and the caller then fails on
    // the unexpected ':'.
    bool Nome(std::string_view& nome) {
        if (Fim() || !InicioDeNome(Atual())) return false;
        const std::size_t inicio = pos_;
        while (!Fim() && LetraDeNome(Atual())) ++pos_;
        if (pos_ - inicio > kMaiorNome) return false;
        nome = in_.substr(inicio, pos_ - inicio);
        return true;
    }

    // emplace_back may reallocate nos_, so only indices, not No references, stay valid across this
    // call.
    std::int32_t NovoNo(Tipo tipo) {
        doc_.nos_.emplace_back();
        doc_.nos_.back().tipo = tipo;
        return static_cast<std::int32_t>(doc_.nos_.size() - 1);
    }

    // Constant-time append: ultimos_[profundidade_ - 1] is the last child linked so far of the
    // element being filled, which is pai; the root gets only its pai set.
    void Ligar(std::int32_t pai, std::int32_t no) {
        doc_.nos_[static_cast<std::size_t>(no)].pai = pai;
        if (pai == kNenhum) return;
        std::int32_t& ultimo = ultimos_[profundidade_ - 1];
        if (ultimo == kNenhum)
            doc_.nos_[static_cast<std::size_t>(pai)].primeiro = no;
        else
            doc_.nos_[static_cast<std::size_t>(ultimo)].proximo = no;
        ultimo = no;
    }

    // Room for `n` decoded bytes; the input size bounds the total.
    char* Reservar(std::size_t n) {
        // The reservation is not committed here; Decodificar advances usado_ after writing.
        if (doc_.usado_ + n > doc_.capacidade_) return nullptr;
        return doc_.decodificado_.get() + doc_.usado_;
    }

    // A character or entity reference at pos_ ('&'), decoded into `saida`.
    bool Referencia(char* saida, std::size_t& n) {
        // At most 12 bytes from '&' to ';': "&#x0010FFFF" is 11, the longest form the eight-digit
        // limit allows.
        const std::size_t fim = in_.find(';', pos_);
        if (fim == std::string_view::npos || fim - pos_ > 12) return false;
        const std::string_view ref = in_.substr(pos_ + 1, fim - pos_ - 1);
        // pos_ moves past ';' before validation, but a false answer aborts the whole parse anyway.
        pos_ = fim + 1;
        if (ref.starts_with('#')) {
            // Only a lowercase 'x' marks hex, as XML requires, so "&#X41;" is read as decimal and
            // fails on 'X'.
            const bool hex = ref.size() > 1 && ref[1] == 'x';
            const std::string_view digitos = ref.substr(hex ? 2 : 1);
            // Eight digits keep c within 32 bits, so the accumulation cannot overflow.
            if (digitos.empty() || digitos.size() > 8) return false;
            std::uint32_t c = 0;
            for (char d : digitos) {
                if (hex ? !Hex(d) : (d < '0' || d > '9')) return false;
                // (d | 0x20) lowercases A-F, so 'B' becomes 'b' and then 11.
                const std::uint32_t v = d <= '9'
                                            ? static_cast<std::uint32_t>(d - '0')
                                            : static_cast<std::uint32_t>((d | 0x20) - 'a' + 10);
                c = c * (hex ? 16 : 10) + v;
            }
            // Refuses surrogates, NUL and values above 0x10FFFF.
            if (!CaractereValidoDeRef(c)) return false;
            n = EmUtf8(c, saida);
            return true;
        }
        // Only the five predefined entities are accepted; any other name is refused and left to
        // libxml2.
        n = 1;
        if (ref == "lt")
            *saida = '<';
        else if (ref == "gt")
            *saida = '>';
        else if (ref == "amp")
            *saida = '&';
        else if (ref == "quot")
            *saida = '"';
        else if (ref == "apos")
            *saida = '\'';
        else
            return false;
        return true;
    }

    // Checks the raw characters of [inicio, fim); answers whether decoding is
    // needed ('&' or CR, and for attribute values TAB and LF as well). In
    // text, "]]>" is refused as XML demands.
    bool Verificar(std::size_t inicio, std::size_t fim, bool atributo, bool& decodificar) const {
        decodificar = false;
        const char* const base = in_.data();
        for (std::size_t p = inicio; p < fim;) {
            while (p < fim && kComum[static_cast<unsigned char>(base[p])]) ++p;
            if (p == fim) break;
            const auto c = static_cast<unsigned char>(base[p]);
            // Non-ASCII bytes must form well-formed UTF-8 for an XML character.
            if (c >= 0x80) {
                const std::size_t n = SequenciaUtf8(in_, p);
                if (n == 0) return false;
                p += n;
                continue;
            }
            // In text, TAB and LF are kept as they are; in attribute values they become spaces, so
            // they need decoding.
            if (c == '&' || c == '\r' || (atributo && (c == '\t' || c == '\n')))
                decodificar = true;
            else if (c == '>') {
                // Only brackets inside the range count, so "]]>" refuses text, while a '>' in
                // attribute values is always allowed.
                if (!atributo && p >= inicio + 2 && base[p - 1] == ']' && base[p - 2] == ']')
                    return false;
            } else if (c != '\t' && c != '\n')
                return false;
            ++p;
        }
        return true;
    }

    // Decodes [pos_, fim) into the storage: line ends normalised, references
    // expanded; in attribute values TAB, LF and CR become spaces.
    bool Decodificar(std::size_t fim, bool atributo, bool referencias, std::string_view& texto) {
        // Reserves the raw length, which bounds the output because every rule maps n raw bytes to
        // at most n: "&lt;" gives 1 byte and "&#x10FFFF;" gives 4.
        char* saida = Reservar(fim - pos_);
        if (saida == nullptr) return false;
        std::size_t n = 0;
        while (pos_ < fim) {
            const char c = Atual();
            if (c == '&' && referencias) {
                std::size_t k = 0;
                // pos_ > fim means the ';' lay past the range, as in a="x&y" b="z;", where the
                // reference would run across the quote.
                if (!Referencia(saida + n, k) || pos_ > fim) return false;
                n += k;
                continue;
            }
            ++pos_;
            // CR LF and a lone CR each become a single LF in text, or a single space in
            // attributes: "a\r\nb" gives "a\nb".
            if (c == '\r') {
                if (pos_ < fim && Atual() == '\n') ++pos_;
                saida[n++] = atributo ? ' ' : '\n';
            } else if (atributo && (c == '\t' || c == '\n')) {
                saida[n++] = ' ';
            } else {
                saida[n++] = c;
            }
        }
        // Committed only once the whole range has been decoded.
        doc_.usado_ += n;
        texto = {saida, n};
        return true;
    }

    bool Texto(std::int32_t pai) {
        // npos becomes the input size; text that runs to the end is accepted here, and Conteudo
        // then fails at Fim.
        const std::size_t fim = std::min(in_.find('<', pos_), in_.size());
        bool decodificar = false;
        if (!Verificar(pos_, fim, false, decodificar)) return false;
        std::string_view texto = in_.substr(pos_, fim - pos_);
        // Text without '&' or CR stays a view into the input, with no copy made.
        if (decodificar) {
            if (!Decodificar(fim, false, true, texto)) return false;
        }
        pos_ = fim;
        const std::int32_t no = NovoNo(Tipo::kTexto);
        doc_.nos_[static_cast<std::size_t>(no)].texto = texto;
        Ligar(pai, no);
        return true;
    }

    bool Cdata(std::int32_t pai) {
        pos_ += 9;  // <![CDATA[
        // The section ends at the first "]]>", which is why Verificar cannot meet one inside it.
        const std::size_t fim = in_.find("]]>", pos_);
        if (fim == std::string_view::npos) return false;
        // libxml2 merges adjacent sections; rare enough to leave to it.
        const std::int32_t anterior = ultimos_[profundidade_ - 1];
        if (anterior != kNenhum &&
            doc_.nos_[static_cast<std::size_t>(anterior)].tipo == Tipo::kCdata)
            return false;
        bool decodificar = false;
        if (!Verificar(pos_, fim, false, decodificar)) return false;
        std::string_view texto = in_.substr(pos_, fim - pos_);
        // referencias is false, so '&' stays literal in CDATA and only CR is normalised.
        if (decodificar && !Decodificar(fim, false, false, texto)) return false;
        pos_ = fim + 3;
        const std::int32_t no = NovoNo(Tipo::kCdata);
        doc_.nos_[static_cast<std::size_t>(no)].texto = texto;
        Ligar(pai, no);
        return true;
    }

    // primeiro is this element's first index in atributos_, so the duplicate search covers only
    // its own attributes.
    bool Atributo(std::int32_t elemento, std::uint32_t primeiro) {
        std::string_view nome;
        if (!Nome(nome)) return false;
        char aspa = 0;
        if (!AbrirValor(aspa)) return false;
        const std::size_t fim = in_.find(aspa, pos_);
        if (fim == std::string_view::npos) return false;
        std::string_view valor = in_.substr(pos_, fim - pos_);
        if (valor.find('<') != std::string_view::npos) return false;
        bool decodificar = false;
        if (!Verificar(pos_, fim, true, decodificar)) return false;
        if (decodificar && !Decodificar(fim, true, true, valor)) return false;
        pos_ = fim + 1;

        No& el = doc_.nos_[static_cast<std::size_t>(elemento)];
        // xmlns is not stored as an attribute; it sets ns. It is refused when repeated, when its
        // value needed decoding, or when the URI is not a plain http(s) one.
        if (nome == "xmlns") {
            if (el.declaraXmlns || decodificar || !UriDeNamespace(valor)) return false;
            el.declaraXmlns = true;
            el.ns = valor;
            return true;
        }
        // C14N sorts attributes in a fixed-size table.
        if (el.nAtributos >= 64) return false;
        // Duplicate names are refused; the scan is bounded by 64.
        for (std::size_t i = primeiro; i < doc_.atributos_.size(); ++i)
            if (doc_.atributos_[i].nome == nome) return false;
        // Child elements add their attributes only after this start tag closes, so an element's
        // attributes stay contiguous from atributos to atributos + nAtributos.
        doc_.atributos_.push_back({nome, valor});
        ++el.nAtributos;
        return true;
    }

    bool Elemento() {
        if (Fim() || Atual() != '<') return false;
        ++pos_;
        // The parent is the element whose content is being read, or kNenhum for the root.
        const std::int32_t pai = profundidade_ == 0 ? kNenhum : abertos_[profundidade_ - 1];
        // The node is created before its name is read, so indices follow document order.
        const std::int32_t no = NovoNo(Tipo::kElemento);
        std::string_view nome;
        if (!Nome(nome)) return false;
        const auto primeiro = static_cast<std::uint32_t>(doc_.atributos_.size());
        doc_.nos_[static_cast<std::size_t>(no)].nome = nome;
        doc_.nos_[static_cast<std::size_t>(no)].atributos = primeiro;
        bool vazio = false;
        for (;;) {
            const std::size_t espacos = PularEspacos();
            if (Fim()) return false;
            if (Atual() == '>') {
                ++pos_;
                break;
            }
            if (Vem("/>")) {
                pos_ += 2;
                vazio = true;
                break;
            }
            // At least one blank must separate attributes: <a b="1"c="2"> is refused.
            if (espacos == 0 || !Atributo(no, primeiro)) return false;
        }
        No& el = doc_.nos_[static_cast<std::size_t>(no)];
        // Without its own xmlns an element inherits its parent's namespace; a root without one
        // keeps an empty ns.
        if (!el.declaraXmlns && pai != kNenhum) el.ns = doc_.nos_[static_cast<std::size_t>(pai)].ns;
        Ligar(pai, no);
        if (pai == kNenhum) doc_.raiz_ = no;
        if (vazio) return true;
        return Conteudo(no);
    }

    // Children of `no` up to and including its end tag.
    bool Conteudo(std::int32_t no) {
        // Refuses nesting deeper than 200 before writing past the depth arrays.
        if (profundidade_ >= kMaiorProfundidade) return false;
        // abertos_ supplies the parent for nested Elemento calls, and resetting ultimos_ lets the
        // first child set primeiro.
        abertos_[profundidade_] = no;
        ultimos_[profundidade_] = kNenhum;
        ++profundidade_;
        for (;;) {
            if (Fim()) return false;
            if (Atual() != '<') {
                if (!Texto(no)) return false;
            } else if (Vem("</")) {
                // The end tag must repeat the start tag's name, whole.
                pos_ += 2;
                const std::string_view nome = doc_.nos_[static_cast<std::size_t>(no)].nome;
                if (!Vem(nome)) return false;
                pos_ += nome.size();
                // The name must match whole: start tag "a" with end tag "</ab>" is refused here.
                if (!Fim() && LetraDeNome(Atual())) return false;
                PularEspacos();
                if (Fim() || Atual() != '>') return false;
                ++pos_;
                break;
            } else if (Vem("<![CDATA[")) {
                if (!Cdata(no)) return false;
            } else if (Vem("<!") || Vem("<?")) {
                return false;
            } else if (!Elemento()) {
                return false;
            }
        }
        --profundidade_;
        RemoverEspacosEntreTags(no);
        return true;
    }

    // Whitespace-only text beside element children is layout (CR LF, empty
    // lines); a blank-only element keeps its text.
    void RemoverEspacosEntreTags(std::int32_t no) {
        // Only elements with element children are cleaned, so <a>  </a> keeps its "  ".
        bool temElemento = false;
        for (std::int32_t f = doc_[no].primeiro; f != kNenhum; f = doc_[f].proximo)
            temElemento = temElemento || doc_[f].tipo == Tipo::kElemento;
        if (!temElemento) return;
        // Pointing at the link itself lets the first child and later ones be unlinked by the same
        // code; removed nodes stay in nos_ but can no longer be reached.
        std::int32_t* ligacao = &doc_.nos_[static_cast<std::size_t>(no)].primeiro;
        while (*ligacao != kNenhum) {
            No& f = doc_.nos_[static_cast<std::size_t>(*ligacao)];
            const bool branco =
                f.tipo == Tipo::kTexto && std::all_of(f.texto.begin(), f.texto.end(), Espaco);
            if (branco)
                *ligacao = f.proximo;
            else
                ligacao = &f.proximo;
        }
    }

    XmlRapido& doc_;
    std::string_view in_;
    std::size_t pos_ = 0;
    std::size_t profundidade_ = 0;
    // The element whose content is being read, at each depth.
    std::int32_t abertos_[kMaiorProfundidade]{};
    // The last child linked so far, at each depth.
    std::int32_t ultimos_[kMaiorProfundidade]{};
};

std::optional<XmlRapido> XmlRapido::Ler(std::string_view xml) {
    // Empty or oversized input is refused outright.
    if (xml.empty() || xml.size() > kMaiorEntrada) return std::nullopt;
    XmlRapido doc;
    // The buffer matches the input size because decoding never lengthens a text.
    doc.capacidade_ = xml.size();
    doc.decodificado_ = std::make_unique<char[]>(xml.size());
    // An estimate of one node per 16 bytes plus slack; the vector still grows past it.
    doc.nos_.reserve(xml.size() / 16 + 8);
    doc.atributos_.reserve(16);
    Leitor leitor(doc, xml);
    if (!leitor.Documento()) return std::nullopt;
    return doc;
}

std::int32_t XmlRapido::Achar(std::string_view nome) const {
    // Pre-order walk without a stack: down to the first child, else on to
    // the next sibling of the nearest ancestor-or-self that has one.
    for (std::int32_t no = raiz_; no != kNenhum;) {
        const No& n = (*this)[no];
        // Pre-order walk, so the first match in document order wins, including the root itself.
        if (n.tipo == Tipo::kElemento && n.nome == nome) return no;
        if (n.tipo == Tipo::kElemento && n.primeiro != kNenhum) {
            no = n.primeiro;
            continue;
        }
        while (no != kNenhum && (*this)[no].proximo == kNenhum) no = (*this)[no].pai;
        if (no == kNenhum) break;
        no = (*this)[no].proximo;
    }
    return kNenhum;
}

// Searches direct children only and returns the first element with a matching name.
std::int32_t XmlRapido::Filho(std::int32_t pai, std::string_view nome) const {
    if (pai == kNenhum) return kNenhum;
    for (std::int32_t f = (*this)[pai].primeiro; f != kNenhum; f = (*this)[f].proximo)
        if ((*this)[f].tipo == Tipo::kElemento && (*this)[f].nome == nome) return f;
    return kNenhum;
}

// Concatenates text and CDATA descendants in document order, skipping kBruto nodes.
std::string XmlRapido::Texto(std::int32_t no) const {
    std::string r;
    if (no == kNenhum) return r;
    const No& n = (*this)[no];
    if (n.tipo == Tipo::kTexto || n.tipo == Tipo::kCdata) return std::string(n.texto);
    for (std::int32_t f = n.primeiro; f != kNenhum; f = (*this)[f].proximo)
        if ((*this)[f].tipo != Tipo::kBruto) r += Texto(f);
    return r;
}

std::optional<std::string_view> XmlRapido::Valor(std::int32_t elemento,
                                                 std::string_view nome) const {
    const No& n = (*this)[elemento];
    // xmlns is never found here, since it is stored in ns rather than in atributos_.
    for (std::uint32_t i = n.atributos; i < n.atributos + n.nAtributos; ++i)
        if (atributos_[i].nome == nome) return atributos_[i].valor;
    return std::nullopt;
}

void XmlRapido::Remover(std::int32_t no) {
    const std::int32_t pai = (*this)[no].pai;
    // A root or an already detached node is left as it is.
    if (pai == kNenhum) return;
    std::int32_t* ligacao = &nos_[static_cast<std::size_t>(pai)].primeiro;
    while (*ligacao != kNenhum && *ligacao != no)
        ligacao = &nos_[static_cast<std::size_t>(*ligacao)].proximo;
    // If no is not among pai's children, no link changes.
    if (*ligacao == no) *ligacao = (*this)[no].proximo;
    // The node stays in nos_ and keeps its own children linked under it.
    nos_[static_cast<std::size_t>(no)].pai = kNenhum;
    nos_[static_cast<std::size_t>(no)].proximo = kNenhum;
}

// The node is created unattached and must be linked with AcrescentarFilho or InserirDepois.
std::int32_t XmlRapido::NovoBruto(std::string_view bytes) {
    nos_.emplace_back();
    nos_.back().tipo = Tipo::kBruto;
    nos_.back().texto = bytes;
    return static_cast<std::int32_t>(nos_.size() - 1);
}

// Walks to the end of the sibling chain, so each call costs the number of children. The node's
// proximo is kept, so it should come from NovoBruto or Remover, where proximo is kNenhum.
void XmlRapido::AcrescentarFilho(std::int32_t pai, std::int32_t no) {
    std::int32_t* ligacao = &nos_[static_cast<std::size_t>(pai)].primeiro;
    while (*ligacao != kNenhum) ligacao = &nos_[static_cast<std::size_t>(*ligacao)].proximo;
    *ligacao = no;
    nos_[static_cast<std::size_t>(no)].pai = pai;
}

// The node takes irmao's parent and next sibling; irmao's proximo is overwritten only after it has
// been copied into the node.
void XmlRapido::InserirDepois(std::int32_t irmao, std::int32_t no) {
    No& n = nos_[static_cast<std::size_t>(no)];
    n.pai = (*this)[irmao].pai;
    n.proximo = (*this)[irmao].proximo;
    nos_[static_cast<std::size_t>(irmao)].proximo = no;
}

}  // namespace zel::componente
