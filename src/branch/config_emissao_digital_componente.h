#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "branch/config_emissao_digital_componente_intf.h"
#include "framework/entity/entity.h"

namespace zel {

// What the emission services hand the signing component on every call.
class TConfigEmissaoDigitalComponente : public Entity<TConfigEmissaoDigitalComponente>,
                                        public virtual IConfigEmissaoDigitalComponente {
  public:
    static constexpr std::string_view kClassName = "TConfigEmissaoDigitalComponente";
    static void DeclareProperties(PropertyTable<TConfigEmissaoDigitalComponente>& p) {
        p.Add("WebService", &TConfigEmissaoDigitalComponente::FWebService);
        p.Add("CodigoUF", &TConfigEmissaoDigitalComponente::FCodigoUF);
        p.Add("CNPJ", &TConfigEmissaoDigitalComponente::FCNPJ);
        p.Add("FraseSeguranca", &TConfigEmissaoDigitalComponente::FFraseSeguranca);
        p.Add("ConfigNFCe", &TConfigEmissaoDigitalComponente::FConfigNFCe);
        p.Add("Certificado", &TConfigEmissaoDigitalComponente::FCertificado);
    }

    std::string GetWebService() const override { return FWebService; }
    std::string GetCodigoUF() const override { return FCodigoUF; }
    std::string GetCNPJ() const override { return FCNPJ; }
    std::string GetFraseSeguranca() const override { return FFraseSeguranca; }
    std::shared_ptr<IConfigEmissaoDigitalNFCe> GetConfigNFCe() const override {
        return FConfigNFCe;
    }
    std::shared_ptr<IFilialCert> GetCertificado() const override { return FCertificado; }
    void SetWebService(std::string value) override { FWebService = std::move(value); }
    void SetCodigoUF(std::string value) override { FCodigoUF = std::move(value); }
    void SetCNPJ(std::string value) override { FCNPJ = std::move(value); }
    void SetFraseSeguranca(std::string value) override { FFraseSeguranca = std::move(value); }
    void SetConfigNFCe(std::shared_ptr<IConfigEmissaoDigitalNFCe> value) override {
        FConfigNFCe = std::move(value);
    }
    void SetCertificado(std::shared_ptr<IFilialCert> value) override {
        FCertificado = std::move(value);
    }
    std::string CertificadoTexto() const override;

  private:
    std::string FWebService;
    std::string FCodigoUF;
    std::string FCNPJ;
    std::string FFraseSeguranca;
    std::shared_ptr<IConfigEmissaoDigitalNFCe> FConfigNFCe;
    std::shared_ptr<IFilialCert> FCertificado;
};

}  // namespace zel
