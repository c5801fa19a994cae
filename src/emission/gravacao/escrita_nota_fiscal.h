#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/core/variant.h"
#include "framework/sql/parametro.h"
#include "framework/sql/sql_mount.h"

namespace zel {

// A statement's text and its parameters, each value bound under its name in
// the order the name first appears, however often the text repeats it.
class ComandoNomeado {
  public:
    ComandoNomeado& operator<<(const std::string& texto) {
        sql_ += texto;
        return *this;
    }
    // Writes ":nome"; the first value given for a name is the one bound.
    ComandoNomeado& Valor(const std::string& nome, TipoCampo tipo, Variant valor);
    const std::string& Sql() const { return sql_; }
    const Parametros& Params() const { return p_; }

  private:
    std::string sql_;
    Parametros p_;
    std::set<std::string> nomes_;
};

// Every write of nota_fiscal: which columns it may set, their types and
// order, the replication mark, and the condition on the document's id and
// branch. The emission return writes one document through the statement
// builder; the re-sign run writes a group of one branch in one statement,
// each document's values chosen by its id and, when given, only while the
// row still holds the key it was loaded with.
class TEscritaNotaFiscal {
  public:
    // In the order they are written.
    enum class Coluna {
        StatusNfe,
        ProtoNfe,
        DataProtocolo,
        TempoEnvio,
        DigestValue,
        Conferida,
        Chave,
        CnpjEmit,
        InscrEmit,
        RazaoEmit,
    };
    static constexpr std::size_t kColunas = 10;

    explicit TEscritaNotaFiscal(int filialId);

    // A value every document of the write takes.
    TEscritaNotaFiscal& Todos(Coluna coluna, Variant valor);
    // Adds a document; answers its position. With `chaveLida` its row is
    // written only while it still holds that key.
    std::size_t Documento(int notaFiscalId, std::optional<std::string> chaveLida = std::nullopt);
    // A value of one document (set on that row only).
    TEscritaNotaFiscal& Valor(std::size_t documento, Coluna coluna, Variant valor);

    // One document, no key condition: an update of the statement builder
    // with the columns given, then lojas_leram, and the WHERE text on the
    // document's id and branch.
    TSqlMount Update() const;

    // "update nota_fiscal n set ... where n.filial_id = :filial and ((id and
    // key) or ...)": the caller appends its own conditions (" and ...") on
    // the row "n" and runs it.
    ComandoNomeado UpdateGrupo() const;

    // The condition of the documents on the row "n": " and ((n.nota_fiscal_id
    // = :i0 and n.chave = :<prefixo>0) or ...)", with the key of each
    // document given in `chaves` under parameters named prefixo + position;
    // the ids share their names with those of UpdateGrupo.
    static void PorChave(ComandoNomeado& c, const std::vector<int>& ids,
                         const std::vector<std::string>& chaves, const std::string& prefixo);

    static const char* NomeColuna(Coluna coluna);

  private:
    struct Doc {
        int Id = 0;
        std::optional<std::string> ChaveLida;
        std::array<std::optional<Variant>, kColunas> Valores;
    };
    int filialId_;
    std::array<std::optional<Variant>, kColunas> todos_;
    std::vector<Doc> docs_;
};

}  // namespace zel
