#pragma once

#include <memory>

#include "framework/core/relogio_sistema.h"

namespace zel::teste {

// A clock that says what the test tells it.
class RelogioFixo : public IRelogio {
public:
    explicit RelogioFixo(TDateTime agora) : agora_(agora) {}
    TDateTime Agora() const override { return agora_; }
    void Definir(TDateTime agora) { agora_ = agora; }
    void Avancar(double dias) { agora_ = agora_ + dias; }

private:
    TDateTime agora_;
};

// Installs a fixed clock as the process clock for the scope.
class RelogioDeTeste {
public:
    explicit RelogioDeTeste(TDateTime agora) : relogio_(std::make_shared<RelogioFixo>(agora)) {
        DefinirRelogio(relogio_);
    }
    ~RelogioDeTeste() { DefinirRelogio(nullptr); }
    RelogioFixo& operator*() { return *relogio_; }
    RelogioFixo* operator->() { return relogio_.get(); }

private:
    std::shared_ptr<RelogioFixo> relogio_;
};

}  // namespace zel::teste
