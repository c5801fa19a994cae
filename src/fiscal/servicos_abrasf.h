#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "fiscal/servicos_abrasf_intf.h"
#include "framework/entity/entity.h"

namespace zel {

// Registered as "ServicosAbrasf". No loader of this system reads one: the
// item carries whatever its caller gives it, and the XML form copies it.
class TServicosAbrasf : public Entity<TServicosAbrasf>, public virtual IServicosAbrasf {
    using T = TServicosAbrasf;

  public:
    static constexpr std::string_view kClassName = "TServicosAbrasf";
    static void DeclareProperties(PropertyTable<T>& p) {
        p.Add("ServicosAbrasfId", &T::GetServicosAbrasfId, &T::SetServicosAbrasfId);
        p.Add("Codigo", &T::GetCodigo, &T::SetCodigo);
        p.Add("Descricao", &T::GetDescricao, &T::SetDescricao);
    }
    int GetServicosAbrasfId() const override { return FServicosAbrasfId; }
    void SetServicosAbrasfId(int value) override { FServicosAbrasfId = value; }
    std::string GetCodigo() const override { return FCodigo; }
    void SetCodigo(std::string value) override { FCodigo = std::move(value); }
    std::string GetDescricao() const override { return FDescricao; }
    void SetDescricao(std::string value) override { FDescricao = std::move(value); }
    void Validate() const override {}
    bool IsValid() const override { return FServicosAbrasfId > 0; }

  private:
    int FServicosAbrasfId = 0;
    std::string FCodigo, FDescricao;
};

}  // namespace zel
