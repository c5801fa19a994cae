#include "framework/data/mapeador_colunas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ambiente_dados.h"
#include "framework/entity/entidades_teste.h"  // the framework's test entities
#include "framework/util/embaralhar.h"

namespace zel {
namespace {

using teste::AmbienteDados;
using teste::BancoDeTeste;
using teste::IDocumentoTeste;
using teste::IItemTeste;
using teste::TCor;
using teste::TDocumentoTeste;

class MapeadorColunasTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        teste::RegistrarEntidadesDeTeste();
        banco_ = std::make_unique<BancoDeTeste>();
        banco_->Executar(
            "create table documento (id int primary key, numero bigint, nome varchar(60),"
            " obs_cifrada varchar(200), total decimal(15,4), peso double, emissao datetime,"
            " vencimento date, ativo char(1), situacao char(1), cor int, extra int)"
            " default charset latin1;"
            "create table item (documento_id int, seq int, descricao varchar(60),"
            " quantidade int, preco decimal(15,4));"
            "insert into item values (1, 1, 'Dipirona 500mg', 2, 12.3400),"
            " (1, 2, 'Soro <fisiológico> & cia', 1, 0.0001), (1, 3, null, null, null)");
    }
    static void TearDownTestSuite() { banco_.reset(); }
    void SetUp() override {
        amb_.app.EscreverPara(*banco_);
        amb_.FilialDoIni(2);
        ASSERT_TRUE(dmGerente().Conectar());
        banco_->Executar("delete from documento");
    }
    std::shared_ptr<IDocumentoTeste> Carregar(int id) {
        auto dados = dmGerente().AbreDataSetLocal("select * from documento where id = :id", {id});
        return CarregarEntidade<IDocumentoTeste>("DocumentoTeste", *dados);
    }
    static const TDocumentoTeste& Doc(const std::shared_ptr<IDocumentoTeste>& d) {
        return dynamic_cast<const TDocumentoTeste&>(*d);
    }

    static std::unique_ptr<BancoDeTeste> banco_;
    AmbienteDados amb_;
};
std::unique_ptr<BancoDeTeste> MapeadorColunasTest::banco_;

TEST_F(MapeadorColunasTest, ReadsEveryKindFromItsColumn) {
    const std::string cifrada =
        Embaralhar("E", "São Paulo 'x' \\ y", TConfigSistemaZEL::ChaveEmbaralhar());
    banco_->Executar(
        "insert into documento values (7, 9000000000, 'Farmácia São João', '" + cifrada +
        "', 1234.5678, 2.5, '2024-02-29 13:45:10', '2024-03-31', 'S', 'A', 2, 99)");
    auto d = Carregar(7);
    ASSERT_TRUE(d);
    const TDocumentoTeste& t = Doc(d);
    EXPECT_EQ(t.FId, 7);
    EXPECT_EQ(t.FNumero, 9000000000LL);
    EXPECT_EQ(t.FNome, "Farmácia São João");
    EXPECT_EQ(t.FObservacao, "São Paulo 'x' \\ y");
    EXPECT_EQ(t.FTotal, Currency::Parse("1234.5678"));
    EXPECT_DOUBLE_EQ(t.FPeso, 2.5);
    EXPECT_EQ(t.FEmissao, TDateTime::Encode(2024, 2, 29, 13, 45, 10));
    EXPECT_EQ(t.FVencimento, TDateTime::Encode(2024, 3, 31));
    EXPECT_TRUE(t.FAtivo);
    EXPECT_EQ(t.FSituacao, 'A');
    EXPECT_EQ(t.FCor, TCor::corVermelho);
    EXPECT_TRUE(d->GetIsPersistent());
}

TEST_F(MapeadorColunasTest, NullsReadAsTheTypesZeroAndFlagsAreTrueOnlyForS) {
    struct Caso {
        const char* ativo;
        bool esperado;
    };
    for (const Caso c : {Caso{"NULL", false}, Caso{"'N'", false}, Caso{"'s'", false},
                         Caso{"' '", false}, Caso{"'S'", true}}) {
        banco_->Executar("delete from documento; insert into documento (id, ativo) values (1, " +
                         std::string(c.ativo) + ")");
        auto d = Carregar(1);
        ASSERT_TRUE(d);
        const TDocumentoTeste& t = Doc(d);
        EXPECT_EQ(t.FAtivo, c.esperado) << c.ativo;
        EXPECT_EQ(t.FNumero, 0);
        EXPECT_EQ(t.FNome, "");
        EXPECT_EQ(t.FObservacao, "");
        EXPECT_EQ(t.FTotal, Currency());
        EXPECT_EQ(t.FEmissao, TDateTime());
        EXPECT_EQ(t.FSituacao, '?');  // the entity's own converter sees the NULL
        EXPECT_EQ(t.FCor, TCor::corAzul);
    }
}

