#include "documentos_teste.h"

#include <cstdio>

#include "framework/core/errors.h"
#include "framework/util/texto.h"
#include "framework/util/validacao.h"
#include "nfce_xml/gera_nfe_types_factory.h"

namespace zel::teste {

namespace {

Currency C(const char* texto) {
    return Currency::Parse(texto);
}

}  // namespace

TDadosNFe ServicosDeTeste::ObterDadosNFe(const DocumentoNFe& doc) {
    if (falharDados) throw Exception("Filial 7 sem configuração\r\nde NF-e.");
    if (dadosFixos) return *dadosFixos;
    return TGeraNFeTypesFactory::ObterDadosNFe(doc);
}

void ServicosDeTeste::GerarChave(DocumentoNFe& doc, const TDadosNFe& dados) {
    ++chavesPedidas;
    if (falharChave) throw Exception("Componente indisponível.\r\nTente novamente.");
    const auto p = doc.DataEmissao.Decode();
    char base[64];
    std::snprintf(base, sizeof base, "%02d%02d%02d%s%s%03d%09d%d%s", CodigoUF(doc.UfEmit),
                  p.year % 100, p.month, ApenasNumeros(doc.CnpjEmit).c_str(), doc.Modelo.c_str(),
                  std::stoi(doc.Serie), doc.NumNota, dados.TipoEmissao, "11223344");
    doc.CodigoNumerico = "11223344";
    doc.DigitoVerificador = DigitoModulo11(base);
    doc.Chave = std::string(base) + doc.DigitoVerificador;
}

bool ServicosDeTeste::DevolverNumero(const DocumentoNFe&) {
    ++devolucoes;
    return devolve;
}

std::string ServicosDeTeste::DataHoraUTC(const std::string& uf, TDateTime d) {
    if (CodigoUF(uf) < 0) throw Exception("UF inválida: " + uf);
    const auto p = d.Decode();
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d-03:00", p.year, p.month, p.day,
                  p.hour, p.minute, p.second);
    return buf;
}

int ServicosDeTeste::CodigoUF(const std::string& uf) {
    static const std::map<std::string, int> codigos = {
        {"SP", 35}, {"PR", 41}, {"BA", 29}, {"RJ", 33}, {"MG", 31}};
    const auto it = codigos.find(uf);
    return it == codigos.end() ? -1 : it->second;
}

ItemNFe ItemBasico(const std::string& cst, const std::string& csosn) {
    ItemNFe i;
    i.ProdutoId = 1001;
    i.Descricao = "Dipirona Sódica 500mg";
    i.Unid = "UN";
    i.Ncm = "3004.90.99";
    i.Gtin14 = "7891234560012";
    i.CfopCodigo = "5.102";
    i.Quant = 2;
    i.ValorUnit = C("4.99");
    i.Cst = cst;
    i.Csosn = csosn;
    i.Origem = "0";
    i.BaseCalcIcms = C("9.98");
    i.AliqIcms = C("18");
    i.ValorIcms = C("1.80");
    i.CstPis = "01";
    i.BaseCalcPis = C("9.98");
    i.AliqPis = C("1.65");
    i.ValorPis = C("0.16");
    i.CstCofins = "01";
    i.BaseCalcCofins = C("9.98");
    i.AliqCofins = C("7.6");
    i.ValorCofins = C("0.76");
    return i;
}

void RecalcularTotais(DocumentoNFe& d) {
    d.BaseCalcIcms = d.ValorIcms = d.BaseCalcIcmsSubst = d.ValorIcmsSubst = Currency();
    d.TotalProdutos = d.TotalServicos = d.TotalDesconto = d.TotalPisProd = Currency();
    d.TotalCofinsProd = d.TotTrib = d.BaseCalcISSQN = d.ValorISSQN = Currency();
    d.ValorFrete = d.ValorSeguro = d.ValorOutrasDesp = Currency();
    for (const auto& i : d.Itens) {
        d.BaseCalcIcms += i.BaseCalcIcms;
        d.ValorIcms += i.ValorIcms;
        d.BaseCalcIcmsSubst += i.BaseCalcIcmsSub;
        d.ValorIcmsSubst += i.SubstituicaoTributaria;
        d.TotalProdutos += i.ValorUnit * i.Quant;
        d.TotalDesconto += i.DescVal;
        d.TotTrib += i.TotTrib;
        d.ValorFrete += i.ValorFrete;
        d.ValorSeguro += i.ValorSeguro;
        d.ValorOutrasDesp += i.ValorOutras;
        if (i.TipoProduto == TTipoProdutoNFe::tpServico) {
            d.TotalServicos += i.ValorUnit * i.Quant;
            d.BaseCalcISSQN += i.BaseCalcISSQN;
            d.ValorISSQN += i.ValorISSQN;
        } else {
            d.TotalPisProd += i.ValorPis;
            d.TotalCofinsProd += i.ValorCofins;
        }
    }
    d.TotalNota = d.TotalProdutos + d.ValorFrete + d.ValorSeguro + d.ValorOutrasDesp + d.TotalIpi +
                  d.ValorIcmsSubst - d.TotalDesconto;
}

