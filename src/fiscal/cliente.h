#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fiscal/cliente_intf.h"
#include "framework/entity/entity.h"

namespace zel {

// fis_jur "F": natural person; anything else a legal person.
TTipoPessoa TipoPessoaDaLetra(const std::optional<std::string>& texto);
// tipo_cliente "RV": reseller; anything else a final consumer.
TTipoCliente TipoClienteDoTexto(const std::optional<std::string>& texto);
// status "S", "N", "I", "X"; anything else tpLiberado.
TStatus StatusClienteDaLetra(const std::optional<std::string>& texto);

class TCliente : public Entity<TCliente>, public virtual ICliente {
    using T = TCliente;

  public:
    static constexpr std::string_view kClassName = "TCliente";
    static void DeclareProperties(PropertyTable<T>& p) {
        p.Add("Clientes_Id", &T::FClientes_Id).Coluna("clientes_id");
        p.Add("Nome", &T::FNome).Coluna("nome");
        p.Add("Fisica_Juridica", &T::FFisica_Juridica).ColunaCom("fis_jur", TipoPessoaDaLetra);
        p.Add("CPF", &T::FCPF).Coluna("cpf");
        p.Add("CGC", &T::FCGC).Coluna("cgc");
        p.Add("Inscr", &T::FInscr).Coluna("inscr");
        p.Add("IdEstrangeiro", &T::FIdEstrangeiro).Coluna("id_estrangeiro");
        p.Add("Endereco", &T::FEndereco).Coluna("endereco");
        p.Add("Numero", &T::FNumero).Coluna("numero1");
        p.Add("Complemento", &T::FComplemento).Coluna("complemento");
        p.Add("Bairro", &T::FBairro).Coluna("bairro");
        p.Add("Cidade", &T::FCidade).Coluna("cidade");
        p.Add("Cep", &T::FCep).Coluna("cep");
        p.Add("Uf", &T::FUf).Coluna("uf");
        p.Add("CidadeId", &T::FCidadeId).Coluna("cidade_id");
        p.Add("CidadeIBGE", &T::GetCidadeIBGE, &T::SetCidadeIBGE);
        p.Add("Telefone1", &T::FTelefone1).Coluna("telefone1");
        p.Add("Email", &T::FEmail).Coluna("email");
        p.Add("TipoCliente", &T::FTipoCliente).ColunaCom("tipo_cliente", TipoClienteDoTexto);
        p.Add("Status", &T::FStatus).ColunaCom("status", StatusClienteDaLetra);
        p.Add("ProdutorRural", &T::FProdutorRural).ColunaFlagSN("produtor_rural");
    }

    int GetClientes_Id() const override { return FClientes_Id; }
    std::string GetNome() const override { return FNome; }
    TTipoPessoa GetFisica_Juridica() const override { return FFisica_Juridica; }
    std::string GetCPF() const override { return FCPF; }
    std::string GetCGC() const override { return FCGC; }
    std::string GetInscr() const override { return FInscr; }
    std::string GetIdEstrangeiro() const override { return FIdEstrangeiro; }
    std::string GetEndereco() const override { return FEndereco; }
    int GetNumero() const override { return FNumero; }
    std::string GetComplemento() const override { return FComplemento; }
    std::string GetBairro() const override { return FBairro; }
    std::string GetCidade() const override { return FCidade; }
    std::string GetCep() const override { return FCep; }
    std::string GetUf() const override { return FCidadeIBGE ? FCidadeIBGE->GetUf() : FUf; }
    int GetCidadeId() const override { return FCidadeId; }
    std::shared_ptr<ICidadeIBGE> GetCidadeIBGE() const override { return FCidadeIBGE; }
    void SetCidadeIBGE(std::shared_ptr<ICidadeIBGE> value) override {
        FCidadeIBGE = std::move(value);
    }
    std::string GetTelefone1() const override { return FTelefone1; }
    std::string GetEmail() const override { return FEmail; }
    TTipoCliente GetTipoCliente() const override { return FTipoCliente; }
    TStatus GetStatus() const override { return FStatus; }
    bool GetProdutorRural() const override { return FProdutorRural; }
    int GetIndIEDest() const override { return FIndIEDest; }
    void SetIndIEDest(int value) override { FIndIEDest = value; }
    void Validate() const override {}
    bool IsValid() const override { return true; }

  private:
    int FClientes_Id = 0, FNumero = 0, FCidadeId = 0;
    std::string FNome, FCPF, FCGC, FInscr, FIdEstrangeiro, FEndereco, FComplemento, FBairro,
        FCidade, FCep, FUf, FTelefone1, FEmail;
    TTipoPessoa FFisica_Juridica = TTipoPessoa::tpJuridica;
    TTipoCliente FTipoCliente = TTipoCliente::tcConsumidorFinal;
    TStatus FStatus = TStatus::tpLiberado;
    bool FProdutorRural = false;
    std::shared_ptr<ICidadeIBGE> FCidadeIBGE;
    // Not a published property: kept as the customer's stored indicator.
    int FIndIEDest = 9;
};

}  // namespace zel
