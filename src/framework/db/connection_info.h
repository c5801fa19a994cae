#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "framework/db/conexao.h"

namespace zel {

// The values of connection.conf, decoded. A missing key reads as empty.
struct ValoresConexao {
    std::string MacAdress, DatabaseIP, Databasename, Usuario, Senha, Porta, Name, Cnpj;
    int CodFisica = 0;
};

// Reads the text of a connection file (`origem` names it in messages).
// Throws zel::Exception, naming the key and never showing a value, when the
// text is empty or a value is not an even number of hexadecimal digits.
ValoresConexao LerValoresConexao(const std::string& texto, const std::string& origem);

// The connection file connection.conf (section "connection") of the folder
// of the application. Every value is stored hex-encoded, two digits per
// Windows-1252 character; a missing key reads as empty. A file that is
// missing, not a regular file, unreadable, empty or malformed is refused
// when it is read (zel::Exception saying which and where), because any of
// them would otherwise leave an empty host, and the client library would
// then quietly connect through this machine's local socket.
class TConnectionInfo {
  public:
    // The process-wide instance, read from the file on first use.
    static TConnectionInfo& Instance();
    // Forgets the process-wide instance (closing its direct connection), so
    // that the next Instance() reads the file again.
    static void Reiniciar();

    explicit TConnectionInfo(const std::filesystem::path& arquivo);
    ~TConnectionInfo();
    TConnectionInfo(const TConnectionInfo&) = delete;
    TConnectionInfo& operator=(const TConnectionInfo&) = delete;

    // DatabaseIP, except that "localhost" in any case becomes this machine's
    // own IPv4 address, so the server is always reached through the network.
    // Throws zel::Exception when DatabaseIP is missing or empty.
    std::string GetHost() const;
    const std::string& GetDatabaseName() const { return databasename_; }
    const std::string& GetUsuario() const { return usuario_; }
    const std::string& GetSenha() const { return senha_; }
    // Port of the server for every connection: the optional key Porta
    // (decimal digits, hex-encoded like the rest), 3306 when missing or
    // empty. Any other value throws zel::Exception, so that a mistyped port
    // never quietly reaches whatever listens on the default one.
    unsigned GetPorta() const;

    const std::string& MacAdress() const { return macAdress_; }
    int CodFisica() const { return codFisica_; }
    const std::string& DatabaseIP() const { return databaseIp_; }
    const std::string& Name() const { return name_; }
    const std::string& Cnpj() const { return cnpj_; }

    // The direct connection (user = Usuario, the only place that uses it),
    // opened on the first call and kept. A failed opening leaves none, raises
    // the server's message, and the next call tries again.
    Conexao& GetConnection();

  private:
    std::filesystem::path arquivo_;
    std::string macAdress_;
    int codFisica_ = 0;
    std::string databaseIp_;
    std::string databasename_;
    std::string usuario_;
    std::string senha_;
    std::string porta_;
    std::string name_;
    std::string cnpj_;
    std::unique_ptr<Conexao> conexao_;
};

// Two hex digits per byte, left to right; an odd last digit is ignored and
// any pair that is not hexadecimal makes the whole value empty. The bytes
// are Windows-1252; the answer is UTF-8.
std::string DecodificarHex(std::string_view hex);

// The first IPv4 address that this machine's own host name resolves to, in
// dotted form. Throws zel::Exception when the name does not resolve.
std::string IPv4DestaMaquina();

}  // namespace zel
