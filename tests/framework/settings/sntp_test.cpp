/*
 * Tests the SNTP client, host-and-port parsing and the network clock against RespondedorSNTP
 * servers on 127.0.0.1. Each test starts a server with a response function and points a
 * ClienteSNTP at that server's port through OpcoesSNTP. It then checks the local time returned, or
 * a zero result, and how many requests the server saw. A bad or missing reply is expected to cost
 * four attempts, each bounded by the timeout. The network-clock tests check that the offset is
 * measured once and then reused without asking again.
 */
#include "framework/settings/sntp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "framework/settings/data_hora_utc.h"
#include "respondedor_sntp.h"
#include "support/pasta_temporaria.h"

namespace zel {
namespace {

using namespace std::chrono;
using teste::PacoteSNTP;
using teste::RespondedorSNTP;
using Pacotes = std::vector<std::vector<unsigned char>>;

// Unix milliseconds of a UTC civil time.
std::int64_t UnixMs(int a, unsigned m, unsigned d, int h, int mi, int s, int ms) {
    // Builds the date with the civil calendar of <chrono>, so the expected instant is exact to the
    // millisecond and does not depend on the client's own conversion.
    const sys_days dia{year{a} / month{m} / day{d}};
    return duration_cast<milliseconds>(dia.time_since_epoch() + hours{h} + minutes{mi} +
                                       seconds{s} + milliseconds{ms})
        .count();
}

// The 100 ms default keeps short the tests that must wait out four silent attempts. Tests that
// expect an answer pass 2000.
OpcoesSNTP Opcoes(unsigned short porta, int tempoLimiteMs = 100) {
    OpcoesSNTP o;
    o.porta = porta;
    o.tempoLimite = milliseconds(tempoLimiteMs);
    return o;
}

// Every request gets exactly one valid reply, carrying the same fixed transmit timestamp.
RespondedorSNTP::Resposta Responder(std::uint64_t transmissao) {
    return [transmissao](const PacoteSNTP& p) {
        return Pacotes{teste::RespostaValida(p, transmissao)};
    };
}

void EsperarPartes(TDateTime t, TDateTime::Parts esperado) {
    const auto p = t.Decode();
    EXPECT_EQ(p.year, esperado.year);
    EXPECT_EQ(p.month, esperado.month);
    EXPECT_EQ(p.day, esperado.day);
    EXPECT_EQ(p.hour, esperado.hour);
    EXPECT_EQ(p.minute, esperado.minute);
    EXPECT_EQ(p.second, esperado.second);
    EXPECT_EQ(p.millisecond, esperado.millisecond);
}

TEST(ClienteSNTP, AsksInClientModeAndReturnsServerTimeInLocalTimeToTheMillisecond) {
    struct Caso {
        const char* nome;
        std::int64_t unixMs;
        TDateTime::Parts local;  // America/Sao_Paulo
    };
    // Each expected local time is three hours behind its UTC instant. The 2040 case decodes
    // correctly only if the client places the wrapped 32-bit seconds in era 1. The .999 case
    // checks that the fraction is not rounded up into the next second.
    const Caso casos[] = {
        {"2024, era 0", UnixMs(2024, 3, 10, 17, 25, 36, 789), {2024, 3, 10, 14, 25, 36, 789}},
        {"2040, era 1", UnixMs(2040, 6, 1, 12, 0, 0, 250), {2040, 6, 1, 9, 0, 0, 250}},
        {"last second of a minute",
         UnixMs(2019, 12, 31, 23, 59, 59, 999),
         {2019, 12, 31, 20, 59, 59, 999}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        RespondedorSNTP servidor(Responder(teste::TimestampNTP(c.unixMs)));
        EsperarPartes(ClienteSNTP(Opcoes(servidor.Porta(), 2000)).ObterHora("127.0.0.1"), c.local);
        // Called without waiting, because the responder counts each request before it replies.
        EXPECT_EQ(servidor.Pedidos(), 1);
        const auto pedido = servidor.UltimoPedido();
        ASSERT_EQ(pedido.size(), 48u);
        // Byte 0 holds the leap indicator in bits 7-6, the version in bits 5-3 and the mode in
        // bits 2-0.
        EXPECT_EQ(pedido[0] >> 6, 0);                                             // LI
        EXPECT_TRUE(((pedido[0] >> 3) & 7) == 3 || ((pedido[0] >> 3) & 7) == 4);  // version
        EXPECT_EQ(pedido[0] & 7, 3);                                              // client mode
    }
}

TEST(ClienteSNTP, InvalidRepliesGiveZeroAfterFourAttempts) {
    struct Caso {
        const char* nome;
        void (*estragar)(std::vector<unsigned char>&);
    };
    // Each function spoils one field of an otherwise valid reply. The client must reject every one
    // of them and keep trying.
    const Caso casos[] = {
        {"stratum 0 (kiss-o'-death)", [](std::vector<unsigned char>& r) { r[1] = 0; }},
        {"stratum 16", [](std::vector<unsigned char>& r) { r[1] = 16; }},
        {"leap indicator 3 (unsynchronised)",
         [](std::vector<unsigned char>& r) { r[0] = static_cast<unsigned char>(r[0] | 0xC0); }},
        {"zero transmit time",
         [](std::vector<unsigned char>& r) { std::fill(r.begin() + 40, r.end(), 0); }},
        {"client mode instead of server",
         [](std::vector<unsigned char>& r) {
             r[0] = static_cast<unsigned char>((r[0] & 0xF8) | 3);
         }},
    };
    const auto hora = teste::TimestampNTP(UnixMs(2024, 3, 10, 17, 25, 36, 789));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // c is captured by reference. This works because the server is destroyed at the end of
        // each pass, before c changes.
        RespondedorSNTP servidor([&](const PacoteSNTP& p) {
            auto r = teste::RespostaValida(p, hora);
            c.estragar(r);
            return Pacotes{r};
        });
        EXPECT_TRUE(ClienteSNTP(Opcoes(servidor.Porta(), 2000)).ObterHora("127.0.0.1").IsZero());
        // Pedidos(4) waits for the fourth request, which may still be in flight when ObterHora
        // returns.
        EXPECT_EQ(servidor.Pedidos(4), 4);
    }
}

TEST(ClienteSNTP, SilenceGivesZeroAfterFourTimedOutAttempts) {
    RespondedorSNTP servidor([](const PacoteSNTP&) { return Pacotes{}; });
    EXPECT_TRUE(ClienteSNTP(Opcoes(servidor.Porta(), 100)).ObterHora("127.0.0.1").IsZero());
    EXPECT_EQ(servidor.Pedidos(4), 4);
}

TEST(ClienteSNTP, IgnoresPacketsThatDoNotAnswerOurRequest) {
    // A forged answer (wrong originate timestamp) and a runt packet come
    // first; the genuine answer after them is the one taken.
    const auto falsa = teste::TimestampNTP(UnixMs(2001, 1, 1, 12, 0, 0, 0));
    const auto verdadeira = teste::TimestampNTP(UnixMs(2024, 3, 10, 17, 25, 36, 789));
    RespondedorSNTP servidor([&](const PacoteSNTP& p) {
        auto forjada = teste::RespostaValida(p, falsa);
        // Flipping byte 24 changes the originate timestamp, so this reply no longer matches the
        // request. The 12-byte packet is too short to be a reply at all.
        forjada[24] = static_cast<unsigned char>(forjada[24] ^ 0xFF);
        return Pacotes{forjada, std::vector<unsigned char>(12, 0x24),
                       teste::RespostaValida(p, verdadeira)};
    });
    EsperarPartes(ClienteSNTP(Opcoes(servidor.Porta(), 2000)).ObterHora("127.0.0.1"),
                  {2024, 3, 10, 14, 25, 36, 789});
    // Still one request: the two bad packets were skipped while the client waited, and they did
    // not cause another attempt.
    EXPECT_EQ(servidor.Pedidos(), 1);
}

TEST(ClienteSNTP, AForgedAnswerAloneIsNoAnswer) {
    const auto falsa = teste::TimestampNTP(UnixMs(2001, 1, 1, 12, 0, 0, 0));
    RespondedorSNTP servidor([&](const PacoteSNTP& p) {
        auto forjada = teste::RespostaValida(p, falsa);
        // Changing a single bit of the last originate byte is enough for the reply to be rejected.
        forjada[31] = static_cast<unsigned char>(forjada[31] ^ 0x01);
        return Pacotes{forjada};
    });
    EXPECT_TRUE(ClienteSNTP(Opcoes(servidor.Porta(), 100)).ObterHora("127.0.0.1").IsZero());
    EXPECT_EQ(servidor.Pedidos(4), 4);
}

TEST(ClienteSNTP, UnresolvableHostOrClosedPortGivesZero) {
    // An .invalid name and an empty host cannot be resolved, and nothing listens on the port from
    // PortaUdpLivre. All three give zero.
    EXPECT_TRUE(ClienteSNTP(Opcoes(123)).ObterHora("host.invalid").IsZero());
    EXPECT_TRUE(ClienteSNTP(Opcoes(123)).ObterHora("").IsZero());
    EXPECT_TRUE(ClienteSNTP(Opcoes(teste::PortaUdpLivre())).ObterHora("127.0.0.1").IsZero());
}

TEST(EnderecoSNTP, SplitsHostAndPort) {
    struct Caso {
        const char* texto;
        const char* host;
        unsigned short porta;
    };
    // The default port is 123. Brackets mark an IPv6 address, so its colons are not read as a
    // port. A port that is not a number, or that is over 65535, leaves the whole text as the host.
    const Caso casos[] = {
        {"a.ntp.br", "a.ntp.br", 123},
        {"127.0.0.1:4123", "127.0.0.1", 4123},
        {"[::1]:4123", "::1", 4123},
        {"[::1]", "::1", 123},
        {"::1", "::1", 123},
        {"a.ntp.br:abc", "a.ntp.br:abc", 123},  // never silently another port
        {"a.ntp.br:70000", "a.ntp.br:70000", 123},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const auto e = EnderecoSNTP::DeTexto(c.texto);
        EXPECT_EQ(e.host, c.host);
        EXPECT_EQ(e.porta, c.porta);
    }
}

TEST(RelogioDeRede, HoldsTheNetworkOffsetWithoutAskingAgain) {
    // The server is about ten years ahead of this machine.
    const auto agora = system_clock::now() + hours(24 * 3652);
    // This is the instant the server reports, as Unix milliseconds.
    const auto ms = duration_cast<milliseconds>(agora.time_since_epoch()).count();
    RespondedorSNTP servidor(Responder(teste::TimestampNTP(ms)));
    const auto relogio =
        TDateTimeUTC::CriarRelogioDeRede("127.0.0.1", Opcoes(servidor.Porta(), 2000));
    ASSERT_TRUE(relogio->Sincronizado());
    // Tolerances are in days, so 1.0 / 24 is one hour.
    EXPECT_NEAR(relogio->DeslocamentoDias(), 3652.0, 1.0 / 24);
    const TDateTime esperado = TDateTime::FromSysTime(agora, true);
    EXPECT_NEAR(relogio->Agora() - esperado, 0.0, 1.0 / 24);
    EXPECT_EQ(servidor.Pedidos(), 1);

    // Installed for a run, it answers "now" without another request, even
    // with the settings naming a server that would now say otherwise.
    servidor.Trocar(Responder(teste::TimestampNTP(UnixMs(2001, 1, 1, 12, 0, 0, 0))));
    teste::PastaTemporaria pasta;
    pasta.Escrever("sistema_zel.ini",
                   "[nfe]\nservidor_sntp=127.0.0.1:" + std::to_string(servidor.Porta()) + "\n");
    setenv("ZEL_APP_DIR", pasta.Caminho().c_str(), 1);
    DefinirRelogio(relogio);
    const TDateTime dataHora = TDateTimeUTC::DataHoraAtual();
    // Removed right after the read, so later tests go back to the machine clock.
    DefinirRelogio(nullptr);
    unsetenv("ZEL_APP_DIR");
    EXPECT_NEAR(dataHora - esperado, 0.0, 1.0 / 24);
    EXPECT_EQ(servidor.Pedidos(), 1);
}

TEST(RelogioDeRede, SilentServerGivesTheMachineClock) {
    RespondedorSNTP servidor([](const PacoteSNTP&) { return Pacotes{}; });
    const auto relogio =
        TDateTimeUTC::CriarRelogioDeRede("127.0.0.1", Opcoes(servidor.Porta(), 50));
    // With no reply within 50 ms on any attempt, the clock stays unsynchronised and its offset is
    // exactly zero.
    EXPECT_FALSE(relogio->Sincronizado());
    EXPECT_EQ(relogio->DeslocamentoDias(), 0.0);
}

}  // namespace
}  // namespace zel
