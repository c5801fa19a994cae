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

// The texts of `infNFe` the QR code is made of, as written in the document.
struct CamposQrCode {
    std::string id;     // the Id attribute
    std::string tpAmb;  // ide/tpAmb
    std::string dhEmi;  // ide/dhEmi
    std::string cDest;  // dest/CPF, else dest/CNPJ, else dest/idEstrangeiro
    std::string vNF;    // total/ICMSTot/vNF
    std::string vICMS;  // total/ICMSTot/vICMS
};

// Reads the fields from a tree with the lookups of documento_xml.h (first
// child of that name, text content); `Arvore` supplies Filho, Texto and Id.
template <typename Arvore, typename No>
CamposQrCode LerCamposQrCode(const Arvore& arvore, No infNFe) {
    CamposQrCode c;
    c.id = arvore.Id(infNFe);
    const No ide = arvore.Filho(infNFe, "ide");
    c.tpAmb = arvore.Texto(arvore.Filho(ide, "tpAmb"));
    c.dhEmi = arvore.Texto(arvore.Filho(ide, "dhEmi"));
    const No dest = arvore.Filho(infNFe, "dest");
    for (const char* campo : {"CPF", "CNPJ", "idEstrangeiro"}) {
        if (!c.cDest.empty()) break;
        c.cDest = arvore.Texto(arvore.Filho(dest, campo));
    }
    const No icmsTot = arvore.Filho(arvore.Filho(infNFe, "total"), "ICMSTot");
    c.vNF = arvore.Texto(arvore.Filho(icmsTot, "vNF"));
    c.vICMS = arvore.Texto(arvore.Filho(icmsTot, "vICMS"));
    return c;
}

// The fields of a libxml2 `infNFe`.
CamposQrCode CamposQrCodeDe(const xmlNode* infNFe);

// The QR-code text for the signed `infNFe` whose signature has `digestValue`:
// URL "?" chNFe, nVersao, tpAmb, [cDest], dhEmi (hex), vNF, vICMS, digVal
// (hex), cIdToken, then "&cHashQRCode=" + upper-case hex SHA-1 of the
// parameter text (from "chNFe=" up to the token id) followed by the CSC.
// Every part is checked against the layout's qrCode pattern; a value that
// cannot fit throws FalhaComponente(kDadosQrCodeInvalidos) naming the field.
std::string MontarTextoQrCode(const CamposQrCode& campos, std::string_view digestValue,
                              const ParametrosQrCode& p);

// <infNFeSupl><qrCode><![CDATA[texto]]></qrCode></infNFeSupl> as saved.
std::string InfNFeSuplSerializado(std::string_view texto);

// Places <infNFeSupl><qrCode><![CDATA[texto]]></qrCode></infNFeSupl> right
// after `infNFe` (so before its Signature), replacing an earlier one.
void InserirInfNFeSupl(xmlDoc* doc, xmlNode* infNFe, const std::string& texto);

}  // namespace zel::componente
