/*
 * Persists the delivery address of a fiscal document as seven text properties, each registered by
 * DeclareProperties under a property name and its own column. Getters return copies of the stored
 * strings. Setters take their argument by value and move it in, so a temporary passed by the
 * caller is not copied twice.
 */
#pragma once

#include <string>
#include <string_view>

#include "fiscal/nota_fiscal_local_entrega_intf.h"
#include "framework/entity/entity.h"

namespace zel {

class TNotaFiscalLocalEntrega : public Entity<TNotaFiscalLocalEntrega>,
                                public virtual INotaFiscalLocalEntrega {
    using T = TNotaFiscalLocalEntrega;

  public:
    static constexpr std::string_view kClassName = "TNotaFiscalLocalEntrega";
    static void DeclareProperties(PropertyTable<T>& p) {
        p.Add("Bairro", &T::GetBairro, &T::SetBairro).Coluna("bairro");
        p.Add("Complemento", &T::GetComplemento, &T::SetComplemento).Coluna("complemento");
        p.Add("Logradouro", &T::GetLogradouro, &T::SetLogradouro).Coluna("logradouro");
        // Numero is text, not an integer, so any value given is stored as it stands.
        p.Add("Numero", &T::GetNumero, &T::SetNumero).Coluna("numero");
        p.Add("Municipio", &T::GetMunicipio, &T::SetMunicipio).Coluna("municipio");
        // The property and column names differ in form here, so renaming either one means changing
        // this mapping.
        p.Add("CodMunicipioIBGE", &T::GetCodMunicipioIBGE, &T::SetCodMunicipioIBGE)
            .Coluna("cod_municipio_ibge");
        // Unlike the other columns, this one is named in upper case.
        p.Add("UF", &T::GetUF, &T::SetUF).Coluna("UF");
    }
    std::string GetBairro() const override { return FBairro; }
    void SetBairro(std::string v) override { FBairro = std::move(v); }
    std::string GetComplemento() const override { return FComplemento; }
    void SetComplemento(std::string v) override { FComplemento = std::move(v); }
    std::string GetLogradouro() const override { return FLogradouro; }
    void SetLogradouro(std::string v) override { FLogradouro = std::move(v); }
    std::string GetNumero() const override { return FNumero; }
    void SetNumero(std::string v) override { FNumero = std::move(v); }
    std::string GetMunicipio() const override { return FMunicipio; }
    void SetMunicipio(std::string v) override { FMunicipio = std::move(v); }
    std::string GetCodMunicipioIBGE() const override { return FCodMunicipioIBGE; }
    void SetCodMunicipioIBGE(std::string v) override { FCodMunicipioIBGE = std::move(v); }
    std::string GetUF() const override { return FUF; }
    void SetUF(std::string v) override { FUF = std::move(v); }
    void Validate() const override {}
    bool IsValid() const override { return true; }

  private:
    // All fields start empty.
    std::string FBairro, FComplemento, FLogradouro, FNumero, FMunicipio, FCodMunicipioIBGE, FUF;
};

}  // namespace zel
