// A demo sale read into the generator's form: every field against the value
// the model answers for it, so that a wrong getter or a fallback not applied
// shows by name.
#include "documento_nfe/leitura_documento_nfe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documento_nfe/banco_demo.h"
#include "fiscal/dao/nota_fiscal_ex_dao.h"
#include "fiscal/nfe_chave.h"
#include "fiscal/nota_fiscal_ref_intf.h"
#include "framework/entity/factory.h"

namespace zel {
namespace {

// One compared field: its name and both values as text. A mismatch then reports the field by name
// and shows both values.
struct Campo {
    const char* nome;
    std::string obtido;
    std::string esperado;
};

// Currency prints without trailing zeros, so 6.90 reads "6.9", as the expected values below show.
std::string T(Currency c) {
    return c.ToString();
}
// Date and time in ISO form with a space between them, such as today followed by " 09:12:00".
std::string T(TDateTime d) {
    return d.FormatIsoDateTime();
}
// Also takes bool by promotion, so a present optional reads "1" and an absent one "0".
std::string T(int n) {
    return std::to_string(n);
}

// Each field is checked with EXPECT, so one run lists every wrong field instead of stopping at the
// first.
void Conferir(const std::vector<Campo>& campos) {
    for (const auto& c : campos) EXPECT_EQ(c.obtido, c.esperado) << c.nome;
}

class LerDocumentoNFeTest : public teste::BancoDemoTest {};

TEST_F(LerDocumentoNFeTest, HeaderTakesTheStoredOverridesAndTheBranchFallbacks) {
    auto venda = CarregarVenda(101, 3);
    ASSERT_TRUE(venda);
    const DocumentoNFe d = LerDocumentoNFe(*venda);
    // The demo stores its times on the database's current day, so the expected dates are built
    // from curdate().
    const std::string chave = Valor("select chave from nota_fiscal where nota_fiscal_id = 101");
    const std::string hoje = Valor("select curdate()");
    // The key has 44 digits. CodigoNumerico is the eight digits from index 35 and the check digit
    // is the last one, as the expectations below cut them.
    ASSERT_EQ(chave.size(), 44u);

    // The totals tie together: 43.78 of products less the 1.99 discount gives a 41.79 total.
    // Likewise, 5.10 federal plus 7.52 state in DadosAdicionais gives TotTrib 12.62.
    Conferir({
        {"TipoNota", T(static_cast<int>(d.TipoNota)),
         T(static_cast<int>(TTipoNota::tnVendaConsumidor))},
        {"TipoOperacao", T(static_cast<int>(d.TipoOperacao)), "1"},
        {"VersaoLayout", T(d.VersaoLayout), "3"},
        {"TipoEmissao", T(d.TipoEmissao), "9"},
        {"AmbienteNFe", T(d.AmbienteNFe), "2"},
        {"DataHoraContingencia", T(d.DataHoraContingencia), hoje + " 08:55:00"},
        {"MotivoContingencia", d.MotivoContingencia,
         "Sem comunicação com a SEFAZ (link de internet fora do ar)"},
        // the stored key, never a new one
        {"Chave", d.Chave, chave},
        {"CodigoNumerico", d.CodigoNumerico, chave.substr(35, 8)},
        {"DigitoVerificador", d.DigitoVerificador, chave.substr(43, 1)},
        {"UfEmit", d.UfEmit, "SP"},
        {"UfDest", d.UfDest, ""},
        {"DescrOperacao", d.DescrOperacao, "Venda a consumidor final"},
        {"Serie", d.Serie, "1"},
        {"Modelo", d.Modelo, "65"},
        {"NumNota", T(d.NumNota), "1201"},
        {"TipoPagto", T(d.TipoPagto), "0"},
        {"TipoDanfe", T(d.TipoDanfe), "4"},
        {"IndPresenca", T(d.IndPresenca), "1"},
        {"IndIEDest", T(d.IndIEDest), "9"},
        // the emission column holds the date, the exit time its time
        {"DataEmissao", T(d.DataEmissao), hoje + " 09:12:00"},
        {"IndFinalOutros", T(d.IndFinalOutros), "0"},
        {"SeriesId", T(d.SeriesId), "1"},
        {"FilialId", T(d.FilialId), "3"},
        // stored with the document, kept as stored
        {"CnpjEmit", d.CnpjEmit, "12.345.678/0003-57"},
        // not stored: the branch's registration and legal name
        {"InscrEmit", d.InscrEmit, "110042490114"},
        {"RazaoEmit", d.RazaoEmit, "Farmácias Zel Comércio de Medicamentos Ltda"},
        {"EnderEmit", d.EnderEmit, "Avenida Paulista"},
        {"NumEmit", T(d.NumEmit), "1578"},
        {"BairroEmit", d.BairroEmit, "Bela Vista"},
        {"CepEmit", d.CepEmit, "01310-200"},
        // the branch's city, found by name by the branch loader
        {"CodCidadeIbgeEmit", d.CodCidadeIbgeEmit, "3550308"},
        {"NomeCidadeEmit", d.NomeCidadeEmit, "São Paulo"},
        {"UfCidadeEmit", d.UfCidadeEmit, "SP"},
        {"RegimeTrib", T(static_cast<int>(d.RegimeTrib)),
         T(static_cast<int>(TRegimeTributarioNFe::rtNormal))},
        {"InscrDest", d.InscrDest, ""},
        // consumer read back from the first emission's XML
        {"Identificacao", T(d.Identificacao.has_value()), "1"},
        {"Identificacao.Nome", d.Identificacao ? d.Identificacao->Nome : "",
         "Maria Aparecida da Silva"},
        {"Identificacao.CPF", d.Identificacao ? d.Identificacao->CPF : "", "12345678909"},
        {"Identificacao.CNPJ", d.Identificacao ? d.Identificacao->CNPJ : "-", ""},
        {"Identificacao.EnderecoAtribuido",
         T(d.Identificacao && d.Identificacao->EnderecoAtribuido), "0"},
        {"LocalEntrega", T(d.LocalEntrega.has_value()), "0"},
        // the line deleted at the counter is not part of the document
        {"Itens", T(static_cast<int>(d.Itens.size())), "3"},
        {"TotalProdutos", T(d.TotalProdutos), "43.78"},
        {"TotalDesconto", T(d.TotalDesconto), "1.99"},
        {"TotalNota", T(d.TotalNota), "41.79"},
        {"TotTrib", T(d.TotTrib), "12.62"},
        {"BaseCalcIcms", T(d.BaseCalcIcms), "0"},
        {"ValorIcms", T(d.ValorIcms), "0"},
        {"ModalidadeFrete", T(d.ModalidadeFrete), "9"},
        {"DadosAdicionais", d.DadosAdicionais,
         "Trib aprox R$ 5,10 Federal e R$ 7,52 Estadual. Fonte: IBPT"},
        {"Duplicatas", T(static_cast<int>(d.Duplicatas.size())), "0"},
    });

    // Payments come back in stored order, and 10 + 31.79 is the note's 41.79. The credit payment
    // must carry card data before its fields are dereferenced below.
    ASSERT_EQ(d.Pagamentos.size(), 2u);
    const PagamentoNFe& dinheiro = d.Pagamentos[0];
    const PagamentoNFe& credito = d.Pagamentos[1];
    ASSERT_TRUE(credito.Cartao);
    // Only the credit payment has card data. Its accrediting company's CNPJ is stored, so value_or
    // never supplies the placeholder here.
    Conferir({
        {"Pagamentos[0].Valor", T(dinheiro.Valor), "10"},
        {"Pagamentos[0].TiposPgtoNFeId", T(dinheiro.TiposPgtoNFeId), "1"},
        {"Pagamentos[0].CodMeioPgto", dinheiro.CodMeioPgto, "01"},
        {"Pagamentos[0].Cartao", T(dinheiro.Cartao.has_value()), "0"},
        {"Pagamentos[1].Valor", T(credito.Valor), "31.79"},
        {"Pagamentos[1].TiposPgtoNFeId", T(credito.TiposPgtoNFeId), "3"},
        {"Pagamentos[1].CodMeioPgto", credito.CodMeioPgto, "03"},
        {"Pagamentos[1].IsCartao", T(credito.IsCartao()), "1"},
        {"Cartao.TipoIntegracao", T(credito.Cartao->TipoIntegracao), "1"},
        {"Cartao.Bandeira", T(credito.Cartao->Bandeira), "2"},
        {"Cartao.Nsu", credito.Cartao->Nsu, "004512"},
        {"Cartao.CnpjCredenciadora", credito.Cartao->CnpjCredenciadora.value_or("<nenhuma>"),
         "11222333000181"},
    });
}

TEST_F(LerDocumentoNFeTest, ReadsTheEmitterAndKeyAsCorrectedOnTheDocument) {
    // 103 still names the CNPJ the store had before; the re-sign run writes
    // the branch's data and a new key into the document before reading it.
    auto venda = CarregarVenda(103, 3);
    ASSERT_TRUE(venda);
    // Read as stored, the emitter CNPJ is still the old one.
    EXPECT_EQ(LerDocumentoNFe(*venda).CnpjEmit, "98765432000198");
    const auto filial = venda->GetFilial();
    ASSERT_TRUE(filial);
    // These are the re-sign run's corrections, applied only to the loaded sale: the branch's CNPJ
    // and registration, a legal name and a new key.
    venda->SetCnpjEmit(filial->GetCgc());
    venda->SetInscrEmit(filial->GetInscr());
    venda->SetRazaoEmit("Farmácias Zel Paulista Ltda");
    // The new key's code is the eight digits before the last (12345678) and its check digit is the
    // last (2). The reading must split these out of it.
    const std::string nova = "35261212345678000357650010000012039123456782";
    venda->SetChave(NFeChaveDoTexto(nova));
    const DocumentoNFe d = LerDocumentoNFe(*venda);
    Conferir({
        {"CnpjEmit", d.CnpjEmit, "12.345.678/0003-57"},
        {"InscrEmit", d.InscrEmit, "110042490114"},
        {"RazaoEmit", d.RazaoEmit, "Farmácias Zel Paulista Ltda"},
        {"Chave", d.Chave, nova},
        {"CodigoNumerico", d.CodigoNumerico, "12345678"},
        {"DigitoVerificador", d.DigitoVerificador, "2"},
        {"Identificacao.CNPJ", d.Identificacao ? d.Identificacao->CNPJ : "", "11222333000181"},
        {"Pagamentos[0].Valor", T(d.Pagamentos.at(0).Valor), "25.47"},
        {"CidadeEmitAtribuida", T(d.CidadeEmitAtribuida), "1"},
        {"Itens[0].CfopAtribuido", T(d.Itens.at(0).CfopAtribuido), "1"},
        {"Itens[0].ProdutoAtribuido", T(d.Itens.at(0).ProdutoAtribuido), "1"},
    });
}

TEST_F(LerDocumentoNFeTest, ItemTakesTheProductWhereTheLineStoredNothing) {
    auto venda = CarregarVenda(101, 3);
    ASSERT_TRUE(venda);
    const DocumentoNFe d = LerDocumentoNFe(*venda);
    ASSERT_EQ(d.Itens.size(), 3u);

    // Line 4 kept only the product and the amounts.
    const ItemNFe& agua = d.Itens[2];
    Conferir({
        {"ProdutoId", T(agua.ProdutoId), "1005"},
        {"CodProduto", agua.CodProduto, "1005"},
        {"Descricao", agua.Descricao, "ÁGUA OXIGENADA 10 VOLUMES 100ML"},
        {"Unid", agua.Unid, "FR"},
        {"Ncm", agua.Ncm, "2847.00.00"},
        {"Gtin14", agua.Gtin14, "7896090100019"},
        {"CfopCodigo", agua.CfopCodigo, "5.405"},
        {"TipoProduto", T(static_cast<int>(agua.TipoProduto)),
         T(static_cast<int>(TTipoProdutoNFe::tpProduto))},
        {"PrecoVndProduto", T(agua.PrecoVndProduto), "3.45"},
        {"Quant", T(agua.Quant), "2"},
        {"ValorUnit", T(agua.ValorUnit), "3.45"},
        {"ValorTotal", T(agua.ValorTotal), "6.9"},
        {"DescVal", T(agua.DescVal), "0"},
        {"TotTrib", T(agua.TotTrib), "1.65"},
        {"Cst", agua.Cst, "060"},
        {"Origem", agua.Origem, "0"},
        // a branch outside the Simples Nacional has no CSOSN
        {"Csosn", agua.Csosn, ""},
        {"Base_Calc_Icms_Sub_Ret", T(agua.Base_Calc_Icms_Sub_Ret), "5.74"},
        {"Valor_Icms_Sub_Ret", T(agua.Valor_Icms_Sub_Ret), "1.03"},
        // list "O" of the product: fixed price, modBCST 0
        {"ListaOrdinal", T(agua.ListaOrdinal), "0"},
        {"CstPis", agua.CstPis, "04"},
        {"CstCofins", agua.CstCofins, "04"},
        {"Lotes", T(static_cast<int>(agua.Lotes.size())), "0"},
    });

    // Line 2: its own values, a discount, a positive-list product and a lot.
    const ItemNFe& losartana = d.Itens[1];
    ASSERT_EQ(losartana.Lotes.size(), 1u);
    Conferir({
        {"Descricao", losartana.Descricao, "LOSARTANA POTÁSSICA 50MG 30 COMPRIMIDOS"},
        {"CEST", losartana.CEST, "13.002.00"},
        {"DescVal", T(losartana.DescVal), "1.99"},
        {"ListaOrdinal", T(losartana.ListaOrdinal), "2"},
        {"Lote", losartana.Lotes[0].Lote, "LS1187"},
        {"Lote.Qtde", T(losartana.Lotes[0].Qtde), "1"},
        {"Lote.Fabricacao", losartana.Lotes[0].Fabricacao.FormatIsoDate(), "2025-12-01"},
        {"Lote.Validade", losartana.Lotes[0].Validade.FormatIsoDate(), "2027-11-30"},
    });
}

TEST_F(LerDocumentoNFeTest, ConsumerPartsOfDeliveryForeignIdAndSimplesNacional) {
    // 102: delivery place, no consumer, a debit card without accrediting company.
    auto entrega = CarregarVenda(102, 3);
    ASSERT_TRUE(entrega);
    const DocumentoNFe d = LerDocumentoNFe(*entrega);
    // Each part is asserted present before the fields behind it are dereferenced.
    ASSERT_TRUE(d.LocalEntrega);
    ASSERT_EQ(d.Pagamentos.size(), 1u);
    ASSERT_TRUE(d.Pagamentos[0].Cartao);
    ASSERT_EQ(d.Itens.size(), 2u);
    // 18% of 54.90 is 9.882, stored as 9.88. The note's base and ICMS totals equal this line's
    // values, so the other line adds none.
    Conferir({
        {"Identificacao", T(d.Identificacao.has_value()), "0"},
        {"LocalEntrega.Logradouro", d.LocalEntrega->Logradouro, "Rua Augusta"},
        {"LocalEntrega.Numero", d.LocalEntrega->Numero, "1508"},
        {"LocalEntrega.Complemento", d.LocalEntrega->Complemento, "Apto 12"},
        {"LocalEntrega.Bairro", d.LocalEntrega->Bairro, "Consolação"},
        {"LocalEntrega.CodMunicipioIBGE", d.LocalEntrega->CodMunicipioIBGE, "3550308"},
        {"LocalEntrega.Municipio", d.LocalEntrega->Municipio, "São Paulo"},
        {"LocalEntrega.UF", d.LocalEntrega->UF, "SP"},
        {"IndPresenca", T(d.IndPresenca), "4"},
        {"Cartao.Nsu", d.Pagamentos[0].Cartao->Nsu, "887766"},
        // the loader attaches a company always; its CNPJ was not stored
        {"Cartao.CnpjCredenciadora",
         d.Pagamentos[0].Cartao->CnpjCredenciadora.value_or("<nenhuma>"), ""},
        {"Itens[0].Cst", d.Itens[0].Cst, "000"},
        {"Itens[0].AliqIcms", T(d.Itens[0].AliqIcms), "18"},
        {"Itens[0].ValorIcms", T(d.Itens[0].ValorIcms), "9.88"},
        {"Itens[0].CstPis", d.Itens[0].CstPis, "01"},
        {"Itens[0].AliqCofins", T(d.Itens[0].AliqCofins), "7.6"},
        {"Itens[0].ValorCofins", T(d.Itens[0].ValorCofins), "4.17"},
        {"BaseCalcIcms", T(d.BaseCalcIcms), "54.9"},
        {"ValorIcms", T(d.ValorIcms), "9.88"},
        {"TotalPisProd", T(d.TotalPisProd), "0.91"},
        {"DadosAdicionais", d.DadosAdicionais,
         "Entrega em domicílio.\r\nTrib aprox R$ 12,40 Federal e R$ 17,50 Estadual. Fonte: IBPT"},
    });

    // 105: a Simples Nacional store, a foreign consumer.
    auto estrangeiro = CarregarVenda(105, 4);
    // The foreign consumer must be present before its fields are read.
    ASSERT_TRUE(estrangeiro);
    const DocumentoNFe e = LerDocumentoNFe(*estrangeiro);
    ASSERT_TRUE(e.Identificacao);
    ASSERT_EQ(e.Itens.size(), 2u);
    // The Simples Nacional store's lines carry CSOSN codes. Its emitter CNPJ is stored without
    // punctuation, unlike branch 3's.
    Conferir({
        {"UfEmit", e.UfEmit, "BA"},
        {"CnpjEmit", e.CnpjEmit, "12345678000438"},
        {"RegimeTrib", T(static_cast<int>(e.RegimeTrib)),
         T(static_cast<int>(TRegimeTributarioNFe::rtSimplesNacional))},
        {"Identificacao.IdEstrangeiro", e.Identificacao->IdEstrangeiro, "P1234567"},
        {"Identificacao.CPF", e.Identificacao->CPF, ""},
        {"Identificacao.Nome", e.Identificacao->Nome, "John Smith"},
        {"LocalEntrega", T(e.LocalEntrega.has_value()), "1"},
        {"Itens[0].Csosn", e.Itens[0].Csosn, "102"},
        {"Itens[1].Csosn", e.Itens[1].Csosn, "500"},
        {"Itens[1].Lotes", T(static_cast<int>(e.Itens[1].Lotes.size())), "1"},
        {"Pagamentos[0].CodMeioPgto", e.Pagamentos.at(0).CodMeioPgto, "05"},
        {"TotalNota", T(e.TotalNota), "71.88"},
    });
}

// Stored values that cannot be what was issued: the document fails with a
// reason that names the problem, instead of being re-signed as something else.
TEST_F(LerDocumentoNFeTest, StoredValuesThatCannotHaveBeenIssuedFailTheDocument) {
    // Every statement below is limited to note 101 of branch 3.
    const std::string onde = " where filial_id = 3 and nota_fiscal_id = 101";
    const std::string chave = Valor("select chave from nota_fiscal" + onde);
    // The last digit is stepped by one modulo 10 (7 becomes 8, 9 becomes 0). The key keeps its 44
    // digits but its check digit is wrong.
    std::string digitoErrado = chave;
    digitoErrado.back() = static_cast<char>('0' + (chave.back() - '0' + 1) % 10);
    // A letter in place of a digit keeps the length at 44, so only the digit check can refuse it.
    std::string comLetra = chave;
    comLetra[30] = 'A';
    // Each case holds a statement that spoils the stored note, one that restores it, and a
    // fragment of the expected reason. The restoring values are read now, before any case runs.
    // The negated payment is restored by negating it again.
    const struct {
        const char* nome;
        std::string estraga, conserta;
        const char* motivo;
    } casos[] = {
        {"quantidade nula", "update nota_fiscal_item set quant = null" + onde + " and num_item = 1",
         "update nota_fiscal_item set quant = " +
             Valor("select quant from nota_fiscal_item" + onde + " and num_item = 1") + onde +
             " and num_item = 1",
         "O item 1 (código "},
        {"quantidade negativa",
         "update nota_fiscal_item set quant = -2" + onde + " and num_item = 1",
         "update nota_fiscal_item set quant = " +
             Valor("select quant from nota_fiscal_item" + onde + " and num_item = 1") + onde +
             " and num_item = 1",
         "tem quantidade -2 gravada"},
        {"pagamento negativo", "update nota_fiscal_pgtos set valor = -valor" + onde,
         "update nota_fiscal_pgtos set valor = -valor" + onde, "tem valor negativo gravado"},
        {"chave nula", "update nota_fiscal set chave = null" + onde,
         "update nota_fiscal set chave = '" + chave + "'" + onde,
         "O documento não tem chave de acesso gravada"},
        {"chave vazia", "update nota_fiscal set chave = ''" + onde,
         "update nota_fiscal set chave = '" + chave + "'" + onde,
         "O documento não tem chave de acesso gravada"},
        {"dígito verificador errado",
         "update nota_fiscal set chave = '" + digitoErrado + "'" + onde,
         "update nota_fiscal set chave = '" + chave + "'" + onde,
         "tem o dígito verificador errado"},
        {"letra na chave", "update nota_fiscal set chave = '" + comLetra + "'" + onde,
         "update nota_fiscal set chave = '" + chave + "'" + onde, "não tem 44 dígitos"},
        {"chave curta", "update nota_fiscal set chave = '" + chave.substr(0, 43) + "'" + onde,
         "update nota_fiscal set chave = '" + chave + "'" + onde, "não tem 44 dígitos"},
    };
    // The intact note must read cleanly, or a case could pass on an unrelated error.
    ASSERT_NO_THROW(LerDocumentoNFe(*CarregarVenda(101, 3)));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The database is shared by the whole suite, so each case restores its change before the
        // next case and before later tests.
        banco_->Executar(c.estraga);
        // Reading must throw std::runtime_error naming the problem. Reading without an error
        // records a failure, and the loop still goes on to restore.
        try {
            (void)LerDocumentoNFe(*CarregarVenda(101, 3));
            ADD_FAILURE() << "lido sem erro";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.motivo), std::string::npos) << e.what();
        }
        banco_->Executar(c.conserta);
        // Reading again after the restore shows that it worked.
        EXPECT_NO_THROW(LerDocumentoNFe(*CarregarVenda(101, 3)));
    }
}

