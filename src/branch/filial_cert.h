#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "branch/filial_cert_intf.h"
#include "branch/segredo.h"
#include "framework/entity/entity.h"

namespace zel {

// A branch's A1 certificate: the PKCS#12 file as Base64 and its password, kept
// scrambled as stored (only the emission configuration deciphers it). The XML form
// masks the password.
class TFilialCert : public Entity<TFilialCert>, public virtual IFilialCert {
  public:
    static constexpr std::string_view kClassName = "TFilialCert";
    static void DeclareProperties(PropertyTable<TFilialCert>& p) {
        p.Add("FilialId", &TFilialCert::FFilialId).Coluna("filial_id");
        p.Add("CertBase64", &TFilialCert::FCertBase64).Coluna("cert_base64");
        p.Add("CertPw", &LerSegredo<TFilialCert, &TFilialCert::FCertPw>,
              &GravarSegredo<TFilialCert, &TFilialCert::FCertPw>)
            .Coluna("cert_pw");
        p.Add("CertValidade", &TFilialCert::FCertValidade).Coluna("cert_validade");
        p.Add("CertNomeArquivo", &TFilialCert::FCertNomeArquivo).Coluna("cert_nome_arquivo");
        p.Add("CertCadastro", &TFilialCert::FCertCadastro).Coluna("cert_cadastro");
    }

    int GetFilialId() const override { return FFilialId; }
    std::string GetCertBase64() const override { return FCertBase64; }
    std::string GetCertPw() const override { return FCertPw; }
    TDateTime GetCertValidade() const override { return FCertValidade; }
    std::string GetCertNomeArquivo() const override { return FCertNomeArquivo; }
    TDateTime GetCertCadastro() const override { return FCertCadastro; }
    void SetFilialId(int value) override { FFilialId = value; }
    void SetCertBase64(std::string value) override { FCertBase64 = std::move(value); }
    void SetCertPw(std::string value) override { FCertPw = std::move(value); }
    void SetCertValidade(TDateTime value) override { FCertValidade = value; }
    void SetCertNomeArquivo(std::string value) override { FCertNomeArquivo = std::move(value); }
    void SetCertCadastro(TDateTime value) override { FCertCadastro = value; }
    std::shared_ptr<IBaseIntf> Clone() const override {
        return std::make_shared<TFilialCert>(*this);
    }

  private:
    int FFilialId = 0;
    std::string FCertBase64;
    std::string FCertPw;
    TDateTime FCertValidade;
    std::string FCertNomeArquivo;
    TDateTime FCertCadastro;
};

}  // namespace zel
