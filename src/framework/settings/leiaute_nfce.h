#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zel {

// The technical person in charge of the issuing system, as configured
// ([nfe] resp_tec_cnpj, resp_tec_contato, resp_tec_email, resp_tec_fone).
struct ResponsavelTecnicoConfig {
    std::string Cnpj, Contato, Email, Fone;  // CNPJ and phone as digits only
};

// What a run writes: the NFC-e layout and the QR-code version, chosen in
// sistema_zel.ini ([nfe] versao_layout: "3.10", the default, or "4.00";
// [nfe] versao_qrcode: "100", "200" or "300", by default 100 for 3.10 and
// 200 for 4.00). Layout 3.10 takes only QR code 1.00 and layout 4.00 only
// 2.00 and 3.00.
struct LeiauteNFCe {
    int Versao = 3;                    // 3: layout 3.10; 4: layout 4.00
    std::string VersaoQrCode = "100";  // as the signing component takes it
    std::optional<ResponsavelTecnicoConfig> RespTec;  // layout 4.00 only

    // "3.10" / "4.00", and "1.00" / "2.00" / "3.00".
    std::string TextoVersao() const;
    std::string TextoVersaoQrCode() const;
    // "leiaute 4.00, QR-Code 3.00": for the window's title and the run's report.
    std::string Descricao() const;
    // Versions 1.00 and 2.00 are hashed with the branch's CSC; 3.00 is signed
    // with the branch's certificate instead.
    bool QrCodeUsaCsc() const { return VersaoQrCode != "300"; }
    // The layout's schema: nfe_v3.10.xsd in `pasta310` (the folder of the 3.10
    // schemas), nfe_v4.00.xsd in its sibling folder "nfe-4.00".
    std::filesystem::path ArquivoEsquema(const std::filesystem::path& pasta310) const;
};

// Checks a layout and QR-code choice (empty QR version: the layout's default)
// and the technical person (empty CNPJ: none). Throws zel::Exception with a
// message for the user naming the setting and the values allowed.
LeiauteNFCe ValidarLeiauteNFCe(std::string_view versaoLayout, std::string_view versaoQrCode,
                               const ResponsavelTecnicoConfig& respTec = {});

// The choice of this installation's sistema_zel.ini for the documents of
// branch `filialId`, checked as above: each key of the section
// [nfe_filial_<filialId>] that is set wins over the same key of [nfe] (so one
// installation can write 3.10 for one store and 4.00 for another). Read once
// at start-up and once per run, so a combination the layout does not allow
// stops the run before anything is written.
LeiauteNFCe LerLeiauteNFCe(int filialId = 0);

// The same, as "leiaute X, QR-Code Y" for a title or a report; the refusal's
// message when the choice is not allowed.
std::string DescricaoLeiauteNFCe(int filialId = 0);

}  // namespace zel
