// The sale and inbound kinds: what their constructors set, the sale's
// recipient read from its customer, and the loader choosing them by the
// stored kind.

#include <gtest/gtest.h>

#include "banco_fiscal.h"
#include "branch/filial.h"
#include "fiscal/cliente.h"
#include "fiscal/dao/nota_fiscal_ex_dao.h"
#include "fiscal/nota_fiscal_entrada_intf.h"
#include "fiscal/nota_fiscal_venda_intf.h"
#include "framework/entity/factory.h"

namespace zel {
namespace {

// The data holds the city in both the city register and the IBGE municipality table, branch 2 and
// customer 8. It also holds four stored documents: a sale with customer 8, an inbound document
// with stored recipient texts, a sale with no customer, and one of kind 'D'.
class TiposDeNotaTest : public teste::BancoFiscalTest {
  protected:
    static void SetUpTestSuite() {
        BancoFiscalTest::SetUpTestSuite();
        Sql("insert into cidade (cidade_id, nome_cidade, cod_cidade_ibge, uf, apagado) values"
            " (1, 'São Paulo', '3550308', 'SP', 'N');"
            "insert into cidades (uf, cod_mun, nome_mun) values (35, '3550308', 'São Paulo');"
            "insert into filial (filial_id, nome, psi_nomest, cgc, uf, cidade, cidade_id) values"
            " (2, 'Loja Paulista', 'Farmácia Paulista Ltda', '11222333000181', 'SP', 'São Paulo',"
            " 1);"
            "insert into clientes (clientes_id, nome, fis_jur, cgc, inscr, endereco, numero1,"
            " bairro, cidade, cep, uf, cidade_id, telefone1, tipo_contribuinte_icms, apagado)"
            " values (8, 'Drogaria Cliente Ltda', 'J', '11444777000161', '110042490114',"
            " 'Rua A', 15, 'Centro', 'São Paulo', '01001-000', 'SP', 1, '1133334444', 1, 'N');"
            "insert into nota_fiscal (nota_fiscal_id, filial_id, tipo_nota, clientes_id,"
            " fornece_id, cnpj_dest, inscr_dest, razao_dest) values"
            " (200, 2, 'V', 8, 0, '', '', ''),"
            " (201, 2, 'E', 0, 55, '11444777000161', 'ISENTO', 'Distribuidora'),"
            " (202, 2, 'V', 0, 0, '52998224725', '', 'Sem cadastro'),"
            " (203, 2, 'D', 0, 55, '', '', '')");
    }
};

// Only the sale and the inbound kinds are registered in the factory. Each sets its kind, its
// direction and its presence indicator (999 for the sale, 9 for the inbound document), and the
// inbound document starts with no supplier. Every other name listed raises EUnregistredEntity.
TEST_F(TiposDeNotaTest, ConstructorsAndFactory) {
    auto venda = Cast<INotaFiscalVenda>(TFactory::CreateEntity("NotaFiscalVenda"));
    ASSERT_TRUE(venda);
    EXPECT_EQ(venda->GetTipoNota(), TTipoNota::tnVenda);
    EXPECT_EQ(venda->GetDescrOperacao(), "Venda");
    EXPECT_EQ(venda->GetIndPresenca(), 999);
    EXPECT_EQ(venda->GetTipoOperacao(), TTipoOperacao::toSaida);
    auto entrada = Cast<INotaFiscalEntrada>(TFactory::CreateEntity("NotaFiscalEntrada"));
    ASSERT_TRUE(entrada);
    EXPECT_EQ(entrada->GetTipoNota(), TTipoNota::tnEntrada);
    EXPECT_EQ(entrada->GetTipoOperacao(), TTipoOperacao::toEntrada);
    EXPECT_EQ(entrada->GetIndPresenca(), 9);
    EXPECT_FALSE(entrada->GetFornecedor());
    for (const char* nome :
         {"NotaFiscalDevol", "NotaFiscalVendaEmpresa", "NotaFiscalTransf", "NotaFiscalDevCliente",
          "NotaFiscalPerda", "NotaFiscalRemessaConserto", "NotaFiscalRecTransf",
          "NotaFiscalOutrasOper", "NotaFiscalComplementar"})
        EXPECT_THROW(TFactory::CreateEntity(nome), EUnregistredEntity) << nome;
}

// While a customer is set, the sale reads the recipient from it and ignores the stored "texto
// guardado". A legal person gives its CGC and registration. A natural person gives the CPF with
// "ISENTO". A rural producer gives the CPF with the registration. The indicator is the customer's
// own value (1, 9 or 2).
TEST_F(TiposDeNotaTest, TheSalesRecipientFromItsCustomer) {
    struct Caso {
        const char* nome;
        const char* pessoa;
        bool rural;
        int indCliente;
        const char* cnpj;
        const char* inscr;
    } casos[] = {
        {"pessoa jurídica", "tpJuridica", false, 1, "11444777000161", "110042490114"},
        {"pessoa física", "tpFisica", false, 9, "52998224725", "ISENTO"},
        {"produtor rural", "tpFisica", true, 2, "52998224725", "110042490114"},
    };
    for (const auto& c : casos) {
        auto venda = Cast<INotaFiscalVenda>(TFactory::CreateEntity("NotaFiscalVenda"));
        // Stored text that the customer must override, proving that the reads do not fall back to
        // it.
        venda->SetCnpjDest("texto guardado");
        auto cliente = TCliente::CreateWithValues({{"Clientes_Id", 8},
                                                   {"Nome", "Cliente"},
                                                   {"Fisica_Juridica", c.pessoa},
                                                   {"CPF", "52998224725"},
                                                   {"CGC", "11444777000161"},
                                                   {"Inscr", "110042490114"},
                                                   {"Endereco", "Rua A"},
                                                   {"Numero", 15},
                                                   {"Bairro", "Centro"},
                                                   {"Cidade", "São Paulo"},
                                                   {"Cep", "01001-000"},
                                                   {"Uf", "SP"},
                                                   {"Telefone1", "1133334444"},
                                                   {"ProdutorRural", c.rural}});
        cliente->SetIndIEDest(c.indCliente);
        venda->SetCliente(cliente);
        EXPECT_EQ(venda->GetCnpjDest(), c.cnpj) << c.nome;
        EXPECT_EQ(venda->GetInscrDest(), c.inscr) << c.nome;
        EXPECT_EQ(venda->IndIEDest(), c.indCliente) << c.nome;
        EXPECT_EQ(venda->GetRazaoDest(), "Cliente");
        EXPECT_EQ(venda->GetIdDest(), 8);
        EXPECT_EQ(venda->GetEnderDest(), "Rua A");
        EXPECT_EQ(venda->GetNumDest(), 15);
        EXPECT_EQ(venda->GetBairroDest(), "Centro");
        EXPECT_EQ(venda->GetCidadeDest(), "São Paulo");
        EXPECT_EQ(venda->GetUfDest(), "SP");
        EXPECT_EQ(venda->GetCepDest(), "01001-000");
        EXPECT_EQ(venda->GetTelefoneDest(), "1133334444");
    }
    // Without a customer: the stored texts and the document's own rule.
    auto venda = Cast<INotaFiscalVenda>(TFactory::CreateEntity("NotaFiscalVenda"));
    // Without a customer, the stored CNPJ is returned, the registration is empty, the indicator is
    // 9, the id is 0 and no municipality is resolved.
    venda->SetCnpjDest("52998224725");
    EXPECT_EQ(venda->GetCnpjDest(), "52998224725");
    EXPECT_EQ(venda->GetInscrDest(), "");
    EXPECT_EQ(venda->IndIEDest(), 9);
    EXPECT_EQ(venda->GetIdDest(), 0);
    EXPECT_FALSE(venda->GetCodMunIBGEDest());
}

// The municipality is not resolved when the customer is set, only when the document is validated.
// The customer's city is written without the accent that the register uses and still resolves to
// code 3550308.
TEST_F(TiposDeNotaTest, CheckingTheRecipientResolvesTheMunicipality) {
    auto venda = Cast<INotaFiscalVenda>(TFactory::CreateEntity("NotaFiscalVenda"));
    auto filial = std::make_shared<TFilial>();
    filial->SetFilialId(2);
    filial->SetUf("SP");
    venda->SetFilial(filial);
    venda->SetCliente(TCliente::CreateWithValues({{"Clientes_Id", 8},
                                                  {"Nome", "Cliente"},
                                                  {"Fisica_Juridica", "tpFisica"},
                                                  {"CPF", "52998224725"},
                                                  {"Endereco", "Rua A"},
                                                  {"Bairro", "Centro"},
                                                  {"Cidade", "Sao Paulo"},
                                                  {"Cep", "01001-000"},
                                                  {"Uf", "SP"}}));
    EXPECT_FALSE(venda->GetCodMunIBGEDest());
    // Validation's messages are not checked here. The call is made only for its side effect on the
    // municipality.
    std::shared_ptr<IBaseList> mensagens;
    venda->Validar(mensagens);
    ASSERT_TRUE(venda->GetCodMunIBGEDest());
    EXPECT_EQ(venda->GetCodMunIBGEDest()->GetCodCidadeIbge(), "3550308");
}

// The loader picks the class from tipo_nota. Document 200 ('V' with customer 8) becomes a sale
// whose recipient is read from the customer, even though its stored cnpj_dest and razao_dest are
// empty. Document 202 ('V' without customer) keeps its stored name. Document 201 ('E') becomes an
// inbound document with stored texts and indicator 2, and has no supplier loaded even with
// fornece_id 55. Kind 'D' raises.
TEST_F(TiposDeNotaTest, TheLoaderChoosesByTheStoredKind) {
    auto venda = Cast<INotaFiscalVenda>(TNotaFiscalExDao::Carregar(200, 2));
    ASSERT_TRUE(venda);
    EXPECT_EQ(venda->GetTipoNota(), TTipoNota::tnVenda);
    ASSERT_TRUE(venda->GetCliente());
    EXPECT_EQ(venda->GetCliente()->GetClientes_Id(), 8);
    EXPECT_EQ(venda->GetCnpjDest(), "11444777000161");
    EXPECT_EQ(venda->GetRazaoDest(), "Drogaria Cliente Ltda");
    EXPECT_EQ(venda->IndIEDest(), 1);

    auto semCliente = Cast<INotaFiscalVenda>(TNotaFiscalExDao::Carregar(202, 2));
    ASSERT_TRUE(semCliente);
    EXPECT_FALSE(semCliente->GetCliente());
    EXPECT_EQ(semCliente->GetRazaoDest(), "Sem cadastro");

    auto entrada = Cast<INotaFiscalEntrada>(TNotaFiscalExDao::Carregar(201, 2));
    ASSERT_TRUE(entrada);
    EXPECT_EQ(entrada->GetTipoNota(), TTipoNota::tnEntrada);
    EXPECT_FALSE(entrada->GetFornecedor());
    EXPECT_EQ(entrada->GetCnpjDest(), "11444777000161");
    EXPECT_EQ(entrada->GetInscrDest(), "ISENTO");
    EXPECT_EQ(entrada->IndIEDest(), 2);

    EXPECT_THROW(TNotaFiscalExDao::Carregar(203, 2), EUnregistredEntity);
}

}  // namespace
}  // namespace zel
