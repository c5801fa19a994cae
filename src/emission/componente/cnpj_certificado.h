#pragma once

#include <openssl/x509.h>

#include <string>
#include <string_view>

namespace zel {

// The CNPJ a certificate names, as 14 digits; empty when it names none.
// ICP-Brasil e-CNPJ certificates carry it in the subject alternative name,
// otherName 2.16.76.1.3.3: that is read first. Otherwise the digits after
// the last ":" of the subject's common name, with or without the usual
// punctuation ("EMPRESA:12345678000195", "EMPRESA:12.345.678/0001-95").
std::string CnpjDoCertificadoX509(const X509* certificado);

// The common-name part of the above: the 14 digits after the last ":", in
// which only ".", "/", "-" and blanks may appear besides digits.
std::string CnpjDoNomeComum(std::string_view nomeComum);

// The otherName 2.16.76.1.3.3 of the subject alternative name, when it holds
// exactly 14 digits; empty otherwise.
std::string CnpjDoNomeAlternativo(const X509* certificado);

}  // namespace zel
