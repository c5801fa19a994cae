// nfce-diagnostico: the start-up steps of the re-sign tool, without a window.
// It reads connection.conf and sistema_zel.ini from the folder of the
// application, connects to the suite's database as the tool does and prints
// what this installation is: database, branch, store mark, cash register,
// network time and the QR-code switch. Exit 0 only when every step worked.
#include <cstdio>
#include <exception>
#include <string>

#include "framework/core/app_paths.h"
#include "framework/core/encoding.h"
#include "framework/core/relogio_sistema.h"
#include "framework/data/dm_gerente.h"
#include "framework/db/connection_info.h"
#include "framework/settings/config_sistema_zel.h"
#include "framework/settings/data_hora_utc.h"

namespace {

// Pads by characters, not bytes, so accented labels line up.
void Mostrar(const std::string& rotulo, const std::string& valor) {
    const std::size_t largura = zel::DecodificarUtf8(rotulo).size();
    std::printf("%s%s %s\n", rotulo.c_str(),
                std::string(largura < 24 ? 24 - largura : 0, ' ').c_str(), valor.c_str());
}

}  // namespace

int main() {
    using namespace zel;
    try {
        Mostrar("Pasta da aplicação:", PastaAplicacao().string());
        const auto& conexao = TConnectionInfo::Instance();
        Mostrar("Servidor:", conexao.GetHost());
        Mostrar("Banco de dados:", conexao.GetDatabaseName());

        auto& dm = dmGerente();
        dm.ConfigurarBancodeDados(conexao.GetHost(), conexao.GetDatabaseName(), conexao.GetSenha());
        if (!dm.Conectar()) {
            std::fprintf(stderr, "Erro ao conectar ao banco de dados.\n");
            return 1;
        }
        Mostrar("Versão do servidor:", dm.ExecuteScalar("select version()").AsString());
        Mostrar("Filial da instalação:", TConfigSistemaZEL::FilialId());
        Mostrar("Marca lojas_leram:", TConfigSistemaZEL::LojasLeram());
        Mostrar("Caixa:", TConfigSistemaZEL::NumCaixa());

        // The run asks the time server once and keeps its offset.
        const auto relogio = TDateTimeUTC::CriarRelogioDeRede();
        DefinirRelogio(relogio);
        Mostrar("Hora:",
              Agora().FormatIsoDateTime() +
                  (relogio->Sincronizado() ? " (rede, " + TConfigSistemaZEL::ServidorSNTP() + ")"
                                           : " (relógio local)"));
        Mostrar("NT 2015.002 vigente:", TConfigSistemaZEL::NT2015002Vigente() ? "sim" : "não");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Erro: %s\n", e.what());
        return 1;
    }
}
