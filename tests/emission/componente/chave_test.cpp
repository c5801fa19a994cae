/*
 * Tests the access-key generator of the component that CriarNFeUtilComponente returns. Four fixed
 * inputs must give exact numeric codes, check digits and 44-digit keys. Runs without a phrase must
 * vary only the numeric code. Each malformed field must answer its own error code and leave the
 * key empty. Gerar is the one entry point every test uses, passing an Entrada's nine strings in
 * order.
 */
#include <gtest/gtest.h>

#include <set>

#include "emission/componente/nfe_util_componente.h"

namespace zel {
namespace {

struct Entrada {
    // The fields are in the order GerarChaveAcesso takes them, and Gerar passes them in that
    // order.
    std::string uf, ano, mes, cnpj, modelo, serie, numero, tipo, frase;
};

ResultadoChaveAcesso Gerar(const Entrada& e) {
    return CriarNFeUtilComponente()->GerarChaveAcesso(e.uf, e.ano, e.mes, e.cnpj, e.modelo, e.serie,
                                                      e.numero, e.tipo, e.frase);
}

// Expected keys worked out apart from this code: the numeric code as the
// first 8 bytes of HMAC-SHA256(phrase, first 35 digits) mod 10^8, and the
// modulus-11 check digit done by hand over the 43 digits.
TEST(ChaveAcessoTest, KeyFromThePhraseMatchesSeparatelyComputedValues) {
    const struct {
        Entrada e;
        const char* cNF;
        const char* cDV;
        const char* chave;
    } casos[] = {
        {{"35", "15", "12", "12345678000195", "65", "1", "123", "9", "frase secreta"},
         "59266749",
         "0",
         "35151212345678000195650010000001239592667490"},
        {{"41", "16", "1", "11222333000181", "65", "999", "999999999", "1", "Fármacia 123"},
         "38666339",
         "8",
         "41160111222333000181659999999999991386663398"},
        {{"53", "09", "10", "00987654000150", "55", "0", "1", "9", "x"},
         "24403080",
         "0",
         "53091000987654000150550000000000019244030800"},
        {{"91", "20", "07", "11444777000161", "55", "12", "45678", "6", "outra frase"},
         "27509672",
         "7",
         "91200711444777000161550120000456786275096727"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chave);
        const auto r = Gerar(c.e);
        // 5601 is the success code, and the key fields are compared only after it.
        EXPECT_EQ(r.codigo, 5601) << r.mensagem;
        EXPECT_EQ(r.mensagem, "Chave de acesso gerada com sucesso.");
        EXPECT_EQ(r.codigoNumerico, c.cNF);
        EXPECT_EQ(r.digitoVerificador, c.cDV);
        EXPECT_EQ(r.chave, c.chave);
    }
}

TEST(ChaveAcessoTest, AnEmptyPhraseDrawsARandomNumericCode) {
    // Modulus 11 written out here, weights 2..9 from the right.
    const auto digito = [](const std::string& n) {
        int soma = 0, peso = 2;
        for (auto it = n.rbegin(); it != n.rend(); ++it) {
            soma += (*it - '0') * peso;
            // The weights cycle 2, 3, …, 9 and then back to 2, starting from the rightmost digit.
            peso = peso == 9 ? 2 : peso + 1;
        }
        // A remainder of 0 or 1 gives digit 0; for example, a remainder of 3 gives 11 - 3 = 8.
        return soma % 11 < 2 ? 0 : 11 - soma % 11;
    };
    std::set<std::string> codigos;
    // Five draws must not all give the same code; one repeat among them is still accepted.
    for (int i = 0; i < 5; ++i) {
        const auto r = Gerar({"35", "15", "12", "12345678000195", "65", "1", "123", "9", ""});
        ASSERT_EQ(r.codigo, 5601);
        ASSERT_EQ(r.chave.size(), 44U);
        // The first 35 digits trace to the input: 35|15|12|12345678000195|65, then series 1 padded
        // to 001, number 123 padded to 000000123, then type 9.
        EXPECT_EQ(r.chave.substr(0, 35), "35151212345678000195650010000001239");
        // Digits 35 to 42 are the numeric code, and digit 43 is the check digit over everything
        // before it.
        EXPECT_EQ(r.chave.substr(35, 8), r.codigoNumerico);
        EXPECT_EQ(r.digitoVerificador, std::to_string(digito(r.chave.substr(0, 43))));
        codigos.insert(r.codigoNumerico);
    }
    EXPECT_GT(codigos.size(), 1U);
}

TEST(ChaveAcessoTest, EachInvalidInputHasItsCode) {
    const Entrada boa{"35", "15", "12", "12345678000195", "65", "1", "123", "9", "f"};
    // com copies the valid entry and applies one change, so each case below differs from a valid
    // input in a single field.
    const auto com = [&](auto alterar) {
        Entrada e = boa;
        alterar(e);
        return e;
    };
    const struct {
        int codigo;
        Entrada e;
    } casos[] = {
        {5602, com([](Entrada& e) { e.uf = "10"; })},
        {5602, com([](Entrada& e) { e.uf = "3"; })},
        {5602, com([](Entrada& e) { e.uf = "SP"; })},
        {5603, com([](Entrada& e) { e.ano = "2015"; })},
        {5603, com([](Entrada& e) { e.ano = ""; })},
        {5604, com([](Entrada& e) { e.mes = "13"; })},
        {5604, com([](Entrada& e) { e.mes = "0"; })},
        {5604, com([](Entrada& e) { e.mes = "1a"; })},
        {5605, com([](Entrada& e) { e.cnpj = "12345678000196"; })},
        // Its check digits work out, but no CNPJ is all zeros.
        {5605, com([](Entrada& e) { e.cnpj = "00000000000000"; })},
        {5605, com([](Entrada& e) { e.cnpj = "12.345.678/0001-95"; })},
        {5605, com([](Entrada& e) { e.cnpj = "1234567800019"; })},
        {5606, com([](Entrada& e) { e.modelo = "59"; })},
        {5607, com([](Entrada& e) { e.serie = "1000"; })},
        {5607, com([](Entrada& e) { e.serie = "-1"; })},
        {5608, com([](Entrada& e) { e.numero = "0"; })},
        {5608, com([](Entrada& e) { e.numero = "1000000000"; })},
        {5608, com([](Entrada& e) { e.numero = ""; })},
        {5609, com([](Entrada& e) { e.tipo = "8"; })},
        {5609, com([](Entrada& e) { e.tipo = "91"; })},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        const auto r = Gerar(c.e);
        EXPECT_EQ(r.codigo, c.codigo) << r.mensagem;
        EXPECT_FALSE(r.mensagem.empty());
        // Every refused case must leave chave empty, not a partial key.
        EXPECT_EQ(r.chave, "");
    }
}

}  // namespace
}  // namespace zel
