// The consumer's own address counts for the recipient group only when it is
// complete; the reading says what the address holds and whether its city
// and number are there.
#include "documento_nfe/leitura_consumidor_nfe.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fiscal/registrar_fiscal.h"
#include "framework/entity/entity.h"

namespace zel {
namespace {

// Builds a consumer identification with a full address. Only the house number and the IBGE city
// code vary between cases.
std::shared_ptr<IIdentificacaoDestinatarioNFe> Identificacao(const std::string& numero,
                                                             const std::string& ibge) {
    // The fiscal entities must be registered before the factory can create Endereco and
    // IdentificacaoDestinatarioNFe.
    RegistrarEntidadesFiscal();
    auto e = Cast<IEndereco>(TFactory::CreateEntity("Endereco"));
    e->SetLogradouro("Rua XV de Novembro");
    e->SetNumero(numero);
    e->SetComplemento("Sala 3");
    e->SetBairro("Centro");
    e->SetCodMunicipioIBGE(ibge);
    e->SetMunicipio("Curitiba");
    e->SetUF("PR");
    e->SetCep("80020-310");
    auto i =
        Cast<IIdentificacaoDestinatarioNFe>(TFactory::CreateEntity("IdentificacaoDestinatarioNFe"));
    // The name carries spaces on both sides, and the reading returns it trimmed.
    i->DefinirComEndereco(" Ana ", "12345678909", e, "", "");
    return i;
}

TEST(LerIdentificacaoNFe, AddressNumberAndCityAsTheRecipientGroupTestsThem) {
    // numeroLido is the number the reading keeps: "S/N" and "12A" both read as 0, while "700"
    // reads as 700. cidade is false only in the case whose IBGE code is empty. The rest of the
    // address is read as given in every case.
    struct Caso {
        const char* numero;
        const char* ibge;
        int numeroLido;
        bool cidade;
    } casos[] = {
        {"700", "4106902", 700, true},
        {"S/N", "4106902", 0, true},  // no number: not complete
        {"12A", "4106902", 0, true},
        {"700", "", 700, false},  // no city
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.numero) + " / " + c.ibge);
        const auto r = LerIdentificacaoNFe(*Identificacao(c.numero, c.ibge));
        EXPECT_EQ(r.Nome, "Ana");
        EXPECT_EQ(r.CPF, "12345678909");
        EXPECT_TRUE(r.EnderecoAtribuido);
        EXPECT_EQ(r.CidadeAtribuida, c.cidade);
        EXPECT_EQ(r.Numero, c.numeroLido);
        EXPECT_EQ(r.Logradouro, "Rua XV de Novembro");
        EXPECT_EQ(r.Bairro, "Centro");
        EXPECT_EQ(r.Cep, "80020-310");
        EXPECT_EQ(r.Municipio, "Curitiba");
        EXPECT_EQ(r.CodMunicipioIBGE, c.ibge);
        EXPECT_EQ(r.UF, "PR");
        EXPECT_EQ(r.Complemento, "Sala 3");
    }

    RegistrarEntidadesFiscal();
    auto semEndereco =
        Cast<IIdentificacaoDestinatarioNFe>(TFactory::CreateEntity("IdentificacaoDestinatarioNFe"));
    // Without an address, the reading reports neither an address nor a city, and still keeps the
    // foreign id.
    semEndereco->Definir("Ana", "", "AB123", "");
    const auto r = LerIdentificacaoNFe(*semEndereco);
    EXPECT_FALSE(r.EnderecoAtribuido);
    EXPECT_FALSE(r.CidadeAtribuida);
    EXPECT_EQ(r.IdEstrangeiro, "AB123");
}

}  // namespace
}  // namespace zel
