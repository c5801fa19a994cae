#pragma once

#include <libxml/tree.h>
#include <openssl/evp.h>

#include <string>
#include <string_view>
#include <utility>

namespace zel::componente {

// What the caller supplies for the NFC-e QR code: version 1.00 (layout 3.10),
// 2.00 (layout 4.00, DANFE NFC-e manual 5.0) or 3.00 (technical note 2025.001,
// DANFE NFC-e manual 6.00).
struct ParametrosQrCode {
    std::string idCsc;     // six digits, e.g. "000001"; not used by 3.00
    std::string csc;       // the secret token; only ever hashed; not used by 3.00
    std::string versao;    // "100", "200" or "300"
    std::string url;       // the state's query page, without "?"
    std::string urlChave;  // 2.00 and 3.00: the state's consultation-by-key page
};

// Checks the caller's inputs before anything is signed. Throws FalhaComponente
// (kIdCscInvalido, kCscAusente, kVersaoQrCodeInvalida, kUrlQrCodeInvalida,
// kUrlChaveInvalida).
void ValidarParametrosQrCode(const ParametrosQrCode& p);

// The texts of `infNFe` the QR code is made of, as written in the document.
struct CamposQrCode {
    std::string id;        // the Id attribute
    std::string tpAmb;     // ide/tpAmb
    std::string tpEmis;    // ide/tpEmis: "9" is the off-line contingency
    std::string dhEmi;     // ide/dhEmi
    std::string cDest;     // dest/CPF, else dest/CNPJ, else dest/idEstrangeiro
    std::string tipoDest;  // what cDest is: "1" CNPJ, "2" CPF, "3" foreign id, "" none
    std::string vNF;       // total/ICMSTot/vNF
    std::string vICMS;     // total/ICMSTot/vICMS
};

// Reads the fields from a tree with the lookups of documento_xml.h (first
// child of that name, text content); `Arvore` supplies Filho, Texto and Id.
template <typename Arvore, typename No>
CamposQrCode LerCamposQrCode(const Arvore& arvore, No infNFe) {
    CamposQrCode c;
    c.id = arvore.Id(infNFe);
    const No ide = arvore.Filho(infNFe, "ide");
    c.tpAmb = arvore.Texto(arvore.Filho(ide, "tpAmb"));
    c.tpEmis = arvore.Texto(arvore.Filho(ide, "tpEmis"));
    c.dhEmi = arvore.Texto(arvore.Filho(ide, "dhEmi"));
    const No dest = arvore.Filho(infNFe, "dest");
    const std::pair<const char*, const char*> campos[] = {
        {"CPF", "2"}, {"CNPJ", "1"}, {"idEstrangeiro", "3"}};
    for (const auto& [campo, tipo] : campos) {
        if (!c.cDest.empty()) break;
        c.cDest = arvore.Texto(arvore.Filho(dest, campo));
        if (!c.cDest.empty()) c.tipoDest = tipo;
    }
    const No icmsTot = arvore.Filho(arvore.Filho(infNFe, "total"), "ICMSTot");
    c.vNF = arvore.Texto(arvore.Filho(icmsTot, "vNF"));
    c.vICMS = arvore.Texto(arvore.Filho(icmsTot, "vICMS"));
    return c;
}

// The fields of a libxml2 `infNFe`.
CamposQrCode CamposQrCodeDe(const xmlNode* infNFe);

// The QR-code text for the signed `infNFe` whose signature has `digestValue`,
// in the version `p.versao` (docs/componente.md has each form and where it is
// defined):
// - 100: URL "?" chNFe, nVersao, tpAmb, [cDest], dhEmi (hex), vNF, vICMS,
//   digVal (hex), cIdToken, then "&cHashQRCode=" + upper-case hex SHA-1 of
//   the parameter text (from "chNFe=" up to the token id) followed by the CSC;
// - 200: URL "?p=" key|2|tpAmb|cIdToken|hash on line; off line (tpEmis 9)
//   key|2|tpAmb|day|vNF|digVal (hex)|cIdToken|hash; hash as above over the
//   text after "?p=" and before "|hash", the token id without leading zeros;
// - 300: URL "?p=" key|3|tpAmb on line; off line
//   key|3|tpAmb|day|vNF|tp_idDest|idDest|signature, the signature made with
//   `chave` (the signer's private key) over TextoAssinadoQrCode300.
// Every part is checked against the layout's qrCode pattern; a value that
// cannot fit throws FalhaComponente(kDadosQrCodeInvalidos) naming the field.
std::string MontarTextoQrCode(const CamposQrCode& campos, std::string_view digestValue,
                              const ParametrosQrCode& p, EVP_PKEY* chave);

// The text the off-line 3.00 signature covers: parameters 1 to 7 joined by
// "|" (key|3|tpAmb|day|vNF|tp_idDest|idDest), checked as above.
std::string TextoAssinadoQrCode300(const CamposQrCode& campos);

// The signature of the off-line 3.00 QR code over `texto`: RSA PKCS#1 v1.5
// with SHA-1, in Base64 without line breaks (the one place that choice lives).
std::string AssinaturaQrCode300(EVP_PKEY* chave, std::string_view texto);
// Whether `assinaturaBase64` is that signature of `texto` by `chavePublica`.
bool VerificarAssinaturaQrCode300(EVP_PKEY* chavePublica, std::string_view texto,
                                  std::string_view assinaturaBase64);

// <infNFeSupl><qrCode><![CDATA[texto]]></qrCode>[<urlChave>…</urlChave>]</infNFeSupl>
// as saved; urlChave only when not empty.
std::string InfNFeSuplSerializado(std::string_view texto, std::string_view urlChave);

// Places that infNFeSupl right after `infNFe` (so before its Signature),
// replacing an earlier one.
void InserirInfNFeSupl(xmlDoc* doc, xmlNode* infNFe, const std::string& texto,
                       const std::string& urlChave);

}  // namespace zel::componente