TEST_F(MapeadorColunasTest, NoRowGivesNothing) {
    EXPECT_EQ(Carregar(404), nullptr);
}

TEST_F(MapeadorColunasTest, MissingOrBadColumnsFailLoudly) {
    banco_->Executar("insert into documento (id, cor) values (1, 3), (2, 1)");
    const struct {
        const char* nome;
        const char* colunas;  // of the document of id 2
        std::vector<std::string> naMensagem;
    } casos[] = {
        {"a statement that forgot a mapped column",
         "id, numero, obs_cifrada, total, peso, emissao, vencimento, ativo, situacao, cor",
         {"\"nome\"", "TDocumentoTeste"}},
        {"a text where a number belongs",
         "id, 'doze' as numero, nome, obs_cifrada, total, peso, emissao, vencimento, ativo,"
         " situacao, cor",
         {"Coluna \"numero\"", "(propriedade \"Numero\"", "doze"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto dados = dmGerente().AbreDataSetLocal(std::string("select ") + c.colunas +
                                                  " from documento where id = 2");
        try {
            CarregarEntidade<IDocumentoTeste>("DocumentoTeste", *dados);
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            for (const auto& parte : c.naMensagem)
                EXPECT_NE(std::string(e.what()).find(parte), std::string::npos) << e.what();
        }
    }
    // An ordinal past the enum's last value.
    EXPECT_THROW(Carregar(1), Exception);
}

TEST_F(MapeadorColunasTest, ListsLoadOneEntityPerRowAndTheSelectListComesFromTheTable) {
    const auto& props = teste::TItemTeste::StaticProperties();
    EXPECT_EQ(ColunasMapeadas(props), "descricao, quantidade, preco");
    auto dados = dmGerente().AbreDataSetLocal(
        "select " + ColunasMapeadas(props) + " from item where documento_id = :d order by seq",
        {1});
    auto lista = TFactory::NewList();
    AcrescentarEntidades(*lista, "ItemTeste", *dados);
    ASSERT_EQ(lista->GetCount(), 3);
    auto segundo = Cast<IItemTeste>(lista->Get(1));
    EXPECT_EQ(segundo->GetDescricao(), "Soro <fisiológico> & cia");
    const auto& t = dynamic_cast<const teste::TItemTeste&>(*segundo);
    EXPECT_EQ(t.FPreco, Currency::Parse("0.0001"));
    const auto& nulo = dynamic_cast<const teste::TItemTeste&>(*lista->Get(2));
    EXPECT_EQ(nulo.FQuantidade, 0);
    EXPECT_EQ(nulo.GetDescricao(), "");
}

TEST_F(MapeadorColunasTest, PositionsAreFoundPerResultAndSharedByRowsCutFromIt) {
    banco_->Executar(
        "insert into documento values (7, 1, 'Sete', '', 7.5, 0, null, null, 'S', 'A', 1, 0),"
        " (8, 2, 'Oito', '', 8.25, 0, null, null, 'N', 'B', 2, 0)");
    auto direto = dmGerente().AbreDataSetLocal(
        "select * from documento where id > :p order by id", {0});
    // The same class from a result whose columns come in another order.
    auto invertido = dmGerente().AbreDataSetLocal(
        "select extra, cor, situacao, ativo, vencimento, emissao, peso, total, obs_cifrada,"
        " nome, numero, id from documento where id > :p order by id desc",
        {0});
    auto confere = [](const std::shared_ptr<IDocumentoTeste>& d, int id, const char* nome,
                      const char* total, char situacao) {
        ASSERT_TRUE(d);
        const auto& t = Doc(d);
        EXPECT_EQ(t.FId, id);
        EXPECT_EQ(t.FNome, nome);
        EXPECT_EQ(t.FTotal, Currency::Parse(total));
        EXPECT_EQ(t.FSituacao, situacao);
    };
    for (int vez = 0; vez < 2; ++vez) {  // the second time from what the first resolved
        const auto a = CarregarEntidades<IDocumentoTeste>("DocumentoTeste", *direto);
        const auto b = CarregarEntidades<IDocumentoTeste>("DocumentoTeste", *invertido);
        ASSERT_EQ(a.size(), 2u);
        ASSERT_EQ(b.size(), 2u);
        confere(a[0], 7, "Sete", "7.5", 'A');
        confere(a[1], 8, "Oito", "8.25", 'B');
        confere(b[0], 8, "Oito", "8.25", 'B');
        confere(b[1], 7, "Sete", "7.5", 'A');
    }
    // Rows cut from a result keep its columns, as a block read ahead hands them out.
    DataSet parte(direto->Cabecalho());
    parte.AcrescentarLinha(direto->CelulasDaLinha(1));
    confere(CarregarEntidade<IDocumentoTeste>("DocumentoTeste", parte), 8, "Oito", "8.25", 'B');
}

}  // namespace
}  // namespace zel
