#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "framework/core/datetime.h"

namespace zel {

// How a network-time query is made. The defaults are the production ones;
// tests shorten the wait and point the port at a local responder.
struct OpcoesSNTP {
    unsigned short porta = 123;
    std::chrono::milliseconds tempoLimite{5000};  // per attempt
    int tentativas = 4;
    // The whole query at most, every attempt included (0: no limit). A run
    // that must not wait on a silent server sets it; the last attempt then
    // waits only what is left.
    std::chrono::milliseconds prazoTotal{0};
};

// One answer of a time server: its transmit time in local wall-clock time,
// and the machine's own local time when the answer arrived (for offsets).
struct RespostaSNTP {
    TDateTime horaServidor;
    TDateTime horaLocalNaChegada;
};

// A minimal SNTP client (client mode, one request per attempt) over a
// connected UDP socket. It never throws: any failure (name lookup, socket,
// silence, an invalid or forged reply) simply yields no answer.
//
// A reply counts only when it comes from the address and port asked, is in
// server mode, has leap indicator other than 3, stratum 1..15, a non-zero
// transmit time, and echoes our own transmit timestamp as its originate
// timestamp (so a stray or spoofed packet cannot set our clock). Packets
// that fail the source or echo checks are ignored and the wait goes on.
class ClienteSNTP {
  public:
    explicit ClienteSNTP(OpcoesSNTP opcoes = {}) : opcoes_(opcoes) {}

    std::optional<RespostaSNTP> Consultar(const std::string& host) const;
    // The server's transmit time in local time, or TDateTime() (0) when no
    // attempt got a valid answer.
    TDateTime ObterHora(const std::string& host) const;

  private:
    OpcoesSNTP opcoes_;
};

// "host", "host:porta", "[ipv6]" or "[ipv6]:porta"; a bare IPv6 literal keeps
// all its colons. The port is `portaPadrao` when not given; a port that is not
// a number in 1..65535 leaves the whole text as the host, which then fails to
// resolve (no answer) rather than silently asking another port.
struct EnderecoSNTP {
    std::string host;
    unsigned short porta = 123;
    static EnderecoSNTP DeTexto(const std::string& texto, unsigned short portaPadrao = 123);
};

}  // namespace zel
