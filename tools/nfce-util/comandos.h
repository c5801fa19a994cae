#pragma once

#include <array>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace zel::nfceutil {

// The QR-code versions `assinar --versao` accepts, one a line: 1.00 (layout
// 3.10), 2.00 and 3.00 (layout 4.00; 3.00 needs no CSC).
inline constexpr std::array kVersoesQRCode = {
    std::string_view("100"),
    std::string_view("200"),
    std::string_view("300"),
};

struct OpcoesAssinar {
    std::filesystem::path certificado;   // PKCS#12 file
    std::filesystem::path senhaArquivo;  // first line: the password
    bool qrCode = false;
    std::string idCsc;
    std::filesystem::path cscArquivo;  // first line: the CSC
    std::string url;
    std::string versao = "100";
    std::string urlChave;
    std::filesystem::path entrada;
};

struct OpcoesChave {
    std::string uf, anoMes, cnpj, modelo, serie, numero, tipoEmissao;
    // Given, even empty, or not given at all (a random code).
    std::optional<std::string> frase;
    std::filesystem::path fraseArquivo;
};

struct OpcoesVerificar {
    std::optional<std::filesystem::path> confiavel;
    bool semCadeia = false;
    std::filesystem::path cscArquivo;
    bool qrCode = false;  // check the QR code even without a CSC (version 3.00)
    std::filesystem::path esquemas;
    std::filesystem::path arquivo;
};

// Each command answers the process exit code: 0 on success, 1 otherwise.
// Results go to `saida`; failures, as "código - mensagem" or a plain
// sentence, to `erro`. Passwords and CSCs are never written anywhere.
// Input files are read through LerEntrada (leitura_entrada.h): capped, and
// only regular files or pipes.
int Assinar(const OpcoesAssinar& o, std::ostream& saida, std::ostream& erro);
int Chave(const OpcoesChave& o, std::ostream& saida, std::ostream& erro);
int Verificar(const OpcoesVerificar& o, std::ostream& saida, std::ostream& erro);

}  // namespace zel::nfceutil
