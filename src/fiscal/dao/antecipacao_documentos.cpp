// Reading a block of documents ahead: each statement of a document's load
// once for the whole block, its rows kept by the key the load asks by.
#include <exception>
#include <set>

#include "fiscal/dao/carga_documento.h"
#include "fiscal/dao/consultas_nota.h"
#include "framework/data/dm_gerente.h"

namespace zel {

namespace {

using namespace consultas_nota;
using L = CargaDocumento::Leitura;

// Column that groups a block's rows by document; left out of the rows handed out.
constexpr const char* kColunaNota = "antecipada_";

std::vector<std::string> Textos(const std::set<std::string>& valores) {
    return {valores.begin(), valores.end()};
}

// The distinct non-empty values of a column, in order.
std::set<std::string> Valores(const DataSet& dados, const std::string& coluna) {
    std::set<std::string> r;
    const auto indice = dados.IndiceCampo(coluna);
    if (!indice) return r;
    for (std::size_t i = 0; i < static_cast<std::size_t>(dados.RecordCount()); ++i)
        if (const auto& v = dados.CelulasDaLinha(i)[*indice]; v && !v->empty()) r.insert(*v);
    return r;
}

// Runs `sql` + " in (...)" + `resto` over the keys, after `antes` values.
std::unique_ptr<DataSet> LerEmBloco(const std::string& sql, const std::set<std::string>& chaves,
                                    const std::string& resto, ListaParametros antes = {}) {
    const auto lista = MontarListaEmBloco({chaves.begin(), chaves.end()}, "b");
    antes.insert(antes.end(), lista.Valores.begin(), lista.Valores.end());
    return dmGerente().AbreDataSetLocal(sql + " in " + lista.Texto + resto, antes);
}

}  // namespace

void CargaDocumento::Antecipar(const std::vector<int>& notaFiscalIds, int filialId) {
    antecipadas_.clear();
    filialAntecipada_ = filialId;
    if (notaFiscalIds.empty()) return;
    std::set<std::string> notas;
    for (int id : notaFiscalIds) notas.insert(std::to_string(id));
    const std::vector<std::string> pedidas = Textos(notas);
    const std::string porNota = std::string(", nota_fiscal_id as ") + kColunaNota;
    const std::string daFilial = " where filial_id = :filial_id and nota_fiscal_id";
    auto guardar = [&](L leitura, const DataSet& dados, const std::string& coluna,
                       const std::vector<std::string>& chaves, bool soltar) {
        antecipadas_.insert_or_assign(leitura, LinhasAntecipadas(dados, coluna, chaves, soltar));
    };
    try {
        auto porDocumento = [&](L leitura, const std::string& colunas, const std::string& tabela,
                                const std::string& resto) {
            auto dados = LerEmBloco(colunas + porNota + " from " + tabela + daFilial, notas, resto,
                                    {filialId});
            guardar(leitura, *dados, kColunaNota, pedidas, true);
            return dados;
        };
        // Each document's rows in the order its own statement reads them.
        porDocumento(L::Cabecalhos, kColunasCabecalho, "nota_fiscal", "");
        auto itens = porDocumento(L::Itens, kColunasItens, "nota_fiscal_item",
                                  " and apagado <> \"S\" order by nota_fiscal_id, "
                                  "nota_fiscal_item_id");
        auto lotes = porDocumento(L::Lotes, ColunasLotesNota(), "nota_fiscal_item_lote",
                                  " order by nota_fiscal_id, nota_fiscal_item_id, "
                                  "nota_fiscal_item_lote_id");
        porDocumento(L::LocaisEntrega, kColunasLocalEntrega, "nota_fiscal_local_entrega",
                     " and apagado <> \"S\" order by nota_fiscal_id");
        porDocumento(L::Pagamentos, kColunasPgtos, "nota_fiscal_pgtos",
                     " and apagado <> \"S\" order by nota_fiscal_id, nota_fiscal_pgtos_id");
        porDocumento(L::Xmls, "select xml", "xml_nfe", " and apagado <> \"S\"");
        auto cartoes =
            LerEmBloco(kColunasCartao + " AND filial_id = :filial_id AND nota_fiscal_id", notas,
                       " order by nota_fiscal_id, nota_fiscal_pgtos_id, "
                       "nota_fiscal_pgtos_cartao_id",
                       {filialId});
        guardar(L::Cartoes, *cartoes, "nota_fiscal_id", pedidas, false);

        // Stock lots, then the products of the items and of those lots.
        std::set<std::string> idsProduto = Valores(*itens, "produto_id");
        const auto idsLote = Valores(*lotes, "lote_novo_id");
        if (!idsLote.empty()) {
            auto estoque = LerEmBloco(kSelectLotesEstoque +
                                          " where lote_novo.fillogica_id = :fid and "
                                          "lote_novo.lote_novo_id",
                                      idsLote, "", {filialId});
            guardar(L::LotesEstoque, *estoque, "lote_novo_id", Textos(idsLote), false);
            idsProduto.merge(Valores(*estoque, "produto_id"));
        }
        if (!idsProduto.empty()) {
            auto linhas = LerEmBloco(kSelectProduto + " and produto.produto_id", idsProduto, "");
            guardar(L::Produtos, *linhas, "produto_id", Textos(idsProduto), false);
            auto barras = LerEmBloco(kSelectBarras + " and produto_id", idsProduto, "");
            guardar(L::Barras, *barras, "produto_id", Textos(idsProduto), false);
            const auto codigos = Valores(*linhas, "totfisc");
            if (!codigos.empty()) {
                auto t = LerEmBloco(SelectTotalFisc() + " where totalizador", codigos, "");
                guardar(L::Totalizadores, *t, "totalizador", Textos(codigos), false);
            }
        }
    } catch (const std::exception&) {
        // Reading ahead only saves round trips: without it each document is
        // read on its own, and a lasting failure shows there.
        antecipadas_.clear();
    }
}

std::unique_ptr<DataSet> CargaDocumento::Antecipadas(Leitura leitura, int filialId,
                                                     const std::vector<std::string>& chaves) const {
    if (filialId != filialAntecipada_) return nullptr;
    const auto it = antecipadas_.find(leitura);
    return it == antecipadas_.end() ? nullptr : it->second.De(chaves);
}

std::unique_ptr<DataSet> CargaDocumento::Antecipadas(Leitura leitura, int filialId,
                                                     const std::vector<int>& chaves) const {
    std::vector<std::string> textos;
    textos.reserve(chaves.size());
    for (int c : chaves) textos.push_back(std::to_string(c));
    return Antecipadas(leitura, filialId, textos);
}

std::optional<std::string> CargaDocumento::XmlAntecipado(int notaFiscalId, int filialId) const {
    auto dados = Antecipadas(Leitura::Xmls, filialId, notaFiscalId);
    if (!dados) return std::nullopt;
    if (dados->IsEmpty()) return std::string();
    return dados->LinhaNa(0).AsString("xml");
}

}  // namespace zel
