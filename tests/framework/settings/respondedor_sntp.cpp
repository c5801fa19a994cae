/*
 * Runs a small UDP time server on the loopback interface for the SNTP tests. The constructor binds
 * a socket and starts a thread. For each request, that thread's loop records the request, asks the
 * test's response function which packets to send and sends them back to the sender. The function
 * and the last request share a mutex, while the request count and the stop flag are atomic. Free
 * helpers build NTP timestamps and well-formed replies, and find a UDP port with no listener.
 */
#include "respondedor_sntp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

namespace zel::teste {
namespace {

// Binding to port 0 lets the system choose a free port, which getsockname then reads back into
// porta.
int SoqueteLocal(unsigned short& porta) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) throw std::runtime_error("socket falhou");
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        throw std::runtime_error("bind falhou");
    }
    socklen_t n = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    porta = ntohs(a.sin_port);
    return fd;
}

// Writes v big-endian, so 0x0102 ends up as p[6]=0x01 and p[7]=0x02 with the bytes before them
// zero.
void Escrever64(unsigned char* p, std::uint64_t v) {
    for (int i = 7; i >= 0; --i, v >>= 8) p[i] = static_cast<unsigned char>(v & 0xFF);
}

}  // namespace

RespondedorSNTP::RespondedorSNTP(Resposta resposta) : resposta_(std::move(resposta)) {
    // The socket and port must exist before the thread starts, because Laco uses fd_ at once.
    fd_ = SoqueteLocal(porta_);
    thread_ = std::thread([this] { Laco(); });
}

RespondedorSNTP::~RespondedorSNTP() {
    // The loop polls with a 20 ms timeout, so it sees parar_ within one poll. The socket is closed
    // only after join, so the thread never reads a closed descriptor.
    parar_ = true;
    thread_.join();
    ::close(fd_);
}

void RespondedorSNTP::Trocar(Resposta resposta) {
    std::lock_guard l(mutex_);
    resposta_ = std::move(resposta);
}

int RespondedorSNTP::Pedidos(int esperarAte) const {
    // Waits at most 5 seconds for esperarAte requests. With the default of 0 it returns the
    // current count at once.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (pedidos_ < esperarAte && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return pedidos_;
}

std::vector<unsigned char> RespondedorSNTP::UltimoPedido() const {
    std::lock_guard l(mutex_);
    return ultimo_;
}

void RespondedorSNTP::Laco() {
    while (!parar_) {
        pollfd p{fd_, POLLIN, 0};
        // A timeout gives 0 and simply loops back to recheck parar_.
        if (::poll(&p, 1, 20) <= 0) continue;
        std::array<unsigned char, 512> buf{};
        sockaddr_in origem{};
        socklen_t n = sizeof origem;
        const ssize_t lidos =
            ::recvfrom(fd_, buf.data(), buf.size(), 0, reinterpret_cast<sockaddr*>(&origem), &n);
        if (lidos < 0) continue;
        PacoteSNTP pedido{};
        // A datagram shorter than 48 bytes leaves the rest of the zeroed packet at zero, and a
        // longer one is cut. ultimo_ keeps all of it, up to 512 bytes.
        std::memcpy(pedido.data(), buf.data(),
                    std::min<std::size_t>(static_cast<std::size_t>(lidos), pedido.size()));
        std::vector<std::vector<unsigned char>> respostas;
        {
            std::lock_guard l(mutex_);
            ultimo_.assign(buf.begin(), buf.begin() + lidos);
            // The function runs under the mutex, so Trocar never swaps it in the middle of a call.
            respostas = resposta_(pedido);
        }
        // The request is counted before the replies go out, so a client that already has its
        // answer always finds its request counted.
        ++pedidos_;
        for (const auto& r : respostas)
            ::sendto(fd_, r.data(), r.size(), 0, reinterpret_cast<sockaddr*>(&origem), n);
    }
}

unsigned short PortaUdpLivre() {
    unsigned short porta = 0;
    ::close(SoqueteLocal(porta));
    return porta;
}

std::uint64_t TimestampNTP(std::int64_t unixMs) {
    const std::int64_t segundos = unixMs / 1000 + 2208988800LL;  // 1900 -> 1970
    const std::int64_t ms = unixMs % 1000;
    // The fraction is ms times 2^32 divided by 1000, so 250 ms gives 0x40000000.
    const std::uint64_t fracao = (static_cast<std::uint64_t>(ms) << 32) / 1000;
    // Only the low 32 bits of the seconds travel: after 2036 they wrap (era 1).
    return (static_cast<std::uint64_t>(segundos) & 0xFFFFFFFFULL) << 32 | fracao;
}

std::vector<unsigned char> RespostaValida(const PacoteSNTP& pedido, std::uint64_t transmissao) {
    std::vector<unsigned char> r(48, 0);
    r[0] = (0 << 6) | (4 << 3) | 4;                     // LI 0, version 4, server
    r[1] = 2;                                           // stratum
    // The originate field is copied from the request's transmit time, and that copy is what lets
    // the client match this reply to its request.
    std::memcpy(r.data() + 24, pedido.data() + 40, 8);  // originate = client's transmit
    Escrever64(r.data() + 32, transmissao);             // receive
    Escrever64(r.data() + 40, transmissao);             // transmit
    return r;
}

}  // namespace zel::teste