// A model-55 sale (a copy of a demo sale with its lines, now of kind "V"):
// indFinal follows the sale's own customer.
TEST_F(LerDocumentoNFeTest, SaleOfModel55TakesIndFinalFromItsCustomer) {
    // Two customers with the same CNPJ that differ in tipo_cliente: 901 is 'RV' and 902 has none.
    banco_->Executar(
        "insert into clientes (clientes_id, nome, fis_jur, cgc, uf, tipo_cliente, apagado)"
        " values (901, 'Drogaria Revenda', 'J', '11.222.333/0001-81', 'SP', 'RV', 'N'),"
        " (902, 'Clinica Final', 'J', '11.222.333/0001-81', 'SP', null, 'N')");
    // Expected indFinal is 0 for the 'RV' customer and for the copy with customer 0. It is 1 for
    // the customer without a type.
    const struct {
        int id, cliente, indFinal;
    } casos[] = {{901, 901, 0}, {902, 902, 1}, {903, 0, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.id);
        const std::string id = std::to_string(c.id);
        // Copies note 101 and its lines through temporary tables, changing the id, kind, model and
        // customer. Line ids get the id followed by 000 added (901000 for 901), so they do not
        // clash with the originals.
        banco_->Executar(
            "create temporary table copia_nota as select * from nota_fiscal"
            " where filial_id = 3 and nota_fiscal_id = 101;"
            "update copia_nota set nota_fiscal_id = " + id +
            ", tipo_nota = 'V', modelo = '55', clientes_id = " + std::to_string(c.cliente) +
            ";"
            "insert into nota_fiscal select * from copia_nota; drop temporary table copia_nota;"
            "create temporary table copia_item as select * from nota_fiscal_item"
            " where filial_id = 3 and nota_fiscal_id = 101;"
            "update copia_item set nota_fiscal_id = " + id +
            ", nota_fiscal_item_id = nota_fiscal_item_id + " + id +
            "000;"
            "insert into nota_fiscal_item select * from copia_item;"
            "drop temporary table copia_item");
        // Loaded with the plain note loader, since this sale is not a consumer sale.
        const auto nota = TNotaFiscalExDao::Carregar(c.id, 3);
        ASSERT_TRUE(nota);
        // Kind 'V' must load as a plain sale for the case to test a model-55 sale.
        ASSERT_EQ(nota->GetTipoNota(), TTipoNota::tnVenda);
        const DocumentoNFe d = LerDocumentoNFe(*nota);
        EXPECT_EQ(d.IndFinalOutros, c.indFinal);
        EXPECT_EQ(d.Modelo, "55");
        EXPECT_FALSE(d.Itens.empty());
    }
}

