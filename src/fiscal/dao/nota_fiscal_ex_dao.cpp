#include "fiscal/dao/nota_fiscal_ex_dao.h"

#include <map>
#include <vector>

#include "fiscal/dao/carga_documento.h"
#include "fiscal/dao/consultas_nota.h"
#include "fiscal/dao/fill_destinatario.h"
#include "fiscal/dao/lote_ex_dao.h"
#include "fiscal/dao/produto_dao.h"
#include "fiscal/identificacao_destinatario_nfe_intf.h"
#include "fiscal/nota_fiscal_item_lote_ex_intf.h"
#include "fiscal/nota_fiscal_venda_consumidor_helper.h"
#include "fiscal/nota_fiscal_venda_consumidor_intf.h"
#include "framework/core/errors.h"
#include "framework/data/dm_gerente.h"
#include "framework/data/mapeador_colunas.h"

namespace zel {

using namespace consultas_nota;

namespace {

int FilialDe(const INotaFiscalEx& nota) {
    const auto f = nota.GetFilial();
    return f ? f->GetFilialId() : 0;
}

const char* ClasseDoItem(TTipoNota tipo) {
    switch (tipo) {
        case TTipoNota::tnDevolForn:
            return "NotaFiscalDevolItem";
        case TTipoNota::tnDevolCliente:
            return "NotaFiscalDevClienteItem";
        default:
            return "NotaFiscalItemEx";
    }
}

bool ProdutoVazio(TTipoNota tipo) {
    return tipo == TTipoNota::tnRemessaConserto || tipo == TTipoNota::tnOutrasOperBensEnt ||
           tipo == TTipoNota::tnOutrasOperBensSai;
}

}  // namespace

std::shared_ptr<INotaFiscalEx> TNotaFiscalExDao::Carregar(int notaFiscalId, int filialId) {
    CargaDocumento carga;
    return Carregar(notaFiscalId, filialId, carga);
}

std::shared_ptr<INotaFiscalEx> TNotaFiscalExDao::Carregar(int notaFiscalId, int filialId,
                                                          CargaDocumento& carga) {
    auto dados = carga.Antecipadas(CargaDocumento::Leitura::Cabecalhos, filialId, notaFiscalId);
    if (!dados) dados = dmGerente().AbreDataSetLocal(kSelectCabecalho, {notaFiscalId, filialId});
    if (dados->Eof()) return nullptr;
    auto nota = TFillDestinatario::Criar(*dados);
    nota->SetFilial(carga.Filial(dados->AsInteger("filial_id")));
    nota->SetCfop(carga.Cfop(dados->AsString("cfop")));
    nota->SetSerieOp(carga.SerieOp(nota->GetTipoNota()));
    LerColunas(*nota, *dados);
    nota->SetIsPersistent(true);
    if (nota->GetTipoNota() == TTipoNota::tnVendaConsumidor) {
        // The emission column holds only the date; its time is the exit time.
        const TDateTime data = nota->GetDataEmissao().DateOnly();
        const TDateTime hora = nota->GetHoraSaidaEntrada();
        nota->SetDataEmissao(data + (hora - hora.DateOnly()));
    }
    TNotaFiscalItemExDao::Carregar(*nota, carga);
    return nota;
}

std::string TNotaFiscalExDao::ObterXml(const INotaFiscalEx& nota) {
    return XmlArmazenadoDaNota(nota.GetNotaFiscalId(), FilialDe(nota));
}

void TNotaFiscalItemExDao::Carregar(INotaFiscalEx& nota) {
    CargaDocumento carga;
    Carregar(nota, carga);
}

void TNotaFiscalItemExDao::Carregar(INotaFiscalEx& nota, CargaDocumento& carga) {
    const int filialId = FilialDe(nota);
    const TTipoNota tipo = nota.GetTipoNota();
    const int notaId = nota.GetNotaFiscalId();
    auto dados = carga.Antecipadas(CargaDocumento::Leitura::Itens, filialId, notaId);
    if (!dados) dados = dmGerente().AbreDataSetLocal(kSelectItens, {notaId, filialId});
    auto itens = CarregarEntidades<INotaFiscalItemEx>(ClasseDoItem(tipo), *dados);
    if (itens.empty()) return;

    // Lots of all items, then their stock lots, in one statement each.
    auto lotes = carga.Antecipadas(CargaDocumento::Leitura::Lotes, filialId, notaId);
    if (!lotes) lotes = dmGerente().AbreDataSetLocal(SelectLotesNota(), {notaId, filialId});
    std::vector<int> idsLote;
    for (const auto linha : *lotes) idsLote.push_back(linha.AsInteger("lote_novo_id"));
    const auto estoque = TLoteExDao::CarregarVarios(idsLote, filialId, &carga);

    // Products of the items and of the stock lots, in one go.
    std::vector<int> idsProduto;
    for (const auto linha : *dados) idsProduto.push_back(linha.AsInteger("produto_id"));
    for (const auto& [id, lote] : estoque) idsProduto.push_back(lote->GetProdutoId());
    if (!ProdutoVazio(tipo))
        carga.produtos = TProdutoDao::CarregarVarios(idsProduto, &carga, filialId);
    auto produto = [&](int id) -> std::shared_ptr<IProduto> {
        auto it = carga.produtos.find(id);
        return it == carga.produtos.end() ? nullptr : it->second;
    };
    for (const auto& [id, lote] : estoque) lote->SetProduto(produto(lote->GetProdutoId()));

    // Lot rows by item, in the server's order.
    std::multimap<int, std::shared_ptr<INotaFiscalItemLoteEx>> lotesPorItem;
    auto linhasLote = CarregarEntidades<INotaFiscalItemLoteEx>("NotaFiscalItemLoteEx", *lotes);
    for (std::size_t i = 0; i < linhasLote.size(); ++i) {
        const auto linha = lotes->LinhaNa(i);
        if (auto it = estoque.find(linha.AsInteger("lote_novo_id")); it != estoque.end())
            linhasLote[i]->SetLote(it->second);
        lotesPorItem.emplace(linha.AsInteger("nota_fiscal_item_id"), linhasLote[i]);
    }

    for (std::size_t i = 0; i < itens.size(); ++i) {
        const auto linha = dados->LinhaNa(i);
        auto& item = itens[i];
        if (ProdutoVazio(tipo)) {
            item->SetProduto(Cast<IProduto>(TFactory::CreateEntity("Produto")));
        } else {
            auto p = produto(linha.AsInteger("produto_id"));
            if (!p && tipo == TTipoNota::tnComplementar)
                p = Cast<IProduto>(TFactory::CreateEntity("Produto"));
            item->SetProduto(p);
        }
        item->SetCfop(carga.Cfop(linha.AsString("cfop")));
        auto [de, ate] = lotesPorItem.equal_range(item->GetNotaFiscalItemId());
        for (auto it = de; it != ate; ++it) item->AdicionarLote(it->second);
        nota.AdicionarItem(item);
    }
}

void TNotaFiscalItemLoteExDao::Carregar(INotaFiscalItemEx& item) {
    const auto nota = item.GetNotaFiscalEx();
    const int notaId = nota ? nota->GetNotaFiscalId() : 0;
    const int filialId = nota ? FilialDe(*nota) : 0;
    auto dados = dmGerente().AbreDataSetLocal(kSelectLotesItem,
                                              {item.GetNotaFiscalItemId(), notaId, filialId});
    auto lotes = CarregarEntidades<INotaFiscalItemLoteEx>("NotaFiscalItemLoteEx", *dados);
    for (std::size_t i = 0; i < lotes.size(); ++i) {
        const auto linha = dados->LinhaNa(i);
        lotes[i]->SetLote(
            TLoteExDao::Carregar(linha.AsInteger("lote_novo_id"), linha.AsInteger("filial_id")));
        item.AdicionarLote(lotes[i]);
    }
}

void TNotaFiscalExLocalEntregaDao::Carregar(INotaFiscalEx& nota) {
    CargaDocumento carga;
    Carregar(nota, carga);
}

void TNotaFiscalExLocalEntregaDao::Carregar(INotaFiscalEx& nota, const CargaDocumento& carga) {
    auto& venda = dynamic_cast<INotaFiscalVendaConsumidor&>(nota);
    const int filialId = FilialDe(nota);
    auto dados =
        carga.Antecipadas(CargaDocumento::Leitura::LocaisEntrega, filialId, nota.GetNotaFiscalId());
    if (!dados)
        dados =
            dmGerente().AbreDataSetLocal(kSelectLocalEntrega, {nota.GetNotaFiscalId(), filialId});
    venda.SetLocalEntrega(
        CarregarEntidade<INotaFiscalLocalEntrega>("NotaFiscalLocalEntrega", *dados));
}

void TIdentificacaoDestinatarioDao::Carregar(INotaFiscalVendaConsumidor& nota,
                                             const CargaDocumento& carga, bool exigirXml) {
    auto antecipado = carga.XmlAntecipado(nota.GetNotaFiscalId(), FilialDe(nota));
    const std::string xml = antecipado ? std::move(*antecipado)
                                       : XmlArmazenadoDaNota(nota.GetNotaFiscalId(), FilialDe(nota));
    // Without its stored XML the consumer cannot be known: re-signing the
    // document without dest would silently drop them.
    if (xml.empty()) {
        if (!exigirXml) return;
        throw Exception("XML armazenado do documento não encontrado (xml_nfe).");
    }
    const auto dest = LerDestinatarioXml(xml);
    if (!dest) {
        if (!exigirXml) return;
        throw Exception("XML armazenado do documento ilegível (xml_nfe).");
    }
    std::string cpf, cnpj, estrangeiro;
    // The first of CNPJ, CPF, foreign id that holds text, by its label.
    if (!dest->Cnpj.empty())
        cnpj = dest->Cnpj;
    else if (!dest->Cpf.empty())
        cpf = dest->Cpf;
    else if (!dest->IdEstrangeiro.empty())
        estrangeiro = dest->IdEstrangeiro;
    if (cpf.empty() && cnpj.empty() && estrangeiro.empty()) return;
    auto id =
        Cast<IIdentificacaoDestinatarioNFe>(TFactory::CreateEntity("IdentificacaoDestinatarioNFe"));
    nota.SetIdentificacaoDestinatarioNFe(id);
    id->Definir(dest->Nome, cpf, estrangeiro, cnpj);
}

}  // namespace zel
