/*
 * Declares the pending re-signed document: an interface extending the self-lapsing reservation of
 * IDefaultLockableEntity, and an entity implementation with one field per property. The pipeline
 * sets ids, key, environment, emission type, flag and XML through the setters and reads them back
 * through the getters. Each string getter returns a copy. RegistrarEntidadesGravacao registers the
 * class with the factory.
 */
#pragma once

#include <string>

#include "emission/gravacao/default_lockable_entity.h"

namespace zel {

// A re-signed document waiting to be sent again. Only the three return codes
// and texts reach the database (TNotaFiscalPendenteDao); the rest lives in
// memory for the pipeline, which reads XML back for the return update.
class INotaFiscalPendente : public virtual IDefaultLockableEntity {
  public:
    // Emission type, environment and key travel with the object for the pipeline.
    // TNotaFiscalPendenteDao writes none of them.
    virtual int GetTipoEmissao() const = 0;
    virtual void SetTipoEmissao(int value) = 0;
    virtual void SetAmbiente(int value) = 0;
    virtual void SetChave(std::string value) = 0;
    virtual void SetFilialId(int value) = 0;
    virtual void SetMsgRetornoSefaz(std::string value) = 0;
    virtual void SetNotaFiscalId(int value) = 0;
    virtual void SetCodRetornoZel(int value) = 0;
    virtual void SetCodRetornoSefaz(int value) = 0;
    virtual void SetXML(std::string value) = 0;
    virtual bool GetSinalizador() const = 0;
    virtual int GetAmbiente() const = 0;
    virtual std::string GetChave() const = 0;
    virtual int GetFilialId() const = 0;
    virtual std::string GetMsgRetornoSefaz() const = 0;
    virtual int GetNotaFiscalId() const = 0;
    virtual int GetCodRetornoZel() const = 0;
    virtual int GetCodRetornoSefaz() const = 0;
    virtual std::string GetXML() const = 0;
    virtual void SetSinalizador(bool value) = 0;
};

// The interface's reservation methods are not implemented in this class itself.
class TNotaFiscalPendente : public Entity<TNotaFiscalPendente, TDefaultLockableEntity>,
                            public virtual INotaFiscalPendente {
  public:
    static constexpr std::string_view kClassName = "TNotaFiscalPendente";
    // The five properties given a Coluna name are exactly the columns TNotaFiscalPendenteDao uses.
    // The other five carry only a property name.
    static void DeclareProperties(PropertyTable<TNotaFiscalPendente>& p) {
        using T = TNotaFiscalPendente;
        p.Add("CodRetornoZel", &T::FCodRetornoZel).Coluna("cod_retorno_zel");
        p.Add("NotaFiscalId", &T::FNotaFiscalId).Coluna("nota_fiscal_id");
        p.Add("CodRetornoSefaz", &T::FCodRetornoSefaz).Coluna("cod_retorno_sefaz");
        p.Add("FilialId", &T::FFilialId).Coluna("filial_id");
        p.Add("Chave", &T::FChave);
        p.Add("MsgRetornoSefaz", &T::FMsgRetornoSefaz).Coluna("msg_retorno_sefaz");
        p.Add("XML", &T::FXML);
        p.Add("Ambiente", &T::FAmbiente);
        p.Add("Sinalizador", &T::FSinalizador);
        p.Add("TipoEmissao", &T::FTipoEmissao);
    }

    int GetTipoEmissao() const override { return FTipoEmissao; }
    void SetTipoEmissao(int value) override { FTipoEmissao = value; }
    void SetAmbiente(int value) override { FAmbiente = value; }
    void SetChave(std::string value) override { FChave = std::move(value); }
    void SetFilialId(int value) override { FFilialId = value; }
    void SetMsgRetornoSefaz(std::string value) override { FMsgRetornoSefaz = std::move(value); }
    void SetNotaFiscalId(int value) override { FNotaFiscalId = value; }
    void SetCodRetornoZel(int value) override { FCodRetornoZel = value; }
    void SetCodRetornoSefaz(int value) override { FCodRetornoSefaz = value; }
    void SetXML(std::string value) override { FXML = std::move(value); }
    bool GetSinalizador() const override { return FSinalizador; }
    int GetAmbiente() const override { return FAmbiente; }
    std::string GetChave() const override { return FChave; }
    int GetFilialId() const override { return FFilialId; }
    std::string GetMsgRetornoSefaz() const override { return FMsgRetornoSefaz; }
    int GetNotaFiscalId() const override { return FNotaFiscalId; }
    int GetCodRetornoZel() const override { return FCodRetornoZel; }
    int GetCodRetornoSefaz() const override { return FCodRetornoSefaz; }
    std::string GetXML() const override { return FXML; }
    void SetSinalizador(bool value) override { FSinalizador = value; }

  private:
    // Defaults of 0 and empty text hold until the pipeline sets them, and Salvar writes the three
    // return values as they stand.
    int FCodRetornoZel = 0;
    int FNotaFiscalId = 0;
    int FCodRetornoSefaz = 0;
    // Together with FNotaFiscalId, selects the row that Salvar updates.
    int FFilialId = 0;
    std::string FChave;
    std::string FMsgRetornoSefaz;
    // TNotaFiscalPendenteDao does not write this field.
    std::string FXML;
    int FAmbiente = 0;  // 1 production, 2 homologation
    // Starts false, and only SetSinalizador changes it.
    bool FSinalizador = false;
    int FTipoEmissao = 0;  // 9 for off-line contingency
};

}  // namespace zel