DocumentoNFe NfceSimples() {
    DocumentoNFe d;
    d.TipoNota = TTipoNota::tnVendaConsumidor;
    d.TipoOperacao = TTipoOperacaoNFe::tpSaida;
    d.VersaoLayout = 3;
    d.TipoEmissao = 9;
    d.AmbienteNFe = 2;
    d.DataHoraContingencia = TDateTime::Encode(2026, 12, 1, 10, 10, 0);
    d.MotivoContingencia = " SEM COMUNICACAO COM A SEFAZ ";
    d.Chave = "35261212345678000195650010000001239123456780";
    d.CodigoNumerico = "12345678";
    d.DigitoVerificador = "0";
    d.UfEmit = "SP";
    d.UfDest = "";
    d.DescrOperacao = "Venda a consumidor final";
    d.Serie = "1";
    d.Modelo = "65";
    d.NumNota = 123;
    d.TipoPagto = 0;
    d.IndPresenca = 1;
    d.DataEmissao = TDateTime::Encode(2026, 12, 1, 10, 15, 30);
    d.CnpjEmit = "12.345.678/0001-95";
    d.RazaoEmit = "Drogaria São João & Filhos Ltda";
    d.EnderEmit = "Rua das Flores";
    d.NumEmit = 100;
    d.BairroEmit = "Centro";
    d.CepEmit = "01001-000";
    d.InscrEmit = "111.222.333.444";
    d.CodCidadeIbgeEmit = "3550308";
    d.NomeCidadeEmit = "São Paulo";
    d.UfCidadeEmit = "SP";
    d.RegimeTrib = TRegimeTributarioNFe::rtNormal;
    d.FilialId = 3;
    d.IndIEDest = 9;
    d.Itens.push_back(ItemBasico("000", ""));
    PagamentoNFe dinheiro;
    dinheiro.Valor = C("9.98");
    dinheiro.TiposPgtoNFeId = 1;
    dinheiro.CodMeioPgto = "1";
    d.Pagamentos.push_back(dinheiro);
    RecalcularTotais(d);
    return d;
}

DocumentoNFe NfceConsumidorEntrega() {
    DocumentoNFe d = NfceSimples();
    d.Chave = "35261212345678000195650010000001249876543210";
    d.CodigoNumerico = "98765432";
    d.NumNota = 124;
    d.AmbienteNFe = 1;
    IdentificacaoDestinatarioNFe id;
    id.Nome = "José da Silva";
    id.CPF = "123.456.789-09";
    d.Identificacao = id;
    LocalEntregaNFe l;
    l.Logradouro = "Av. Brasil";
    l.Numero = "55";
    l.Bairro = "Jardim América";
    l.Municipio = "São Paulo";
    l.CodMunicipioIBGE = "3550308";
    l.UF = "SP";
    d.LocalEntrega = l;
    auto& item = d.Itens[0];
    item.Quant = 10;
    item.ValorUnit = C("5");
    item.BaseCalcIcms = item.BaseCalcPis = item.BaseCalcCofins = C("50");
    item.ValorIcms = C("9");
    item.ValorPis = C("0.83");
    item.ValorCofins = C("3.80");
    d.Pagamentos.clear();
    PagamentoNFe dinheiro;
    dinheiro.Valor = C("30");
    dinheiro.TiposPgtoNFeId = 1;
    dinheiro.CodMeioPgto = "1";
    PagamentoNFe cartao;
    cartao.Valor = C("20");
    cartao.TiposPgtoNFeId = 3;
    cartao.CodMeioPgto = "3";
    cartao.Cartao = CartaoNFe{2, 1, "123456", std::string("11.222.333/0001-81")};
    d.Pagamentos = {dinheiro, cartao};
    d.DadosAdicionais = "  Pedido 42\r\nEntregar pela manhã  ";
    RecalcularTotais(d);
    return d;
}

