#include "framework/settings/sntp.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace zel {
namespace {

using Relogio = std::chrono::steady_clock;

constexpr std::size_t kTamanhoPacote = 48;
// Seconds from 1900-01-01 (NTP era 0) to 1970-01-01 (Unix epoch).
constexpr std::int64_t kSegundos1900a1970 = 2208988800LL;
constexpr std::int64_t kSegundosPorEra = 1LL << 32;

class Soquete {
  public:
    explicit Soquete(int fd) : fd_(fd) {}
    ~Soquete() {
        if (fd_ >= 0) ::close(fd_);
    }
    Soquete(const Soquete&) = delete;
    Soquete& operator=(const Soquete&) = delete;
    int fd() const { return fd_; }

  private:
    int fd_;
};

struct LiberaAddrinfo {
    void operator()(addrinfo* a) const { freeaddrinfo(a); }
};
using AddrinfoPtr = std::unique_ptr<addrinfo, LiberaAddrinfo>;

struct Endereco {
    sockaddr_storage addr{};
    socklen_t tamanho = 0;
    int familia = 0;
};

std::vector<Endereco> Resolver(const std::string& host, unsigned short porta) {
    addrinfo dicas{};
    dicas.ai_family = AF_UNSPEC;
    dicas.ai_socktype = SOCK_DGRAM;
    dicas.ai_protocol = IPPROTO_UDP;
    addrinfo* bruto = nullptr;
    const std::string servico = std::to_string(porta);
    if (host.empty() || getaddrinfo(host.c_str(), servico.c_str(), &dicas, &bruto) != 0) return {};
    AddrinfoPtr lista(bruto);
    std::vector<Endereco> enderecos;
    for (const addrinfo* a = lista.get(); a != nullptr; a = a->ai_next) {
        if (a->ai_addrlen > sizeof(sockaddr_storage)) continue;
        Endereco e;
        std::memcpy(&e.addr, a->ai_addr, a->ai_addrlen);
        e.tamanho = a->ai_addrlen;
        e.familia = a->ai_family;
        enderecos.push_back(e);
    }
    return enderecos;
}

bool MesmoEndereco(const sockaddr_storage& a, const sockaddr_storage& b) {
    if (a.ss_family != b.ss_family) return false;
    if (a.ss_family == AF_INET) {
        sockaddr_in x{}, y{};
        std::memcpy(&x, &a, sizeof x);
        std::memcpy(&y, &b, sizeof y);
        return x.sin_port == y.sin_port && x.sin_addr.s_addr == y.sin_addr.s_addr;
    }
    if (a.ss_family == AF_INET6) {
        sockaddr_in6 x{}, y{};
        std::memcpy(&x, &a, sizeof x);
        std::memcpy(&y, &b, sizeof y);
        return x.sin6_port == y.sin6_port &&
               std::memcmp(&x.sin6_addr, &y.sin6_addr, sizeof x.sin6_addr) == 0;
    }
    return false;
}

std::uint64_t LerU64(const unsigned char* p) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | p[i];
    return v;
}

void EscreverU64(unsigned char* p, std::uint64_t v) {
    for (int i = 7; i >= 0; --i) {
        p[i] = static_cast<unsigned char>(v & 0xFF);
        v >>= 8;
    }
}

// An NTP timestamp (32.32 fixed point, seconds since 1900 in the era that
// lies within 68 years of 1968..2104) as local wall-clock time, to the ms.
TDateTime ParaHoraLocal(std::uint64_t ntp) {
    std::int64_t segundos = static_cast<std::int64_t>(ntp >> 32);
    // Era 0 runs out on 2036-02-07; a value with the top bit clear is from
    // era 1 (the answer of a server after that day), not from 1900.
    if ((segundos & 0x80000000LL) == 0) segundos += kSegundosPorEra;
    const std::uint64_t fracao = ntp & 0xFFFFFFFFULL;
    std::int64_t ms = static_cast<std::int64_t>((fracao * 1000 + (1ULL << 31)) >> 32);
    const std::int64_t unixMs = (segundos - kSegundos1900a1970) * 1000 + ms;
    const auto instante = std::chrono::system_clock::time_point(std::chrono::milliseconds(unixMs));
    return TDateTime::FromSysTime(instante, true);
}

