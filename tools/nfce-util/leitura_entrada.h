#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace zel::nfceutil {

// An input file that cannot be read as asked: the message names the file
// and says why, in one sentence for the user.
class ErroEntrada : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Entrada {
    std::string bytes;
    // The file holds more than the limit: `bytes` is then empty, and
    // `tamanho` is the size the file declares (a pipe: limit + 1, what was
    // read before stopping).
    bool acimaDoLimite = false;
    std::uintmax_t tamanho = 0;
};

// Reads a whole input file of at most `limite` bytes without ever holding
// more than `limite` + 1 of them. Only a regular file (its size checked
// before any byte is read) or a pipe (read until its end, stopping one byte
// past the limit) is accepted: a device such as /dev/zero, a directory or a
// socket is refused. A pipe that sends nothing for `espera` (no writer, a
// writer that stalls) is refused too, so the tool never hangs in silence.
// Throws ErroEntrada on any refusal or read error.
Entrada LerEntrada(const std::filesystem::path& caminho, std::size_t limite,
                   std::chrono::milliseconds espera);

// How long a pipe may stay silent before the tool gives up on it.
inline constexpr std::chrono::milliseconds kEsperaPipe{10000};
// Caps of the tool's inputs besides the XML (which has the component's own):
// a PKCS#12 or a PEM of trusted certificates, and a one-line secret.
inline constexpr std::size_t kMaiorCertificado = 1024 * 1024;
inline constexpr std::size_t kMaiorSegredo = 64 * 1024;

}  // namespace zel::nfceutil
