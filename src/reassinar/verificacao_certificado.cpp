#include "reassinar/verificacao_certificado.h"

#include <openssl/asn1.h>
#include <openssl/x509.h>

#include <algorithm>
#include <ctime>

#include "branch/config_emissao_digital_componente_intf.h"
#include "branch/filial_cert_dao.h"
#include "branch/filial_cert_intf.h"
#include "branch/filial_dao.h"
#include "branch/registrar_filial.h"
#include "emission/componente/certificado.h"
#include "emission/componente/certificado_texto.h"
#include "framework/core/clock.h"
#include "framework/core/errors.h"
#include "framework/entity/entity.h"
#include "framework/util/texto.h"
#include "reassinar/validade_certificado.h"

namespace zel {

namespace {

std::string NomeComum(X509* x509) {
    char nome[512] = {};
    X509_NAME_get_text_by_NID(X509_get_subject_name(x509), NID_commonName, nome, sizeof nome);
    return nome;
}

// The day a certificate time names, as dd/mm/aaaa.
std::string Dia(const ASN1_TIME* t) {
    struct tm partes = {};
    if (ASN1_TIME_to_tm(t, &partes) != 1) return "?";
    return DataDiaMesAno(
        TDateTime::Encode(partes.tm_year + 1900, partes.tm_mon + 1, partes.tm_mday));
}

}  // namespace

std::string CnpjDoCertificado(const std::string& nomeComum) {
    const auto dois = nomeComum.rfind(':');
    if (dois == std::string::npos) return {};
    const std::string resto = nomeComum.substr(dois + 1);
    const bool digitos = resto.size() == 14 && std::all_of(resto.begin(), resto.end(), [](char c) {
                             return c >= '0' && c <= '9';
                         });
    return digitos ? resto : std::string();
}

std::optional<std::string> TVerificacaoCertificado::CertificadoValido(int filialId) {
    RegistrarEntidadesFilial();
    auto certificado = TFilialCertDao::Carregar(filialId);
    const TDateTime validade = certificado ? certificado->GetCertValidade() : TDateTime();
    return MensagemValidadeCertificado(validade, Agora());
}

std::optional<std::string> TVerificacaoCertificado::AbrirCertificado(const IFilialCert& certificado,
                                                                     const std::string& cnpjFilial,
                                                                     TDateTime agora) {
    RegistrarEntidadesFilial();
    auto config = Cast<IConfigEmissaoDigitalComponente>(
        TFactory::CreateEntity("ConfigEmissaoDigitalComponente"));
    auto copia = Cast<IFilialCert>(TFactory::CreateEntity("FilialCert"));
    copia->SetCertBase64(certificado.GetCertBase64());
    copia->SetCertPw(certificado.GetCertPw());
    config->SetCertificado(copia);
    std::shared_ptr<const componente::Certificado> aberto;
    try {
        const auto a1 = LerCertificadoTexto(config->CertificadoTexto());
        if (!a1) throw Exception("certificado mal formado");
        aberto = componente::AbrirCertificado(*a1);
    } catch (const std::exception& e) {
        return std::string("Não foi possível abrir o certificado digital da filial.\r\nMotivo: ") +
               e.what();
    }
    const std::time_t instante = std::chrono::system_clock::to_time_t(agora.LocalToSysTime());
    std::time_t t = instante;
    if (X509_cmp_time(X509_get0_notAfter(aberto->x509.get()), &t) < 0)
        return "O certificado digital da filial está vencido.\r\nData de validade do "
               "certificado: " +
               Dia(X509_get0_notAfter(aberto->x509.get()));
    if (X509_cmp_time(X509_get0_notBefore(aberto->x509.get()), &t) > 0)
        return "O certificado digital da filial ainda não é válido.\r\nInício da validade: " +
               Dia(X509_get0_notBefore(aberto->x509.get()));
    const std::string cnpjCert = CnpjDoCertificado(NomeComum(aberto->x509.get()));
    const std::string cnpj = ApenasNumeros(cnpjFilial);
    if (!cnpjCert.empty() && cnpj.size() == 14 && cnpjCert.substr(0, 8) != cnpj.substr(0, 8))
        return "O certificado digital pertence a outra empresa.\r\nCNPJ do certificado: " +
               cnpjCert + "\r\nCNPJ da filial: " + cnpj;
    return std::nullopt;
}

std::optional<std::string> TVerificacaoCertificado::Verificar(int filialId) {
    if (auto problema = CertificadoValido(filialId)) return problema;
    auto certificado = TFilialCertDao::Carregar(filialId);
    auto filial = TFilialDao::Carregar(filialId);
    return AbrirCertificado(*certificado, filial ? filial->GetCgc() : std::string(), Agora());
}

}  // namespace zel
