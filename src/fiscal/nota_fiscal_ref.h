#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "fiscal/nota_fiscal_ref_intf.h"
#include "framework/entity/entity.h"

namespace zel {

// Registered as "NotaFiscalRef". No loader of this system reads one: a
// caller adds them with AdicionarNotaRef.
class TNotaFiscalRef : public Entity<TNotaFiscalRef>, public virtual INotaFiscalRef {
    using T = TNotaFiscalRef;

  public:
    static constexpr std::string_view kClassName = "TNotaFiscalRef";
    static void DeclareProperties(PropertyTable<T>& p) {
        p.Add("Tipo", &T::GetTipo, &T::SetTipo);
        p.Add("Chave", &T::GetChave, &T::SetChave);
        p.Add("NumeroEcf", &T::GetNumeroEcf, &T::SetNumeroEcf);
        p.Add("Coo", &T::GetCoo, &T::SetCoo);
        p.Add("CidadeIBGE", &T::GetCidadeIBGE, &T::SetCidadeIBGE);
        p.Add("DataEmissao", &T::GetDataEmissao, &T::SetDataEmissao);
        p.Add("Cnpj", &T::GetCnpj, &T::SetCnpj);
        p.Add("Serie", &T::GetSerie, &T::SetSerie);
        p.Add("NumNota", &T::GetNumNota, &T::SetNumNota);
    }
    TTipoNotaRef GetTipo() const override { return FTipo; }
    void SetTipo(TTipoNotaRef value) override { FTipo = value; }
    std::string GetChave() const override { return FChave; }
    void SetChave(std::string value) override { FChave = std::move(value); }
    std::string GetNumeroEcf() const override { return FNumeroEcf; }
    void SetNumeroEcf(std::string value) override { FNumeroEcf = std::move(value); }
    std::string GetCoo() const override { return FCoo; }
    void SetCoo(std::string value) override { FCoo = std::move(value); }
    std::shared_ptr<ICidadeIBGE> GetCidadeIBGE() const override { return FCidadeIBGE; }
    void SetCidadeIBGE(std::shared_ptr<ICidadeIBGE> value) override {
        FCidadeIBGE = std::move(value);
    }
    TDateTime GetDataEmissao() const override { return FDataEmissao; }
    void SetDataEmissao(TDateTime value) override { FDataEmissao = value; }
    std::string GetCnpj() const override { return FCnpj; }
    void SetCnpj(std::string value) override { FCnpj = std::move(value); }
    std::string GetSerie() const override { return FSerie; }
    void SetSerie(std::string value) override { FSerie = std::move(value); }
    int GetNumNota() const override { return FNumNota; }
    void SetNumNota(int value) override { FNumNota = value; }
    void Validate() const override {}
    bool IsValid() const override { return true; }

  private:
    TTipoNotaRef FTipo = TTipoNotaRef::tnrNotaFiscal;
    std::string FChave, FNumeroEcf, FCoo, FCnpj, FSerie;
    std::shared_ptr<ICidadeIBGE> FCidadeIBGE;
    TDateTime FDataEmissao;
    int FNumNota = 0;
};

}  // namespace zel