// Our transmit timestamp is a random nonce: the server must echo it back as
// the originate timestamp, and nobody off the path can guess it.
std::uint64_t Nonce() {
    static thread_local std::mt19937_64 gerador{[] {
        std::random_device rd;
        return (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
    }()};
    std::uint64_t v = 0;
    while (v == 0) v = gerador();
    return v;
}

enum class Leitura { Valida, Invalida, Nenhuma };

Leitura Validar(const unsigned char* r, std::size_t n, std::uint64_t nonce,
                std::uint64_t& transmissao) {
    if (n < kTamanhoPacote) return Leitura::Nenhuma;       // not an NTP packet: keep waiting
    if (LerU64(r + 24) != nonce) return Leitura::Nenhuma;  // not an answer to our request
    const int li = r[0] >> 6;
    const int modo = r[0] & 0x07;
    const int estrato = r[1];
    transmissao = LerU64(r + 40);
    if (li == 3 || modo != 4 || estrato < 1 || estrato > 15 || transmissao == 0)
        return Leitura::Invalida;
    return Leitura::Valida;
}

std::optional<RespostaSNTP> Tentar(const Endereco& destino, std::chrono::milliseconds limite) {
    Soquete s(::socket(destino.familia, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP));
    if (s.fd() < 0) return std::nullopt;
    // Connected, so the kernel already drops datagrams from other peers and
    // reports an unreachable port at once instead of after the whole wait.
    if (::connect(s.fd(), reinterpret_cast<const sockaddr*>(&destino.addr), destino.tamanho) != 0)
        return std::nullopt;

    std::array<unsigned char, kTamanhoPacote> pedido{};
    pedido[0] = (0 << 6) | (4 << 3) | 3;  // LI 0, version 4, mode 3 (client)
    const std::uint64_t nonce = Nonce();
    EscreverU64(pedido.data() + 40, nonce);
    if (::send(s.fd(), pedido.data(), pedido.size(), 0) != static_cast<ssize_t>(pedido.size()))
        return std::nullopt;

    const auto prazo = Relogio::now() + limite;
    for (;;) {
        const auto resta =
            std::chrono::duration_cast<std::chrono::milliseconds>(prazo - Relogio::now());
        if (resta.count() <= 0) return std::nullopt;
        pollfd p{s.fd(), POLLIN, 0};
        const int pronto = ::poll(&p, 1, static_cast<int>(resta.count()));
        if (pronto < 0 && errno == EINTR) continue;
        if (pronto <= 0) return std::nullopt;

        std::array<unsigned char, 512> resposta{};
        sockaddr_storage origem{};
        socklen_t tamOrigem = sizeof origem;
        const ssize_t n = ::recvfrom(s.fd(), resposta.data(), resposta.size(), 0,
                                     reinterpret_cast<sockaddr*>(&origem), &tamOrigem);
        const auto chegada = std::chrono::system_clock::now();
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return std::nullopt;  // e.g. ECONNREFUSED: nothing listens there
        }
        if (!MesmoEndereco(origem, destino.addr)) continue;
        std::uint64_t transmissao = 0;
        switch (Validar(resposta.data(), static_cast<std::size_t>(n), nonce, transmissao)) {
            case Leitura::Nenhuma:
                continue;
            case Leitura::Invalida:
                return std::nullopt;
            case Leitura::Valida:
                return RespostaSNTP{ParaHoraLocal(transmissao),
                                    TDateTime::FromSysTime(chegada, true)};
        }
    }
}

bool PortaValida(const std::string& t, unsigned short& porta) {
    if (t.empty() || t.size() > 5) return false;
    unsigned v = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + static_cast<unsigned>(c - '0');
    }
    if (v < 1 || v > 65535) return false;
    porta = static_cast<unsigned short>(v);
    return true;
}

}  // namespace

std::optional<RespostaSNTP> ClienteSNTP::Consultar(const std::string& host) const {
    try {
        const auto enderecos = Resolver(host, opcoes_.porta);
        if (enderecos.empty()) return std::nullopt;
        using Relogio = std::chrono::steady_clock;
        const auto fim = Relogio::now() + opcoes_.prazoTotal;
        for (int i = 0; i < opcoes_.tentativas; ++i) {
            auto espera = opcoes_.tempoLimite;
            if (opcoes_.prazoTotal.count() > 0) {
                const auto resta =
                    std::chrono::duration_cast<std::chrono::milliseconds>(fim - Relogio::now());
                if (resta.count() <= 0) break;
                espera = std::min(espera, resta);
            }
            // Rotate through the addresses, so one unreachable family (IPv6
            // on an IPv4-only machine) does not spend every attempt.
            const Endereco& e = enderecos[static_cast<std::size_t>(i) % enderecos.size()];
            if (auto r = Tentar(e, espera)) return r;
        }
    } catch (...) {
        // Network time is a nicety: any failure means "no answer".
    }
    return std::nullopt;
}

TDateTime ClienteSNTP::ObterHora(const std::string& host) const {
    const auto r = Consultar(host);
    return r ? r->horaServidor : TDateTime();
}

EnderecoSNTP EnderecoSNTP::DeTexto(const std::string& texto, unsigned short portaPadrao) {
    EnderecoSNTP e{texto, portaPadrao};
    if (!texto.empty() && texto.front() == '[') {
        const auto fecha = texto.find(']');
        if (fecha == std::string::npos) return e;
        const std::string resto = texto.substr(fecha + 1);
        if (resto.empty()) {
            e.host = texto.substr(1, fecha - 1);
        } else if (resto[0] == ':' && PortaValida(resto.substr(1), e.porta)) {
            e.host = texto.substr(1, fecha - 1);
        }
        return e;
    }
    const auto doisPontos = texto.find(':');
    if (doisPontos == std::string::npos || texto.find(':', doisPontos + 1) != std::string::npos)
        return e;  // no port, or a bare IPv6 literal
    unsigned short porta = portaPadrao;
    if (PortaValida(texto.substr(doisPontos + 1), porta)) {
        e.host = texto.substr(0, doisPontos);
        e.porta = porta;
    }
    return e;
}

}  // namespace zel
