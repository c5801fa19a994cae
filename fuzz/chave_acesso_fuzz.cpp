// The access-key builder: fields separated by '|' in the component's order.
// A key it composes has 44 digits, carries the inputs where the layout puts
// them and a check digit worked out here apart; a refusal is one of its
// codes with no key; the same phrase gives the same key again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "achado.h"
#include "emission/componente/nfe_util_componente.h"

namespace {

int Modulo11(const std::string& n) {
    int soma = 0, peso = 2;
    for (auto it = n.rbegin(); it != n.rend(); ++it) {
        soma += (*it - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    return soma % 11 < 2 ? 0 : 11 - soma % 11;
}

std::string Zeros(const std::string& s, std::size_t n) {
    return s.size() >= n ? s : std::string(n - s.size(), '0') + s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    static const auto componente = zel::CriarNFeUtilComponente();
    const std::string texto(reinterpret_cast<const char*>(dados), tamanho);
    std::vector<std::string> c;
    std::size_t inicio = 0;
    for (int i = 0; i < 8; ++i) {
        const auto barra = texto.find('|', inicio);
        c.push_back(texto.substr(inicio, barra == std::string::npos ? barra : barra - inicio));
        inicio = barra == std::string::npos ? texto.size() : barra + 1;
    }
    c.push_back(texto.substr(std::min(inicio, texto.size())));  // the phrase: the rest

    const auto r =
        componente->GerarChaveAcesso(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8]);
    if (r.codigo != zel::kChaveGerada) {
        ZEL_ACHADO_SE(r.codigo < zel::kUfInvalida || r.codigo > zel::kTipoEmissaoInvalido,
                      "código inesperado %d", r.codigo);
        ZEL_ACHADO_SE(!r.chave.empty() || r.mensagem.empty(), "recusa com chave ou sem mensagem");
        return 0;
    }
    const std::string& k = r.chave;
    ZEL_ACHADO_SE(k.size() != 44 || k.find_first_not_of("0123456789") != std::string::npos,
                  "chave não tem 44 dígitos: %s", k.c_str());
    const std::string campos = c[0] + Zeros(c[1], 2) + Zeros(c[2], 2) + c[3] + c[4] +
                               Zeros(c[5], 3) + Zeros(c[6], 9) + c[7];
    ZEL_ACHADO_SE(k.substr(0, 35) != campos, "campos fora do lugar: %s", k.c_str());
    ZEL_ACHADO_SE(k.substr(35, 8) != r.codigoNumerico, "cNF fora do lugar");
    ZEL_ACHADO_SE(std::stoull(r.codigoNumerico) == std::stoull(c[6]), "cNF igual ao nNF");
    ZEL_ACHADO_SE(k.substr(43) != std::to_string(Modulo11(k.substr(0, 43))) ||
                      r.digitoVerificador != k.substr(43),
                  "dígito verificador errado: %s", k.c_str());
    if (!c[8].empty()) {
        const auto denovo =
            componente->GerarChaveAcesso(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8]);
        ZEL_ACHADO_SE(denovo.chave != k, "a mesma frase deu outra chave");
    }
    return 0;
}
