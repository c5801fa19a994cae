#include "reassinar/resumo_reassinatura.h"

#include <algorithm>

namespace zel {

std::string NomeDesfecho(TResultadoNota::Desfecho d) {
    switch (d) {
        case TResultadoNota::Desfecho::Reassinada:
            return "reassinada";
        case TResultadoNota::Desfecho::NaoReassinada:
            return "não reassinada";
        case TResultadoNota::Desfecho::NaoEncontrada:
            return "não encontrada";
        case TResultadoNota::Desfecho::Interrompida:
            return "erro";
        case TResultadoNota::Desfecho::NaoProcessada:
            return "não processada";
    }
    return "";
}

std::string NomeEnvio(TEnvioNota::Desfecho d) {
    switch (d) {
        case TEnvioNota::Desfecho::Autorizada:
            return "autorizada";
        case TEnvioNota::Desfecho::Rejeitada:
            return "rejeitada";
        case TEnvioNota::Desfecho::NaoEnviada:
            return "não enviada";
        case TEnvioNota::Desfecho::Erro:
            return "resposta não gravada";
    }
    return "";
}

std::string DescreverEnvio(const TEnvioNota& envio) {
    if (envio.Resultado == TEnvioNota::Desfecho::Autorizada) return "protocolo " + envio.Protocolo;
    const std::string motivo = EmUmaLinha(envio.Motivo);
    if (envio.Codigo == 0) return motivo;
    return std::to_string(envio.Codigo) + (motivo.empty() ? "" : " - " + motivo);
}

std::string EmUmaLinha(const std::string& texto) {
    std::string r;
    r.reserve(texto.size());
    bool quebra = false;
    for (char c : texto) {
        if (c == '\r' || c == '\n' || c == '\t') {
            quebra = true;
            continue;
        }
        if (quebra && !r.empty()) r += " | ";
        quebra = false;
        r += c;
    }
    return r;
}

int TResumoReassinatura::Contar(TResultadoNota::Desfecho d) const {
    return static_cast<int>(std::count_if(
        Notas.begin(), Notas.end(), [d](const TResultadoNota& n) { return n.Resultado == d; }));
}

int TResumoReassinatura::Contar(TEnvioNota::Desfecho d) const {
    return static_cast<int>(std::count_if(Notas.begin(), Notas.end(), [d](const TResultadoNota& n) {
        return n.Envio && n.Envio->Resultado == d;
    }));
}

bool TResumoReassinatura::TodasReassinadas() const {
    return !CertificadoRecusado && !Interrompida &&
           Contar(TResultadoNota::Desfecho::Reassinada) == static_cast<int>(Notas.size());
}

std::string TResumoReassinatura::Texto() const {
    using D = TResultadoNota::Desfecho;
    std::string t = "Reassinadas: " + std::to_string(Contar(D::Reassinada)) +
                    "\r\nNão reassinadas: " +
                    std::to_string(static_cast<int>(Notas.size()) - Contar(D::Reassinada));
    if (const int n = Contar(D::NaoProcessada)) t += "\r\nNão processadas: " + std::to_string(n);
    if (!Leiaute.empty()) t += "\r\nGravação em " + Leiaute;
    using E = TEnvioNota::Desfecho;
    if (Enviou) {
        t += "\r\nAutorizadas pela SEFAZ: " + std::to_string(Contar(E::Autorizada)) +
             "\r\nRejeitadas pela SEFAZ: " + std::to_string(Contar(E::Rejeitada)) +
             "\r\nNão enviadas: " + std::to_string(Contar(E::NaoEnviada) + Contar(E::Erro));
    }
    for (const auto& a : Avisos) t += "\r\nAviso: " + a;
    for (const auto& n : Notas) {
        // Each document sent says what the authority answered.
        if (n.Resultado == D::Reassinada && n.Envio) {
            t += "\r\n" + n.Chave + ": reassinada, " + NomeEnvio(n.Envio->Resultado) + " - " +
                 DescreverEnvio(*n.Envio);
            continue;
        }
        if (n.Resultado == D::Reassinada) continue;
        t += "\r\n" + (n.Chave.empty() ? "nota " + std::to_string(n.NotaFiscalId) : n.Chave) +
             ": " + NomeDesfecho(n.Resultado) + (n.Motivo.empty() ? "" : " - " + n.Motivo);
    }
    if (!Erro.empty()) t += "\r\n" + Erro;
    if (Interrompida) t += "\r\nA reassinatura foi interrompida.";
    return t;
}

}  // namespace zel
