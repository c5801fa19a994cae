#pragma once

// Small entities that exercise every property kind, inheritance between
// entity classes and the interface diamond the real entities use.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/entity/entity.h"
#include "framework/entity/typed_list.h"

namespace zel::teste {

enum class TCor { corAzul, corVerde, corVermelho };

class IItemTeste : public virtual IBaseIntf {
  public:
    virtual std::string GetDescricao() const = 0;
    virtual void SetDescricao(std::string value) = 0;
};

class TItemTeste : public Entity<TItemTeste>, public virtual IItemTeste {
  public:
    static constexpr std::string_view kClassName = "TItemTeste";
    static void DeclareProperties(PropertyTable<TItemTeste>& p) {
        p.Add("Descricao", &TItemTeste::GetDescricao, &TItemTeste::SetDescricao)
            .Coluna("descricao");
        p.Add("Quantidade", &TItemTeste::FQuantidade).Coluna("quantidade");
        p.Add("Preco", &TItemTeste::FPreco).Coluna("preco");
    }
    std::string GetDescricao() const override { return FDescricao; }
    void SetDescricao(std::string value) override { FDescricao = std::move(value); }
    bool IsValid() const override { return FQuantidade > 0; }

    std::string FDescricao;
    int FQuantidade = 0;
    Currency FPreco;
};

// The shape of a document: INotaFiscalEx-like interface, implemented by a
// class that a more specific document extends.
class IDocumentoTeste : public virtual IBaseIntf {
  public:
    virtual std::string GetNome() const = 0;
    virtual void SetNome(std::string value) = 0;
    virtual std::shared_ptr<IBaseList> GetItens() const = 0;
};

class TDocumentoTeste : public Entity<TDocumentoTeste>, public virtual IDocumentoTeste {
  public:
    static constexpr std::string_view kClassName = "TDocumentoTeste";
    static void DeclareProperties(PropertyTable<TDocumentoTeste>& p) {
        p.Add("Id", &TDocumentoTeste::FId).Coluna("id");
        p.Add("Numero", &TDocumentoTeste::FNumero).Coluna("numero");
        p.Add("Nome", &TDocumentoTeste::GetNome, &TDocumentoTeste::SetNome).Coluna("nome");
        p.Add("Observacao", &TDocumentoTeste::FObservacao).ColunaEmbaralhada("obs_cifrada");
        p.Add("Total", &TDocumentoTeste::FTotal).Coluna("total");
        p.Add("Peso", &TDocumentoTeste::FPeso).Coluna("peso");
        p.Add("Emissao", &TDocumentoTeste::FEmissao).Coluna("emissao");
        p.Add("Vencimento", &TDocumentoTeste::FVencimento).AsDate().Coluna("vencimento");
        p.Add("Ativo", &TDocumentoTeste::FAtivo).ColunaFlagSN("ativo");
        p.Add("Situacao", &TDocumentoTeste::FSituacao)
            .ColunaCom("situacao", [](const std::optional<std::string>& c) {
                return c && !c->empty() ? (*c)[0] : '?';  // NULL reads as "unknown"
            });
        p.Add("Cor", &TDocumentoTeste::FCor).ColunaOrdinal("cor");
        p.Add("Anotacao", &TDocumentoTeste::FAnotacao);
        p.Add("Principal", &TDocumentoTeste::FPrincipal);
        p.ReadOnly("Itens", &TDocumentoTeste::GetItens);
        p.Add("Extras", &TDocumentoTeste::FExtras);
        // Wraps instead of overflowing (undefined) for an Id read from outside.
        p.ReadOnly("Dobro", [](const TDocumentoTeste& d) {
            return static_cast<int>(static_cast<unsigned>(d.FId) * 2U);
        });
    }
    std::string GetNome() const override { return FNome; }
    void SetNome(std::string value) override { FNome = std::move(value); }
    std::shared_ptr<IBaseList> GetItens() const override { return FItens; }
    void Validate() const override {
        if (FNome.empty()) throw Exception("Nome obrigatório");
    }
    bool IsValid() const override { return FId > 0; }

