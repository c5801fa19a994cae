#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zel::componente {

// A light tree over the generator's XML, for the signing fast path. It reads
// only the plain subset the generator writes: an optional BOM and
// <?xml version="1.0" [encoding="UTF-8"]?>, unprefixed element and attribute
// names, default namespace declarations with an absolute http(s) URI, text
// with the five predefined entities and character references, CDATA
// sections, and whitespace between tags. Anything else (comments, PIs,
// DOCTYPE, prefixes, other entities, odd characters, malformed input) is
// refused, so the caller takes the libxml2 road, which decides what it is.
//
// The tree holds what libxml2 would hold after LerDocumento: text decoded
// (line ends normalised, references expanded), attribute values normalised,
// adjacent CDATA sections merged, and whitespace-only text removed where its
// parent element has element children.
class XmlRapido {
  public:
    enum class Tipo : std::uint8_t { kElemento, kTexto, kCdata, kBruto };
    static constexpr std::int32_t kNenhum = -1;

    struct No {
        Tipo tipo = Tipo::kElemento;
        bool declaraXmlns = false;  // element: carries its own xmlns="..."
        std::int32_t pai = kNenhum;
        std::int32_t primeiro = kNenhum;  // first child
        std::int32_t proximo = kNenhum;   // next sibling
        std::string_view nome;            // element name
        std::string_view texto;           // text/CDATA content, or raw bytes for kBruto
        std::string_view ns;              // element: in-scope default namespace ("" for none)
        std::uint32_t atributos = 0;      // element: index of its first attribute
        std::uint32_t nAtributos = 0;
    };
    struct Atributo {
        std::string_view nome;
        std::string_view valor;  // normalised and decoded
    };

    // The tree of `xml`, or nullopt when the text is outside the subset. The
    // tree points into `xml`, which must outlive it.
    static std::optional<XmlRapido> Ler(std::string_view xml);

    std::int32_t Raiz() const { return raiz_; }
    const No& operator[](std::int32_t i) const { return nos_[static_cast<std::size_t>(i)]; }
    const Atributo& AtributoEm(std::uint32_t i) const { return atributos_[i]; }
    // libxml2 knows the document's encoding (the declaration names it, or
    // LerDocumento forced UTF-8): it then saves non-ASCII attribute text as
    // is, otherwise as hexadecimal character references.
    bool CodificacaoConhecida() const { return codificacaoConhecida_; }

    // Same meaning as AcharElemento/Filho/Texto of documento_xml.h.
    std::int32_t Achar(std::string_view nome) const;
    std::int32_t Filho(std::int32_t pai, std::string_view nome) const;
    std::string Texto(std::int32_t no) const;
    // The value of the attribute `nome`, or nullopt.
    std::optional<std::string_view> Valor(std::int32_t elemento, std::string_view nome) const;

    // Tree edits used by the signing.
    void Remover(std::int32_t no);
    std::int32_t NovoBruto(std::string_view bytes);  // bytes must outlive the tree
    void AcrescentarFilho(std::int32_t pai, std::int32_t no);
    void InserirDepois(std::int32_t irmao, std::int32_t no);

  private:
    class Leitor;

    std::vector<No> nos_;
    std::vector<Atributo> atributos_;
    // Storage of decoded texts, sized once to the input (decoding never
    // lengthens a text), so views into it stay valid when the tree moves.
    std::unique_ptr<char[]> decodificado_;
    std::size_t usado_ = 0, capacidade_ = 0;
    std::int32_t raiz_ = kNenhum;
    bool codificacaoConhecida_ = false;
};

}  // namespace zel::componente
