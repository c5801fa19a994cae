#include "framework/settings/data_hora_utc.h"

#include "framework/settings/config_sistema_zel.h"

namespace zel {
namespace {

EnderecoSNTP ServidorDasConfiguracoes(OpcoesSNTP& opcoes) {
    const EnderecoSNTP endereco = EnderecoSNTP::DeTexto(TConfigSistemaZEL::ServidorSNTP());
    opcoes.porta = endereco.porta;
    opcoes.tempoLimite = TConfigSistemaZEL::TempoLimiteSNTP();
    return endereco;
}

}  // namespace

TDateTime TDateTimeUTC::ObterHoraSNTP(const std::string& host) {
    return ObterHoraSNTP(host, OpcoesSNTP{});
}

TDateTime TDateTimeUTC::ObterHoraSNTP(const std::string& host, const OpcoesSNTP& opcoes) {
    return ClienteSNTP(opcoes).ObterHora(host);
}

TDateTime TDateTimeUTC::DataHoraAtual() {
    // A run that synchronised its clock once reads it without waiting.
    if (dynamic_cast<const RelogioDeRede*>(&Relogio()) != nullptr) return Agora();
    try {
        OpcoesSNTP opcoes;
        const EnderecoSNTP endereco = ServidorDasConfiguracoes(opcoes);
        const TDateTime hora = ObterHoraSNTP(endereco.host, opcoes);
        if (!hora.IsZero()) return hora;
    } catch (...) {
        // Network time failures are silent: the local clock answers.
    }
    return Agora();
}

std::shared_ptr<RelogioDeRede> TDateTimeUTC::CriarRelogioDeRede() {
    OpcoesSNTP opcoes;
    const EnderecoSNTP endereco = ServidorDasConfiguracoes(opcoes);
    return CriarRelogioDeRede(endereco.host, opcoes);
}

std::shared_ptr<RelogioDeRede> TDateTimeUTC::CriarRelogioDeRede(const std::string& host,
                                                                const OpcoesSNTP& opcoes) {
    const auto resposta = ClienteSNTP(opcoes).Consultar(host);
    if (!resposta) return std::make_shared<RelogioDeRede>(0.0, false);
    // Offset against the machine's own clock, which RelogioSistema shifts.
    return std::make_shared<RelogioDeRede>(resposta->horaServidor - resposta->horaLocalNaChegada,
                                           true);
}

}  // namespace zel