    int FId = 0;
    std::int64_t FNumero = 0;
    std::string FNome;
    std::string FObservacao;
    Currency FTotal;
    double FPeso = 0.0;
    TDateTime FEmissao;
    TDateTime FVencimento;
    bool FAtivo = false;
    char FSituacao = '\0';
    TCor FCor = TCor::corAzul;
    Variant FAnotacao;
    std::shared_ptr<IItemTeste> FPrincipal;
    std::shared_ptr<IBaseList> FItens = TFactory::NewList();
    std::shared_ptr<IBaseList> FExtras;
};

class IDocumentoVendaTeste : public virtual IDocumentoTeste {
  public:
    virtual Currency GetTroco() const = 0;
};

class TDocumentoVendaTeste : public Entity<TDocumentoVendaTeste, TDocumentoTeste>,
                             public virtual IDocumentoVendaTeste {
  public:
    static constexpr std::string_view kClassName = "TDocumentoVendaTeste";
    static void DeclareProperties(PropertyTable<TDocumentoVendaTeste>& p) {
        p.Add("Troco", &TDocumentoVendaTeste::GetTroco, &TDocumentoVendaTeste::SetTroco);
    }
    Currency GetTroco() const override { return FTroco; }
    void SetTroco(Currency value) { FTroco = value; }

    Currency FTroco;
};

class TCadastroTeste : public Entity<TCadastroTeste, TPersistentClass> {
  public:
    static constexpr std::string_view kClassName = "TCadastroTeste";
    static void DeclareProperties(PropertyTable<TCadastroTeste>& p) {
        p.Add("Codigo", &TCadastroTeste::FCodigo);
    }
    int FCodigo = 0;
};

// Registered after TDocumentoTeste under the same name: never created by it.
class TOutroTeste : public Entity<TOutroTeste> {
  public:
    static constexpr std::string_view kClassName = "TOutroTeste";
    static void DeclareProperties(PropertyTable<TOutroTeste>&) {}
};

// Holds its lists typed: one filled in place, one replaced when read.
class TCaixaTeste : public Entity<TCaixaTeste> {
  public:
    static constexpr std::string_view kClassName = "TCaixaTeste";
    static void DeclareProperties(PropertyTable<TCaixaTeste>& p) {
        p.ReadOnly("Itens", &TCaixaTeste::FItens);
        p.Add("Outros", &TCaixaTeste::FOutros);
    }
    TypedList<IItemTeste> FItens;
    TypedList<IItemTeste> FOutros{nullptr};
};

class TListaItensTeste : public ListClass<TListaItensTeste> {
  public:
    static constexpr std::string_view kClassName = "TListaItensTeste";
};

enum class TDiaSemana { dsDomingo, dsSegunda, dsTerca, dsQuarta, dsQuinta, dsSexta, dsSabado };
constexpr std::string_view SetNameOf(TDiaSemana) {
    return "TDiasSemana";
}

// A plain class that is no entity, as the suite's string lists were.
struct TAnotacoesTeste {
    std::vector<std::string> linhas;
};

// The two kinds no business entity uses yet: a set of enumeration values and
// plain object references (to an entity class, to another class, read-only).
class TAgendaTeste : public Entity<TAgendaTeste> {
  public:
    static constexpr std::string_view kClassName = "TAgendaTeste";
    static void DeclareProperties(PropertyTable<TAgendaTeste>& p) {
        p.Add("Nome", &TAgendaTeste::FNome);
        p.Add("Dias", &TAgendaTeste::FDias);
        p.Add("Responsavel", &TAgendaTeste::FResponsavel);
        p.Add("Anotacoes", &TAgendaTeste::FAnotacoes);
        p.ReadOnly("Origem", &TAgendaTeste::FOrigem);
    }
    std::string FNome;
    EnumSet<TDiaSemana> FDias;
    std::shared_ptr<TItemTeste> FResponsavel;
    std::shared_ptr<TAnotacoesTeste> FAnotacoes;
    std::shared_ptr<TItemTeste> FOrigem;
};

// Registers the classes above once (safe to call from every test).
void RegistrarEntidadesDeTeste();

// An item of the test documents ("12.3456" style price, zero by default).
std::shared_ptr<TItemTeste> NovoItem(const std::string& descricao, int quantidade,
                                     const char* preco = "0");

}  // namespace zel::teste
