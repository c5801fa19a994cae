#include "emission/gravacao/escrita_nota_fiscal.h"

#include <algorithm>
#include <utility>

#include "framework/core/errors.h"
#include "framework/settings/config_sistema_zel.h"

namespace zel {

namespace {

struct DefColuna {
    const char* nome;
    TipoCampo tipo;
};

// Indexed by TEscritaNotaFiscal::Coluna.
constexpr DefColuna kDefinicoes[TEscritaNotaFiscal::kColunas] = {
    {"status_nfe", TipoCampo::String},
    {"proto_nfe", TipoCampo::String},
    {"data_protocolo", TipoCampo::DateTime},
    {"tempo_envio", TipoCampo::LargeInt},
    {"digest_value", TipoCampo::String},
    {"conferida", TipoCampo::String},
    {"chave", TipoCampo::String},
    {"cnpj_emit", TipoCampo::String},
    {"inscr_emit", TipoCampo::String},
    {"razao_emit", TipoCampo::String},
};

// The enum's declaration order is the table's index. A column added to the enum must go in the
// same place in kDefinicoes and be counted in kColunas.
std::size_t Indice(TEscritaNotaFiscal::Coluna c) {
    return static_cast<std::size_t>(c);
}

// Document k gets the same name in UpdateGrupo's CASE and in the WHERE, so both read one bound id.
// For example, ids 10 and 20 become i0 = 10 and i1 = 20.
std::string NomeId(std::size_t k) {
    return "i" + std::to_string(k);
}

// " and ((n.nota_fiscal_id = :i0 and n.chave = :<prefixo>0) or ...)"; a
// document without a key is matched by its id alone.
template <class Documento>
void CondicaoDocumentos(ComandoNomeado& c, std::size_t n, const std::string& prefixo,
                        Documento documento) {
    c << " and (";
    for (std::size_t k = 0; k < n; ++k) {
        const auto [id, chave] = documento(k);
        c << (k ? " or " : "") << "(n.nota_fiscal_id = ";
        c.Valor(NomeId(k), TipoCampo::Integer, id);
        // *chave is the optional, so only a document that holds a key gets the key test.
        if (*chave) {
            c << " and n.chave = ";
            c.Valor(prefixo + std::to_string(k), TipoCampo::String, **chave);
        }
        c << ")";
    }
    c << ")";
}

}  // namespace

ComandoNomeado& ComandoNomeado::Valor(const std::string& nome, TipoCampo tipo, Variant valor) {
    sql_ += ":" + nome;
    // insert reports false for a name already seen, so a repeated name adds text only. The first
    // value stays bound even if a later call passes another.
    if (nomes_.insert(nome).second) p_.push_back({nome, tipo, std::move(valor)});
    return *this;
}

TEscritaNotaFiscal::TEscritaNotaFiscal(int filialId) : filialId_(filialId) {}

const char* TEscritaNotaFiscal::NomeColuna(Coluna coluna) {
    return kDefinicoes[Indice(coluna)].nome;
}

TEscritaNotaFiscal& TEscritaNotaFiscal::Todos(Coluna coluna, Variant valor) {
    todos_[Indice(coluna)] = std::move(valor);
    return *this;
}

std::size_t TEscritaNotaFiscal::Documento(int notaFiscalId, std::optional<std::string> chaveLida) {
    docs_.push_back(Doc{notaFiscalId, std::move(chaveLida), {}});
    return docs_.size() - 1;
}

TEscritaNotaFiscal& TEscritaNotaFiscal::Valor(std::size_t documento, Coluna coluna, Variant valor) {
    // at() throws for a position Documento never returned. A second value for the same column
    // replaces the first.
    docs_.at(documento).Valores[Indice(coluna)] = std::move(valor);
    return *this;
}

TSqlMount TEscritaNotaFiscal::Update() const {
    // Update has no key condition and renders a single row, so it refuses anything else.
    if (docs_.size() != 1 || docs_[0].ChaveLida)
        throw Exception("Gravação de nota_fiscal pelo montador: um documento, sem chave lida.");
    const Doc& d = docs_[0];
    TSqlMount sql(TSqlMount::Update, "nota_fiscal");
    for (std::size_t i = 0; i < kColunas; ++i) {
        const auto& v = d.Valores[i] ? d.Valores[i] : todos_[i];
        if (v) sql.AddField(kDefinicoes[i].nome, *v, kDefinicoes[i].tipo);
    }
    sql.AddString("lojas_leram", TConfigSistemaZEL::LojasLeram());
    sql.SetSqlWhere("where nota_fiscal_id = :nota_fiscal_id  and filial_id = :filial_id");
    sql.AddWhereValue("nota_fiscal_id", d.Id);
    sql.AddWhereValue("filial_id", filialId_);
    return sql;
}

ComandoNomeado TEscritaNotaFiscal::UpdateGrupo() const {
    if (docs_.empty()) throw Exception("Gravação de nota_fiscal sem documentos.");
    ComandoNomeado c;
    c << "update nota_fiscal n set ";
    const char* separador = "";
    for (std::size_t i = 0; i < kColunas; ++i) {
        const DefColuna& def = kDefinicoes[i];
        const std::string col = std::string("n.") + def.nome;
        const auto proprios = std::count_if(docs_.begin(), docs_.end(),
                                            [&](const Doc& d) { return d.Valores[i].has_value(); });
        // When no document has its own value, the column takes the group value for every row or is
        // left out of the SET entirely.
        if (proprios == 0) {
            if (!todos_[i]) continue;
            c << separador << col << " = ";
            c.Valor("t" + std::to_string(i), def.tipo, *todos_[i]);
            separador = ", ";
            continue;
        }
        // Each document's own value by its id; the others keep theirs (or
        // take the group's).
        c << separador << col << " = case n.nota_fiscal_id";
        for (std::size_t k = 0; k < docs_.size(); ++k) {
            if (!docs_[k].Valores[i]) continue;
            c << " when ";
            c.Valor(NomeId(k), TipoCampo::Integer, docs_[k].Id);
            c << " then ";
            c.Valor("v" + std::to_string(i) + "_" + std::to_string(k), def.tipo,
                    *docs_[k].Valores[i]);
        }
        // A CASE without ELSE yields NULL, so the ELSE is needed only when some listed documents
        // lack their own value. For example, ids 10 (own status) and 20 (none) with no group
        // status give: case n.nota_fiscal_id when :i0 then :v0_0 else n.status_nfe end.
        if (static_cast<std::size_t>(proprios) < docs_.size()) {
            c << " else ";
            if (todos_[i])
                c.Valor("t" + std::to_string(i), def.tipo, *todos_[i]);
            else
                c << col;
        }
        c << " end";
        separador = ", ";
    }
    // The separator is still empty when no column was set, so the SET then holds lojas_leram
    // alone.
    c << separador << "n.lojas_leram = ";
    c.Valor("lojas", TipoCampo::String, TConfigSistemaZEL::LojasLeram());
    c << " where n.filial_id = ";
    c.Valor("filial", TipoCampo::Integer, filialId_);
    CondicaoDocumentos(c, docs_.size(), "k", [&](std::size_t k) {
        return std::pair<int, const std::optional<std::string>*>(docs_[k].Id, &docs_[k].ChaveLida);
    });
    return c;
}

void TEscritaNotaFiscal::PorChave(ComandoNomeado& c, const std::vector<int>& ids,
                                  const std::vector<std::string>& chaves,
                                  const std::string& prefixo) {
    if (ids.size() != chaves.size() || ids.empty())
        throw Exception("Condição por chave sem um documento para cada chave.");
    // Every entry converted here holds a value, so each document is matched by both id and key.
    std::vector<std::optional<std::string>> lidas(chaves.begin(), chaves.end());
    CondicaoDocumentos(c, ids.size(), prefixo, [&](std::size_t k) {
        return std::pair<int, const std::optional<std::string>*>(ids[k], &lidas[k]);
    });
}

}  // namespace zel
