// How many statements one document load costs: it must not grow with the
// number of lines that share a product, a payment means or a CFOP.

#include <gtest/gtest.h>

#include "banco_fiscal.h"
#include "fiscal/dao/carga_documento.h"
#include "fiscal/dao/nota_fiscal_ex_dao.h"
#include "fiscal/dao/nota_fiscal_pgtos_ex_dao.h"
#include "fiscal/nota_fiscal_venda_consumidor_helper.h"
#include "fiscal/nota_fiscal_venda_consumidor_intf.h"

namespace zel {
namespace {

// Statements the server ran for this process's two sessions, from their own
// counters ("Questions" counts every statement a client sent, prepared
// executions included; the reading itself is subtracted).
long long Perguntas(Conexao& c) {
    auto d = c.Abrir("show session status like 'Questions'");
    return std::stoll(d->AsString("Value"));
}

class IdasAoBancoTest : public teste::BancoFiscalTest {
  protected:
    static void SetUpTestSuite() {
        BancoFiscalTest::SetUpTestSuite();
        Sql("insert into filial (filial_id, nome, cgc, uf) values (2, 'Loja', '11222333000181',"
            " 'SP');"
            "insert into cfop (cfop_id, codigo, apagado) values (1, '5.102', 'N'),"
            " (2, '5.405', 'N');"
            "insert into totalfisc values (1, 'F', 0, 'F', '060');"
            "insert into produto (produto_id, descricao, totfisc, apagado) values"
            " (10, 'A', 'F', 'N'), (11, 'B', 'F', 'N'), (12, 'C', null, 'N');"
            "insert into barras (produto_id, barras) values (10, '1'), (10, '2'), (11, '3');"
            "insert into lote_novo (lote_novo_id, fillogica_id, produto_id, lote) values"
            " (1, 2, 10, 'L1'), (2, 2, 10, 'L2');"
            "insert into tipospgto_nfe values (1, '01', 'Dinheiro')");
    }
    // Document `id` with `itens` lines over products 10, 11, 12 in turn (two
    // CFOPs), a lot on every line, and five payments of one means.
    static void CriarNota(int id, int itens) {
        std::string sql =
            "insert into nota_fiscal (nota_fiscal_id, filial_id, tipo_nota, cfop)"
            " values (" +
            std::to_string(id) + ", 2, 'F', '5.102');";
        for (int i = 1; i <= itens; ++i) {
            const std::string item = std::to_string(id * 1000 + i);
            sql +=
                "insert into nota_fiscal_item (nota_fiscal_item_id, nota_fiscal_id, filial_id,"
                " produto_id, cfop, quant, valor_unit) values (" +
                item + ", " + std::to_string(id) + ", 2, " + std::to_string(10 + i % 3) + ", '" +
                (i % 2 ? "5.102" : "5.405") +
                "', 1, 1);"
                "insert into nota_fiscal_item_lote values (" +
                item + ", " + item + ", " + std::to_string(id) + ", 2, " +
                std::to_string(1 + i % 2) + ", 1, 'N');";
        }
        for (int p = 1; p <= 5; ++p)
            sql +=
                "insert into nota_fiscal_pgtos (filial_id, nota_fiscal_id, nota_fiscal_pgtos_id,"
                " tipospgto_nfe_id, valor, valor_pago) values (2, " +
                std::to_string(id) + ", " + std::to_string(p) + ", 1, 1, 1);";
        Sql(sql);
    }
    // Statements of the whole load the pipeline runs for one document.
    // With `carga`, the register rows read by earlier loads are reused.
    static long long ContarCarga(int id, CargaDocumento* carga = nullptr) {
        auto& local = dmGerente().DBLocal();
        auto& principal = dmGerente().BancodeDados();
        // The cost of reading the counters, measured the same way.
        const long long l0 = Perguntas(local), p0 = Perguntas(principal);
        const long long leitura = (Perguntas(local) - l0) + (Perguntas(principal) - p0);
        const long long l1 = Perguntas(local), p1 = Perguntas(principal);
        auto nota = Cast<INotaFiscalVendaConsumidor>(
            carga ? TNotaFiscalExDao::Carregar(id, 2, *carga) : TNotaFiscalExDao::Carregar(id, 2));
        EXPECT_TRUE(nota);
        if (carga) {
            TNotaFiscalPgtosExDao::Carregar(*nota, *carga);
            TNotaFiscalExLocalEntregaDao::Carregar(*nota, *carga);
            TIdentificacaoDestinatarioDao::Carregar(*nota, *carga);
        } else {
            TNotaFiscalPgtosExDao::Carregar(*nota);
            TNotaFiscalExLocalEntregaDao::Carregar(*nota);
            TNotaFiscalVendaConsumidorHelper::CarregarIdentificacaoDestinatario(*nota);
        }
        const long long total = (Perguntas(local) - l1) + (Perguntas(principal) - p1) - leitura;
        EXPECT_EQ(nota->GetPagamentos()->GetCount(), 5);
        return total;
    }
};

TEST_F(IdasAoBancoTest, TwentyItemsOfThreeProductsCostTheSameAsOne) {
    CriarNota(1, 1);
    CriarNota(20, 20);
    CriarNota(40, 40);
    const long long um = ContarCarga(1);
    const long long vinte = ContarCarga(20);
    const long long quarenta = ContarCarga(40);
    // Header, branch and its registers, series, items, lots, stock lots,
    // products, barcodes, totalisers, one read per distinct CFOP, payments,
    // cards, one read per distinct payment means, delivery place, stored XML.
    constexpr long long kLimite = 24;
    EXPECT_LE(vinte, kLimite);
    // More lines over the same products, lots, CFOPs and payment means cost
    // nothing more; the single line has one CFOP and one product fewer.
    EXPECT_EQ(quarenta, vinte);
    EXPECT_LE(vinte - um, 1);
    RecordProperty("statements_1_item", std::to_string(um));
    RecordProperty("statements_20_items", std::to_string(vinte));
}

// A run passes one CargaDocumento to every load: from the second document on,
// the branch, its series, the CFOPs and the payment means are not read again.
TEST_F(IdasAoBancoTest, OneLoadPerRunDoesNotReadTheRegistersAgain) {
    CriarNota(60, 20);
    CriarNota(61, 20);
    const long long sozinha = ContarCarga(61);
    CargaDocumento carga;
    const long long primeira = ContarCarga(60, &carga);
    const long long segunda = ContarCarga(61, &carga);
    EXPECT_EQ(primeira, sozinha);
    EXPECT_LE(segunda, sozinha - 4);
    auto a = TNotaFiscalExDao::Carregar(60, 2, carga);
    auto b = TNotaFiscalExDao::Carregar(61, 2, carga);
    EXPECT_EQ(a->GetFilial(), b->GetFilial());
    EXPECT_EQ(a->GetFilial()->GetFilialId(), 2);
    RecordProperty("statements_second_document_of_a_run", std::to_string(segunda));
}

// Reading a block ahead costs the same few statements whatever the number of
// documents, and a document of the block then loads without any: only the
// registers of the run's first document are still read on first use.
TEST_F(IdasAoBancoTest, ABlockReadAheadLoadsWithoutGoingToTheDatabase) {
    CriarNota(70, 20);
    CriarNota(71, 20);
    CriarNota(72, 5);
    auto antecipar = [](const std::vector<int>& ids, CargaDocumento& carga) {
        auto& local = dmGerente().DBLocal();
        const long long l0 = Perguntas(local);
        const long long leitura = Perguntas(local) - l0;
        const long long l1 = Perguntas(local);
        carga.Antecipar(ids, 2);
        return Perguntas(local) - l1 - leitura;
    };
    CargaDocumento dois, tres;
    const long long custoDois = antecipar({70, 71}, dois);
    const long long custoTres = antecipar({70, 71, 72}, tres);
    EXPECT_EQ(custoTres, custoDois);
    EXPECT_LE(custoTres, 12);

    const long long sozinha = ContarCarga(71);
    const long long primeira = ContarCarga(70, &tres);
    EXPECT_GT(primeira, 0);  // the branch and the registers, once
    EXPECT_LT(primeira, sozinha);
    EXPECT_EQ(ContarCarga(71, &tres), 0);
    EXPECT_EQ(ContarCarga(72, &tres), 0);
    // A document outside the block is read on its own.
    CriarNota(73, 1);
    EXPECT_GT(ContarCarga(73, &tres), 0);
    RecordProperty("statements_reading_a_block_ahead", std::to_string(custoTres));
}

}  // namespace
}  // namespace zel
