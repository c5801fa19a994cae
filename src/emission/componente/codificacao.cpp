#include "emission/componente/codificacao.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <array>

namespace zel::componente {

namespace {

const unsigned char* Bytes(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

}  // namespace

std::string Base64(std::string_view bytes) {
    std::string r(4 * ((bytes.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(r.data()), Bytes(bytes),
                                  static_cast<int>(bytes.size()));
    r.resize(static_cast<std::size_t>(n));
    return r;
}

std::optional<std::string> DeBase64(std::string_view texto) {
    std::string limpo;
    limpo.reserve(texto.size());
    for (const char c : texto) {
        if (c == '\r' || c == '\n' || c == ' ' || c == '\t') continue;
        const bool valido = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '+' || c == '/' || c == '=';
        if (!valido) return std::nullopt;
        limpo += c;
    }
    if (limpo.empty() || limpo.size() % 4 != 0) return std::nullopt;
    const auto igual = limpo.find('=');
    if (igual != std::string::npos &&
        (igual < limpo.size() - 2 || limpo.find_first_not_of('=', igual) != std::string::npos))
        return std::nullopt;
    std::string r(limpo.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(r.data()), Bytes(limpo),
                                  static_cast<int>(limpo.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock keeps the padding bytes as zeros: drop them.
    std::size_t tamanho = static_cast<std::size_t>(n);
    if (limpo.ends_with("=="))
        tamanho -= 2;
    else if (limpo.ends_with("="))
        tamanho -= 1;
    r.resize(tamanho);
    return r;
}

std::string Sha1(std::string_view bytes) {
    std::array<unsigned char, SHA_DIGEST_LENGTH> d{};
    SHA1(Bytes(bytes), bytes.size(), d.data());
    return {reinterpret_cast<const char*>(d.data()), d.size()};
}

std::string Sha256(std::string_view bytes) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> d{};
    SHA256(Bytes(bytes), bytes.size(), d.data());
    return {reinterpret_cast<const char*>(d.data()), d.size()};
}

}  // namespace zel::componente
