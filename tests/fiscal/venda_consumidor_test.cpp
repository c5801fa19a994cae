/*
 * Tests the consumer-sale document and its helpers without a database, using entities built in
 * memory. They cover its defaults, payments and change, totals and cent rounding, item reads that
 * fall back to the product, the mapping of an XML folder under a configured root, the recipient
 * read from stored XML, key generation, and validation messages. NovaVenda and Item build the
 * document and lines that every test starts from, and VendaValida adds an emitter that passes
 * every check, so a test sees only the messages it provokes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "branch/filial.h"
#include "fiscal/chave.h"
#include "fiscal/chave_nfe.h"
#include "fiscal/nota_fiscal_item_ex.h"
#include "fiscal/nota_fiscal_pagamento.h"
#include "fiscal/nota_fiscal_venda_consumidor.h"
#include "fiscal/nota_fiscal_venda_consumidor_helper.h"
#include "fiscal/produto.h"
#include "fiscal/registrar_fiscal.h"
#include "fiscal/validation_intf.h"
#include "framework/db/arquivo_conexao_teste.h"
#include "registers/cfop.h"
#include "registers/cidade_ibge.h"
#include "support/pasta_temporaria.h"

namespace zel {
namespace {

namespace fs = std::filesystem;

// Registers the fiscal entities before each build, so a test can run alone. The branch's CGC is
// kept formatted, and the CNPJ read shows that it is returned as stored.
std::shared_ptr<TNotaFiscalVendaConsumidor> NovaVenda() {
    RegistrarEntidadesFiscal();
    auto n = std::make_shared<TNotaFiscalVendaConsumidor>();
    auto f = std::make_shared<TFilial>();
    f->SetFilialId(2);
    f->SetUf("SP");
    f->SetCgc("11.222.333/0001-81");
    f->SetNome("Loja");
    f->SetPsiNomEst("Farmácia Ltda");
    n->SetFilial(f);
    return n;
}

// A line with quantity, unit price and a product whose SitTr defaults to 060. No document is
// attached, and no total is set.
std::shared_ptr<TNotaFiscalItemEx> Item(int quant, const char* unit, const char* sitTr = "060") {
    auto p = TProduto::CreateWithValues({{"SitTr", sitTr}, {"Descricao", "Produto"}});
    auto i = std::make_shared<TNotaFiscalItemEx>();
    i->SetProduto(p);
    i->SetQuant(quant);
    i->SetValorUnit(Currency::Parse(unit));
    // A line with its CFOP: adding it asks no register for a default.
    i->SetCfop(TCFOP::CreateWithValues({{"Codigo", "5.102"}}));
    return i;
}

// A new consumer sale has no payments, no recipient registration and a layout version of 3. The
// emitter name comes from PsiNomEst and the CNPJ from the branch, and each can be overridden. The
// total of payment types adds Valor (30 + 20 = 50). The change is paid minus due: 70 − 50 = 20.
TEST(NotaFiscalVendaConsumidor, NewSaleAndPayments) {
    auto n = NovaVenda();
    EXPECT_EQ(n->GetTipoNota(), TTipoNota::tnVendaConsumidor);
    EXPECT_EQ(n->GetDescrOperacao(), "Venda a consumidor final");
    EXPECT_EQ(n->GetIndPresenca(), 999);
    EXPECT_EQ(n->IndIEDest(), 9);
    EXPECT_EQ(n->GetVersaoLayout(), 3);
    EXPECT_FALSE(n->IsInterestadual());
    EXPECT_EQ(n->GetPagamentos()->GetCount(), 0);
    EXPECT_EQ(n->GetInscrDest(), "");
    EXPECT_EQ(n->GetRazaoEmit(), "Farmácia Ltda");
    n->SetRazaoEmit("Nome antigo");
    EXPECT_EQ(n->GetRazaoEmit(), "Nome antigo");
    EXPECT_EQ(n->GetCnpjEmit(), "11.222.333/0001-81");
    n->SetCnpjEmit("99999999000191");
    EXPECT_EQ(n->GetCnpjEmit(), "99999999000191");

    // The first payment overpays by 20, and the second is exact.
    for (auto [valor, pago] : {std::pair{"30.00", "50.00"}, std::pair{"20.00", "20.00"}}) {
        auto p = std::make_shared<TNotaFiscalPagamento>();
        p->SetValor(Currency::Parse(valor));
        p->SetValorPago(Currency::Parse(pago));
        n->GetPagamentos()->Add(p);
    }
    EXPECT_EQ(n->GetTotalTiposPagto(), Currency::Parse("50.00"));
    EXPECT_EQ(n->GetTroco(), Currency::Parse("20.00"));
}

TEST(NotaFiscalEx, TotalsAddTheItemsWithPricesInCents) {
    auto n = NovaVenda();
    EXPECT_EQ(n->GetTotalNota(), Currency());
    n->SetValorFrete(Currency::Parse("10.00"));
    n->AdicionarItem(Item(3, "1.005"));
    n->AdicionarItem(Item(1, "2.00"));
    EXPECT_EQ(n->GetValorFrete(), Currency());
    EXPECT_EQ(n->GetTotalProdutos(), Currency::Parse("5.00"));
    EXPECT_EQ(n->GetTotalNota(), Currency::Parse("5.00"));
    const std::pair<const char*, const char*> precos[] = {
        {"1.2345", "1.23"}, {"1.005", "1.00"}, {"1.015", "1.02"}};
    for (auto [guardado, lido] : precos) {
        auto i = Item(1, guardado);
        n->AdicionarItem(i);
        EXPECT_EQ(i->GetValorUnit(), Currency::Parse(lido)) << guardado;
    }
}

// Products are 2 × 3.50 + 20.00 + 3 × 1.00 = 30.00, including the service. PIS and COFINS split by
// line type: for example, PIS on products is 0.10 + 0.02 = 0.12. The product line's 9.00 of ISSQN
// deductions is ignored. The total is 30.00 minus the 0.60 of discounts, which gives 29.40.
TEST(NotaFiscalEx, TotalsSplitServicesFromProductsAndEachReadIsOneOfThem) {
    auto n = NovaVenda();
    struct Linha {
        int quant;
        const char *unit, *pis, *cofins, *desconto, *deducao;
        bool servico;
    };
    const Linha linhas[] = {{2, "3.50", "0.10", "0.45", "0.50", "9.00", false},
                            {1, "20.00", "0.13", "0.60", "0", "1.25", true},
                            {3, "1.00", "0.02", "0.09", "0.10", "0", false}};
    for (const auto& l : linhas) {
        auto i = Item(l.quant, l.unit);
        if (l.servico)
            i->SetProduto(TProduto::CreateWithValues({{"Descricao", "Aplicação"},
                                                      {"Tipo", "tpServico"}}));
        i->SetValorPis(Currency::Parse(l.pis));
        i->SetValorCofins(Currency::Parse(l.cofins));
        i->SetDescVal(Currency::Parse(l.desconto));
        i->SetValorDeducoesISSQN(Currency::Parse(l.deducao));
        n->AdicionarItem(i);
    }
    const TTotaisNotaFiscal t = n->GetTotais();
    const auto c = [](const char* v) { return Currency::Parse(v); };
    EXPECT_EQ(t.TotalProdutos, c("30.00"));  // services included
    EXPECT_EQ(t.TotalServicos, c("20.00"));
    EXPECT_EQ(t.TotalPis, c("0.25"));
    EXPECT_EQ(t.TotalPisProd, c("0.12"));
    EXPECT_EQ(t.TotalPisServ, c("0.13"));
    EXPECT_EQ(t.TotalCofinsProd, c("0.54"));
    EXPECT_EQ(t.TotalCofinsServ, c("0.60"));
    EXPECT_EQ(t.TotalDeducoesISSQN, c("1.25"));  // of the services only
    EXPECT_EQ(t.TotalDesconto, c("0.60"));
    EXPECT_EQ(t.TotalNota, c("29.40"));
    // The single reads answer the same fields.
    const std::pair<Currency, Currency> leituras[] = {
        {n->GetTotalProdutos(), t.TotalProdutos}, {n->GetTotalServicos(), t.TotalServicos},
        {n->GetTotalPisProd(), t.TotalPisProd},   {n->GetTotalPisServ(), t.TotalPisServ},
        {n->GetTotalCofinsServ(), t.TotalCofinsServ},
        {n->GetTotalDeducoesISSQN(), t.TotalDeducoesISSQN},
        {n->GetTotalDesconto(), t.TotalDesconto}, {n->GetTotalNota(), t.TotalNota}};
    // Each single read must match the same field of GetTotais.
    for (const auto& [lido, total] : leituras) EXPECT_EQ(lido, total);
}

// The line's CST and origin come from the product until set. After the line's own CST becomes 260,
// the origin is still the product's first SitTr character. The genre is the first two NCM digits,
// so 30049099 gives 30. Adding 5.00 to a service line returns false, books the amount as other
// expenses and raises the total from 10 to 15, with no freight.
TEST(NotaFiscalItemEx, ReadsFallBackToTheProduct) {
    auto n = NovaVenda();
    auto i = Item(1, "1", "060");
    n->AdicionarItem(i);
    EXPECT_EQ(i->GetCst(), "060");
    EXPECT_EQ(i->GetOrigem(), "0");
    i->SetCst("260");
    EXPECT_EQ(i->GetCst(), "260");
    EXPECT_EQ(i->GetOrigem(), "0");  // still the product's first character
    i->SetProduto(TProduto::CreateWithValues({{"Ncm", "30049099"}, {"Tipo", "tpServico"}}));
    EXPECT_EQ(i->GetGenero(), "30");
    // AcrescentarValor on a service line goes to ValorOutras.
    i->SetValorTotal(Currency::Parse("10.00"));
    EXPECT_FALSE(i->AcrescentarValor(Currency::Parse("5.00")));
    EXPECT_EQ(i->GetValorOutras(), Currency::Parse("5.00"));
    EXPECT_EQ(i->GetValorTotal(), Currency::Parse("15.00"));
    EXPECT_EQ(i->GetValorFrete(), Currency());
    // An item without product cannot answer a fallback read.
    TNotaFiscalItemEx sem;
    EXPECT_THROW(sem.GetDescricao(), Exception);
}

// Writes the application ini that maps the Windows root to a "suite" folder inside a temporary
// directory, so paths resolve inside the test's own folder.
class CaminhoArquivoXmlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::ofstream(app_.Caminho() / "sistema_zel.ini")
            << "[pastas]\r\nraiz_windows=" << (raiz_.Caminho() / "suite").string() << "\r\n";
    }
    teste::PastaDaAplicacao app_;
    teste::PastaTemporaria raiz_;
};

// The drive letter becomes a folder, giving suite/C/NFCe/<key>-nfce.xml, and the folder is
// created. A trailing backslash gives the same path.
TEST_F(CaminhoArquivoXmlTest, MapsTheWindowsFolderAndCreatesIt) {
    const std::string chave = "35161211222333000181650010000001239123456780";
    const std::string caminho =
        TNotaFiscalVendaConsumidorHelper::CaminhoArquivoXml(chave, "C:\\NFCe");
    EXPECT_EQ(caminho, (raiz_.Caminho() / "suite" / "C" / "NFCe" / (chave + "-nfce.xml")).string());
    EXPECT_TRUE(fs::is_directory(raiz_.Caminho() / "suite" / "C" / "NFCe"));
    EXPECT_EQ(TNotaFiscalVendaConsumidorHelper::CaminhoArquivoXml(chave, "C:\\NFCe\\"), caminho);
}

// A key that is not exactly 44 digits is answered with an empty path: the cases are 43 digits, 45
// digits, a letter, "..", or with path pieces added. So is a folder that climbs with "..", is
// relative or is not a Windows path.
TEST_F(CaminhoArquivoXmlTest, DatabaseTextDoesNotLeaveTheFolder) {
    // A file outside the root that a careless path would delete.
    const fs::path alvo = raiz_.Caminho() / "x-nfce.xml";
    std::ofstream(alvo) << "não apagar";
    const std::string chave = "35161211222333000181650010000001239123456780";
    const std::pair<std::string, std::string> casos[] = {
        {"../../etc/x", "C:\\NFCe"},
        {"..", "C:\\NFCe"},
        {chave + "/../../x", "C:\\NFCe"},
        {chave.substr(0, 43), "C:\\NFCe"},
        {chave + "0", "C:\\NFCe"},
        {"3516121122233300018165001000000123912345678a", "C:\\NFCe"},
        {chave, "C:\\NFCe\\..\\..\\.."},
        {chave, "..\\.."},
        {chave, "/etc"},
    };
    for (const auto& [k, pasta] : casos) {
        const std::string caminho = TNotaFiscalVendaConsumidorHelper::CaminhoArquivoXml(k, pasta);
        EXPECT_EQ(caminho, "") << k << " " << pasta;
        // What the pipeline does with the answer: delete it when it exists.
        if (!caminho.empty() && fs::exists(caminho)) fs::remove(caminho);
    }
    EXPECT_TRUE(fs::exists(alvo));
    EXPECT_FALSE(fs::exists(raiz_.Caminho() / "etc"));
}

// The first dest element is read. Values are trimmed, and entities are decoded, so "&amp;" reads
// as "&". When both CNPJ and CPF are present, only the CNPJ is kept. A dest without a document, or
// no dest at all, creates no identification. Empty, non-XML, unclosed or declaration-only input
// also leaves none.
TEST(IdentificacaoDestinatario, ReadFromTheStoredXml) {
    struct Caso {
        const char* xml;
        bool cria;
        const char* nome;
        const char* cpf;
        const char* cnpj;
        const char* estrangeiro;
    };
    const char* ns = "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe>";
    const Caso casos[] = {
        {"<dest><CPF>52998224725</CPF><xNome>Maria</xNome></dest>", true, "Maria", "52998224725",
         "", ""},
        {"<dest><CNPJ> 11222333000181 </CNPJ><xNome>Empresa &amp; Cia</xNome></dest>", true,
         "Empresa & Cia", "", "11222333000181", ""},
        {"<dest><idEstrangeiro>AB123</idEstrangeiro><xNome>John</xNome></dest>", true, "John", "",
         "", "AB123"},
        {"<dest><CNPJ>11222333000181</CNPJ><CPF>52998224725</CPF></dest>", true, "", "",
         "11222333000181", ""},
        {"<dest><xNome>Sem documento</xNome></dest>", false, "", "", "", ""},
        {"<emit><CNPJ>11222333000181</CNPJ></emit>", false, "", "", "", ""},
    };
    for (const auto& c : casos) {
        auto n = NovaVenda();
        TNotaFiscalVendaConsumidorHelper::CarregarIdentificacaoDoXml(
            *n, std::string(ns) + c.xml + "</infNFe></NFe>");
        auto id = n->GetIdentificacaoDestinatarioNFe();
        ASSERT_EQ(id != nullptr, c.cria) << c.xml;
        if (!id) continue;
        EXPECT_EQ(id->GetNome(), c.nome) << c.xml;
        EXPECT_EQ(id->GetCPF(), c.cpf) << c.xml;
        EXPECT_EQ(id->GetCNPJ(), c.cnpj) << c.xml;
        EXPECT_EQ(id->GetIdEstrangeiro(), c.estrangeiro) << c.xml;
    }
    for (const char* lixo : {"", "não é XML", "<dest><CPF>1</CPF>", "<?xml version=\"1.0\"?>"}) {
        auto n = NovaVenda();
        TNotaFiscalVendaConsumidorHelper::CarregarIdentificacaoDoXml(*n, lixo);
        EXPECT_FALSE(n->GetIdentificacaoDestinatarioNFe()) << lixo;
    }
}

// The first 34 characters come from the emission data and the branch's CNPJ, not the overridden
// one. Position 34 carries the second argument. The code and check digit fill the rest, and the
// key passes TChaveNFe's validation. A first argument of 1 gives an empty key. Note number 0 is
// refused by the component, and the exception's text starts with the fixed prefix checked below.
TEST(Chave, GeneratedByTheComponent) {
    auto n = NovaVenda();
    n->SetDataEmissao(TDateTime::Encode(2016, 12, 5, 10, 0, 0));
    n->SetModelo("65");
    n->SetSerie("1");
    n->SetNumNota(123);
    n->SetCnpjEmit("99999999000191");  // the override is not used: the branch's CNPJ is
    auto componente = CriarNFeUtilComponente();
    const TNFeChave c = TChave::Gerar(3, 9, "frase", *n, *componente);
    ASSERT_EQ(c.Chave.size(), 44u);
    EXPECT_EQ(c.Chave.substr(0, 34), "3516121122233300018165001000000123");
    EXPECT_EQ(c.Chave[34], '9');
    EXPECT_EQ(c.CodigoNumerico, c.Chave.substr(35, 8));
    EXPECT_EQ(c.DigitoVerificador, c.Chave.substr(43, 1));
    EXPECT_TRUE(TChaveNFe::ChaveValida(c.Chave));
    EXPECT_EQ(TChave::Gerar(1, 9, "", *n, *componente), TNFeChave{});
    n->SetNumNota(0);  // refused by the component
    try {
        TChave::Gerar(3, 9, "", *n, *componente);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Processo de geração falhou. ", 0), 0u) << e.what();
    }
}

}  // namespace
}  // namespace zel

namespace zel {
namespace {

// A consumer sale whose emitter passes every check, so that a test sees
// only the messages of the rule it breaks.
std::shared_ptr<TNotaFiscalVendaConsumidor> VendaValida() {
    // Gives the branch an unformatted CGC, registration, address, regime and IBGE city, and the
    // document a sale CFOP. Each test then breaks one rule.
    auto n = NovaVenda();
    auto f = std::dynamic_pointer_cast<TFilial>(n->GetFilial());
    f->SetCgc("11222333000181");
    f->SetInscr("110042490114");
    f->SetEnder("Rua A");
    f->SetBairro("Centro");
    f->SetCidade("São Paulo");
    f->SetCep("01001-000");
    f->SetRegimeTrib(TRegimeTrib::rtLucroPresumido);
    auto cidade = std::make_shared<TCidadeIBGE>();
    cidade->SetCidadeId(1);
    f->SetCidadeIBGE(cidade);
    n->SetCfop(TCFOP::CreateWithValues({{"Codigo", "5.102"}}));
    return n;
}

// Returns the messages in validation order, or an empty vector when validation passes and the list
// stays unset.
std::vector<std::string> Mensagens(const INotaFiscalEx& n) {
    std::shared_ptr<IBaseList> lista;
    std::vector<std::string> saida;
    if (n.Validar(lista)) return saida;
    for (int i = 0; i < lista->GetCount(); ++i)
        saida.push_back(Cast<IValidation>(lista->Get(i))->GetDescricao());
    return saida;
}

// A passing validation leaves the list pointer null, not an empty list.
TEST(Validar, ADocumentWithoutErrorsLeavesNoMessages) {
    auto n = VendaValida();
    std::shared_ptr<IBaseList> lista;
    EXPECT_TRUE(n->Validar(lista));
    EXPECT_FALSE(lista);
}

// A transport address without a carrier CNPJ gives one message. 990 items pass, and the 991st
// gives the item-count message.
TEST(Validar, TransportAndNumberOfItems) {
    auto n = VendaValida();
    n->SetEnderTransp("Rua B");
    EXPECT_EQ(Mensagens(*n), std::vector<std::string>{"CNPJ do transportador inválido"});
    n->SetEnderTransp("");
    // Lines have CST 000 and a total of 1, so they add no message of their own.
    for (int i = 0; i < 990; ++i) {
        auto item = Item(1, "1.00", "000");
        item->SetValorTotal(Currency::Parse("1"));
        n->AdicionarItem(item);
    }
    EXPECT_EQ(Mensagens(*n), std::vector<std::string>{});
    auto item = Item(1, "1.00", "000");
    item->SetValorTotal(Currency::Parse("1"));
    n->AdicionarItem(item);
    EXPECT_EQ(Mensagens(*n), std::vector<std::string>{"A quantidade de itens está superior a 990"});
}

// Both messages appear in this order: the CFOP check comes before the emitter's CNPJ check.
TEST(Validar, EmitterAndCfop) {
    auto n = VendaValida();
    n->SetCnpjEmit("11222333000182");
    n->SetCfop(TCFOP::CreateWithValues({{"Codigo", "1.102"}}));
    EXPECT_EQ(Mensagens(*n), (std::vector<std::string>{"CFOP de entrada para NF de saída",
                                                       "CNPJ do emitente inválido"}));
}

// An item outside any document raises instead of returning false. In a document, quantity 0, unit
// 0 and PIS −1 give three messages in the order unit, quantity, PIS. The total of 1 gives none.
TEST(ValidarItem, WithoutADocumentRaisesAndNegativeValuesBecomeMessages) {
    auto sem = Item(1, "1.00");
    std::shared_ptr<IBaseList> lista;
    try {
        sem->ValidarItem(lista);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Item sem associação com uma nota fiscal!");
    }
    auto n = VendaValida();
    auto i = Item(0, "0", "000");
    i->SetCfop(TCFOP::CreateWithValues({{"Codigo", "5.102"}}));
    i->SetValorTotal(Currency::Parse("1"));
    i->SetAliqPis(Currency::Parse("-1"));
    n->AdicionarItem(i);
    ASSERT_FALSE(i->ValidarItem(lista));
    std::vector<std::string> textos;
    for (int k = 0; k < lista->GetCount(); ++k)
        textos.push_back(Cast<IValidation>(lista->Get(k))->GetDescricao());
    EXPECT_EQ(textos,
              (std::vector<std::string>{"\"Valor Unitário\" não pode ser menor ou igual a zero.",
                                        "\"Quant.\" não pode ser menor ou igual a zero.",
                                        "\"(%) PIS\" não pode ser menor que zero."}));
}

}  // namespace
}  // namespace zel
