#pragma once

#include "framework/core/datetime.h"
#include "framework/entity/entity.h"

namespace zel {

// An entity that carries a reservation which lapses by itself: a reserved
// object counts as available again once more than 4 whole minutes separate
// the reservation time from now (in either direction, so a time stamped by a
// clock running ahead also lapses).
class IDefaultLockableEntity : public virtual IBaseIntf {
  public:
    virtual bool GetBloqueado() const = 0;
    virtual TDateTime GetDataHoraBloqueio() const = 0;
    virtual void SetBloqueado(bool value) = 0;
    virtual void SetDataHoraBloqueio(TDateTime value) = 0;
    // Reads "now" from the process clock.
    virtual bool Disponivel() const = 0;
    // Reserves without stamping the time: the caller sets DataHoraBloqueio.
    virtual void Bloquear() = 0;
    virtual void Desbloquear() = 0;
};

class TDefaultLockableEntity : public Entity<TDefaultLockableEntity>,
                               public virtual IDefaultLockableEntity {
  public:
    static constexpr std::string_view kClassName = "TDefaultLockableEntity";
    static void DeclareProperties(PropertyTable<TDefaultLockableEntity>& p) {
        p.Add("Bloqueado", &TDefaultLockableEntity::GetBloqueado,
              &TDefaultLockableEntity::SetBloqueado);
        p.Add("DataHoraBloqueio", &TDefaultLockableEntity::GetDataHoraBloqueio,
              &TDefaultLockableEntity::SetDataHoraBloqueio);
    }

    bool GetBloqueado() const override { return FBloqueado; }
    TDateTime GetDataHoraBloqueio() const override { return FDataHoraBloqueio; }
    void SetBloqueado(bool value) override { FBloqueado = value; }
    void SetDataHoraBloqueio(TDateTime value) override { FDataHoraBloqueio = value; }
    bool Disponivel() const override;
    void Bloquear() override { FBloqueado = true; }
    void Desbloquear() override {
        FBloqueado = false;
        FDataHoraBloqueio = TDateTime();
    }

  private:
    bool FBloqueado = false;
    TDateTime FDataHoraBloqueio;
};

}  // namespace zel
