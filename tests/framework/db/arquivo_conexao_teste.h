#pragma once

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "framework/core/encoding.h"
#include "framework/db/connection_info.h"
#include "framework/db/identificacao_servidor.h"
#include "support/banco_de_teste.h"
#include "support/pasta_temporaria.h"

namespace zel::teste {

// Hex form of a UTF-8 text as connection.conf stores it (Windows-1252 bytes).
inline std::string Hex(const std::string& utf8) {
    std::string r;
    char par[3];
    for (unsigned char c : Utf8ParaCp1252(utf8)) {
        std::snprintf(par, sizeof par, "%02X", c);
        r += par;
    }
    return r;
}

// A folder of the application with its connection.conf; ZEL_APP_DIR points
// at it for the object's life, and the process-wide instances start afresh.
class PastaDaAplicacao {
  public:
    PastaDaAplicacao() {
        setenv("ZEL_APP_DIR", pasta_.Caminho().c_str(), 1);
        Reiniciar();
    }
    ~PastaDaAplicacao() {
        unsetenv("ZEL_APP_DIR");
        Reiniciar();
    }
    PastaDaAplicacao(const PastaDaAplicacao&) = delete;
    PastaDaAplicacao& operator=(const PastaDaAplicacao&) = delete;

    // Values already hex-encoded, as written in the file.
    void EscreverCru(const std::map<std::string, std::string>& valores) const {
        std::string texto = "[connection]\r\n";
        for (const auto& [chave, valor] : valores) texto += chave + "=" + valor + "\r\n";
        pasta_.Escrever("connection.conf", texto);
    }
    // Plain values, encoded here.
    void Escrever(const std::map<std::string, std::string>& valores) const {
        std::map<std::string, std::string> hex;
        for (const auto& [chave, valor] : valores) hex[chave] = Hex(valor);
        EscreverCru(hex);
    }
    // The test server and database, with the given password.
    void EscreverPara(const BancoDeTeste& banco, const std::string& senha) const {
        Escrever({{"DatabaseIP", banco.Servidor().host},
                  {"Porta", std::to_string(banco.Servidor().porta)},
                  {"Databasename", banco.Nome()},
                  {"Usuario", banco.Servidor().usuario},
                  {"Senha", senha}});
    }
    void EscreverPara(const BancoDeTeste& banco) const {
        EscreverPara(banco, banco.Servidor().senha);
    }
    static void Reiniciar() {
        TIdentificacaoServidor::Reiniciar();
        TConnectionInfo::Reiniciar();
    }
    const std::filesystem::path& Caminho() const { return pasta_.Caminho(); }

  private:
    PastaTemporaria pasta_;
};

}  // namespace zel::teste
