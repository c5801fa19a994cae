#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "fiscal/nota_fiscal_venda_consumidor_intf.h"
#include "framework/core/currency.h"

namespace zel {

// Class operations around a consumer sale. The QR-code version and address
// (ObterVersaoQRCode, ObterUrlQRCode) belong with the QR-code data.
class TNotaFiscalVendaConsumidorHelper {
  public:
    TNotaFiscalVendaConsumidorHelper() = delete;

    // Where the backup copy of the note lies on this machine: the folder as
    // the suite stores it (Windows form, "C:\NFCe") mapped below the local
    // root RaizPastasSuite(), then the key and "-nfce.xml". The file is
    // deleted by the caller, so nothing from the database may name a file
    // elsewhere: a key that is not exactly 44 digits, a folder that climbs
    // out of the root (".."), or a folder that cannot be created answers "".
    static std::string CaminhoArquivoXml(std::string_view chave, std::string_view pasta);
    // The local folder that the suite's Windows folders are mapped under:
    // sistema_zel.ini [pastas] raiz_windows, else the folder of the application.
    static std::filesystem::path RaizPastasSuite();

    // Recovers the consumer identification from the XML stored for the note
    // (xml_nfe); the note keeps none when no XML is stored, it does not parse
    // or its dest carries no document.
    static void CarregarIdentificacaoDestinatario(INotaFiscalVendaConsumidor& documento);
    // The same from an XML text.
    static void CarregarIdentificacaoDoXml(INotaFiscalVendaConsumidor& documento,
                                           std::string_view xml);

    // Limits of the sale total of this installation's branch, with and
    // without an identified consumer (200000.00 and 10000.00 by default).
    static Currency ValorMaximoComIdentificacao();
    static Currency ValorMaximoSemIdentificacao();
};

// The XML stored for the note (xml_nfe, live row), or "".
std::string XmlArmazenadoDaNota(int notaFiscalId, int filialId);

}  // namespace zel
