#include "nfce_xml/gera_nfe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>

#include "branch/registrar_filial.h"
#include "framework/core/encoding.h"
#include "framework/core/numeros.h"
#include "framework/core/relogio_sistema.h"
#include "nfce_xml/csc_nfce.h"
#include "registers/registrar_registers.h"

namespace zel {

namespace {

constexpr std::string_view kFimLinha = "\r\n";

// The debug copies' folder, opened once per thread and checked then: made
// if missing, never through a link, only one of this user's, 0700. Copies
// are created relative to the open folder, so a link put in its place later
// cannot redirect them; a folder removed meanwhile is opened again. The
// copy of the current second stays open: the next document of that second
// is written over it in place (the name is the same) instead of removing
// and creating the file again, two system calls instead of four.
class PastaDebugAberta {
  public:
    PastaDebugAberta() = default;
    PastaDebugAberta(const PastaDebugAberta&) = delete;
    PastaDebugAberta& operator=(const PastaDebugAberta&) = delete;
    ~PastaDebugAberta() { Fechar(); }

    // Writes `dados` as the file `nome` of `pasta` (replacing one of that
    // name); false when it could not.
    bool Gravar(const std::filesystem::path& pasta, const std::string& nome,
                std::string_view dados) {
        if (fd_ < 0 || pasta != caminho_) {
            if (!Abrir(pasta)) return false;
        }
        if (arquivo_ >= 0 && nome == nomeArquivo_) {
            // Still the file of that name (not removed meanwhile): over it.
            struct stat st {};
            if (::fstat(arquivo_, &st) == 0 && st.st_nlink > 0 &&
                EscreverTudo(arquivo_, dados, 0) &&
                (dados.size() >= tamanho_ ||
                 ::ftruncate(arquivo_, static_cast<off_t>(dados.size())) == 0)) {
                tamanho_ = dados.size();
                return true;
            }
        }
        FecharArquivo();
        int fd = CriarNela(nome.c_str());
        // Removed (or its link count gone) since it was opened: once more.
        if (fd < 0 && errno == ENOENT && Abrir(pasta)) fd = CriarNela(nome.c_str());
        if (fd < 0) return false;
        if (!EscreverTudo(fd, dados, 0)) {
            ::close(fd);
            return false;
        }
        arquivo_ = fd;
        nomeArquivo_ = nome;
        tamanho_ = dados.size();
        return true;
    }

  private:
    static bool EscreverTudo(int fd, std::string_view dados, off_t posicao) {
        std::size_t escrito = 0;
        while (escrito < dados.size()) {
            const ssize_t n = ::pwrite(fd, dados.data() + escrito, dados.size() - escrito,
                                       posicao + static_cast<off_t>(escrito));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            escrito += static_cast<std::size_t>(n);
        }
        return true;
    }

    int CriarNela(const char* nome) const {
        // Removing first instead of truncating: a file truncated to nothing
        // and written again is flushed to disk at once by ext4 (its replace
        // heuristic), which made the copy cost many times the generation
        // itself. A new file also takes the mode given here, whatever an old
        // one had. (Written over in place it is never cut to nothing.)
        ::unlinkat(fd_, nome, 0);
        return ::openat(fd_, nome, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    }

    bool Abrir(const std::filesystem::path& pasta) {
        Fechar();
        if (::mkdir(pasta.c_str(), 0700) != 0 && errno != EEXIST) return false;
        const int fd = ::open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) return false;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
            ((st.st_mode & 0777) != 0700 && ::fchmod(fd, 0700) != 0)) {
            ::close(fd);
            return false;
        }
        fd_ = fd;
        caminho_ = pasta;
        return true;
    }

    void FecharArquivo() {
        if (arquivo_ >= 0) ::close(arquivo_);
        arquivo_ = -1;
        nomeArquivo_.clear();
        tamanho_ = 0;
    }

    void Fechar() {
        FecharArquivo();
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    int fd_ = -1;
    std::filesystem::path caminho_;
    int arquivo_ = -1;  // the copy written last, of name nomeArquivo_
    std::string nomeArquivo_;
    std::size_t tamanho_ = 0;
};

std::string SemQuebras(std::string texto) {
    std::string r;
    r.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') {
            r.push_back(' ');
            ++i;
        } else {
            r.push_back(texto[i]);
        }
    }
    return r;
}

std::string Descricao(std::exception_ptr erro) {
    try {
        std::rethrow_exception(erro);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Erro desconhecido.";
    }
}

}  // namespace

void TGeraNFe::Falha(const char* mensagem, bool trocarQuebras, const std::string& descricao) {
    erros_.push_back(std::string(mensagem) + (trocarQuebras ? SemQuebras(descricao) : descricao));
}

void TGeraNFe::FalhaAtual(const char* mensagem, bool trocarQuebras) {
    Falha(mensagem, trocarQuebras, Descricao(std::current_exception()));
}

