#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "branch/caixa_intf.h"
#include "framework/entity/entity.h"

namespace zel {

// A cash register of a branch, and whether it issues NFC-e.
class TCaixa : public Entity<TCaixa>, public virtual ICaixa {
  public:
    static constexpr std::string_view kClassName = "TCaixa";
    static void DeclareProperties(PropertyTable<TCaixa>& p) {
        p.Add("FilialId", &TCaixa::FFilialId).Coluna("filial_id");
        p.Add("CaixaId", &TCaixa::FCaixaId).Coluna("caixa_id");
        p.Add("ImpressoraId", &TCaixa::FImpressoraId).Coluna("impressora_id");
        p.Add("SAT", &TCaixa::FSAT);
        p.Add("IsValido", &TCaixa::FIsValido);
        p.Add("IsEmissorNFCe", &TCaixa::FIsEmissorNFCe)
            .ColunaCom("emissor_nfce", [](const std::optional<std::string>& c) {
                return c.has_value() && *c == "1";
            });
        p.Add("SerialHD", &TCaixa::FSerialHD).Coluna("serial_hd");
        p.Add("IsNotaConsumidor", &TCaixa::FIsNotaConsumidor);
    }

    int GetFilialId() const override { return FFilialId; }
    int GetCaixaId() const override { return FCaixaId; }
    int GetImpressoraId() const override { return FImpressoraId; }
    std::shared_ptr<ISAT> GetSAT() const override { return FSAT; }
    bool GetIsValido() const override { return FIsValido; }
    bool GetIsEmissorNFCe() const override { return FIsEmissorNFCe; }
    std::string GetSerialHD() const override { return FSerialHD; }
    bool GetIsNotaConsumidor() const override { return FIsNotaConsumidor; }
    void SetFilialId(int value) override { FFilialId = value; }
    void SetCaixaId(int value) override { FCaixaId = value; }
    void SetImpressoraId(int value) override { FImpressoraId = value; }
    void SetSAT(std::shared_ptr<ISAT> value) override { FSAT = std::move(value); }
    void SetIsValido(bool value) override { FIsValido = value; }
    void SetIsEmissorNFCe(bool value) override { FIsEmissorNFCe = value; }
    void SetSerialHD(std::string value) override { FSerialHD = std::move(value); }
    void SetIsNotaConsumidor(bool value) override { FIsNotaConsumidor = value; }
    bool PossuiSAT() const override { return FSAT != nullptr; }
    bool PossuiImpressora() const override { return FImpressoraId > 0; }
    bool IsEmissorFiscal() const override { return PossuiSAT() || FIsEmissorNFCe; }
    bool RegraEmissaoCaixa() const override {
        if (FIsEmissorNFCe) return !PossuiSAT();
        if (PossuiSAT()) return !PossuiImpressora();
        return true;
    }

  private:
    int FFilialId = 0;
    int FCaixaId = 0;
    int FImpressoraId = 0;
    std::shared_ptr<ISAT> FSAT;
    bool FIsValido = true;
    bool FIsEmissorNFCe = false;
    std::string FSerialHD;
    bool FIsNotaConsumidor = false;
};

}  // namespace zel
