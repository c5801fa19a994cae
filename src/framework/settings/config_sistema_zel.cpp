#include "framework/settings/config_sistema_zel.h"

#include <cstdlib>
#include <limits>
#include <mutex>
#include <optional>

#include "framework/core/app_paths.h"
#include "framework/core/datetime.h"
#include "framework/core/encoding.h"
#include "framework/core/errors.h"
#include "framework/core/ini_file.h"
#include "framework/core/numeros.h"
#include "framework/core/texto_ascii.h"
#include "framework/db/identificacao_servidor.h"
#include "framework/settings/data_hora_utc.h"
#include "framework/util/sql_texto.h"

namespace zel {
namespace {

constexpr const char* kArquivoIni = "sistema_zel.ini";
// Default key of the stored-value scrambler. Installations that stored
// values with another key set it in seguranca/chave_embaralhar or in the
// environment variable ZEL_CHAVE_EMBARALHAR.
constexpr const char* kChaveEmbaralharPadrao = "Zq7#Lm";
constexpr int kTempoLimiteSNTPPadraoMs = 5000;
constexpr long long kTempoLimiteSNTPMaximoMs = 600000;

std::mutex& MutexLojasLeram() {
    static std::mutex m;
    return m;
}

std::string& LojasLeramGuardado() {
    static std::string codigo;
    return codigo;
}

}  // namespace

std::string TConfigSistemaZEL::LerIni(const std::string& secao, const std::string& chave,
                                      const std::string& padrao) {
    return IniFile::Carregar(PastaAplicacao() / kArquivoIni).Ler(secao, chave, padrao);
}

std::string TConfigSistemaZEL::NumCaixa() {
    return std::to_string(LerNumero<int>(LerIni("venda", "numcaixa", "1")).value_or(1));
}

std::string TConfigSistemaZEL::FilialId() {
    if (LerIni("FilialMatriz", "usa_fislogica", "0") == "1")
        return LerIni("FilialMatriz", "CodLogica", "0");
    return std::to_string(TIdentificacaoServidor::Instance().FilialId());
}

int TConfigSistemaZEL::FilialIdNumero() {
    const std::string filial = FilialId();
    const auto id = LerNumero<int>(filial);
    if (!id) throw Exception("'" + filial + "' não é um valor inteiro válido");
    return *id;
}

std::string TConfigSistemaZEL::CodLogica() {
    return std::to_string(LerNumero<int>(LerIni("FilialMatriz", "CodLogica", "0")).value_or(0));
}

std::string TConfigSistemaZEL::LojasLeram() {
    {
        std::lock_guard trava(MutexLojasLeram());
        if (!Aparar(LojasLeramGuardado()).empty()) return LojasLeramGuardado();
    }
    return MarcaLojasLeram(FilialIdNumero());
}

void TConfigSistemaZEL::SetLojasLeram(const std::string& codigo) {
    std::lock_guard trava(MutexLojasLeram());
    LojasLeramGuardado() = codigo;
}

std::string TConfigSistemaZEL::RetornoConsultaNFCe() {
    return LerIni("venda", "retornoconsultanfce", "");
}

std::string TConfigSistemaZEL::RetornoEnvioNFCe() {
    return LerIni("venda", "retornoenvionfce", "");
}

std::string TConfigSistemaZEL::RetornoInutNFCe() {
    return LerIni("venda", "retornoinutnfce", "");
}

std::string TConfigSistemaZEL::RetornoCancNFCe() {
    return LerIni("venda", "retornocancnfce", "");
}

TDateTime TConfigSistemaZEL::DataNT2015002() {
    const std::string texto = LerIni("nfe", "data_nt_2015_002", "08/12/2015");
    try {
        return TDateTime::ParseDiaMesAno(texto);
    } catch (const std::exception&) {
        throw Exception("A configuração nfe/data_nt_2015_002 de sistema_zel.ini (\"" + texto +
                        "\") não é uma data válida (dia/mês/ano).");
    }
}

bool TConfigSistemaZEL::NT2015002Vigente() {
    // The configured date is read first: a bad setting fails even when the
    // network is slow, and before any wait.
    const TDateTime vigencia = DataNT2015002();
    return TDateTimeUTC::DataHoraAtual().DateOnly() >= vigencia.DateOnly();
}

void TConfigSistemaZEL::VerificarConfiguracao() {
    (void)DataNT2015002();
}

std::string TConfigSistemaZEL::ChaveEmbaralhar() {
    std::string chave;
    if (const char* ambiente = std::getenv("ZEL_CHAVE_EMBARALHAR"); ambiente && *ambiente)
        chave = ambiente;
    else
        chave = LerIni("seguranca", "chave_embaralhar", kChaveEmbaralharPadrao);
    // A key of another length would unscramble stored values into garbage
    // without any error; the message never shows the key itself.
    if (DecodificarUtf8(chave).size() != 6)
        throw Exception(
            "A chave do embaralhador (seguranca/chave_embaralhar) deve ter 6 caracteres.");
    return chave;
}

std::string TConfigSistemaZEL::ServidorSNTP() {
    return LerIni("nfe", "servidor_sntp", "a.ntp.br");
}

std::chrono::milliseconds TConfigSistemaZEL::TempoLimiteSNTP() {
    const auto ms = LerNumero<int>(LerIni("nfe", "tempo_limite_sntp_ms", ""));
    if (!ms || *ms <= 0 || *ms > kTempoLimiteSNTPMaximoMs)
        return std::chrono::milliseconds(kTempoLimiteSNTPPadraoMs);
    return std::chrono::milliseconds(*ms);
}

// The authority's web services.

bool TConfigSistemaZEL::TransmitirSefaz() {
    return LerIni("nfe", "transmitir_sefaz", "0") == "1";
}

std::string TConfigSistemaZEL::CaAutoridade() {
    return LerIni("nfe", "ca_autoridade", "");
}

std::chrono::milliseconds TConfigSistemaZEL::TempoLimiteWs() {
    constexpr int kPadraoMs = 30000;
    const auto ms = LerNumero<int>(LerIni("nfe", "tempo_limite_ws_ms", ""));
    if (!ms || *ms <= 0 || *ms > 600000) return std::chrono::milliseconds(kPadraoMs);
    return std::chrono::milliseconds(*ms);
}

std::string TConfigSistemaZEL::EnderecoWs() {
    return LerIni("nfe", "endereco_ws", "");
}

}  // namespace zel
