#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fiscal/credenciadora_tef.h"
#include "fiscal/dao/consultas_nota.h"
#include "fiscal/nota_fiscal_item_ex.h"
#include "fiscal/nota_fiscal_item_lote_ex.h"
#include "fiscal/nota_fiscal_local_entrega.h"
#include "fiscal/nota_fiscal_pagamento.h"
#include "fiscal/nota_fiscal_pagamento_cartao.h"
#include "fiscal/nota_fiscal_venda_consumidor.h"
#include "fiscal/produto.h"
#include "fiscal/produto_barras.h"
#include "fiscal/total_fisc.h"

namespace zel {
namespace {

std::string Minusculas(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string Aparado(const std::string& s) {
    const auto ini = s.find_first_not_of(" \r\n\t");
    if (ini == std::string::npos) return "";
    return s.substr(ini, s.find_last_not_of(" \r\n\t") - ini + 1);
}

// The names a statement's select list gives its columns, in order: the
// alias of an expression, a qualified column without its table.
std::vector<std::string> ColunasDoSelect(const std::string& sql) {
    const std::string m = Minusculas(sql);
    const auto ini = m.find("select") + 6;
    const auto fim = m.find(" from ", ini);
    const std::string lista = m.substr(ini, fim - ini);
    std::vector<std::string> nomes;
    std::string atual;
    int nivel = 0;
    auto fechar = [&] {
        std::string item = Aparado(atual);
        if (const auto as = item.rfind(" as "); as != std::string::npos)
            item = Aparado(item.substr(as + 4));
        else if (const auto ponto = item.rfind('.'); ponto != std::string::npos)
            item = item.substr(ponto + 1);
        nomes.push_back(item);
        atual.clear();
    };
    for (char c : lista) {
        if (c == '(') ++nivel;
        if (c == ')') --nivel;
        if (c == ',' && nivel == 0)
            fechar();
        else
            atual += c;
    }
    fechar();
    return nomes;
}

// The columns the row mapper reads for an entity of that class.
std::set<std::string> ColunasDaTabela(const PropertyList& propriedades) {
    std::set<std::string> r;
    for (const Property& p : propriedades)
        if (p.coluna) r.insert(Minusculas(p.coluna->nome));
    return r;
}

// Every statement a document's load runs, beside the entities its rows
// become: the mapper then finds each column its property table declares.
// The texts the suite's other programs share are kept as written (they
// also carry keys the load joins by, and stored totals it does not read);
// the lists that are this system's own are the property table's columns
// and the keys, nothing else.
TEST(ColunasConsultasNota, EachStatementBringsThePropertyTablesColumns) {
    using namespace consultas_nota;
    struct Caso {
        std::string sql;
        std::vector<const PropertyList*> tabelas;
        // Empty for a kept text; for a built list, the columns beyond the
        // property table's.
        std::optional<std::set<std::string>> chaves;
    };
    const Caso casos[] = {
        {kSelectCabecalho, {&TNotaFiscalVendaConsumidor::StaticProperties()}, std::nullopt},
        {kSelectItens, {&TNotaFiscalItemEx::StaticProperties()}, std::nullopt},
        {kSelectLotesItem, {&TNotaFiscalItemLoteEx::StaticProperties()}, std::nullopt},
        {kSelectPgtos, {&TNotaFiscalPagamento::StaticProperties()}, std::nullopt},
        {kSelectCartao,
         {&TNotaFiscalPagamentoCartao::StaticProperties(), &TCredenciadoraTEF::StaticProperties()},
         std::nullopt},
        {kSelectLocalEntrega, {&TNotaFiscalLocalEntrega::StaticProperties()}, std::nullopt},
        {kSelectProduto, {&TProduto::StaticProperties()}, std::nullopt},
        {kSelectBarras, {&TProdutoBarras::StaticProperties()}, std::nullopt},
        {SelectLotesNota(),
         {&TNotaFiscalItemLoteEx::StaticProperties()},
         std::set<std::string>{"filial_id", "lote_novo_id", "nota_fiscal_item_id"}},
        {SelectTotalFisc(), {&TTotalFisc::StaticProperties()}, std::set<std::string>{}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        const auto lista = ColunasDoSelect(c.sql);
        const std::set<std::string> selecionadas(lista.begin(), lista.end());
        EXPECT_EQ(selecionadas.size(), lista.size()) << "coluna repetida";
        std::set<std::string> daTabela;
        for (const auto* t : c.tabelas) daTabela.merge(ColunasDaTabela(*t));
        for (const auto& col : daTabela) EXPECT_TRUE(selecionadas.count(col)) << col;
        if (c.chaves) {
            std::set<std::string> esperadas = daTabela;
            esperadas.insert(c.chaves->begin(), c.chaves->end());
            EXPECT_EQ(selecionadas, esperadas);
        }
    }
    // The expression of the header stays what it is, under its column's name.
    EXPECT_NE(kSelectCabecalho.find("if(status_nfe <> \"\", status_nfe, \"F\") as status_nfe"),
              std::string::npos);
}

}  // namespace
}  // namespace zel
