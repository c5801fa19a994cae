#pragma once

// The demo installation (db/schema.sql + db/demo.sql) in a fresh database per
// test, with this installation's branch 1, the stores' certificates made from
// the test certificate (its CNPJ root is the chain's), and the suite's
// Windows folders mapped below a temporary root.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "emission/componente/certificados_teste.h"
#include "framework/data/ambiente_dados.h"
#include "framework/data/dm_gerente.h"
#include "framework/settings/config_sistema_zel.h"
#include "framework/util/embaralhar.h"
#include "framework/util/validacao.h"
#include "reassinar/candidato.h"
#include "reassinar/lista_candidatos.h"
#include "reassinar/passos/fabrica_passos_nota_banco.h"
#include "support/banco_de_teste.h"
#include "support/pasta_temporaria.h"

namespace zel::teste {

class DemoReassinaturaTest : public ::testing::Test {
  protected:
    static constexpr int kLojas[] = {3, 4};

    void SetUp() override {
        RegistrarEntidadesPassos();
        banco_ = std::make_unique<BancoDeTeste>();
        banco_->CarregarDemo();
        EscreverIni(vigenciaQRCode_);
        amb_.app.EscreverPara(*banco_);
        DefinirDmGerente(nullptr);  // a test may build its database again
        ASSERT_TRUE(dmGerente().Conectar());
        const auto& certs = CertificadosDeTeste::Obter();
        const std::string t = certs.Texto(certs.pfxModerno, "x");
        const std::string base64 = t.substr(12, t.rfind('|') - 12);
        const std::string senha =
            Embaralhar("E", certs.senha, TConfigSistemaZEL::ChaveEmbaralhar());
        for (int loja : kLojas)
            banco_->Executar(
                "replace into filial_cert (filial_id, cert_base64, cert_pw, "
                "cert_validade, cert_nome_arquivo, apagado) values (" +
                std::to_string(loja) + ", '" + base64 + "', '" + senha +
                "', '2099-12-31', 'teste.pfx', 'N')");
    }
    void TearDown() override { banco_.reset(); }

    // [nfe] data_nt_2015_002: from that day on documents carry the QR code.
    void EscreverIni(const std::string& vigencia) const {
        std::ofstream(amb_.app.Caminho() / "sistema_zel.ini")
            << "[FilialMatriz]\r\nusa_fislogica=1\r\nCodLogica=1\r\n"
            << "[pastas]\r\nraiz_windows=" << raiz_.Caminho().string() << "\r\n"
            << "[nfe]\r\ndata_nt_2015_002=" << vigencia
            << "\r\n"
            // No network time in the tests: a closed local port answers at once.
            << "servidor_sntp=127.0.0.1:9\r\ntempo_limite_sntp_ms=50\r\n";
    }

    // The candidates of a branch over every date.
    std::vector<TCandidato> Candidatas(int filial) const {
        TListaCandidatos lista(dmGerente().BancodeDados());
        lista.Pesquisar(
            {filial, TDateTime::Encode(2000, 1, 1), TDateTime::Encode(2099, 12, 31), false});
        return lista.Linhas();
    }

    std::string Valor(const std::string& sql) const { return banco_->Escalar(sql).value_or(""); }

    // Copies every row of document `modelo` of store 3 as document `novo`,
    // with its own number and key (a right check digit).
    void ClonarDocumento(int modelo, int novo) const {
        const std::string m = std::to_string(modelo), n = std::to_string(novo);
        for (const std::string t :
             {"nota_fiscal", "nota_fiscal_item", "nota_fiscal_item_lote", "nota_fiscal_pgtos",
              "nota_fiscal_pgtos_cartao", "nota_fiscal_local_entrega",
              "nota_fiscal_status_envio", "xml_nfe"}) {
            std::string ajuste = "nota_fiscal_id = " + n;
            if (t == "nota_fiscal_pgtos_cartao")
                ajuste += ", nota_fiscal_pgtos_cartao_id = nota_fiscal_pgtos_cartao_id + " + n +
                          " * 1000";
            if (t == "nota_fiscal") ajuste += ", num_nota = 5000 + " + n;
            if (t == "nota_fiscal_item" || t == "nota_fiscal_item_lote")
                ajuste += ", nota_fiscal_item_id = nota_fiscal_item_id + " + n + " * 1000";
            if (t == "nota_fiscal_item_lote")
                ajuste += ", nota_fiscal_item_lote_id = nota_fiscal_item_lote_id + " + n + " * 1000";
            banco_->Executar("drop temporary table if exists clone_; create temporary table "
                             "clone_ as select * from " + t + " where nota_fiscal_id = " + m +
                             " and filial_id = 3; update clone_ set " + ajuste +
                             "; insert into " + t + " select * from clone_; drop temporary "
                             "table clone_");
        }
        const std::string chave = Valor("select chave from nota_fiscal where nota_fiscal_id = " + m);
        char num[16], cnf[16];
        std::snprintf(num, sizeof num, "%09d", 5000 + novo);
        std::snprintf(cnf, sizeof cnf, "%08d", 20000000 + novo);
        std::string c = chave.substr(0, 25) + num + chave.substr(34, 1) + cnf;
        c += DigitoModulo11(c);
        banco_->Executar("update nota_fiscal set chave = '" + c + "' where nota_fiscal_id = " + n +
                         " and filial_id = 3");
    }

    std::string vigenciaQRCode_ = "08/12/2015";
    std::unique_ptr<BancoDeTeste> banco_;
    AmbienteDados amb_;
    PastaTemporaria raiz_;
};

}  // namespace zel::teste
