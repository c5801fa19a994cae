#pragma once

#include <string>
#include <string_view>

#include "fiscal/endereco_intf.h"
#include "framework/entity/entity.h"

namespace zel {

class TEndereco : public Entity<TEndereco>, public virtual IEndereco {
    using T = TEndereco;

  public:
    static constexpr std::string_view kClassName = "TEndereco";
    static void DeclareProperties(PropertyTable<T>& p) {
        p.Add("Logradouro", &T::GetLogradouro, &T::SetLogradouro);
        p.Add("Numero", &T::GetNumero, &T::SetNumero);
        p.Add("Complemento", &T::GetComplemento, &T::SetComplemento);
        p.Add("Bairro", &T::GetBairro, &T::SetBairro);
        p.Add("CodMunicipioIBGE", &T::GetCodMunicipioIBGE, &T::SetCodMunicipioIBGE);
        p.Add("Municipio", &T::GetMunicipio, &T::SetMunicipio);
        p.Add("UF", &T::GetUF, &T::SetUF);
        p.Add("Cep", &T::GetCep, &T::SetCep);
    }
    std::string GetLogradouro() const override { return FLogradouro; }
    void SetLogradouro(std::string v) override { FLogradouro = std::move(v); }
    std::string GetNumero() const override { return FNumero; }
    void SetNumero(std::string v) override { FNumero = std::move(v); }
    std::string GetComplemento() const override { return FComplemento; }
    void SetComplemento(std::string v) override { FComplemento = std::move(v); }
    std::string GetBairro() const override { return FBairro; }
    void SetBairro(std::string v) override { FBairro = std::move(v); }
    std::string GetCodMunicipioIBGE() const override { return FCodMunicipioIBGE; }
    void SetCodMunicipioIBGE(std::string v) override { FCodMunicipioIBGE = std::move(v); }
    std::string GetMunicipio() const override { return FMunicipio; }
    void SetMunicipio(std::string v) override { FMunicipio = std::move(v); }
    std::string GetUF() const override { return FUF; }
    void SetUF(std::string v) override { FUF = std::move(v); }
    std::string GetCep() const override { return FCep; }
    void SetCep(std::string v) override { FCep = std::move(v); }
    void Validate() const override {}
    bool IsValid() const override { return true; }

  private:
    std::string FLogradouro, FNumero, FComplemento, FBairro, FCodMunicipioIBGE, FMunicipio, FUF,
        FCep;
};

}  // namespace zel
