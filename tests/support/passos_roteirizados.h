#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reassinar/passos_nota.h"
#include "support/passos_encaminhados.h"

namespace zel::teste {

// What scripted steps do, set by a test before a run and read back after
// it; every step object its factory makes shares it.
struct RoteiroPassos {
    // What goes wrong with one document, at the step where it would.
    enum class Falha {
        Nenhuma,
        SemNota,             // no row any more
        SemChave,            // the new key could not be had
        Alterada,            // no longer a candidate at load
        CargaLanca,          // the loaders raise (a product that no longer exists)
        GeracaoLanca,        // the reading for the generator raises
        Geracao,             // the generator's error list
        QrLanca,             // the QR-code data raises on the run's thread
        XmlCortado,          // the XML reaches the signature cut in half
        Assinatura,          // the component refuses
        TarefaLanca,         // the signing task raises
        Schema,              // the signed XML misses a required element
        BancoNaCarga,        // the database fails while loading: the run ends
        Gravacao,            // the write raises: the run ends
        AlteradaNaGravacao,  // changed since it was loaded: the write leaves it
    };
    std::map<int, Falha> falhas;

    // Answers of the steps when they wrap no others (see PassosRoteirizados).
    std::string gerado;     // every generation gives it
    std::string assinado;   // every signature of `gerado` gives it
    bool novaChave = true;  // a loaded document takes the key "nova<id>"
    std::optional<std::string> recusaInicio;
    TLimitesGravacao limites;
    std::vector<std::string> avisos;  // said once by each step object
    std::optional<std::string> problemaEnvio;
    std::map<int, TEnvioNota> envios;  // by id; authorised otherwise
    std::vector<int> envioLanca;       // ids whose answer cannot be stored

    // Effects a test adds to a step, whether or not others are wrapped.
    std::function<void(const TCandidato&)> aoCarregar;
    std::function<void(const std::vector<TNotaPronta>&)> aoGravar;  // before the write; may raise
    std::function<void(const TNotaPronta&, const TEnvioNota&)> aoEnviar;

    // Every call in order: "iniciar", "carregar 3", "gerar 3", "assinar 3",
    // "grupo 3,4", "gravada 3 <key before>><key> <digest>", "problema envio",
    // "enviar 3 <key>", "terminar".
    std::vector<std::string> chamadas;

    Falha FalhaDe(int notaFiscalId) const;
    // The calls that start with `prefixo`.
    std::vector<std::string> Chamadas(std::string_view prefixo) const;
    // The ids loaded, in order.
    std::vector<int> Carregadas() const;
};

// Steps that follow a script per document and record every call, so the
// run's own rules (which rows, which writes, in which order, when it goes on
// and when it stops) can be read back. Alone they answer as the script says;
// wrapped around other steps (the real ones), they forward what the script
// leaves alone and inject its faults.
class PassosRoteirizados : public PassosEncaminhados {
  public:
    explicit PassosRoteirizados(RoteiroPassos& roteiro, std::unique_ptr<IPassosNota> real = {});

    std::optional<std::string> Iniciar() override;
    void Terminar() override;
    TNotaCarregada Carregar(const TCandidato& linha) override;
    TXmlGerado Gerar() override;
    std::function<TXmlAssinado()> Assinatura(const std::string& xml) override;
    std::vector<TGravacaoNota> Gravar(const std::vector<TNotaPronta>& notas) override;
    void Gravada(const TNotaPronta& nota) override;
    std::optional<std::string> ProblemaEnvio() override;
    TEnvioNota Enviar(const TNotaPronta& nota) override;

  private:
    RoteiroPassos::Falha FalhaAtual() const { return roteiro_.FalhaDe(atual_); }

    RoteiroPassos& roteiro_;
    int atual_ = 0;
};

// The factory of scripted steps, with the certificate's warning.
class FabricaRoteirizada : public IFabricaPassosNota {
  public:
    RoteiroPassos roteiro;
    std::optional<std::string> problema;
    std::vector<int> filiaisCriadas;

    std::optional<std::string> ProblemaCertificado(int /*filialId*/) override { return problema; }
    std::unique_ptr<IPassosNota> Criar(int filialId) override;
};

}  // namespace zel::teste
