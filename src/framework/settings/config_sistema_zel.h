#pragma once

#include <chrono>
#include <string>

#include "framework/core/datetime.h"

namespace zel {

// Settings of this workstation, from "sistema_zel.ini" in the folder of the
// application. No cache: every read opens the file anew, so a change to the
// file is seen at the next read. The one value held in memory is the store
// code (SetLojasLeram), process-wide.
//
// Keys (section/key: default):
//   venda/numcaixa: 1                 FilialMatriz/usa_fislogica: 0
//   FilialMatriz/CodLogica: 0         venda/retorno{consulta,envio,inut,canc}nfce: ""
//   nfe/data_nt_2015_002: 08/12/2015  (day/month/year)
//   nfe/servidor_sntp: a.ntp.br       (host, host:port or [ipv6]:port)
//   nfe/tempo_limite_sntp_ms: 5000    (wait per attempt; four attempts)
//   seguranca/chave_embaralhar: "Zq7#Lm" (six characters; the environment
//                                      variable ZEL_CHAVE_EMBARALHAR wins)
class TConfigSistemaZEL {
  public:
    static std::string LerIni(const std::string& secao, const std::string& chave,
                              const std::string& padrao);
    // Cash register number as decimal text; 1 when missing or not an integer.
    static std::string NumCaixa();
    // This installation's branch id as text: CodLogica as written when
    // usa_fislogica is exactly "1", else the server identification's
    // filial_id (read from the database once per run). Callers convert it.
    static std::string FilialId();
    // FilialId as a number; throws zel::Exception when it is not one.
    static int FilialIdNumero();
    // CodLogica as decimal text; 0 when missing or not an integer.
    static std::string CodLogica();
    // The store code for lojas_leram columns: the stored code when set (not
    // blank), else the branch mark of FilialId. Throws zel::Exception when
    // FilialId is not a number or has no mark.
    static std::string LojasLeram();
    // Stores the process-wide store code; a blank code clears it.
    static void SetLojasLeram(const std::string& codigo);
    static std::string RetornoConsultaNFCe();
    static std::string RetornoEnvioNFCe();
    static std::string RetornoInutNFCe();
    static std::string RetornoCancNFCe();
    // Whether today's date (TDateTimeUTC::DataHoraAtual) is on or after
    // nfe/data_nt_2015_002. Throws zel::Exception for an unreadable date.
    static bool NT2015002Vigente();
    // nfe/data_nt_2015_002 as a date. Throws zel::Exception naming the
    // setting when it is not a real day/month/year ("31/02/2015").
    static TDateTime DataNT2015002();
    // The settings whose values must parse, checked once at start-up so that
    // a bad one is named there, not blamed on every document later. Throws
    // zel::Exception naming the first bad setting.
    static void VerificarConfiguracao();
    // Key of the stored-value scrambler (Embaralhar). A secret: never log or
    // show it. Throws zel::Exception when the configured key is not six
    // characters long.
    static std::string ChaveEmbaralhar();
    // Time server asked by DataHoraAtual, and its wait per attempt (a value
    // that is not a positive integer reads as the default 5000 ms).
    static std::string ServidorSNTP();
    static std::chrono::milliseconds TempoLimiteSNTP();

    // The authority's web services:
    //   nfe/transmitir_sefaz: 0      ("1": the emission services talk to the
    //                                 authority; otherwise they answer "not sent")
    //   nfe/ca_autoridade: ""        (PEM bundle of the authorities' chain; the
    //                                 server is verified against it only)
    //   nfe/tempo_limite_ws_ms: 30000 (limit of each call)
    //   nfe/endereco_ws: ""          (base address overriding the published
    //                                 table; the service's name is appended)
    static bool TransmitirSefaz();
    static std::string CaAutoridade();
    static std::chrono::milliseconds TempoLimiteWs();
    static std::string EnderecoWs();
};

}  // namespace zel
