/*
 * Loads one stored consumer sale (document 100 of branch 2) through the header DAO and then the
 * payment, delivery-place and recipient-identification loaders, and checks the resulting entity
 * field by field. The suite's setup writes all rows once for every test: registers, the sale with
 * three items (one deleted), two lot rows, four payment lines (one deleted, one naming an unknown
 * means), a card row, a delivery place and a stored XML. CarregarVenda fixes the load order that
 * each test relies on. Later tests insert documents 101 to 103 to probe absent rows, nulls,
 * unreadable values and a kind with no class.
 */
#include <gtest/gtest.h>

#include "banco_fiscal.h"
#include "fiscal/dao/nota_fiscal_ex_dao.h"
#include "fiscal/dao/nota_fiscal_pgtos_ex_dao.h"
#include "fiscal/nota_fiscal_item_lote_ex_intf.h"
#include "fiscal/nota_fiscal_pagamento_intf.h"
#include "fiscal/nota_fiscal_venda_consumidor_helper.h"
#include "fiscal/nota_fiscal_venda_consumidor_intf.h"
#include "framework/entity/factory.h"

namespace zel {
namespace {

// Forty-four digit key of the sale; the expected key struct below pairs it with its eight digits
// before the last and its final digit.
constexpr const char* kChave = "35161211222333000181650010000001239123456780";

// A store branch with a consumer sale: three items (one deleted), lots,
// payments with a card, a delivery place, an identified customer and the
// XML stored for it.
class NotaFiscalDaoTest : public teste::BancoFiscalTest {
  protected:
    // The base suite's setup runs first, so these inserts land on its prepared database; the rows
    // are shared by every test and never removed between them.
    static void SetUpTestSuite() {
        BancoFiscalTest::SetUpTestSuite();
        // Registers the sale points to: city, branch 2 with its legal name and CNPJ (used when the
        // header's own emitter fields are empty), two CFOPs, electronic series 10, three products,
        // two stock lots of product 10, customer 7 and two payment means (ids 1 and 3).
        Sql("insert into cidade (cidade_id, nome_cidade, cod_cidade_ibge, uf, apagado) values"
            " (1, 'São Paulo', '3550308', 'SP', 'N');"
            "insert into filial (filial_id, nome, psi_nomest, cgc, uf, cidade, cidade_id) values"
            " (2, 'Loja Paulista', 'Farmácia Paulista Ltda', '11222333000181', 'SP', 'São Paulo',"
            " 1);"
            "insert into cfop (cfop_id, codigo, descricao, apagado) values (1, '5.102', 'Venda',"
            " 'N'), (2, '5.405', 'Venda ST', 'N');"
            "insert into series (series_id, serie, numnota, modelo, operacao_nota, utilizar_nfe,"
            " apagado) values (10, '1', 1200, '65', 'F', 'S', 'N');"
            "insert into produto (produto_id, descricao, sittr, unidade, ncm, lista, tipo,"
            " cstpis, cstcofins, gtin14, apagado) values"
            " (10, 'Dipirona 500mg', '060', 'CX', '30049099', 'P', 'P', '04', '04',"
            "  '07891234567895', 'N'),"
            " (11, 'Shampoo Suave', '000', 'UN', '33051000', 'O', 'P', '01', '01', '', 'N'),"
            " (12, 'Soro fisiológico', '040', 'FR', '30049069', 'N', 'P', '06', '06', '', 'N');"
            "insert into lote_novo values (500, 2, 10, 'L-001', '2027-05-31', '2025-01-10', 40,"
            " '2025-06-01 10:00:00', 'N'), (501, 2, 10, 'L-002', '2027-08-31', null, 5, null,"
            " 'N');"
            "insert into clientes (clientes_id, nome, fis_jur, cpf, uf, cidade, cidade_id,"
            " tipo_cliente, apagado) values (7, 'José da Silva', 'F', '52998224725', 'SP',"
            " 'São Paulo', 1, 'CF', 'N');"
            "insert into tipospgto_nfe values (1, '01', 'Dinheiro'), (3, '03', 'Cartão de"
            " Crédito');");
        Sql(std::string(
                "insert into nota_fiscal (nota_fiscal_id, filial_id, data_emissao,"
                " data_saida_entrada, hora_saida, cfop, serie, subserie, num_nota, modelo,"
                " cnpj_emit, inscr_emit, razao_emit, cnpj_dest, inscr_dest, razao_dest,"
                " valor_frete, valor_seguro, outras_depesas, razao_transp, frete_conta,"
                " placa_veiculo, uf_transp, cnpj_transp, ender_transp, cidade_transp,"
                " uf_veiculo, inscr_trans, quant, especie, marca, numero, peso_bruto,"
                " peso_liqui, dados_adicionais, conferida, uf_cidade_transp, chave,"
                " num_recibonfe, proto_nfe, tipo_nota, cancelada, data_cancelamento,"
                " status_nfe, danfe_emitido, clientes_id, tipo_danfe, calc_icms_frete,"
                " calc_icms_seguro, calc_icms_outras, perc_icms_frete, perc_icms_seguro,"
                " perc_icms_outras, imp_princ_ativo, ambiente_nfe, tipo_dacte, numlanc,"
                " ind_presenca, data_hora_contingencia, motivo_contingencia, data_protocolo,"
                " tipo_emissao, tempo_envio, proto_canc_nfe, digest_value, total_taxa_entrega,"
                " tipo_pagto) values"
                " (100, 2, '2016-03-01 00:00:00', '2016-03-01', '14:35:10', '5.102', '1', '',"
                "  123, '65', '', '', '', '', '', '', 10.0000, 2.0000, 3.0000, 'Transportes Ação',"
                "  '1', 'ABC1234', 'SP', '11222333000181', 'Rua Ó, 1', 'Santos', 'SP', 'ISENTO',"
                "  2, 'Caixa', 'Marca', '7', 1.5000, 1.2500, 'Obs <&> çã', 'S', 'SP', '") +
            kChave +
            "', '135160000000001', '135160000000002', 'F', 'N', null, 'r', 'S', 7, 4, 'S', 'N',"
            "  'S', 12.0000, 0, 7.0000, 'S', 2, 3, 9000000001, 1, '2016-03-01 14:00:00',"
            "  'Sem comunicação', '2016-03-02 09:00:00', 9, 1234, 'pc', 'dv=', 4.5000, '0');"
            "insert into nota_fiscal_item (nota_fiscal_item_id, nota_fiscal_id, filial_id,"
            " produto_id, cod_produto, st, csosn, origem, unid, quant, valor_unit, valor_total,"
            " desc_val, cfop, valor_icms, descricao, ncm, num_item, valor_frete, cstpis, servico,"
            " ind_exigibilidade_issqn, ind_inc_fiscal_issqn, cest, apagado) values"
            " (1, 100, 2, 10, '10', '', '', '', '', 3, 1.0050, 3.0000, 0.0050, '5.405', 1.2345,"
            "  '', '', 1, 0.0150, '', 'N', 3, 'S', '1300100', 'N'),"
            " (2, 100, 2, 11, '11', '000', '102', '0', 'UN', 1, 2.0000, 2.0000, 0, '5.102', 0,"
            "  'Shampoo Suave 300ml', '33051000', 2, 0, '01', null, null, null, null, 'N'),"
            " (3, 100, 2, 12, '12', '040', '', '0', 'FR', 1, 9.0000, 9.0000, 0, '5.102', 0,"
            "  'apagado', '', 3, 0, '', 'N', null, null, null, 'S');"
            "insert into nota_fiscal_item_lote values (1, 1, 100, 2, 500, 2, 'N'),"
            " (2, 1, 100, 2, 501, 1, 'S');"
            "insert into nota_fiscal_pgtos (filial_id, nota_fiscal_id, nota_fiscal_pgtos_id,"
            " tipospgto_nfe_id, valor, valor_pago, compoe_total_diario, apagado) values"
            " (2, 100, 1, 1, 30.0000, 50.0000, 'S', 'N'), (2, 100, 2, 3, 20.0000, 20.0000,"
            " 'N', 'N'), (2, 100, 3, 1, 1.0000, 1.0000, 'N', 'S'), (2, 100, 4, 99, 0.5000,"
            " 0.5000, 'N', 'N');"
            "insert into nota_fiscal_pgtos_cartao (filial_id, nota_fiscal_id,"
            " nota_fiscal_pgtos_id, tipospgto_nfe_id, tipo_integracao, nsu, bandeira,"
            " cnpj_credenciadora, solucao_tef_id, credenc_tef_id, status_credenc_tef) values"
            " (2, 100, 3, 3, 1, '000777', 1, '01425787000104', 3, 4, 1);"
            "insert into nota_fiscal_local_entrega values (100, 2, 'Rua São Bento', '12',"
            " 'apto 3', 'Sé', '3550308', 'São Paulo', 'SP', 'N');"
            "insert into xml_nfe (nota_fiscal_id, filial_id, xml, apagado) values (100, 2,"
            " '<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe><dest><CPF>52998224725"
            "</CPF><xNome> José da Silva </xNome></dest></infNFe></NFe>', 'N')");
    }
    // Returns null without running the later loaders when the header is not found, since they all
    // need the loaded note; otherwise payments, delivery place and identification are read in this
    // order onto the same entity.
    static std::shared_ptr<INotaFiscalVendaConsumidor> CarregarVenda(int id) {
        auto nota = Cast<INotaFiscalVendaConsumidor>(TNotaFiscalExDao::Carregar(id, 2));
        if (nota) {
            TNotaFiscalPgtosExDao::Carregar(*nota);
            TNotaFiscalExLocalEntregaDao::Carregar(*nota);
            TNotaFiscalVendaConsumidorHelper::CarregarIdentificacaoDestinatario(*nota);
        }
        return nota;
    }
};

TEST_F(NotaFiscalDaoTest, HeaderColumnByColumn) {
    auto n = CarregarVenda(100);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->GetTipoNota(), TTipoNota::tnVendaConsumidor);
    ASSERT_TRUE(n->GetFilial());
    EXPECT_EQ(n->GetFilial()->GetFilialId(), 2);
    ASSERT_TRUE(n->GetCfop());
    EXPECT_EQ(n->GetCfop()->GetCodigo(), "5.102");
    ASSERT_TRUE(n->GetSerieOp());
    EXPECT_EQ(n->GetSerieOp()->GetSeriesId(), 10);
    EXPECT_EQ(n->GetNotaFiscalId(), 100);
    // The date of the emission column with the time of the exit column.
    EXPECT_EQ(n->GetDataEmissao().FormatIsoDateTime(), "2016-03-01 14:35:10");
    // Only the date of data_saida_entrada is kept, with no time.
    EXPECT_EQ(n->GetDataSaidaEntrada(), TDateTime::Encode(2016, 3, 1));
    EXPECT_EQ(n->GetSerie(), "1");
    EXPECT_EQ(n->GetNumNota(), 123);
    EXPECT_EQ(n->GetModelo(), "65");
    // Empty overrides: the branch's CNPJ and legal name.
    EXPECT_EQ(n->GetCnpjEmit(), "11222333000181");
    EXPECT_EQ(n->GetRazaoEmit(), "Farmácia Paulista Ltda");
    EXPECT_EQ(n->GetStatusNfe(), TStatusNfe::snRejeitada);  // "r", any case
    // frete_conta '1' read as a number; with no value the default is 9, as the nulls test shows.
    EXPECT_EQ(n->GetModalidadeFrete(), 1);
    EXPECT_TRUE(n->GetConferida());
    EXPECT_TRUE(n->GetDanfeEmitido());
    EXPECT_FALSE(n->GetCancelada());
    EXPECT_EQ(n->GetRazaoTransp(), "Transportes Ação");
    EXPECT_EQ(n->GetPlacaVeiculo(), "ABC1234");
    EXPECT_EQ(n->GetEnderTransp(), "Rua Ó, 1");
    EXPECT_EQ(n->GetInscrTransp(), "ISENTO");
    EXPECT_EQ(n->GetQuant(), 2);
    EXPECT_EQ(n->GetNumero(), "7");
    EXPECT_EQ(n->GetPesoBruto(), Currency::Parse("1.5"));
    EXPECT_EQ(n->GetPesoLiquido(), Currency::Parse("1.25"));
    EXPECT_EQ(n->GetDadosAdicionais(), "Obs <&> çã");
    EXPECT_EQ(n->GetUfCidadeTransp(), "SP");
    // The full key with its eight digits before the last and its last digit split out; a short key
    // gives empty parts.
    EXPECT_EQ(n->GetChave(), (TNFeChave{"12345678", "0", kChave}));
    EXPECT_EQ(n->GetNumReciboNfe(), "135160000000001");
    EXPECT_EQ(n->GetProtocoloNfe(), "135160000000002");
    EXPECT_EQ(n->GetTipoDanfe(), 4);
    EXPECT_TRUE(n->GetCalcICMSFrete());
    EXPECT_FALSE(n->GetCalcICMSSeguro());
    EXPECT_EQ(n->GetPercICMSOutras(), Currency::Parse("7"));
    EXPECT_TRUE(n->GetImpPrincAtivo());
    EXPECT_EQ(n->GetAmbienteNFe(), 2);
    EXPECT_EQ(n->GetTipoDACTE(), 3);
    // numlanc exceeds 32 bits (9000000001), so the field is read as a 64-bit value.
    EXPECT_EQ(n->GetNumLanc(), 9000000001LL);
    EXPECT_EQ(n->GetIndPresenca(), 1);
    EXPECT_EQ(n->GetDataHoraContingencia(), TDateTime::Encode(2016, 3, 1, 14, 0, 0));
    EXPECT_EQ(n->GetMotivoContingencia(), "Sem comunicação");
    EXPECT_EQ(n->GetDataProtocolo(), TDateTime::Encode(2016, 3, 2, 9, 0, 0));
    EXPECT_EQ(n->GetTipoEmissao(), 9);
    EXPECT_EQ(n->GetTempoEnvio(), 1234);
    EXPECT_EQ(n->GetProtoCancNFe(), "pc");
    EXPECT_EQ(n->GetDigestValue(), "dv=");
    EXPECT_EQ(n->GetTotalTaxaEntrega(), Currency::Parse("4.5"));
    // The stored '0' is read as 0; an empty or non-numeric value gives 2, as the nulls test shows.
    EXPECT_EQ(n->GetTipoPagto(), 0);
    EXPECT_EQ(n->GetVersaoLayout(), 3);
    // Accessory amounts read as sums over the items, not the stored 10.00.
    EXPECT_EQ(n->GetValorFrete(), Currency::Parse("0.02"));
    ASSERT_TRUE(n->GetCliente());
    // The id of customer 7, taken from clientes_id.
    EXPECT_EQ(n->GetIdDest(), 7);
    EXPECT_EQ(n->GetCliente()->GetNome(), "José da Silva");
}

TEST_F(NotaFiscalDaoTest, ItemsWithProductBatchesAndFallbacks) {
    auto n = CarregarVenda(100);
    ASSERT_TRUE(n);
    ASSERT_EQ(n->GetItens()->GetCount(), 2);  // the deleted item is left out
    auto i1 = Cast<INotaFiscalItemEx>(n->GetItens()->Get(0));
    auto i2 = Cast<INotaFiscalItemEx>(n->GetItens()->Get(1));
    // The order of the loaded items is not assumed; item 1 is found by id.
    if (i1->GetNotaFiscalItemId() != 1) std::swap(i1, i2);
    EXPECT_EQ(i1->GetNotaFiscalEx(), n);
    EXPECT_EQ(i1->GetCodProduto(), "10");
    EXPECT_EQ(i1->GetProdutoId(), 10);  // not stored: the product's
    EXPECT_EQ(i1->GetDescricao(), "Dipirona 500mg");
    // Stored st is empty, so the product's sittr "060" is used; unit, NCM and description come
    // from the product in the same way.
    EXPECT_EQ(i1->GetCst(), "060");
    // Stored origin is empty and the product has none, so "0" is used.
    EXPECT_EQ(i1->GetOrigem(), "0");
    EXPECT_EQ(i1->GetUnid(), "CX");
    EXPECT_EQ(i1->GetNcm(), "30049099");
    // The first two digits of the NCM, 30049099.
    EXPECT_EQ(i1->GetGenero(), "30");
    EXPECT_EQ(i1->GetGtin14(), "07891234567895");
    EXPECT_EQ(i1->GetCstPis(), "04");
    EXPECT_EQ(i1->GetLista(), TListaMedicamento::lmPositiva);
    EXPECT_EQ(i1->GetCsosn(), "");                           // not a Simples Nacional branch
    EXPECT_EQ(i1->GetValorUnit(), Currency::Parse("1.00"));  // 1.005 half to even
    EXPECT_EQ(i1->GetDescVal(), Currency::Parse("0.00"));
    // 1.2345 stored, kept to two places.
    EXPECT_EQ(i1->GetValorIcms(), Currency::Parse("1.23"));
    // 0.015 rounds half to even to 0.02, which is also the header's freight.
    EXPECT_EQ(i1->GetValorFrete(), Currency::Parse("0.02"));
    EXPECT_EQ(i1->GetCfop()->GetCodigo(), "5.405");
    // ind_exigibilidade_issqn stored as 3.
    EXPECT_EQ(i1->GetIndExigibilidadeISSQN(), TIndicadorExigibilidadeISSQN::ieissqnIsencao);
    EXPECT_TRUE(i1->GetIncentivoFiscalISSQN());
    EXPECT_FALSE(i1->GetServico());
    EXPECT_EQ(i1->GetCEST(), "1300100");
    // Both lot rows, the deleted one too, each with its stock lot and product.
    ASSERT_EQ(i1->GetLotes()->GetCount(), 2);
    auto l1 = Cast<INotaFiscalItemLoteEx>(i1->GetLotes()->Get(0));
    // Lot order is not assumed either; the lot row with id 1 is picked.
    if (l1->GetNotaFiscalItemLoteId() != 1)
        l1 = Cast<INotaFiscalItemLoteEx>(i1->GetLotes()->Get(1));
    // Quantity 2 of stock lot 500; the deleted lot row 2 holds 1 of stock lot 501.
    EXPECT_EQ(l1->GetQtde(), 2);
    EXPECT_EQ(l1->GetNotaFiscalItem(), i1);
    ASSERT_TRUE(l1->GetLote());
    EXPECT_EQ(l1->GetLote()->GetLote(), "L-001");
    EXPECT_EQ(l1->GetLote()->GetValidade(), TDateTime::Encode(2027, 5, 31));
    EXPECT_EQ(l1->GetLote()->GetFabricacao(), TDateTime::Encode(2025, 1, 10));
    EXPECT_EQ(l1->GetLote()->GetEstoque(), 40);
    ASSERT_TRUE(l1->GetLote()->GetProduto());
    EXPECT_EQ(l1->GetLote()->GetProduto()->GetProduto_Id(), 10);

    // Item 2 has its own description and no lot rows.
    EXPECT_EQ(i2->GetDescricao(), "Shampoo Suave 300ml");  // stored text wins
    EXPECT_EQ(i2->GetLotes()->GetCount(), 0);
    // 3 x 1.00 + 1 x 2.00; freight 0.02; discount 0.00.
    EXPECT_EQ(n->GetTotalProdutos(), Currency::Parse("5.00"));
    EXPECT_EQ(n->GetTotalNota(), Currency::Parse("5.02"));
}

TEST_F(NotaFiscalDaoTest, PaymentsCardDeliveryPlaceAndIdentification) {
    auto n = CarregarVenda(100);
    ASSERT_TRUE(n);
    ASSERT_EQ(n->GetPagamentos()->GetCount(), 3);  // the deleted line is left out
    std::map<int, std::shared_ptr<INotaFiscalPagamento>> pg;
    for (int i = 0; i < 3; ++i) {
        auto p = Cast<INotaFiscalPagamento>(n->GetPagamentos()->Get(i));
        pg[p->GetNotaFiscalPgtoId()] = p;
    }
    EXPECT_EQ(pg[1]->GetTiposPgtoNFe()->GetCodMeioPgto(), "01");
    EXPECT_TRUE(pg[1]->GetCompoeTotalDiario());
    EXPECT_FALSE(pg[1]->GetCartao());
    // The card row is found under the payment means' id (3), not the line's (2).
    ASSERT_TRUE(pg[2]->GetCartao());
    EXPECT_EQ(pg[2]->GetCartao()->GetNsu(), "000777");
    EXPECT_EQ(pg[2]->GetCartao()->GetCredenciadora()->GetSolucaoTef(), TTipoSolucaoTef::stPayGo);
    EXPECT_TRUE(pg[2]->GetTiposPgtoNFe()->GetIsCartao());
    // A payment means missing from its table loads the line without one.
    EXPECT_FALSE(pg[4]->GetTiposPgtoNFe());
    EXPECT_EQ(n->GetTotalTiposPagto(), Currency::Parse("50.50"));
    EXPECT_EQ(n->GetTroco(), Currency::Parse("20.00"));

    auto local = n->GetLocalEntrega();
    ASSERT_TRUE(local);
    EXPECT_EQ(local->GetLogradouro(), "Rua São Bento");
    EXPECT_EQ(local->GetComplemento(), "apto 3");
    EXPECT_EQ(local->GetBairro(), "Sé");
    EXPECT_EQ(local->GetCodMunicipioIBGE(), "3550308");
    EXPECT_EQ(local->GetUF(), "SP");

    // Built from the stored XML's dest; the name is stored with surrounding blanks and read back
    // as "José da Silva".
    auto id = n->GetIdentificacaoDestinatarioNFe();
    ASSERT_TRUE(id);
    EXPECT_EQ(id->GetCPF(), "52998224725");
    EXPECT_EQ(id->GetNome(), "José da Silva");
    EXPECT_EQ(id->GetCNPJ(), "");
}

// The loaded sale, serialised and read into a fresh entity from the factory, must serialise back
// to the same text apart from the marks removed below.
TEST_F(NotaFiscalDaoTest, AWholeSaleRoundTripsThroughTheXmlForm) {
    auto n = CarregarVenda(100);
    ASSERT_TRUE(n);
    const std::string xml = n->ToXML();
    auto copia =
        Cast<INotaFiscalVendaConsumidor>(TFactory::CreateEntity("NotaFiscalVendaConsumidor"));
    copia->FromXML(xml);
    // Compared without the persistence marks (the XML form does not read
    // them back) and without the bare time of day: the framework writes a
    // 1899-12-30 time with São Paulo's local-mean-time offset cut to whole
    // minutes (-03:06), so it reads back 28 seconds off. The emission
    // date-time, which carries that time, is compared in full below.
    auto semMarcas = [](std::string x) {
        // Each occurrence of each mark is erased, rescanning from the start after every removal.
        for (const std::string marca : {"<IsPersistent Type=\"Boolean\">True</IsPersistent>",
                                        "<IsPersistent Type=\"Boolean\">False</IsPersistent>"})
            for (auto p = x.find(marca); p != std::string::npos; p = x.find(marca))
                x.erase(p, marca.size());
        // Erases from the opening tag up to the closing one, leaving the bare closing tag; both
        // sides are treated alike, so the comparison still holds.
        const auto a = x.find("<HoraSaidaEntrada");
        const auto b = x.find("</HoraSaidaEntrada>");
        if (a != std::string::npos && b != std::string::npos) x.erase(a, b - a);
        return x;
    };
    EXPECT_EQ(semMarcas(copia->ToXML()), semMarcas(xml));
    EXPECT_EQ(copia->GetDataEmissao(), n->GetDataEmissao());
    EXPECT_EQ(copia->GetItens()->GetCount(), 2);
    EXPECT_EQ(copia->GetPagamentos()->GetCount(), 3);
    EXPECT_EQ(copia->GetLocalEntrega()->GetBairro(), "Sé");
    EXPECT_EQ(copia->GetIdentificacaoDestinatarioNFe()->GetCPF(), "52998224725");
    EXPECT_EQ(copia->GetChave(), n->GetChave());
}

// Neither an unknown id nor a known id under another branch loads anything.
TEST_F(NotaFiscalDaoTest, AMissingNoteAndNulls) {
    EXPECT_EQ(TNotaFiscalExDao::Carregar(404, 2), nullptr);
    EXPECT_EQ(TNotaFiscalExDao::Carregar(100, 3), nullptr);
    // Document 101 has an hour that cannot be read, an empty status and payment type, and a
    // three-digit key; 102 has a null hour and key, status 'E' and payment type 'abc'.
    Sql("insert into nota_fiscal (nota_fiscal_id, filial_id, data_emissao, hora_saida, tipo_nota,"
        " status_nfe, tipo_pagto, chave) values (101, 2, '2016-03-01', 'xx:10', 'F', '', '', "
        "'123'),"
        " (102, 2, '2016-03-01', null, 'F', 'E', 'abc', null)");
    auto n = CarregarVenda(101);
    ASSERT_TRUE(n);
    // An empty status reads as snFormContinuo.
    EXPECT_EQ(n->GetStatusNfe(), TStatusNfe::snFormContinuo);
    EXPECT_EQ(n->GetTipoPagto(), 2);
    // The unreadable 'xx:10' gives the empty time, and the emission date then carries no time of
    // day.
    EXPECT_EQ(n->GetHoraSaidaEntrada(), TDateTime());
    EXPECT_EQ(n->GetDataEmissao(), TDateTime::Encode(2016, 3, 1));
    EXPECT_EQ(n->GetModalidadeFrete(), 9);
    // A key too short to split keeps only its text.
    EXPECT_EQ(n->GetChave(), (TNFeChave{"", "", "123"}));
    // No customer, items, payments, delivery place or stored XML exist for 101, so each part is
    // empty or null and the total is zero.
    EXPECT_FALSE(n->GetCliente());
    EXPECT_EQ(n->GetIdDest(), 0);
    EXPECT_EQ(n->GetItens()->GetCount(), 0);
    EXPECT_EQ(n->GetPagamentos()->GetCount(), 0);
    EXPECT_FALSE(n->GetLocalEntrega());
    EXPECT_FALSE(n->GetIdentificacaoDestinatarioNFe());
    EXPECT_EQ(n->GetTotalNota(), Currency());
    auto e = CarregarVenda(102);
    EXPECT_EQ(e->GetStatusNfe(), TStatusNfe::snEmProcessamento);
    EXPECT_EQ(e->GetTipoPagto(), 2);
}

// Kind 'T' maps to no registered entity, so the load throws rather than returning null.
TEST_F(NotaFiscalDaoTest, AKindWithoutAClassInTheSystemFails) {
    Sql("insert into nota_fiscal (nota_fiscal_id, filial_id, tipo_nota) values (103, 2, 'T')");
    EXPECT_THROW(TNotaFiscalExDao::Carregar(103, 2), EUnregistredEntity);
}

}  // namespace
}  // namespace zel
