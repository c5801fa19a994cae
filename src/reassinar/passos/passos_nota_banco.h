#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/settings/leiaute_nfce.h"
#include "reassinar/passos/ambiente_passos.h"
#include "reassinar/passos_nota.h"

namespace zel {

class INotaFiscalVendaConsumidor;
class TServicosGeraNFe;
class ICSCNFCe;
class CargaDocumento;

// The steps of one document on the real layers: the fiscal model's loaders,
// the generator, the emission services of the documents' branch and the
// write-backs of the emission layer. One object serves one run; what cannot
// change during a run (the branch and its registers, the branch's fixed
// operation, the technical-note switch, the CSC pair and QR-code address of
// an environment) is read once; each document is still loaded whole.
class TPassosNotaBanco : public IPassosNota {
  public:
    explicit TPassosNotaBanco(TAmbientePassos ambiente);
    ~TPassosNotaBanco() override;

    void Antecipar(const std::vector<int>& notaFiscalIds, int filialId) override;
    void AntesDeGravarNaCarga(std::function<void()> antes) override;
    TNotaCarregada Carregar(int notaFiscalId, int filialId) override;
    TXmlGerado Gerar() override;
    TXmlAssinado Assinar(const std::string& xml) override;
    std::function<TXmlAssinado()> AssinaturaSeparada(const std::string& xml) override;
    void GravarAssinada(int notaFiscalId, int filialId, const std::string& digest,
                        const std::string& xml) override;
    void LimparRecusa(int notaFiscalId, int filialId) override;
    bool GravarGrupo(const std::vector<TNotaPronta>& notas) override;

  private:
    // Emitter from the branch and a new key, stored at once; false with the
    // reason when the component gave no key (nothing is written then).
    bool CorrigirEmitente(std::string& motivo);
    const INotaFiscalVendaConsumidor& Nota() const;

    TAmbientePassos ambiente_;
    std::function<void()> antesDeGravar_;
    std::shared_ptr<TServicosGeraNFe> servicosGeracao_;
    // Branch, series, CFOP and payment means: registers that do not change
    // during a run, read once for all its documents.
    std::unique_ptr<CargaDocumento> carga_;
    std::shared_ptr<INotaFiscalVendaConsumidor> nota_;
    std::optional<bool> omitirSTRetido_, comQRCode_;
    int ambienteCsc_ = -1;
    std::shared_ptr<ICSCNFCe> csc_;
    std::map<std::pair<std::string, int>, std::string> urlsQRCode_, urlsChave_;
    LeiauteNFCe leiaute_;  // of the run's branch, read once
};

}  // namespace zel
