#pragma once

#include <string>
#include <string_view>

#include "fiscal/total_fisc_intf.h"
#include "framework/entity/entity.h"

namespace zel {

class TTotalFisc : public Entity<TTotalFisc>, public virtual ITotalFisc {
    using T = TTotalFisc;

  public:
    static constexpr std::string_view kClassName = "TTotalFisc";
    static void DeclareProperties(PropertyTable<T>& p) {
        p.Add("TotalFiscId", &T::FTotalFiscId).Coluna("totalfisc_id");
        p.Add("Totalizador", &T::FTotalizador).Coluna("totalizador");
        p.Add("Icms", &T::FIcms).Coluna("icms");
        p.Add("Tipo", &T::FTipo).Coluna("tipo");
        p.Add("SituacaoTributaria", &T::FSituacaoTributaria).Coluna("situacao_tributaria");
    }
    int GetTotalFiscId() const override { return FTotalFiscId; }
    std::string GetTotalizador() const override { return FTotalizador; }
    Currency GetIcms() const override { return FIcms; }
    std::string GetTipo() const override { return FTipo; }
    std::string GetSituacaoTributaria() const override { return FSituacaoTributaria; }
    void Validate() const override {}
    bool IsValid() const override { return true; }

  private:
    int FTotalFiscId = 0;
    std::string FTotalizador;
    Currency FIcms;
    std::string FTipo, FSituacaoTributaria;
};

}  // namespace zel
