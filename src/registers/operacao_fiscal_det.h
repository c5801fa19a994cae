#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/entity/entity.h"
#include "registers/operacao_fiscal_det_intf.h"

namespace zel {

// Per-CST detail of a fiscal operation. Its owner is held weakly: the operation owns
// its details.
class TOperacaoFiscalDet : public Entity<TOperacaoFiscalDet>, public virtual IOperacaoFiscalDet {
  public:
    static constexpr std::string_view kClassName = "TOperacaoFiscalDet";
    static void DeclareProperties(PropertyTable<TOperacaoFiscalDet>& p) {
        p.Add("OperacaoFiscalDetID", &TOperacaoFiscalDet::FOperacaoFiscalDetID)
            .Coluna("operacoes_fiscais_det_id");
        p.Add("CST", &TOperacaoFiscalDet::FCST).Coluna("cst");
        p.Add("CSOSN", &TOperacaoFiscalDet::FCSOSN).Coluna("csosn");
        p.Add("CFOPDentro", &TOperacaoFiscalDet::FCFOPDentro);
        p.Add("CFOPFora", &TOperacaoFiscalDet::FCFOPFora);
    }

    int GetOperacaoFiscalDetID() const override { return FOperacaoFiscalDetID; }
    std::string GetCST() const override { return FCST; }
    std::string GetCSOSN() const override { return FCSOSN; }
    std::shared_ptr<ICFOP> GetCFOPDentro() const override { return FCFOPDentro; }
    std::shared_ptr<ICFOP> GetCFOPFora() const override { return FCFOPFora; }
    void SetOperacaoFiscalDetID(int value) override { FOperacaoFiscalDetID = value; }
    void SetCST(std::string value) override { FCST = std::move(value); }
    void SetCSOSN(std::string value) override { FCSOSN = std::move(value); }
    void SetCFOPDentro(std::shared_ptr<ICFOP> value) override { FCFOPDentro = std::move(value); }
    void SetCFOPFora(std::shared_ptr<ICFOP> value) override { FCFOPFora = std::move(value); }
    std::shared_ptr<IOperacaoFiscal> GetOperacaoFiscal() const override {
        return FOperacaoFiscal.lock();
    }
    void SetOperacaoFiscal(const std::shared_ptr<IOperacaoFiscal>& value) override {
        FOperacaoFiscal = value;
    }
    std::string GetCodigoSituacao() const override { return FCST.empty() ? FCSOSN : FCST; }

  private:
    int FOperacaoFiscalDetID = 0;
    std::string FCST;
    std::string FCSOSN;
    std::shared_ptr<ICFOP> FCFOPDentro;
    std::shared_ptr<ICFOP> FCFOPFora;
    std::weak_ptr<IOperacaoFiscal> FOperacaoFiscal;
};

}  // namespace zel
