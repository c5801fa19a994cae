#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/errors.h"
#include "reassinar/candidato.h"

namespace zel {

// Raised by the steps for what cannot be one document's fault and ends the
// whole run (with the database's own errors, ErroBanco): another run holds
// the branch, a session that cannot be made again. Anything else raised
// while one document is loaded, read, generated, signed or checked is that
// document's failure.
class ErroFimReassinatura : public Exception {
  public:
    using Exception::Exception;
};

// The emitter a document takes from its branch when the branch's CNPJ
// changed since it was issued; written with the new key, in the document's
// own write.
struct TEmitenteNovo {
    std::string Cnpj;
    std::string Inscricao;
    std::string Razao;
};

// What loading a document gave.
struct TNotaCarregada {
    enum class Situacao {
        NaoEncontrada,  // no row any more
        Carregada,
        Alterada,  // no longer a candidate as listed: authorised, cancelled, another key...
        Falhou,    // the document cannot be re-signed: Motivo says why
    };
    Situacao Estado = Situacao::NaoEncontrada;
    std::string ChaveAnterior;   // the key stored (and listed)
    std::string Chave;           // the key it will carry: a new one when the emitter changed
    std::string DigestAnterior;  // the digest stored
    std::optional<TEmitenteNovo> Emitente;
    std::string Motivo;
};

struct TXmlGerado {
    std::string Xml;                 // empty when the generation failed
    std::vector<std::string> Erros;  // the generator's error list
};

struct TXmlAssinado {
    bool Sucesso = false;
    std::string Xml;
    std::string Digest;    // the signature's DigestValue
    std::string Mensagem;  // why it failed
};

// A signed and checked document ready to be written back. Every statement
// of its write carries the key it was loaded with as a condition.
struct TNotaPronta {
    int NotaFiscalId = 0;
    std::string ChaveAnterior;
    std::string Chave;
    std::optional<TEmitenteNovo> Emitente;
    std::string Digest;
    std::string Xml;
};

// How a document of a written group ended.
enum class TGravacaoNota {
    Gravada,
    Alterada,  // changed since the search: nothing of it written
};

// What the authority answered a document sent once its write had committed
// (runs that send only).
struct TEnvioNota {
    enum class Desfecho {
        Autorizada,  // protocol and nfeProc stored: status "P"
        Rejeitada,   // status and reason stored: listed as refused again
        NaoEnviada,  // no answer (connection, time-out...): nothing written, stays "E"
        Erro,        // an answer that could not be stored
    };
    Desfecho Resultado = Desfecho::NaoEnviada;
    int Codigo = 0;  // the authority's cStat, or the component's code when nothing came back
    std::string Motivo;
    std::string Protocolo;
};

// What the run must know of the database before its first write.
struct TLimitesGravacao {
    // Documents and XML bytes of one written group at most.
    std::size_t Documentos = 50;
    std::size_t Bytes = 1U << 20;
    // All three tables hold transactions: a group is all or nothing. When
    // not, the run writes one document at a time.
    bool Transacional = true;
};

// The steps of the documents of one branch, on top of the document model,
// the generator and the emission services of that branch. One object
// serves one run and holds the document loaded last.
class IPassosNota {
  public:
    virtual ~IPassosNota() = default;
    // Before the first document: nullopt when the run may go on, else the
    // text that stops it (another run holds the branch).
    virtual std::optional<std::string> Iniciar() { return std::nullopt; }
    // After the last one, however the run ended.
    virtual void Terminar() {}
    virtual TLimitesGravacao Limites() { return {}; }
    // The documents the run will load next, in order: steps that can read
    // them in a few statements do it here. Carregar behaves the same either
    // way; one not read ahead is read on its own.
    virtual void Antecipar(const std::vector<int>& /*notaFiscalIds*/) {}
    // Loads the document whole (payments, delivery place, identification)
    // and checks it is still the candidate that was listed; when the
    // branch's CNPJ changed it takes the branch's emitter and a new key.
    // Writes nothing.
    virtual TNotaCarregada Carregar(const TCandidato& linha) = 0;
    // Generates the XML of the loaded document, telling the generator the
    // document already exists (a failure never gives its number back).
    virtual TXmlGerado Gerar() = 0;
    // The signature (with the QR code when the technical note applies) as
    // a task that uses nothing of these steps and no database, so that it
    // may run on another thread while the next document loads. What the
    // document needs (CSC, QR-code address) is read here. The task answers
    // every failure as a value.
    virtual std::function<TXmlAssinado()> Assinatura(const std::string& xml) = 0;
    // Writes the documents in one transaction on one connection, in the
    // safe order (status, digest, key and XML first, the refusal cleared
    // last), each statement conditioned on the document still being the
    // candidate loaded. A document that changed is answered Alterada and
    // nothing of it is written. Raises when the group cannot be written
    // (nothing of it written when the tables are transactional).
    virtual std::vector<TGravacaoNota> Gravar(const std::vector<TNotaPronta>& notas) = 0;
    // The document's write has committed (the backup copy goes here).
    virtual void Gravada(const TNotaPronta& /*nota*/) {}
    // A run that sends asks this once, before Iniciar: nullopt when these
    // steps can reach the authority, else why not (the run then stops
    // before any document).
    virtual std::optional<std::string> ProblemaEnvio() {
        return std::string("o envio à SEFAZ não está disponível nesta execução");
    }
    // After Gravada, in a run that sends: sends the committed document (a
    // batch of one, never repeated) and stores the answer as the
    // authority-return update writes it. Every answer is a value.
    virtual TEnvioNota Enviar(const TNotaPronta& /*nota*/) {
        TEnvioNota r;
        r.Motivo = "o envio à SEFAZ não está disponível nesta execução";
        return r;
    }
    // What the run should say once (a folder not found, tables without
    // transactions), gathered since the last call.
    virtual std::vector<std::string> Avisos() { return {}; }
    // The layout and QR-code version the run writes ("leiaute 4.00,
    // QR-Code 3.00"), for its report; "" when the steps write no fiscal XML.
    virtual std::string Leiaute() const { return {}; }
};

// What a run needs before its first document.
class IFabricaPassosNota {
  public:
    virtual ~IFabricaPassosNota() = default;
    // The branch's certificate: nullopt when it may sign, else the warning.
    // Besides the stored validity it opens the certificate that will sign
    // (file and password), checks its dates and its CNPJ root.
    virtual std::optional<std::string> ProblemaCertificado(int filialId) = 0;
    // The steps with the emission services of that branch.
    virtual std::unique_ptr<IPassosNota> Criar(int filialId) = 0;
};

}  // namespace zel
