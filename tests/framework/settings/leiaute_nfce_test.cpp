/*
 * Checks how the NFC-e layout settings are validated and read. ValidarLeiauteNFCe turns the layout
 * text, the QR-Code version text and an optional technical-person group into a LeiauteNFCe, or
 * throws an Exception that names the faulty setting. LerLeiauteNFCe and DescricaoLeiauteNFCe read
 * the same settings from sistema_zel.ini in the folder named by ZEL_APP_DIR, where a branch's own
 * section can override [nfe]. Each table pairs an input either with the versions it should yield
 * or with a piece of the expected message.
 */
#include "framework/settings/leiaute_nfce.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "framework/core/errors.h"
#include "support/pasta_temporaria.h"

namespace zel {
namespace {

TEST(ValidarLeiauteNFCe, AcceptsWhatEachLayoutAllowsAndNamesTheSettingOtherwise) {
    struct Caso {
        const char* nome;
        const char* leiaute;
        const char* qr;
        int versao;             // 0: refused
        const char* qrEsperado; // or a piece of the message
    };
    // Worked through: an empty layout means 3.10, and 3.10 takes only QR 1.00, so "300" with no
    // layout fails with the 3.10 message. Spaces around " 4.00 " are accepted, but "4.0" and
    // "2.00" are refused as malformed rather than read as 4.00 or 200.
    const Caso casos[] = {
        {"nothing set: the suite's layout", "", "", 3, "100"},
        {"3.10 by default QR", "3.10", "", 3, "100"},
        {"4.00 by default QR", "4.00", "", 4, "200"},
        {"4.00 with 3.00", " 4.00 ", "300", 4, "300"},
        {"4.00 with 2.00", "4.00", "200", 4, "200"},
        {"3.10 with 1.00", "3.10", "100", 3, "100"},
        {"4.00 with 1.00", "4.00", "100", 0, "O leiaute 4.00 não aceita o QR-Code 1.00"},
        {"3.10 with 2.00", "3.10", "200", 0, "O leiaute 3.10 só aceita o QR-Code 1.00"},
        {"nothing with 3.00", "", "300", 0, "O leiaute 3.10 só aceita o QR-Code 1.00"},
        {"layout 4.0", "4.0", "", 0, "versao_layout: \"4.0\""},
        {"QR 2.00 with a point", "4.00", "2.00", 0, "versao_qrcode: \"2.00\""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // For refused cases the message only has to contain the fragment, so the wording around it
        // may change.
        if (c.versao == 0) {
            try {
                (void)ValidarLeiauteNFCe(c.leiaute, c.qr);
                ADD_FAILURE() << "accepted";
            } catch (const Exception& e) {
                EXPECT_NE(std::string(e.what()).find(c.qrEsperado), std::string::npos) << e.what();
            }
            continue;
        }
        const LeiauteNFCe l = ValidarLeiauteNFCe(c.leiaute, c.qr);
        EXPECT_EQ(l.Versao, c.versao);
        EXPECT_EQ(l.VersaoQrCode, c.qrEsperado);
        // None of these cases passes a technical-person group, so none is built.
        EXPECT_FALSE(l.RespTec);
    }
}

TEST(ValidarLeiauteNFCe, DescribesTheChoiceAndFindsItsSchema) {
    const LeiauteNFCe v3 = ValidarLeiauteNFCe("", "");
    EXPECT_EQ(v3.Descricao(), "leiaute 3.10, QR-Code 1.00");
    // QR 1.00 uses the CSC and QR 3.00 does not.
    EXPECT_TRUE(v3.QrCodeUsaCsc());
    EXPECT_EQ(v3.ArquivoEsquema("/opt/z/schemas/nfe-3.10"), "/opt/z/schemas/nfe-3.10/nfe_v3.10.xsd");
    const LeiauteNFCe v4 = ValidarLeiauteNFCe("4.00", "300");
    EXPECT_EQ(v4.Descricao(), "leiaute 4.00, QR-Code 3.00");
    EXPECT_FALSE(v4.QrCodeUsaCsc());
    // The schema folder passed in ends in nfe-3.10, and layout 4.00 swaps that last part for
    // nfe-4.00 whether or not the path has a trailing slash.
    EXPECT_EQ(v4.ArquivoEsquema("/opt/z/schemas/nfe-3.10"), "/opt/z/schemas/nfe-4.00/nfe_v4.00.xsd");
    EXPECT_EQ(v4.ArquivoEsquema("/opt/z/schemas/nfe-3.10/"), "/opt/z/schemas/nfe-4.00/nfe_v4.00.xsd");
}

TEST(ValidarLeiauteNFCe, TechnicalPersonWholeOrNotAtAll) {
    const ResponsavelTecnicoConfig completo{"11.222.333/0001-81", " Maria Souza ",
                                            "suporte@exemplo.com.br", "(11) 3333-4444"};
    // Accepted values are normalised: the CNPJ and the phone keep only their digits, and the
    // contact is trimmed.
    const LeiauteNFCe l = ValidarLeiauteNFCe("4.00", "", completo);
    ASSERT_TRUE(l.RespTec);
    EXPECT_EQ(l.RespTec->Cnpj, "11222333000181");
    EXPECT_EQ(l.RespTec->Contato, "Maria Souza");
    EXPECT_EQ(l.RespTec->Fone, "1133334444");
    // Layout 3.10 has no such group.
    EXPECT_FALSE(ValidarLeiauteNFCe("3.10", "", completo).RespTec);

    // Each bad group fails with a message naming the key of its faulty field. With only the phone
    // filled in, the message names resp_tec_cnpj, so a partly filled group is refused rather than
    // dropped.
    const struct {
        const char* nome;
        ResponsavelTecnicoConfig r;
        const char* chave;
    } falhas[] = {
        {"CNPJ curto", {"1122233300018", "Maria", "a@b.com.br", "1133334444"}, "resp_tec_cnpj"},
        {"sem contato", {"11222333000181", "", "a@b.com.br", "1133334444"}, "resp_tec_contato"},
        {"e-mail sem arroba", {"11222333000181", "Maria", "ab.com.br", "1133334444"},
         "resp_tec_email"},
        {"fone curto", {"11222333000181", "Maria", "a@b.com.br", "12345"}, "resp_tec_fone"},
        {"só o fone", {"", "", "", "1133334444"}, "resp_tec_cnpj"},
    };
    for (const auto& f : falhas) {
        SCOPED_TRACE(f.nome);
        try {
            (void)ValidarLeiauteNFCe("4.00", "300", f.r);
            ADD_FAILURE() << "accepted";
        } catch (const Exception& e) {
            EXPECT_NE(std::string(e.what()).find(f.chave), std::string::npos) << e.what();
        }
    }
}

TEST(LerLeiauteNFCe, ReadsTheInstallationsFile) {
    teste::PastaTemporaria pasta;
    setenv("ZEL_APP_DIR", pasta.Caminho().c_str(), 1);
    // The folder has no sistema_zel.ini yet, so the defaults apply.
    EXPECT_EQ(LerLeiauteNFCe().Descricao(), "leiaute 3.10, QR-Code 1.00");
    pasta.Escrever("sistema_zel.ini",
                   "[nfe]\nversao_layout=4.00\nversao_qrcode=300\nresp_tec_cnpj=11222333000181\n"
                   "resp_tec_contato=Maria\nresp_tec_email=a@b.com.br\nresp_tec_fone=1133334444\n");
    const LeiauteNFCe l = LerLeiauteNFCe();
    EXPECT_EQ(l.Descricao(), "leiaute 4.00, QR-Code 3.00");
    EXPECT_TRUE(l.RespTec);
    pasta.Escrever("sistema_zel.ini", "[nfe]\nversao_layout=4.00\nversao_qrcode=100\n");
    EXPECT_THROW((void)LerLeiauteNFCe(), Exception);
    // LerLeiauteNFCe throws on an invalid pair, while DescricaoLeiauteNFCe returns text that
    // contains the same message.
    EXPECT_NE(DescricaoLeiauteNFCe().find("O leiaute 4.00 não aceita o QR-Code 1.00"),
              std::string::npos);

    // A branch's own section wins, key by key, over [nfe].
    pasta.Escrever("sistema_zel.ini",
                   "[nfe]\nversao_layout=3.10\n[nfe_filial_4]\nversao_layout=4.00\n"
                   "versao_qrcode=300\n[nfe_filial_5]\nversao_qrcode=200\n");
    // Branch 3 has no section of its own and falls back to [nfe]. Branch 4 takes both keys from
    // its own section. With no branch given, only [nfe] counts.
    EXPECT_EQ(DescricaoLeiauteNFCe(3), "leiaute 3.10, QR-Code 1.00");
    EXPECT_EQ(DescricaoLeiauteNFCe(4), "leiaute 4.00, QR-Code 3.00");
    EXPECT_EQ(DescricaoLeiauteNFCe(), "leiaute 3.10, QR-Code 1.00");
    EXPECT_THROW((void)LerLeiauteNFCe(5), Exception);  // 3.10 of [nfe] with its own 2.00
    // Cleared so that later tests do not read this folder's settings.
    unsetenv("ZEL_APP_DIR");
}

}  // namespace
}  // namespace zel
