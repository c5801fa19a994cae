#include "framework/sql/sql_traduzido.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

struct Caso {
    std::string entrada;
    std::string texto;
    std::vector<std::string> nomes;
    std::vector<std::size_t> marcas;
};

TEST(TraduzirParametros, TableOfStatements) {
    const std::vector<Caso> casos{
        {"select 1", "select 1", {}, {}},
        {"select :p2, :p1", "select ?, ?", {"p2", "p1"}, {0, 1}},
        // A repeated name (in any case) is one parameter bound twice.
        {"where a = :fid or b = :FID and c = :uf",
         "where a = ? or b = ? and c = ?",
         {"fid", "uf"},
         {0, 0, 1}},
        // Quoted texts and identifiers keep their colons, with both escape forms.
        {"select '10:30', \":x\", `a:b`, 'it''s :no', 'c\\':no' , :sim",
         "select '10:30', \":x\", `a:b`, 'it''s :no', 'c\\':no' , ?",
         {"sim"},
         {0}},
        // Comments keep theirs too.
        {"select :a -- :b\n, :c # :d\n /* :e */ from t",
         "select ? -- :b\n, ? # :d\n /* :e */ from t",
         {"a", "c"},
         {0, 1}},
        // "--" not followed by a blank is two minus signs.
        {"select 5--:a", "select 5--?", {"a"}, {0}},
        // Casts, assignments and a lone colon stay.
        {"select @x := :v, y::int, ': ', : z", "select @x := ?, y::int, ': ', : z", {"v"}, {0}},
        {"update t set a=:a_1,b=:b2 where id=:id",
         "update t set a=?,b=? where id=?",
         {"a_1", "b2", "id"},
         {0, 1, 2}},
        // An unterminated quote swallows the rest rather than binding inside it.
        {"select ':a", "select ':a", {}, {}},
    };
    for (const auto& c : casos) {
        const SqlTraduzido t = TraduzirParametros(c.entrada);
        EXPECT_EQ(t.Texto, c.texto) << c.entrada;
        EXPECT_EQ(t.Nomes, c.nomes) << c.entrada;
        EXPECT_EQ(t.Marcas, c.marcas) << c.entrada;
    }
}

}  // namespace
}  // namespace zel
