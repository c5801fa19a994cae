#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "reassinar/passos_nota.h"

namespace zel::teste {

// Steps that hand every call to other steps (the real ones, or a script):
// a double overrides only the steps it changes or watches, and whatever it
// does not override behaves as the steps it wraps.
class PassosEncaminhados : public IPassosNota {
  public:
    explicit PassosEncaminhados(std::unique_ptr<IPassosNota> real) : real_(std::move(real)) {}

    std::optional<std::string> Iniciar() override { return real_->Iniciar(); }
    void Terminar() override { real_->Terminar(); }
    TLimitesGravacao Limites() override { return real_->Limites(); }
    void Antecipar(const std::vector<int>& ids) override { real_->Antecipar(ids); }
    TNotaCarregada Carregar(const TCandidato& linha) override { return real_->Carregar(linha); }
    TXmlGerado Gerar() override { return real_->Gerar(); }
    std::function<TXmlAssinado()> Assinatura(const std::string& xml) override {
        return real_->Assinatura(xml);
    }
    std::vector<TGravacaoNota> Gravar(const std::vector<TNotaPronta>& notas) override {
        return real_->Gravar(notas);
    }
    void Gravada(const TNotaPronta& nota) override { real_->Gravada(nota); }
    std::optional<std::string> ProblemaEnvio() override { return real_->ProblemaEnvio(); }
    TEnvioNota Enviar(const TNotaPronta& nota) override { return real_->Enviar(nota); }
    std::vector<std::string> Avisos() override { return real_->Avisos(); }
    std::string Leiaute() const override { return real_->Leiaute(); }

  private:
    std::unique_ptr<IPassosNota> real_;
};

}  // namespace zel::teste
