#pragma once

#include <cstdio>
#include <string>

#include "support/banco_de_teste.h"

namespace zel::teste {

// One document row of nota_fiscal with its send status, qualifying as a
// candidate unless a field says otherwise.
struct NotaTeste {
    int id = 1;
    int filial = 2;
    std::string emissao = "2026-03-10 10:00:00";
    std::string saida = "2026-03-10 10:00:00";
    std::string modelo = "65";
    std::string apagado = "N";
    std::string cancelada = "N";
    std::string entradaSaida = "S";
    int tipoEmissao = 9;
    std::string status = "R";
    bool comStatusEnvio = true;
    int codSefaz = 703;
    int codZel = 0;
    std::string chave = {};  // empty: one made from the id
    long long numNota = 0;   // 0: 1000 + id
};

inline std::string ChaveTeste(int id) {
    char c[64];
    std::snprintf(c, sizeof c, "3526031234567800019965001%09d9%08d%d", id, id, id % 10);
    return c;
}

inline void InserirNota(const BancoDeTeste& banco, const NotaTeste& n) {
    const std::string chave = n.chave.empty() ? ChaveTeste(n.id) : n.chave;
    const long long num = n.numNota ? n.numNota : 1000 + n.id;
    banco.Executar(
        "insert into nota_fiscal (nota_fiscal_id, filial_id, data_emissao, "
        "data_saida_entrada, entrada_saida, num_nota, modelo, chave, cancelada, "
        "status_nfe, tipo_emissao, apagado) values (" +
        std::to_string(n.id) + ", " + std::to_string(n.filial) + ", '" + n.emissao + "', '" +
        n.saida + "', '" + n.entradaSaida + "', " + std::to_string(num) + ", '" + n.modelo +
        "', '" + chave + "', '" + n.cancelada + "', '" + n.status + "', " +
        std::to_string(n.tipoEmissao) + ", '" + n.apagado + "')");
    if (n.comStatusEnvio)
        banco.Executar(
            "insert into nota_fiscal_status_envio (nota_fiscal_id, filial_id, "
            "cod_retorno_sefaz, msg_retorno_sefaz, cod_retorno_zel) values (" +
            std::to_string(n.id) + ", " + std::to_string(n.filial) + ", " +
            std::to_string(n.codSefaz) + ", 'Rejeicao', " + std::to_string(n.codZel) + ")");
}

}  // namespace zel::teste
