#pragma once

#include <optional>
#include <string>
#include <vector>

#include "reassinar/passos_nota.h"

namespace zel {

struct TResultadoNota {
    enum class Desfecho { Reassinada, NaoReassinada, NaoEncontrada, Interrompida, NaoProcessada };
    int NotaFiscalId = 0;
    std::string Chave;  // the key it carries now (a new one when it was replaced)
    Desfecho Resultado = Desfecho::NaoReassinada;
    std::string Motivo;
    std::string ChaveAnterior;   // as listed
    std::string DigestAnterior;  // as loaded ("" when not loaded)
    std::string Digest;          // written ("" when nothing was)
    // The authority's answer, for a document written by a run that sends.
    std::optional<TEnvioNota> Envio;
};

// The reason of a document that changed after the search.
inline constexpr const char* kMotivoAlterada = "alterado desde a pesquisa";

// What a run did, document by document: one entry per chosen candidate, in
// list order, those the run did not reach included ("não processada").
struct TResumoReassinatura {
    // The certificate stopped the run before any document.
    bool CertificadoRecusado = false;
    // The run ended before its last document (Erro says why when it was not
    // at a document, else the entry "erro" names it).
    bool Interrompida = false;
    std::string Erro;
    // What the run writes: "leiaute 4.00, QR-Code 3.00" ("" before its start).
    std::string Leiaute;
    // The run sent each written document to the authority.
    bool Enviou = false;
    // What the run says once (clock, folders, tables).
    std::vector<std::string> Avisos;
    std::vector<TResultadoNota> Notas;

    int Contar(TResultadoNota::Desfecho d) const;
    int Contar(TEnvioNota::Desfecho d) const;
    // True when every document handled was re-signed and nothing stopped the run.
    bool TodasReassinadas() const;
    // The text of the closing box and of the command line's summary.
    std::string Texto() const;
};

// "reassinada", "não reassinada", ...
std::string NomeDesfecho(TResultadoNota::Desfecho d);

// "autorizada", "rejeitada", "não enviada", "resposta não gravada".
std::string NomeEnvio(TEnvioNota::Desfecho d);
// The answer in one line: "protocolo 135...", "539 - Rejeição: ...".
std::string DescreverEnvio(const TEnvioNota& envio);

// A text of several lines (the schema's messages) on one line.
std::string EmUmaLinha(const std::string& texto);

}  // namespace zel
