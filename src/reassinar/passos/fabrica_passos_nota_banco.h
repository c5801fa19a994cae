#pragma once

#include <memory>
#include <optional>
#include <string>

#include "reassinar/passos_nota.h"

namespace zel {

class IFilialNFCe;
struct TAmbienteReassinatura;

// Builds the document steps of a run for the branch whose documents are
// re-signed: its NFC-e settings and its own emission services, so the
// certificate checked before the run is the one that signs and a new key
// carries the CNPJ and state of that branch. The installation's branch
// reuses the settings start-up loaded.
class TFabricaPassosNotaBanco : public IFabricaPassosNota {
  public:
    TFabricaPassosNotaBanco(int filialInstalacao, std::shared_ptr<IFilialNFCe> filialNFCe);
    // From what start-up left.
    static std::shared_ptr<IFabricaPassosNota> DoAmbiente(const TAmbienteReassinatura& ambiente);

    std::optional<std::string> ProblemaCertificado(int filialId) override;
    // Raises "Filial sem configurações de NFC-e definidas." for a branch
    // without NFC-e settings, or the emission layer's reason.
    std::unique_ptr<IPassosNota> Criar(int filialId) override;

  private:
    int filialInstalacao_;
    std::shared_ptr<IFilialNFCe> filialNFCe_;
};

// Registers what the document steps create through the entity factory.
void RegistrarEntidadesPassos();

}  // namespace zel
