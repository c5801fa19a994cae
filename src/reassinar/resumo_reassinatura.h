#pragma once

#include <string>
#include <vector>

namespace zel {

struct TResultadoNota {
    enum class Desfecho { Reassinada, NaoReassinada, NaoEncontrada, Interrompida };
    int NotaFiscalId = 0;
    std::string Chave;
    Desfecho Resultado = Desfecho::NaoReassinada;
    std::string Motivo;
};

// What a run did, document by document.
struct TResumoReassinatura {
    // The certificate stopped the run before any document.
    bool CertificadoRecusado = false;
    // An error ended the run at a document (the last entry names it).
    bool Interrompida = false;
    std::vector<TResultadoNota> Notas;

    int Contar(TResultadoNota::Desfecho d) const;
    // True when every document handled was re-signed and nothing stopped the run.
    bool TodasReassinadas() const;
    // The text of the closing box and of the command line's summary.
    std::string Texto() const;
};

// "reassinada", "não reassinada", ...
std::string NomeDesfecho(TResultadoNota::Desfecho d);

}  // namespace zel