DocumentoNFe VendaDezItens() {
    DocumentoNFe d = NfceConsumidorEntrega();
    d.Itens.clear();
    for (int n = 0; n < 10; ++n) {
        ItemNFe i = ItemBasico(n % 3 == 0 ? "060" : "000", "");
        i.ProdutoId = 2000 + n;
        i.Descricao = "Produto de farmácia número " + std::to_string(n + 1);
        i.Quant = n + 1;
        i.ValorUnit = C("3.45") * (n + 1);
        const Currency total = i.ValorUnit * i.Quant;
        i.BaseCalcIcms = i.BaseCalcPis = i.BaseCalcCofins = total;
        i.ValorIcms = total * C("0.18");
        i.ValorPis = total * C("0.0165");
        i.ValorCofins = total * C("0.076");
        i.TotTrib = total * C("0.3");
        if (i.Cst == "060") {
            i.BaseCalcIcms = i.ValorIcms = i.AliqIcms = Currency();
            i.Base_Calc_Icms_Sub_Ret = total;
            i.Valor_Icms_Sub_Ret = total * C("0.12");
        }
        d.Itens.push_back(i);
    }
    RecalcularTotais(d);
    d.Pagamentos[0].Valor = d.TotalNota - C("20") + C("5.5");  // change in the cash payment
    return d;
}

DocumentoNFe VendaModelo55ComReferencias() {
    DocumentoNFe d = NfceSimples();
    d.TipoNota = TTipoNota::tnVenda;
    d.Modelo = "55";
    d.TipoEmissao = 1;
    d.DataHoraContingencia = TDateTime();
    d.MotivoContingencia.clear();
    d.DescrOperacao = "Venda";
    d.Chave = "35261212345678000195550010000004561123456789";
    d.CodigoNumerico = "12345678";
    d.DigitoVerificador = "9";
    d.NumNota = 456;
    d.TipoPagto = 1;
    d.TipoDanfe = 1;
    d.IndPresenca = 9;
    d.IndFinalOutros = 1;  // a customer that is a final consumer
    d.DataSaidaEntrada = TDateTime::Encode(2026, 12, 2);
    d.UfDest = "PR";
    d.CnpjDest = "11.222.333/0001-81";
    d.RazaoDest = "Clínica Boa Saúde Ltda";
    d.EnderDest = "Rua XV de Novembro";
    d.NumDest = 700;
    d.BairroDest = "Centro";
    d.CepDest = "80020-310";
    d.InscrDest = "ISENTO";
    d.IndIEDest = 2;
    d.CodCidadeIbgeDest = "4106902";
    d.NomeCidadeDest = "Curitiba";
    d.UfCidadeDest = "PR";
    d.Itens[0].CfopCodigo = "6.102";
    d.Pagamentos.clear();
    d.Duplicatas.push_back({456001, TDateTime::Encode(2027, 1, 2), C("9.98")});
    ReferenciaNFe chave;
    chave.tipo = ReferenciaNFe::Tipo::Chave;
    chave.Chave = " 35261111222333000181550010000045671876543215 ";
    ReferenciaNFe papel;
    papel.tipo = ReferenciaNFe::Tipo::Papel;
    papel.CUf = 41;
    papel.Data = TDateTime::Encode(2016, 3, 9);
    papel.Cnpj = "11222333000181";
    papel.Serie = "2";
    papel.NumNota = "4567";
    ReferenciaNFe cupom;
    cupom.tipo = ReferenciaNFe::Tipo::Ecf;
    cupom.NumeroEcf = "003";
    cupom.Coo = "004512";
    d.NotasRef = {chave, papel, cupom};
    RecalcularTotais(d);
    return d;
}

TDadosNFe DadosModelo55() {
    TDadosNFe dados;
    dados.Versao = 3;
    dados.TipoEmissao = 1;
    dados.Ambiente = 2;
    return dados;
}

}  // namespace zel::teste
