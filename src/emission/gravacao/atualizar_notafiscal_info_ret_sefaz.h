/*
 * Declares the change record of one document's emission return, both as an interface and as its
 * entity implementation. A writer such as TAtualizarNotafiscalInfoRetSefazDao checks each Alterado
 * flag and writes only the values whose flag is up. NotaFiscalId and FilialId, fixed at
 * construction, pick the row. Each getter returns its stored field unchanged, and strings come
 * back by value. The order of use is: construct with the ids, fill the record through the chained
 * setters, then hand it to the writer.
 */
#pragma once

#include <cstdint>
#include <string>

#include "framework/codemaps/tipos_fiscais.h"
#include "framework/core/datetime.h"
#include "framework/entity/entity.h"

namespace zel {

// What changed in a document after an emission step. Each value has a flag
// raised by its setter, so that the update writes only changed columns.
// Setters return the same object, for chained calls:
//   info.ComStatus(TStatusNfe::snEmProcessamento).ComDigestValue(d).ComXML(xml);
class IAtualizarNotafiscalInfoRetSefaz : public virtual IBaseIntf {
  public:
    // Together with FilialId, identifies the nota_fiscal row that the update and the xml_nfe
    // replace target.
    virtual int NotaFiscalId() const = 0;
    virtual int FilialId() const = 0;
    // The writer reads a value only when its flag is true, so a flag that is down keeps that
    // column out of the statement.
    virtual bool StatusAlterado() const = 0;
    virtual bool ProtocoloAlterado() const = 0;
    virtual bool DataProtocoloAlterada() const = 0;
    virtual bool TempoEnvioAlterado() const = 0;
    virtual bool DigestValueAlterado() const = 0;
    virtual bool ConferidaAlterada() const = 0;
    virtual bool XMLAlterado() const = 0;
    virtual TStatusNfe Status() const = 0;
    virtual std::string Protocolo() const = 0;
    virtual TDateTime DataProtocolo() const = 0;
    virtual std::int64_t TempoEnvio() const = 0;
    virtual std::string DigestValue() const = 0;
    virtual bool Conferida() const = 0;
    virtual std::string XML() const = 0;
    virtual IAtualizarNotafiscalInfoRetSefaz& ComStatus(TStatusNfe value) = 0;
    virtual IAtualizarNotafiscalInfoRetSefaz& ComProtocolo(std::string value) = 0;
    virtual IAtualizarNotafiscalInfoRetSefaz& ComDataProtocolo(TDateTime value) = 0;
    virtual IAtualizarNotafiscalInfoRetSefaz& ComTempoEnvio(std::int64_t value) = 0;
    virtual IAtualizarNotafiscalInfoRetSefaz& ComDigestValue(std::string value) = 0;
    virtual IAtualizarNotafiscalInfoRetSefaz& ComConferida(bool value) = 0;
    // Stores and flags only a text different from the current one.
    virtual IAtualizarNotafiscalInfoRetSefaz& ComXML(std::string value) = 0;
};

// Implements the interface with one plain field per value and one bool per flag. It also derives
// from Entity, so its fields can be declared to the framework through DeclareProperties.
class TAtualizarNotafiscalInfoRetSefaz : public Entity<TAtualizarNotafiscalInfoRetSefaz>,
                                         public virtual IAtualizarNotafiscalInfoRetSefaz {
  public:
    static constexpr std::string_view kClassName = "TAtualizarNotafiscalInfoRetSefaz";
    static void DeclareProperties(PropertyTable<TAtualizarNotafiscalInfoRetSefaz>& p);

    // Both ids stay 0 here. Only the second constructor sets them, because the class has no id
    // setters.
    TAtualizarNotafiscalInfoRetSefaz() = default;
    TAtualizarNotafiscalInfoRetSefaz(int notaFiscalId, int filialId)
        : FNotaFiscalId(notaFiscalId), FFilialId(filialId) {}

    int NotaFiscalId() const override { return FNotaFiscalId; }
    int FilialId() const override { return FFilialId; }
    bool StatusAlterado() const override { return FStatusAlterado; }
    bool ProtocoloAlterado() const override { return FProtocoloAlterado; }
    bool DataProtocoloAlterada() const override { return FDataProtocoloAlterada; }
    bool TempoEnvioAlterado() const override { return FTempoEnvioAlterado; }
    bool DigestValueAlterado() const override { return FDigestValueAlterado; }
    bool ConferidaAlterada() const override { return FConferidaAlterada; }
    bool XMLAlterado() const override { return FXMLAlterado; }
    TStatusNfe Status() const override { return FStatus; }
    std::string Protocolo() const override { return FProtocolo; }
    TDateTime DataProtocolo() const override { return FDataProtocolo; }
    std::int64_t TempoEnvio() const override { return FTempoEnvio; }
    std::string DigestValue() const override { return FDigestValue; }
    bool Conferida() const override { return FConferida; }
    std::string XML() const override { return FXML; }

    IAtualizarNotafiscalInfoRetSefaz& ComStatus(TStatusNfe value) override;
    IAtualizarNotafiscalInfoRetSefaz& ComProtocolo(std::string value) override;
    IAtualizarNotafiscalInfoRetSefaz& ComDataProtocolo(TDateTime value) override;
    IAtualizarNotafiscalInfoRetSefaz& ComTempoEnvio(std::int64_t value) override;
    IAtualizarNotafiscalInfoRetSefaz& ComDigestValue(std::string value) override;
    IAtualizarNotafiscalInfoRetSefaz& ComConferida(bool value) override;
    IAtualizarNotafiscalInfoRetSefaz& ComXML(std::string value) override;

  private:
    int FNotaFiscalId = 0;
    int FFilialId = 0;
    bool FStatusAlterado = false;
    // This default is never written while FStatusAlterado is false, because the writer checks the
    // flag before it reads the value.
    TStatusNfe FStatus = TStatusNfe::snEmProcessamento;
    bool FProtocoloAlterado = false;
    std::string FProtocolo;
    bool FDataProtocoloAlterada = false;
    // Holds whatever TDateTime's default constructor gives until ComDataProtocolo is called.
    TDateTime FDataProtocolo;
    bool FTempoEnvioAlterado = false;
    // Passed unchanged to the tempo_envio column, which is declared LargeInt.
    std::int64_t FTempoEnvio = 0;
    bool FDigestValueAlterado = false;
    std::string FDigestValue;
    bool FConferidaAlterada = false;
    bool FConferida = false;
    bool FXMLAlterado = false;
    // Starts empty, and ComXML compares against it, so the first non-empty text always raises
    // FXMLAlterado.
    std::string FXML;
};

}  // namespace zel
