/*
 * A validation message as an entity. TValidation holds the five values of IValidation and declares
 * them under property names for the entity framework. It has no setters, so
 * TValidationFactory::Criar fills its private fields through friendship. Callers build messages
 * with Criar and read them back through the interface getters.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "fiscal/validation_intf.h"
#include "framework/entity/entity.h"

namespace zel {

class TValidation : public Entity<TValidation>, public virtual IValidation {
    using T = TValidation;

  public:
    static constexpr std::string_view kClassName = "TValidation";
    // Binds each property name to its field, so the entity framework reaches the message by these
    // names.
    static void DeclareProperties(PropertyTable<T>& p) {
        p.Add("Grupo", &T::FGrupo);
        p.Add("Titulo", &T::FTitulo);
        p.Add("Campo", &T::FCampo);
        p.Add("Descricao", &T::FDescricao);
        p.Add("IdParte", &T::FIdParte);
    }
    int GetGrupo() const override { return FGrupo; }
    std::string GetTitulo() const override { return FTitulo; }
    std::string GetCampo() const override { return FCampo; }
    std::string GetDescricao() const override { return FDescricao; }
    int GetIdParte() const override { return FIdParte; }
    // A message has no rules of its own: Validate does nothing and IsValid always answers true.
    void Validate() const override {}
    bool IsValid() const override { return true; }

  private:
    // Friendship is how Criar sets fields that have no setters.
    friend class TValidationFactory;
    int FGrupo = 0, FIdParte = 0;
    std::string FTitulo, FCampo, FDescricao;
};

class TValidationFactory {
  public:
    // No factory object can be made; only the static Criar is used.
    TValidationFactory() = delete;
    static std::shared_ptr<IValidation> Criar(int grupo, std::string titulo, std::string campo,
                                              std::string descricao, int idParte) {
        // Each call makes a new message. The strings are moved in, so passing temporaries avoids
        // copies.
        auto v = std::make_shared<TValidation>();
        v->FGrupo = grupo;
        v->FTitulo = std::move(titulo);
        v->FCampo = std::move(campo);
        v->FDescricao = std::move(descricao);
        v->FIdParte = idParte;
        return v;
    }
};

}  // namespace zel
