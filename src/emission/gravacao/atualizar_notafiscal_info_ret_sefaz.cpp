/*
 * Fills the change record of one document's emission return: each Com setter stores its value,
 * raises that value's flag and returns the object so calls chain. DeclareProperties registers
 * every value and every flag with the entity framework under its property name. No setter here
 * lowers a flag, so a record reused for a second step still reports the first step's changes.
 */
#include "emission/gravacao/atualizar_notafiscal_info_ret_sefaz.h"

namespace zel {

void TAtualizarNotafiscalInfoRetSefaz::DeclareProperties(
    PropertyTable<TAtualizarNotafiscalInfoRetSefaz>& p) {
    using T = TAtualizarNotafiscalInfoRetSefaz;
    p.Add("NotaFiscalId", &T::FNotaFiscalId);
    p.Add("FilialId", &T::FFilialId);
    p.Add("StatusAlterado", &T::FStatusAlterado);
    p.Add("Status", &T::FStatus);
    p.Add("ProtocoloAlterado", &T::FProtocoloAlterado);
    p.Add("Protocolo", &T::FProtocolo);
    p.Add("DataProtocoloAlterada", &T::FDataProtocoloAlterada);
    p.Add("DataProtocolo", &T::FDataProtocolo);
    p.Add("TempoEnvioAlterado", &T::FTempoEnvioAlterado);
    p.Add("TempoEnvio", &T::FTempoEnvio);
    p.Add("DigestValueAlterado", &T::FDigestValueAlterado);
    p.Add("DigestValue", &T::FDigestValue);
    p.Add("ConferidaAlterada", &T::FConferidaAlterada);
    p.Add("Conferida", &T::FConferida);
    p.Add("XMLAlterado", &T::FXMLAlterado);
    p.Add("XML", &T::FXML);
}

IAtualizarNotafiscalInfoRetSefaz& TAtualizarNotafiscalInfoRetSefaz::ComStatus(TStatusNfe value) {
    FStatus = value;
    // The flag is raised even when the new status equals the stored one, unlike ComXML.
    FStatusAlterado = true;
    return *this;
}

IAtualizarNotafiscalInfoRetSefaz& TAtualizarNotafiscalInfoRetSefaz::ComProtocolo(
    std::string value) {
    FProtocolo = std::move(value);
    FProtocoloAlterado = true;
    return *this;
}

IAtualizarNotafiscalInfoRetSefaz& TAtualizarNotafiscalInfoRetSefaz::ComDataProtocolo(
    TDateTime value) {
    FDataProtocolo = value;
    FDataProtocoloAlterada = true;
    return *this;
}

IAtualizarNotafiscalInfoRetSefaz& TAtualizarNotafiscalInfoRetSefaz::ComTempoEnvio(
    std::int64_t value) {
    FTempoEnvio = value;
    FTempoEnvioAlterado = true;
    return *this;
}

IAtualizarNotafiscalInfoRetSefaz& TAtualizarNotafiscalInfoRetSefaz::ComDigestValue(
    std::string value) {
    FDigestValue = std::move(value);
    FDigestValueAlterado = true;
    return *this;
}

IAtualizarNotafiscalInfoRetSefaz& TAtualizarNotafiscalInfoRetSefaz::ComConferida(bool value) {
    FConferida = value;
    FConferidaAlterada = true;
    return *this;
}

IAtualizarNotafiscalInfoRetSefaz& TAtualizarNotafiscalInfoRetSefaz::ComXML(std::string value) {
    // Comparing first means passing the text already held raises nothing, so Salvar then skips the
    // xml_nfe write; a flag raised earlier stays up.
    if (value != FXML) {
        FXML = std::move(value);
        FXMLAlterado = true;
    }
    return *this;
}

}  // namespace zel
