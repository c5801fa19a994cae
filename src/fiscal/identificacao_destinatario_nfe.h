#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "fiscal/identificacao_destinatario_nfe_intf.h"
#include "framework/entity/entity.h"

namespace zel {

class TIdentificacaoDestinatarioNFe : public Entity<TIdentificacaoDestinatarioNFe>,
                                      public virtual IIdentificacaoDestinatarioNFe {
    using T = TIdentificacaoDestinatarioNFe;

  public:
    static constexpr std::string_view kClassName = "TIdentificacaoDestinatarioNFe";
    static void DeclareProperties(PropertyTable<T>& p) {
        p.Add("Nome", &T::GetNome, &T::SetNome);
        p.Add("CPF", &T::GetCPF, &T::SetCPF);
        p.Add("CNPJ", &T::GetCNPJ, &T::SetCNPJ);
        p.Add("IdEstrangeiro", &T::GetIdEstrangeiro, &T::SetIdEstrangeiro);
        p.Add("Endereco", &T::GetEndereco, &T::SetEndereco);
    }
    TIdentificacaoDestinatarioNFe() = default;
    TIdentificacaoDestinatarioNFe(const TIdentificacaoDestinatarioNFe&) = default;
    ~TIdentificacaoDestinatarioNFe() override;

    void Definir(const std::string& nome, const std::string& cpf, const std::string& idEstrangeiro,
                 const std::string& cnpj) override;
    void DefinirComEndereco(const std::string& nome, const std::string& cpf,
                            std::shared_ptr<IEndereco> endereco, const std::string& idEstrangeiro,
                            const std::string& cnpj) override;
    std::string GetCNPJ() const override { return FCNPJ; }
    std::string GetCPF() const override { return FCPF; }
    std::string GetIdEstrangeiro() const override { return FIdEstrangeiro; }
    std::string GetNome() const override { return FNome; }
    std::shared_ptr<IEndereco> GetEndereco() const override { return FEndereco; }
    void Validate() const override {}
    bool IsValid() const override { return true; }

  private:
    // The XML form writes back what it read, trimmed like Definir.
    void SetNome(std::string v);
    void SetCPF(std::string v);
    void SetCNPJ(std::string v);
    void SetIdEstrangeiro(std::string v);
    void SetEndereco(std::shared_ptr<IEndereco> v) { FEndereco = std::move(v); }

    std::string FNome, FCPF, FCNPJ, FIdEstrangeiro;
    std::shared_ptr<IEndereco> FEndereco;
};

}  // namespace zel
