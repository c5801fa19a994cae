#include "documento_nfe/banco_demo.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fiscal/dao/carga_documento.h"
#include "fiscal/dao/nota_fiscal_ex_dao.h"
#include "fiscal/dao/nota_fiscal_pgtos_ex_dao.h"
#include "fiscal/nota_fiscal_venda_consumidor_helper.h"
#include "fiscal/registrar_fiscal.h"
#include "framework/data/dm_gerente.h"
#include "nfce_xml/gera_nfe.h"

namespace zel::teste {

void BancoDemoTest::SetUpTestSuite() {
    RegistrarEntidadesFiscal();
    RegistrarEntidadesNFeXml();
    banco_ = std::make_unique<BancoDeTeste>();
    banco_->CarregarDemo();
}

void BancoDemoTest::SetUp() {
    amb_.app.EscreverPara(*banco_);
    std::ofstream(amb_.app.Caminho() / "sistema_zel.ini")
        << "[FilialMatriz]\r\nusa_fislogica=1\r\nCodLogica=1\r\n"
        << "[nfe]\r\ndata_nt_2015_002=08/12/2015\r\ntempo_limite_sntp_ms=1\r\n";
    ASSERT_TRUE(dmGerente().Conectar());
}

std::shared_ptr<INotaFiscalVendaConsumidor> BancoDemoTest::CarregarVenda(int notaFiscalId,
                                                                         int filialId) {
    auto nota = TNotaFiscalExDao::Carregar(notaFiscalId, filialId);
    auto venda = std::dynamic_pointer_cast<INotaFiscalVendaConsumidor>(nota);
    EXPECT_TRUE(venda) << "nota " << notaFiscalId << " da filial " << filialId;
    if (!venda) return nullptr;
    TNotaFiscalPgtosExDao::Carregar(*venda);
    TNotaFiscalExLocalEntregaDao::Carregar(*venda);
    TNotaFiscalVendaConsumidorHelper::CarregarIdentificacaoDestinatario(*venda);
    return venda;
}

std::shared_ptr<INotaFiscalVendaConsumidor> BancoDemoTest::CarregarVenda(int notaFiscalId,
                                                                         int filialId,
                                                                         CargaDocumento& carga) {
    auto venda = std::dynamic_pointer_cast<INotaFiscalVendaConsumidor>(
        TNotaFiscalExDao::Carregar(notaFiscalId, filialId, carga));
    EXPECT_TRUE(venda) << "nota " << notaFiscalId << " da filial " << filialId;
    if (!venda) return nullptr;
    TNotaFiscalPgtosExDao::Carregar(*venda, carga);
    TNotaFiscalExLocalEntregaDao::Carregar(*venda, carga);
    TIdentificacaoDestinatarioDao::Carregar(*venda, carga);
    return venda;
}

}  // namespace zel::teste