bool TGeraNFe::Gerar(DocumentoNFe& doc) {
    nota_ = &doc;
    std::string saida;

    try {
        if (!servicos_) throw Exception("Serviços do gerador de XML não definidos.");
        dados_ = servicos_->ObterDadosNFe(doc);
    } catch (...) {
        Falha("Erro ao obter informações da filial. Descrição: ", true,
              Descricao(std::current_exception()));
    }
    if (erros_.empty() && doc.Chave.empty()) {
        try {
            servicos_->GerarChave(doc, dados_);
        } catch (...) {
            Falha("Erro ao obter chave da NF-e. Descrição: ", true,
                  Descricao(std::current_exception()));
        }
    }

    if (erros_.empty()) {
        const bool consumidor = doc.TipoNota == TTipoNota::tnVendaConsumidor;
        saida.reserve(4096 + doc.Itens.size() * 1400);
        auto peca = [&saida](std::string_view texto) {
            saida.append(texto);
            saida.append(kFimLinha);
        };
        peca("<?xml version=\"1.0\" encoding=\"utf-8\" ?>");
        peca("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">");
        peca(GrupoInfNFe());
        peca(Grupo("Erro na geração da identificação do XML. Descrição:", true,
                   [this] { return GrupoIde(); }));
        peca(Grupo("Erro na geração do emitente do XML. Descrição:", true,
                   [this] { return GrupoEmit(); }));
        if (!consumidor || doc.Identificacao)
            peca(Grupo("Erro na geração do destinatário do XML. Descrição:", true,
                       [this] { return GrupoDest(); }));
        if (consumidor && doc.LocalEntrega &&
            (!doc.Identificacao || doc.Identificacao->IdEstrangeiro.empty()))
            peca(Grupo("Erro na geração do endereço de entrega do XML. Descrição:", true,
                       [this] { return GrupoEntrega(); }));
        if (dados_.Versao >= 3)
            peca(Grupo("Erro na geração dos autorizados a download no XML.\r\nErro original: ",
                       false, [this] { return GrupoAutXML(); }));
        peca(Grupo("Erro na geração dos produtos do XML. Descrição:", true,
                   [this] { return GrupoDet(); }));
        peca(Grupo("Erro na geração dos totais do XML. Descrição:", true,
                   [this] { return GrupoTotal(); }));
        peca(Grupo("Erro na geração da transportadora no XML. Descrição:", true,
                   [this] { return GrupoTransp(); }));
        if (!consumidor)
            peca(Grupo("Erro na geração das duplicatas no XML. Descrição:", true,
                       [this] { return GrupoCobr(); }));
        if (dados_.Versao >= 3 && consumidor)
            peca(Grupo("Erro na geração dos tipos de pagamento no XML.\r\nErro original: ", false,
                       [this] { return dados_.Versao == 4 ? GrupoPag4() : GrupoPag(); }));
        peca(Grupo("Erro na geração das informações adicionais no XML. Descrição:", true,
                   [this] { return GrupoInfAdic(); }));
        if (dados_.Versao == 4 && doc.RespTec)
            peca(Grupo("Erro na geração do responsável técnico no XML. Descrição:", true,
                       [this] { return GrupoInfRespTec(); }));
        peca("</infNFe>");
        peca("</NFe>");
        GravarCopiaDebug(saida);
    }

    if (erros_.empty()) {
        linhas_ = std::move(saida);
        return true;
    }
    DevolverNumero();
    return false;
}

std::string TGeraNFe::GrupoInfNFe() const {
    const std::string& chave = nota_->Chave;
    std::string linha;
    if (dados_.Versao == 2)
        linha = "<infNFe Id=\"NFe" + chave + "\" versao=\"2.00\">";
    else if (dados_.Versao == 3)
        linha = "<infNFe versao=\"3.10\" Id=\"NFe" + chave + "\">";
    else if (dados_.Versao == 4)
        linha = "<infNFe versao=\"4.00\" Id=\"NFe" + chave + "\">";
    linha.append(kFimLinha);
    return linha;
}

void TGeraNFe::GravarCopiaDebug(const std::string& texto) {
    // A diagnostic aid only: a copy that cannot be written (read-only
    // folder, full disk) must not change the outcome of the generation.
    // It holds the consumer's CPF/CNPJ, address and payments: the folder is
    // this user's alone (0700) and each copy 0600.
    try {
        thread_local PastaDebugAberta pasta;
        const auto p = Agora().Decode();
        std::string nome;
        nome.reserve(20);
        AcrescentarComZeros(nome, p.year, 4);
        AcrescentarComZeros(nome, p.month, 2);
        AcrescentarComZeros(nome, p.day, 2);
        nome += '_';
        AcrescentarComZeros(nome, p.hour, 2);
        AcrescentarComZeros(nome, p.minute, 2);
        AcrescentarComZeros(nome, p.second, 2);
        nome += ".xml";
        const bool ascii = SoAscii(texto);
        const std::string bytes = ascii ? std::string() : Utf8ParaCp1252(texto);
        pasta.Gravar(servicos_->PastaDebug(), nome, ascii ? texto : bytes);
    } catch (...) {
    }
}

void TGeraNFe::DevolverNumero() {
    // A document generated again was issued long ago and its number is in
    // use: giving it back would let the next sale take that number again.
    if (regeneracao_ || !servicos_) return;
    bool devolvido = false;
    try {
        devolvido = servicos_->DevolverNumero(*nota_);
    } catch (...) {
        Falha("Erro ao devolver o número da nota fiscal. Descrição: ", true,
              Descricao(std::current_exception()));
    }
    if (!devolvido && nota_->AmbienteNFe == 1)
        erros_.push_back(
            "Houve uma diferença de número sequencial da nota fiscal.\r\nVerifique as notas "
            "fiscais de número posterior ao " +
            std::to_string(nota_->NumNota) +
            " para localizar lacunas na sequência e inutilizar algum número caso necessário.");
}

void RegistrarEntidadesNFeXml() {
    static const bool feito = [] {
        RegistrarEntidadesRegisters();
        RegistrarEntidadesFilial();
        TFactory::RegisterEntity<TGeraNFe>();
        TFactory::RegisterEntity<TCSCNFCe>();
        return true;
    }();
    (void)feito;
}

}  // namespace zel