// The referenced notes, in list order, each read into the form the
// generator writes: coupon, key, key alone, paper with and without a city.
TEST_F(LerDocumentoNFeTest, ReferencedNotesAreReadInOrderByKind) {
    auto venda = CarregarVenda(101, 3);
    ASSERT_TRUE(venda);
    // The demo note has no references of its own, so the list holds only what is added below.
    EXPECT_TRUE(LerDocumentoNFe(*venda).NotasRef.empty());
    // Creates a reference of the given kind, appends it to the loaded sale's list and returns it
    // so each case can set its fields.
    auto ref = [&](TTipoNotaRef tipo) {
        auto r = Cast<INotaFiscalRef>(TFactory::CreateEntity("NotaFiscalRef"));
        r->SetTipo(tipo);
        venda->AdicionarNotaRef(r);
        return r;
    };
    const std::string chave = "35261211222333000181550010000045671876543215";
    auto cupom = ref(TTipoNotaRef::tnrCupomFiscal);
    cupom->SetNumeroEcf("003");
    cupom->SetCoo("004512");
    cupom->SetChave(chave);  // a coupon is a coupon, whatever else it carries
    // The spaces around this key are kept by the reading.
    ref(TTipoNotaRef::tnrNotaFiscal)->SetChave("  " + chave + " ");
    ref(TTipoNotaRef::tnrSomenteChave)->SetChave(chave);
    auto papel = ref(TTipoNotaRef::tnrNotaFiscal);
    // A city in PR, which the reading turns into the state code 41 of the paper reference.
    auto curitiba = Cast<ICidadeIBGE>(TFactory::CreateEntity("CidadeIBGE"));
    curitiba->SetUf("PR");
    papel->SetCidadeIBGE(curitiba);
    papel->SetChave("4102");  // not 44 characters: still a paper document
    papel->SetDataEmissao(TDateTime::Encode(2016, 3, 9));
    papel->SetCnpj("11.222.333/0001-81");
    papel->SetSerie("2");
    papel->SetNumNota(4567);
    // A paper reference with only a number and no city reads with CUf -1.
    auto semCidade = ref(TTipoNotaRef::tnrNotaFiscal);
    semCidade->SetNumNota(1);

    // The references come back in the order they were added.
    const auto refs = LerDocumentoNFe(*venda).NotasRef;
    using K = ReferenciaNFe::Tipo;
    ASSERT_EQ(refs.size(), 5u);
    EXPECT_EQ(refs[0].tipo, K::Ecf);
    EXPECT_EQ(refs[0].NumeroEcf, "003");
    EXPECT_EQ(refs[0].Coo, "004512");
    EXPECT_EQ(refs[1].tipo, K::Chave);
    EXPECT_EQ(refs[1].Chave, "  " + chave + " ");  // the generator trims it
    EXPECT_EQ(refs[2].tipo, K::SomenteChave);
    EXPECT_EQ(refs[2].Chave, chave);
    EXPECT_EQ(refs[3].tipo, K::Papel);
    EXPECT_EQ(refs[3].CUf, 41);
    EXPECT_EQ(refs[3].Data, TDateTime::Encode(2016, 3, 9));
    EXPECT_EQ(refs[3].Cnpj, "11.222.333/0001-81");
    EXPECT_EQ(refs[3].Serie, "2");
    EXPECT_EQ(refs[3].NumNota, "4567");
    EXPECT_EQ(refs[4].tipo, K::Papel);
    EXPECT_EQ(refs[4].CUf, -1);

    // Anything else in the list cannot be written as a reference.
    venda->AdicionarNotaRef(curitiba);
    EXPECT_THROW((void)LerDocumentoNFe(*venda), EIntfCastError);
}

}  // namespace
}  // namespace zel
