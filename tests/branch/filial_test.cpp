// A purchase from an access key: the key rules guard the door, and a valid
// key reaches the purchase repositories, which only the wider suite has.
#include "branch/filial.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "branch/registrar_filial.h"
#include "branch/repositorio_compras_intf.h"

namespace zel {
namespace {

// What the repository was handed, by every instance the factory makes.
struct Pedido {
    int filialId;
    std::string chave;
};
std::vector<Pedido> pedidos;

class TRepositorioComprasTeste : public Entity<TRepositorioComprasTeste>,
                                 public virtual IRepositorioCompras {
  public:
    static constexpr std::string_view kClassName = "TRepositorioComprasTeste";
    static void DeclareProperties(PropertyTable<TRepositorioComprasTeste>&) {}
    void GerarCompraPorChaveAcesso(const IFilial& filial, const std::string& chave) override {
        pedidos.push_back({filial.GetFilialId(), chave});
    }
};

constexpr const char* kChave = "35261212345678000195550010000001231123456781";

TEST(TFilial, GerarCompraPorChaveAcessoRefusesKeysThatBreakTheRules) {
    RegistrarEntidadesFilial();
    TFilial filial;
    filial.SetFilialId(4);
    const std::string chave = kChave;
    // Each breaks one rule; the ones with another state, month or CNPJ
    // carry the check digit of their own 43 digits.
    const std::string ruins[] = {
        chave.substr(0, 43) + "2",                        // wrong check digit
        chave.substr(0, 43),                              // 43 digits
        "10261212345678000195550010000001231123456782",   // no such state
        "35261312345678000195550010000001231123456785",   // month 13
        "35261212345678000196550010000001231123456783",   // CNPJ check digits fail
        chave + " ",                                      // a blank after the last digit
        chave.substr(0, 20) + "A" + chave.substr(21),     // a letter in place of a digit
        "",
    };
    const std::size_t antes = pedidos.size();
    for (const auto& ruim : ruins) {
        SCOPED_TRACE(ruim);
        try {
            filial.GerarCompraPorChaveAcesso(ruim);
            FAIL() << "accepted";
        } catch (const EUnregistredEntity&) {
            FAIL() << "a refused key must not reach the repositories";
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "Falha na validação da chave de acesso. Chave invalida.");
        }
    }
    EXPECT_EQ(pedidos.size(), antes);
}

TEST(TFilial, GerarCompraPorChaveAcessoHandsAValidKeyToTheRepositories) {
    RegistrarEntidadesFilial();
    TFilial filial;
    filial.SetFilialId(4);
    // This system registers no repository: the factory says so, by name.
    try {
        filial.GerarCompraPorChaveAcesso(kChave);
        FAIL() << "no repository is registered";
    } catch (const EUnregistredEntity& e) {
        EXPECT_STREQ(e.what(), "Entidade \"RepositorioCompras\" não Registrada na Factory!");
    }

    // An installation that has them registers one under that name.
    TFactory::RegisterEntity(std::string(TRepositorioComprasTeste::kClassName),
                             IRepositorioCompras::kNomeRegistrado,
                             [] { return std::make_shared<TRepositorioComprasTeste>(); });
    pedidos.clear();
    filial.GerarCompraPorChaveAcesso(kChave);
    // The formatted form passes the rules; the repository gets the digits.
    filial.GerarCompraPorChaveAcesso(
        "35-2612-12.345.678/0001-95-55-001-000.000.123-112.345.678-1");
    ASSERT_EQ(pedidos.size(), 2u);
    for (const auto& p : pedidos) {
        EXPECT_EQ(p.filialId, 4);
        EXPECT_EQ(p.chave, kChave);
    }
}

}  // namespace
}  // namespace zel
