#include "framework/db/connection_info.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "framework/core/app_paths.h"
#include "framework/core/encoding.h"
#include "framework/core/errors.h"
#include "framework/core/hex.h"
#include "framework/core/ini_file.h"
#include "framework/core/numeros.h"
#include "framework/core/texto_ascii.h"

namespace zel {
namespace {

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

TConnectionInfo::TConnectionInfo(const std::filesystem::path& arquivo) {
    const IniFile ini = IniFile::Carregar(arquivo);
    auto ler = [&](const char* chave) { return DecodificarHex(ini.Ler("connection", chave, "")); };
    macAdress_ = ler("MacAdress");
    codFisica_ = LerNumero<int>(ler("CodFisica")).value_or(0);
    databaseIp_ = ler("DatabaseIP");
    databasename_ = ler("Databasename");
    usuario_ = ler("Usuario");
    senha_ = ler("Senha");
    porta_ = ler("Porta");
    name_ = ler("Name");
    cnpj_ = ler("Cnpj");
}

TConnectionInfo::~TConnectionInfo() = default;

std::string TConnectionInfo::GetHost() const {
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
        throw Exception("Porta inválida em connection.conf: \"" + porta_ + "\".");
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
