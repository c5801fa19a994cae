#include "framework/db/connection_info.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "framework/core/app_paths.h"
#include "framework/core/encoding.h"
#include "framework/core/errors.h"
#include "framework/core/hex.h"
#include "framework/core/ini_file.h"
#include "framework/core/numeros.h"
#include "framework/core/texto_ascii.h"

namespace zel {
namespace {

// Control characters of a value read from a file, shown as "?".
std::string ApenasImprimiveis(std::string texto) {
    for (char& c : texto)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return texto;
}

std::unique_ptr<TConnectionInfo>& Unica() {
    static std::unique_ptr<TConnectionInfo> instancia;
    return instancia;
}

}  // namespace

std::string DecodificarHex(std::string_view hex) {
    return Cp1252ParaUtf8(HexParaBytes(hex).value_or(""));
}

std::string IPv4DestaMaquina() {
    char nome[256] = {};
    if (gethostname(nome, sizeof nome - 1) != 0) {
        throw Exception("Não foi possível obter o nome desta máquina.");
    }
    addrinfo dica{};
    dica.ai_family = AF_INET;
    dica.ai_socktype = SOCK_STREAM;
    addrinfo* lista = nullptr;
    const int st = getaddrinfo(nome, nullptr, &dica, &lista);
    if (st != 0 || lista == nullptr) {
        throw Exception("Não foi possível obter o endereço IPv4 da máquina " + std::string(nome) +
                        ": " + gai_strerror(st));
    }
    std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> dono(lista, &freeaddrinfo);
    char texto[INET_ADDRSTRLEN] = {};
    sockaddr_in endereco{};
    std::memcpy(&endereco, lista->ai_addr, sizeof endereco);
    inet_ntop(AF_INET, &endereco.sin_addr, texto, sizeof texto);
    return texto;
}

TConnectionInfo& TConnectionInfo::Instance() {
    auto& unica = Unica();
    if (!unica) unica = std::make_unique<TConnectionInfo>(PastaAplicacao() / "connection.conf");
    return *unica;
}

void TConnectionInfo::Reiniciar() {
    Unica().reset();
}

ValoresConexao LerValoresConexao(const std::string& texto, const std::string& origem) {
    if (Aparar(texto).empty()) throw Exception("O arquivo de conexão " + origem + " está vazio.");
    const IniFile ini = IniFile::DeTexto(texto);
    auto ler = [&](const char* chave) -> std::string {
        const auto valor = ini.Valor("connection", chave);
        if (!valor) return {};
        const std::string hex(Aparar(*valor));
        // Every value is written as pairs of hexadecimal digits; anything
        // else was typed by hand or cut, and must not become an empty or
        // shortened value (an empty password, another host).
        if (hex.size() % 2 != 0)
            throw Exception("O valor de " + std::string(chave) + " em " + origem +
                            " tem um número ímpar de dígitos hexadecimais (cada caractere "
                            "se escreve com dois).");
        const auto bytes = HexParaBytes(hex);
        if (!bytes)
            throw Exception("O valor de " + std::string(chave) + " em " + origem +
                            " não está codificado em hexadecimal (cada caractere se escreve "
                            "com dois dígitos, por exemplo 3307 como 33333037).");
        return Cp1252ParaUtf8(*bytes);
    };
    ValoresConexao v;
    v.MacAdress = ler("MacAdress");
    v.CodFisica = LerNumero<int>(ler("CodFisica")).value_or(0);
    v.DatabaseIP = ler("DatabaseIP");
    v.Databasename = ler("Databasename");
    v.Usuario = ler("Usuario");
    v.Senha = ler("Senha");
    v.Porta = ler("Porta");
    v.Name = ler("Name");
    v.Cnpj = ler("Cnpj");
    return v;
}

TConnectionInfo::TConnectionInfo(const std::filesystem::path& arquivo) : arquivo_(arquivo) {
    // Read here, with every failure named: a missing or unreadable file
    // must not read as empty values.
    std::error_code ec;
    const auto estado = std::filesystem::status(arquivo, ec);
    if (!std::filesystem::exists(estado))
        throw Exception("O arquivo de conexão connection.conf não foi encontrado. Procurado em: " +
                        arquivo.string());
    if (!std::filesystem::is_regular_file(estado))
        throw Exception("O arquivo de conexão " + arquivo.string() + " não é um arquivo comum.");
    constexpr std::uintmax_t kMaior = 1024 * 1024;
    const auto tamanho = std::filesystem::file_size(arquivo, ec);
    if (ec) throw Exception("Não foi possível ler o arquivo de conexão " + arquivo.string() + ".");
    if (tamanho > kMaior)
        throw Exception("O arquivo de conexão " + arquivo.string() + " é grande demais (" +
                        std::to_string(tamanho) + " bytes).");
    std::ifstream f(arquivo, std::ios::binary);
    std::string texto(static_cast<std::size_t>(tamanho), '\0');
    if (!f || !f.read(texto.data(), static_cast<std::streamsize>(texto.size())))
        throw Exception("Não foi possível ler o arquivo de conexão " + arquivo.string() + ": " +
                        std::strerror(errno) + ".");
    const ValoresConexao v = LerValoresConexao(texto, arquivo.string());
    macAdress_ = v.MacAdress;
    codFisica_ = v.CodFisica;
    databaseIp_ = v.DatabaseIP;
    databasename_ = v.Databasename;
    usuario_ = v.Usuario;
    senha_ = v.Senha;
    porta_ = v.Porta;
    name_ = v.Name;
    cnpj_ = v.Cnpj;
}

TConnectionInfo::~TConnectionInfo() = default;

std::string TConnectionInfo::GetHost() const {
    // An empty host would make the client library use the local socket.
    if (Aparar(databaseIp_).empty())
        throw Exception("O arquivo de conexão " + arquivo_.string() +
                        " não informa o servidor (DatabaseIP).");
    std::string minusculo = databaseIp_;
    std::transform(minusculo.begin(), minusculo.end(), minusculo.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (minusculo == "localhost") return IPv4DestaMaquina();
    return databaseIp_;
}

unsigned TConnectionInfo::GetPorta() const {
    if (Aparar(porta_).empty()) return DadosConexao{}.Porta;
    const auto porta = LerNumero<unsigned>(porta_);
    if (!porta || *porta == 0 || *porta > 65535) {
        throw Exception("Porta inválida em connection.conf: \"" + ApenasImprimiveis(porta_) +
                        "\" não é um número de porta. O valor se escreve em hexadecimal, como "
                        "os demais (3307 como 33333037).");
    }
    return *porta;
}

Conexao& TConnectionInfo::GetConnection() {
    if (!conexao_) {
        auto nova = std::make_unique<Conexao>();
        nova->Conectar(
            DadosConexao{GetHost(), GetDatabaseName(), GetUsuario(), GetSenha(), GetPorta()});
        conexao_ = std::move(nova);
    }
    return *conexao_;
}

}  // namespace zel
