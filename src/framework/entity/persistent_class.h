#pragma once

#include "framework/core/datetime.h"
#include "framework/entity/base_class.h"

namespace zel {

// Entities that carry audit stamps (who and when created and changed).
class IPersistentIntf : public virtual IBaseIntf {
  public:
    virtual TDateTime GetDt_Alteracao() const = 0;
    virtual TDateTime GetDt_Inclusao() const = 0;
    virtual int GetUsu_Alteracao() const = 0;
    virtual int GetUsu_Inclusao() const = 0;
    virtual void SetDt_Alteracao(TDateTime value) = 0;
    virtual void SetDt_Inclusao(TDateTime value) = 0;
    virtual void SetUsu_Alteracao(int value) = 0;
    virtual void SetUsu_Inclusao(int value) = 0;
};

// Derive audited entities from it: Entity<TFoo, TPersistentClass>.
class TPersistentClass : public Entity<TPersistentClass>, public virtual IPersistentIntf {
  public:
    static constexpr std::string_view kClassName = "TPersistentClass";
    static void DeclareProperties(PropertyTable<TPersistentClass>& p) {
        p.Add("Dt_Alteracao", &TPersistentClass::FDt_Alteracao);
        p.Add("Usu_Alteracao", &TPersistentClass::FUsu_Alteracao);
        p.Add("Dt_Inclusao", &TPersistentClass::FDt_Inclusao);
        p.Add("Usu_Inclusao", &TPersistentClass::FUsu_Inclusao);
    }

    TDateTime GetDt_Alteracao() const override { return FDt_Alteracao; }
    TDateTime GetDt_Inclusao() const override { return FDt_Inclusao; }
    int GetUsu_Alteracao() const override { return FUsu_Alteracao; }
    int GetUsu_Inclusao() const override { return FUsu_Inclusao; }
    void SetDt_Alteracao(TDateTime value) override { FDt_Alteracao = value; }
    void SetDt_Inclusao(TDateTime value) override { FDt_Inclusao = value; }
    void SetUsu_Alteracao(int value) override { FUsu_Alteracao = value; }
    void SetUsu_Inclusao(int value) override { FUsu_Inclusao = value; }

  private:
    TDateTime FDt_Alteracao;
    int FUsu_Alteracao = 0;
    TDateTime FDt_Inclusao;
    int FUsu_Inclusao = 0;
};

}  // namespace zel
