#include "reassinar/relogio_reassinatura.h"

#include "framework/settings/config_sistema_zel.h"
#include "framework/settings/data_hora_utc.h"
#include "framework/settings/sntp.h"

namespace zel {

std::shared_ptr<const IRelogio> CriarRelogioDaReassinatura(std::chrono::milliseconds prazo) {
    OpcoesSNTP opcoes;
    const EnderecoSNTP endereco = EnderecoSNTP::DeTexto(TConfigSistemaZEL::ServidorSNTP());
    opcoes.porta = endereco.porta;
    opcoes.tempoLimite = TConfigSistemaZEL::TempoLimiteSNTP();
    opcoes.prazoTotal = prazo;
    return TDateTimeUTC::CriarRelogioDeRede(endereco.host, opcoes);
}

}  // namespace zel
