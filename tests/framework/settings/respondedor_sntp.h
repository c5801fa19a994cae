#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zel::teste {

using PacoteSNTP = std::array<unsigned char, 48>;

// A time server on 127.0.0.1 (a free UDP port chosen by the system) that
// answers each request with whatever packets the test's function returns.
class RespondedorSNTP {
  public:
    using Resposta = std::function<std::vector<std::vector<unsigned char>>(const PacoteSNTP&)>;

    explicit RespondedorSNTP(Resposta resposta);
    ~RespondedorSNTP();
    RespondedorSNTP(const RespondedorSNTP&) = delete;
    RespondedorSNTP& operator=(const RespondedorSNTP&) = delete;

    unsigned short Porta() const { return porta_; }
    // Requests received so far (waits briefly for datagrams still in flight
    // when `esperarAte` is given, so counting does not race the client).
    int Pedidos(int esperarAte = 0) const;
    std::vector<unsigned char> UltimoPedido() const;
    void Trocar(Resposta resposta);

  private:
    void Laco();

    int fd_ = -1;
    unsigned short porta_ = 0;
    std::atomic<bool> parar_{false};
    std::atomic<int> pedidos_{0};
    mutable std::mutex mutex_;
    Resposta resposta_;
    std::vector<unsigned char> ultimo_;
    std::thread thread_;
};

// A UDP port on 127.0.0.1 where nothing listens (bound, then released).
unsigned short PortaUdpLivre();

// Seconds-and-fraction NTP timestamp of a UTC instant given in Unix
// milliseconds, computed here independently of the client's code.
std::uint64_t TimestampNTP(std::int64_t unixMs);

// A valid server reply to `pedido` carrying `transmissao`.
std::vector<unsigned char> RespostaValida(const PacoteSNTP& pedido, std::uint64_t transmissao);

}  // namespace zel::teste
