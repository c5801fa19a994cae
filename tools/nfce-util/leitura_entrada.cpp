#include "leitura_entrada.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zel::nfceutil {

namespace {

class Descritor {
  public:
    explicit Descritor(int fd) : fd_(fd) {}
    ~Descritor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descritor(const Descritor&) = delete;
    Descritor& operator=(const Descritor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

[[noreturn]] void Recusar(const std::filesystem::path& caminho, const std::string& motivo) {
    throw ErroEntrada("não foi possível ler o arquivo " + caminho.string() + ": " + motivo);
}

std::string Errno(int e) {
    return std::strerror(e);
}

std::string Duracao(std::chrono::milliseconds d) {
    return d.count() % 1000 == 0 ? std::to_string(d.count() / 1000) + " s"
                                 : std::to_string(d.count()) + " ms";
}

// Reads until the end or one byte past the limit. `pipe`: the descriptor is
// non-blocking and each wait for data is bounded by `espera`.
Entrada LerAte(int fd, const std::filesystem::path& caminho, std::size_t limite, bool pipe,
               std::chrono::milliseconds espera) {
    Entrada r;
    char bloco[65536];
    for (;;) {
        if (pipe) {
            pollfd p{fd, POLLIN, 0};
            const int n = ::poll(&p, 1, static_cast<int>(espera.count()));
            if (n < 0) {
                if (errno == EINTR) continue;
                Recusar(caminho, Errno(errno));
            }
            if (n == 0)
                Recusar(caminho,
                        "nada chegou pelo pipe em " + Duracao(espera) + " (ninguém escreve nele?)");
        }
        const std::size_t falta = limite + 1 - r.bytes.size();
        const ssize_t lidos = ::read(fd, bloco, std::min(sizeof bloco, falta));
        if (lidos < 0) {
            if (errno == EINTR || (pipe && (errno == EAGAIN || errno == EWOULDBLOCK))) continue;
            Recusar(caminho, "erro de leitura: " + Errno(errno));
        }
        if (lidos == 0) break;
        r.bytes.append(bloco, static_cast<std::size_t>(lidos));
        if (r.bytes.size() > limite) {
            r.acimaDoLimite = true;
            r.tamanho = r.bytes.size();
            r.bytes.clear();
            r.bytes.shrink_to_fit();
            return r;
        }
    }
    r.tamanho = r.bytes.size();
    return r;
}

}  // namespace

Entrada LerEntrada(const std::filesystem::path& caminho, std::size_t limite,
                   std::chrono::milliseconds espera) {
    // Non-blocking open: a FIFO with no writer would otherwise block here,
    // before any time limit could apply.
    const Descritor fd(::open(caminho.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) Recusar(caminho, Errno(errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) Recusar(caminho, Errno(errno));
    if (S_ISREG(st.st_mode)) {
        const auto tamanho = static_cast<std::uintmax_t>(st.st_size);
        if (tamanho > limite) {
            Entrada r;
            r.acimaDoLimite = true;
            r.tamanho = tamanho;
            return r;
        }
        const int flags = ::fcntl(fd.get(), F_GETFL);
        if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
            Recusar(caminho, Errno(errno));
        // The size may change (or be 0 for a /proc file): the cap holds anyway.
        return LerAte(fd.get(), caminho, limite, false, espera);
    }
    if (S_ISFIFO(st.st_mode)) return LerAte(fd.get(), caminho, limite, true, espera);
    if (S_ISDIR(st.st_mode)) Recusar(caminho, "é uma pasta");
    Recusar(caminho, "não é um arquivo comum nem um pipe");
}

}  // namespace zel::nfceutil
