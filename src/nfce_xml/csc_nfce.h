#pragma once

#include <string>

#include "framework/entity/entity.h"
#include "nfce_xml/csc_nfce_intf.h"

namespace zel {

// Not persisted by itself: its values come from the branch's NFC-e settings
// and it travels with the document.
class TCSCNFCe : public Entity<TCSCNFCe>, public virtual ICSCNFCe {
  public:
    static constexpr std::string_view kClassName = "TCSCNFCe";  // registered as "CSCNFCe"
    static void DeclareProperties(PropertyTable<TCSCNFCe>& p) {
        p.Add("Identificador", &TCSCNFCe::GetIdentificador, &TCSCNFCe::SetIdentificador);
        p.Add("CSC", &TCSCNFCe::GetCSC, &TCSCNFCe::SetCSC);
    }

    int GetIdentificador() const override { return FIdentificador; }
    std::string GetCSC() const override { return FCSC; }
    void SetIdentificador(int value) override { FIdentificador = value; }
    void SetCSC(std::string value) override { FCSC = std::move(value); }

  private:
    int FIdentificador = 0;
    std::string FCSC;
};

}  // namespace zel
