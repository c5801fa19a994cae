#include "reassinar/verificacao_certificado.h"

#include <openssl/asn1.h>
#include <openssl/x509.h>

#include <ctime>

#include "branch/config_emissao_digital_componente_intf.h"
#include "branch/filial_cert_dao.h"
#include "branch/filial_cert_intf.h"
#include "branch/filial_dao.h"
#include "branch/filial_nfce_dao.h"
#include "branch/filial_nfce_intf.h"
#include "branch/registrar_filial.h"
#include "emission/componente/certificado.h"
#include "emission/componente/certificado_texto.h"
#include "emission/componente/cnpj_certificado.h"
#include "framework/core/errors.h"
#include "framework/core/relogio_sistema.h"
#include "framework/entity/entity.h"
#include "framework/settings/config_sistema_zel.h"
#include "framework/util/texto.h"
#include "reassinar/validade_certificado.h"

namespace zel {

namespace {

// The day a certificate time names, as dd/mm/aaaa.
std::string Dia(const ASN1_TIME* t) {
    struct tm partes = {};
    if (ASN1_TIME_to_tm(t, &partes) != 1) return "?";
    return DataDiaMesAno(
        TDateTime::Encode(partes.tm_year + 1900, partes.tm_mon + 1, partes.tm_mday));
}

}  // namespace

std::string CnpjDoCertificado(const std::string& nomeComum) {
    return CnpjDoNomeComum(nomeComum);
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
        aberto = componente::CacheDoProcesso().Obter(*a1);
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
    // A certificate that names no CNPJ could sign for any company: the run
    // does not start on it.
    const std::string cnpjCert = CnpjDoCertificadoX509(aberto->x509.get());
    if (cnpjCert.empty())
        return "O certificado digital da filial não informa o CNPJ da empresa.\r\nNem o nome "
               "alternativo (2.16.76.1.3.3) nem o nome comum do certificado trazem um CNPJ.";
    const std::string cnpj = ApenasNumeros(cnpjFilial);
    if (cnpj.size() != 14)
        return "A filial não tem um CNPJ de 14 dígitos para conferir com o certificado "
               "digital.\r\nCNPJ da filial: " +
               cnpjFilial;
    if (cnpjCert.substr(0, 8) != cnpj.substr(0, 8))
        return "O certificado digital pertence a outra empresa.\r\nCNPJ do certificado: " +
               cnpjCert + "\r\nCNPJ da filial: " + cnpj;
    return std::nullopt;
}

std::optional<std::string> TVerificacaoCertificado::ProblemaCsc(const IFilialNFCe& filialNFCe,
                                                                TDateTime agora) {
    if (agora.DateOnly() < TConfigSistemaZEL::DataNT2015002().DateOnly()) return std::nullopt;
    const int ambiente = filialNFCe.GetIdentAmbiente();
    // 2 is homologation; any other value signs with the production pair, as
    // the CSC factory does.
    const bool homologacao = ambiente == 2;
    const int id = homologacao ? filialNFCe.GetIdentCscHomolog() : filialNFCe.GetIdentCsc();
    const bool semCsc =
        homologacao ? filialNFCe.GetCscHomolog().empty() : filialNFCe.GetCsc().empty();
    if (id > 0 && !semCsc) return std::nullopt;
    const std::string onde = "da filial " + std::to_string(filialNFCe.GetFilialId()) +
                             " no ambiente de " +
                             (homologacao ? "homologação (2)" : "produção (1)");
    if (id <= 0)
        return "O identificador do CSC " + onde +
               " não está definido.\r\nA SEFAZ numera os CSC a partir de 1: informe o "
               "identificador nas configurações de NFC-e da filial.";
    return "O CSC " + onde + " não está definido.";
}

std::optional<std::string> TVerificacaoCertificado::Verificar(int filialId) {
    if (auto problema = CertificadoValido(filialId)) return problema;
    auto certificado = TFilialCertDao::Carregar(filialId);
    auto filial = TFilialDao::Carregar(filialId);
    const TDateTime agora = Agora();
    if (auto problema =
            AbrirCertificado(*certificado, filial ? filial->GetCgc() : std::string(), agora))
        return problema;
    // A branch without NFC-e settings is reported when its steps are built.
    if (const auto filialNFCe = TFilialNFCeDao::Carregar(filialId))
        return ProblemaCsc(*filialNFCe, agora);
    return std::nullopt;
}

}  // namespace zel
