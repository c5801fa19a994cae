#include "framework/data/dm_gerente.h"

#include "framework/core/encoding.h"
#include "framework/core/errors.h"
#include "framework/core/interacao_usuario.h"
#include "framework/db/connection_info.h"
#include "framework/settings/config_sistema_zel.h"
#include "framework/util/sql_texto.h"

namespace zel {
namespace {

std::unique_ptr<TdmGerente>& Unico() {
    static std::unique_ptr<TdmGerente> dm;
    return dm;
}

// The suite's connection fields hold at most 255 characters.
std::string Cortar(const std::string& texto) {
    const std::u32string cps = DecodificarUtf8(texto);
    if (cps.size() <= TdmGerente::kTamanhoMaximo) return texto;
    return CodificarUtf8(std::u32string_view(cps).substr(0, TdmGerente::kTamanhoMaximo));
}

}  // namespace

TdmGerente::TdmGerente() {
    configuracao_.Usuario = kUsuario;
}

TdmGerente::~TdmGerente() = default;

void TdmGerente::ConfigurarBancodeDados(const std::string& host, const std::string& banco,
                                        const std::string& senha) {
    configuracao_.Host = Cortar(host);
    configuracao_.Banco = Cortar(banco);
    configuracao_.Senha = Cortar(senha);
}

void TdmGerente::AposConectar() {
    // DBLocal follows BancodeDados: same server, database, user and password.
    dbLocal_.Conectar(bancodeDados_.Dados());
}

bool TdmGerente::Conectar() {
    for (;;) {
        try {
            // Both sessions are (re)made together, so a retry never leaves
            // the local one behind when only it had failed.
            if (!Conectado()) {
                const auto& info = TConnectionInfo::Instance();
                ConfigurarBancodeDados(info.GetHost(), info.GetDatabaseName(), info.GetSenha());
                configuracao_.Porta = info.GetPorta();
                bancodeDados_.Conectar(configuracao_);
                try {
                    AposConectar();
                } catch (...) {
                    bancodeDados_.Desconectar();
                    throw;
                }
            }
            TConfigSistemaZEL::SetLojasLeram(MarcaLojasLeram(TConfigSistemaZEL::FilialIdNumero()));
            return bancodeDados_.Conectado();
        } catch (const std::exception& e) {
            const std::string texto = "Não foi possível conectar no banco de dados local. Erro: " +
                                      std::string(e.what()) + "\r\n" + "Deseja tentar novamente?";
            if (!Interacao().Pergunta(texto, "Erro", Icone::Erro, true)) return false;
        }
    }
}

TdmGerente& dmGerente() {
    auto& dm = Unico();
    if (!dm) dm = std::make_unique<TdmGerente>();
    return *dm;
}

void DefinirDmGerente(std::unique_ptr<TdmGerente> dm) {
    Unico() = std::move(dm);
}

}  // namespace zel
