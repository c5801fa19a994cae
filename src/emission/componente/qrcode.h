#pragma once

#include <libxml/tree.h>

#include <string>
#include <string_view>

namespace zel::componente {

// What the caller supplies for the NFC-e QR code (version 1.00 of the national
// DANFE NFC-e QR-code manual).
struct ParametrosQrCode {
    std::string idCsc;   // six digits, e.g. "000001"
    std::string csc;     // the secret token; only ever hashed
    std::string versao;  // "100"
    std::string url;     // the state's query page, without "?"
};

// Checks the caller's inputs before anything is signed. Throws FalhaComponente
// (kIdCscInvalido, kCscAusente, kVersaoQrCodeInvalida, kUrlQrCodeInvalida).
void ValidarParametrosQrCode(const ParametrosQrCode& p);

// The QR-code text for the signed `infNFe` whose signature has `digestValue`:
// URL "?" chNFe, nVersao, tpAmb, [cDest], dhEmi (hex), vNF, vICMS, digVal
// (hex), cIdToken, then "&cHashQRCode=" + upper-case hex SHA-1 of the
// parameter text (from "chNFe=" up to the token id) followed by the CSC.
// Every part is checked against the layout's qrCode pattern; a value that
// cannot fit throws FalhaComponente(kDadosQrCodeInvalidos) naming the field.
std::string MontarTextoQrCode(const xmlNode* infNFe, std::string_view digestValue,
                              const ParametrosQrCode& p);

// Places <infNFeSupl><qrCode><![CDATA[texto]]></qrCode></infNFeSupl> right
// after `infNFe` (so before its Signature), replacing an earlier one.
void InserirInfNFeSupl(xmlDoc* doc, xmlNode* infNFe, const std::string& texto);

}  // namespace zel::componente
