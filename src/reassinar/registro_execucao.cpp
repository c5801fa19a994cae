#include "reassinar/registro_execucao.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "framework/core/app_paths.h"
#include "framework/core/relogio_sistema.h"
#include "framework/settings/config_sistema_zel.h"

namespace zel {

namespace {

std::string Iso(TDateTime d) {
    return d.IsZero() ? std::string() : d.FormatXsdSemFuso();
}

std::string Data(TDateTime d) {
    const std::string t = Iso(d);
    return t.substr(0, 10);
}

}  // namespace

std::string TextoJson(const std::string& texto) {
    std::string r = "\"";
    for (unsigned char c : texto) {
        switch (c) {
            case '"':
                r += "\\\"";
                break;
            case '\\':
                r += "\\\\";
                break;
            case '\n':
                r += "\\n";
                break;
            case '\r':
                r += "\\r";
                break;
            case '\t':
                r += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char u[8];
                    std::snprintf(u, sizeof u, "\\u%04x", c);
                    r += u;
                } else {
                    r += static_cast<char>(c);
                }
        }
    }
    return r + "\"";
}

TRegistroExecucao::TRegistroExecucao(int filialId, std::optional<TFiltroCandidatos> filtro)
    : filialId_(filialId), filtro_(std::move(filtro)), inicio_(Agora()) {}

std::filesystem::path TRegistroExecucao::CaminhoPadrao() {
    const std::string nome = TConfigSistemaZEL::LerIni("reassinar", "arquivo_log", "");
    return nome.empty() ? PastaAplicacao() / "reassinar-nfce.log" : std::filesystem::path(nome);
}

std::string TRegistroExecucao::UsuarioSistema() {
    std::vector<char> buffer(4096);
    passwd pw{};
    passwd* achado = nullptr;
    if (getpwuid_r(geteuid(), &pw, buffer.data(), buffer.size(), &achado) == 0 && achado &&
        achado->pw_name)
        return achado->pw_name;
    return "uid " + std::to_string(geteuid());
}

std::string TRegistroExecucao::Linha(const TResumoReassinatura& resumo) const {
    using D = TResultadoNota::Desfecho;
    std::string l = "{\"inicio\":" + TextoJson(Iso(inicio_)) +
                    ",\"fim\":" + TextoJson(Iso(Agora())) +
                    ",\"usuario\":" + TextoJson(UsuarioSistema()) +
                    ",\"filial\":" + std::to_string(filialId_);
    if (filtro_)
        l += ",\"periodo\":{\"de\":" + TextoJson(Data(filtro_->De)) +
             ",\"ate\":" + TextoJson(Data(filtro_->Ate)) + ",\"data\":" +
             TextoJson(filtro_->DataSaida ? "saida" : "emissao") + "}";
    l += ",\"reassinadas\":" + std::to_string(resumo.Contar(D::Reassinada)) +
         ",\"interrompida\":" + (resumo.Interrompida ? "true" : "false") +
         ",\"certificado_recusado\":" + (resumo.CertificadoRecusado ? "true" : "false");
    if (resumo.Enviou) l += ",\"envio_sefaz\":true";
    if (!resumo.Erro.empty()) l += ",\"erro\":" + TextoJson(resumo.Erro);
    l += ",\"avisos\":[";
    for (std::size_t i = 0; i < resumo.Avisos.size(); ++i)
        l += (i ? "," : "") + TextoJson(resumo.Avisos[i]);
    l += "],\"documentos\":[";
    for (std::size_t i = 0; i < resumo.Notas.size(); ++i) {
        const auto& n = resumo.Notas[i];
        const bool gravada = n.Resultado == D::Reassinada;
        l += std::string(i ? "," : "") + "{\"id\":" + std::to_string(n.NotaFiscalId) +
             ",\"chave_antes\":" + TextoJson(n.ChaveAnterior) +
             ",\"chave_depois\":" + TextoJson(gravada ? n.Chave : n.ChaveAnterior) +
             ",\"digest_antes\":" + TextoJson(n.DigestAnterior) +
             ",\"digest_depois\":" + TextoJson(gravada ? n.Digest : n.DigestAnterior) +
             ",\"desfecho\":" + TextoJson(NomeDesfecho(n.Resultado)) +
             ",\"motivo\":" + TextoJson(n.Motivo);
        // The authority's answer of a document sent after its write.
        if (n.Envio)
            l += ",\"envio\":{\"desfecho\":" + TextoJson(NomeEnvio(n.Envio->Resultado)) +
                 ",\"codigo\":" + std::to_string(n.Envio->Codigo) +
                 ",\"motivo\":" + TextoJson(n.Envio->Motivo) +
                 ",\"protocolo\":" + TextoJson(n.Envio->Protocolo) + "}";
        l += "}";
    }
    return l + "]}\n";
}

std::optional<std::string> TRegistroExecucao::Gravar(
    const TResumoReassinatura& resumo, const std::optional<std::filesystem::path>& arquivo) const {
    std::filesystem::path caminho;
    try {
        caminho = arquivo ? *arquivo : CaminhoPadrao();
    } catch (const std::exception& e) {
        return std::string("registro da execução não gravado: ") + e.what();
    }
    const std::string linha = Linha(resumo);
    // One append of the whole line, so that two runs never interleave.
    const int fd = ::open(caminho.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
                          0600);
    if (fd < 0)
        return "registro da execução não gravado em " + caminho.string() + ": " +
               std::strerror(errno);
    std::size_t feito = 0;
    while (feito < linha.size()) {
        const ssize_t n = ::write(fd, linha.data() + feito, linha.size() - feito);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const std::string erro = std::strerror(errno);
            ::close(fd);
            return "registro da execução não gravado em " + caminho.string() + ": " + erro;
        }
        feito += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0)
        return "registro da execução não gravado em " + caminho.string() + ": " +
               std::strerror(errno);
    return std::nullopt;
}

}  // namespace zel
