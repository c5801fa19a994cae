#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zel {

// What loading a document gave.
struct TNotaCarregada {
    enum class Situacao { NaoEncontrada, Carregada, SemNovaChave };
    Situacao Estado = Situacao::NaoEncontrada;
    std::string Chave;   // the 44-digit key, the new one when it was replaced
    std::string Motivo;  // why no new key could be obtained
};

struct TXmlGerado {
    std::string Xml;                 // empty when the generation failed
    std::vector<std::string> Erros;  // the generator's error list
};

struct TXmlAssinado {
    bool Sucesso = false;
    std::string Xml;
    std::string Mensagem;  // the component's message when it failed
};

// A signed document ready to be written back.
struct TNotaPronta {
    int NotaFiscalId = 0;
    int FilialId = 0;
    std::string Digest;
    std::string Xml;
};

// The steps of one document, on top of the document model, the generator
// and the emission services of the documents' branch. One object serves
// one run and holds the document loaded last.
class IPassosNota {
  public:
    virtual ~IPassosNota() = default;
    // The documents the run will load next, in order: steps that can read
    // them in a few statements do it here. Carregar behaves the same either
    // way; one not read ahead is read on its own.
    virtual void Antecipar(const std::vector<int>& /*notaFiscalIds*/, int /*filialId*/) {}
    // Called before Carregar writes anything of its own (the emitter's
    // correction), so that writes the run holds back for earlier documents
    // reach the database first.
    virtual void AntesDeGravarNaCarga(std::function<void()> /*antes*/) {}
    // Loads the document whole (payments, delivery place, identification),
    // deletes its backup copy, and when the branch's CNPJ changed rewrites
    // the emitter, obtains a new key and stores both in nota_fiscal.
    virtual TNotaCarregada Carregar(int notaFiscalId, int filialId) = 0;
    // Generates the XML of the loaded document, telling the generator the
    // document already exists (a failure never gives its number back).
    virtual TXmlGerado Gerar() = 0;
    // Signs (with the QR code when the technical note applies). A failure of
    // the QR-code road raises and ends the run; a plain failure answers it.
    virtual TXmlAssinado Assinar(const std::string& xml) = 0;
    // The same signature as a task that uses nothing of these steps and no
    // database, so that it may run on another thread while the next
    // document loads. What the document needs (CSC, QR-code address) is
    // read here. Steps that cannot sign apart sign here and hand over the
    // result.
    virtual std::function<TXmlAssinado()> AssinaturaSeparada(const std::string& xml) {
        return [r = Assinar(xml)] { return r; };
    }
    // nota_fiscal: status "E", digest and replication mark; xml_nfe: the XML.
    virtual void GravarAssinada(int notaFiscalId, int filialId, const std::string& digest,
                                const std::string& xml) = 0;
    // nota_fiscal_status_envio: the refusal cleared (codes 0, empty message).
    virtual void LimparRecusa(int notaFiscalId, int filialId) = 0;
    // The same writes as GravarAssinada then LimparRecusa for every document
    // of the group, all or none: on any failure nothing of the group is
    // written and it raises. False when these steps cannot write a group
    // (the run then writes each document on its own).
    virtual bool GravarGrupo(const std::vector<TNotaPronta>& /*notas*/) { return false; }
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
