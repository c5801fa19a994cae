#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "emission/componente/certificado_a1.h"
#include "framework/settings/leiaute_nfce.h"
#include "reassinar/passos/ambiente_passos.h"
#include "reassinar/passos/copia_seguranca.h"
#include "reassinar/passos/gravacao_grupo.h"
#include "reassinar/passos_nota.h"

namespace zel {

class INotaFiscalVendaConsumidor;
class INFeUtilComponente;
class TServicosGeraNFe;
class ICSCNFCe;
class CargaDocumento;

// The steps of the documents of one branch on the real layers: the fiscal
// model's loaders, the generator, our signing component with the branch's
// certificate, and the group write. One object serves one run; what cannot
// change during a run (the branch and its registers, the branch's fixed
// operation, the technical-note switch, the certificate, the CSC pair and
// QR-code address of an environment) is read once; each document is still
// loaded whole.
class TPassosNotaBanco : public IPassosNota {
  public:
    explicit TPassosNotaBanco(TAmbientePassos ambiente);
    ~TPassosNotaBanco() override;

    std::optional<std::string> Iniciar() override;
    void Terminar() override;
    TLimitesGravacao Limites() override;
    void Antecipar(const std::vector<int>& notaFiscalIds) override;
    TNotaCarregada Carregar(const TCandidato& linha) override;
    TXmlGerado Gerar() override;
    std::function<TXmlAssinado()> Assinatura(const std::string& xml) override;
    std::vector<TGravacaoNota> Gravar(const std::vector<TNotaPronta>& notas) override;
    void Gravada(const TNotaPronta& nota) override;
    // The branch's emission services must reach the authority: [nfe]
    // transmitir_sefaz on and a CA bundle named.
    std::optional<std::string> ProblemaEnvio() override;
    // EnviarDocumentoAssinado with the branch's services: a batch of one,
    // its answer stored by the authority-return update.
    TEnvioNota Enviar(const TNotaPronta& nota) override;
    std::vector<std::string> Avisos() override;
    std::string Leiaute() const override { return leiaute_.Descricao(); }

  private:
    struct Situacao {
        std::string Chave, Digest;
    };
    // The documents of `ids` that are still candidates, with their stored
    // key and digest.
    void LerSituacoes(const std::vector<int>& ids);
    // The branch's emitter and a new key for it, in memory only; false with
    // the reason when the component gave no key.
    bool CorrigirEmitente(TNotaCarregada& r);
    const INotaFiscalVendaConsumidor& Nota() const;

    TAmbientePassos ambiente_;
    int filialId_;
    TGravacaoGrupo gravacao_;
    std::shared_ptr<TServicosGeraNFe> servicosGeracao_;
    // Branch, series, CFOP and payment means: registers that do not change
    // during a run, read once for all its documents.
    std::unique_ptr<CargaDocumento> carga_;
    std::shared_ptr<INotaFiscalVendaConsumidor> nota_;
    std::map<int, std::optional<Situacao>> situacoes_;
    std::optional<bool> omitirSTRetido_, comQRCode_;
    int ambienteCsc_ = -1;
    std::shared_ptr<ICSCNFCe> csc_;
    std::map<std::pair<std::string, int>, std::string> urlsQRCode_, urlsChave_;
    LeiauteNFCe leiaute_;  // of the run's branch, read once
    // The certificate, read once per run, and the one component that signs
    // with it (it keeps the opened PKCS#12).
    // Shared with the signing tasks: one copy of the PKCS#12 bytes per run.
    std::shared_ptr<const CertificadoA1> certificado_;
    std::shared_ptr<INFeUtilComponente> componente_;
    std::vector<std::string> avisos_;
    // The branch's backup folder, mapped at the first document written.
    std::optional<TPastaCopiaSeguranca> pastaCopias_;
    bool pastaAusenteDita_ = false;
};

}  // namespace zel
