/*
 * Tests loading a client row through TClienteDao::Carregar into its entity: how columns map, how
 * letter codes and empty or null values read, how the city is resolved and written back, and what
 * deleted or absent rows give. Two cities and one IBGE municipality are inserted once for the
 * suite. Each test starts with an empty clientes table. Inserir sets only the named columns, so
 * the rest take the schema defaults.
 */
#include "fiscal/dao/cliente_dao.h"

#include <gtest/gtest.h>

#include "banco_fiscal.h"

namespace zel {
namespace {

class ClienteDaoTest : public teste::BancoFiscalTest {
  protected:
    static void SetUpTestSuite() {
        BancoFiscalTest::SetUpTestSuite();
        // City 1 is São Paulo in SP and city 2 is Belo Horizonte in MG; the cidades row gives São
        // Paulo under state code 35.
        Sql("insert into cidade (cidade_id, nome_cidade, cod_cidade_ibge, uf, apagado) values"
            " (1, 'São Paulo', '3550308', 'SP', 'N'), (2, 'Belo Horizonte', '3106200', 'MG', 'N');"
            "insert into cidades (uf, cod_mun, nome_mun) values (35, '3550308', 'São Paulo')");
    }
    void SetUp() override {
        BancoFiscalTest::SetUp();
        Sql("delete from clientes");
    }
    // With empty colunas and valores only clientes_id is set. Values are raw SQL text, so strings
    // carry their own quotes.
    static void Inserir(int id, const std::string& colunas, const std::string& valores) {
        Sql("insert into clientes (clientes_id" + (colunas.empty() ? "" : ", " + colunas) +
            ") values (" + std::to_string(id) + (valores.empty() ? "" : ", " + valores) + ")");
    }
};

TEST_F(ClienteDaoTest, ColumnsAndDefaults) {
    Inserir(7,
            "nome, fis_jur, cpf, cgc, inscr, id_estrangeiro, endereco, numero1, complemento,"
            " bairro, cidade, cep, uf, cidade_id, telefone1, email, tipo_cliente, status,"
            " produtor_rural, tipo_contribuinte_icms",
            "'Conceição Ávila', 'F', '52998224725', '', 'ISENTO', 'X1', 'Rua Ó', 12, 'fundos',"
            " 'Sé', 'São Paulo', '01001-000', 'SP', 2, '1133334444', 'a@b.c', 'RV', 'X', 'S', 0");
    // false: an absent or deleted row gives null.
    auto c = TClienteDao::Carregar(7, false);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->GetClientes_Id(), 7);
    EXPECT_EQ(c->GetNome(), "Conceição Ávila");
    EXPECT_EQ(c->GetFisica_Juridica(), TTipoPessoa::tpFisica);
    EXPECT_EQ(c->GetCPF(), "52998224725");
    EXPECT_EQ(c->GetInscr(), "ISENTO");
    EXPECT_EQ(c->GetIdEstrangeiro(), "X1");
    EXPECT_EQ(c->GetEndereco(), "Rua Ó");
    EXPECT_EQ(c->GetNumero(), 12);
    EXPECT_EQ(c->GetBairro(), "Sé");
    EXPECT_EQ(c->GetCep(), "01001-000");
    EXPECT_EQ(c->GetTelefone1(), "1133334444");
    EXPECT_EQ(c->GetEmail(), "a@b.c");
    EXPECT_EQ(c->GetTipoCliente(), TTipoCliente::tcRevenda);
    EXPECT_EQ(c->GetStatus(), TStatus::tpComRestricoes);
    EXPECT_TRUE(c->GetProdutorRural());
    EXPECT_EQ(c->GetIndIEDest(), 9);  // 0 reads as 9
    // Stored "SP", IBGE city in MG: the city's state wins.
    ASSERT_TRUE(c->GetCidadeIBGE());
    EXPECT_EQ(c->GetUf(), "MG");
}

// Each case is a client with fis_jur, tipo_cliente, status and contributor values as SQL literals.
// Empty or null fis_jur reads as a legal person, and an unknown or null type reads as final
// consumer. Status '?' reads as liberado. Contributor 1 and 2 stay as they are, while 5 or null
// reads as 9.
TEST_F(ClienteDaoTest, LettersAsATable) {
    struct Caso {
        const char* fisJur;
        TTipoPessoa pessoa;
        const char* tipo;
        TTipoCliente tipoCliente;
        const char* status;
        TStatus st;
        const char* contrib;
        int ind;
    };
    const Caso casos[] = {
        {"'J'", TTipoPessoa::tpJuridica, "'CF'", TTipoCliente::tcConsumidorFinal, "'S'",
         TStatus::tpLiberado, "1", 1},
        {"''", TTipoPessoa::tpJuridica, "''", TTipoCliente::tcConsumidorFinal, "'N'",
         TStatus::tpBloqueado, "2", 2},
        {"null", TTipoPessoa::tpJuridica, "'XX'", TTipoCliente::tcConsumidorFinal, "'I'",
         TStatus::tpInativo, "5", 9},
        {"'F'", TTipoPessoa::tpFisica, "null", TTipoCliente::tcConsumidorFinal, "'?'",
         TStatus::tpLiberado, "null", 9},
    };
    for (const auto& c : casos) {
        Sql("delete from clientes");
        Inserir(1, "fis_jur, tipo_cliente, status, tipo_contribuinte_icms, cidade_id",
                std::string(c.fisJur) + ", " + c.tipo + ", " + c.status + ", " + c.contrib + ", 1");
        auto cl = TClienteDao::Carregar(1, false);
        ASSERT_TRUE(cl);
        EXPECT_EQ(cl->GetFisica_Juridica(), c.pessoa) << c.fisJur;
        EXPECT_EQ(cl->GetTipoCliente(), c.tipoCliente) << c.tipo;
        EXPECT_EQ(cl->GetStatus(), c.st) << c.status;
        EXPECT_EQ(cl->GetIndIEDest(), c.ind) << c.contrib;
    }
}

// cidade_id 0 with the unaccented name "Sao Paulo" resolves to city 1. The row is repaired to
// cidade_id 1 and gets lojas_leram "2" from the configuration.
TEST_F(ClienteDaoTest, CityResolvedAndRepairedInTheRow) {
    TConfigSistemaZEL::SetLojasLeram("2");
    Inserir(8, "nome, cidade, uf, cidade_id", "'Ana', 'Sao Paulo', 'SP', 0");
    auto c = TClienteDao::Carregar(8, false);
    ASSERT_TRUE(c && c->GetCidadeIBGE());
    EXPECT_EQ(c->GetCidadeIBGE()->GetCidadeId(), 1);
    EXPECT_EQ(banco_->Escalar("select cidade_id from clientes where clientes_id = 8"), "1");
    EXPECT_EQ(banco_->Escalar("select lojas_leram from clientes where clientes_id = 8"), "2");
    // Nothing found: nothing written.
    Inserir(9, "nome, cidade, uf, cidade_id", "'Bia', 'Atlântida \" \\\\', 'SP', 0");
    auto d = TClienteDao::Carregar(9, false);
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->GetCidadeIBGE());
    EXPECT_EQ(banco_->Escalar("select cidade_id from clientes where clientes_id = 9"), "0");
}

// Deleted (apagado 'S') and absent ids give null with false. With true, the deleted id gives an
// empty entity with id 0 and no name.
TEST_F(ClienteDaoTest, NoRowOrDeleted) {
    Inserir(5, "nome, apagado", "'Apagado', 'S'");
    EXPECT_EQ(TClienteDao::Carregar(5, false), nullptr);
    EXPECT_EQ(TClienteDao::Carregar(404, false), nullptr);
    auto vazio = TClienteDao::Carregar(5, true);
    ASSERT_TRUE(vazio);
    EXPECT_EQ(vazio->GetClientes_Id(), 0);
    EXPECT_EQ(vazio->GetNome(), "");
}

}  // namespace
}  // namespace zel
