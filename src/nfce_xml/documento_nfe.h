#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/codemaps/tipos_fiscais.h"
#include "framework/core/currency.h"
#include "framework/core/datetime.h"

namespace zel {

// What the XML generator reads of one fiscal document, as plain values: the
// document's getters (with their fallbacks to branch, series and product
// already applied) read once. Reading the model into this form is the
// adapter's job; the generator then writes text from it without touching
// the database, which keeps generation cheap and its tests free of the
// model's loaders. Monetary values are exact four-decimal amounts.

enum class TTipoOperacaoNFe { tpEntrada = 0, tpSaida = 1 };
enum class TRegimeTributarioNFe { rtSimplesNacional, rtSimplesNacionalVendaExcedida, rtNormal };
enum class TTipoProdutoNFe { tpProduto, tpOutros, tpServico, tpConsumo };

struct LoteItemNFe {
    std::string Lote;
    int Qtde = 0;
    TDateTime Fabricacao, Validade;
};

struct ItemNFe {
    // identification
    int ProdutoId = 0;  // item.Produto.Produto_Id
    std::string CodProduto, Descricao, Unid, Ncm, CEST, Gtin14, CfopCodigo;
    TTipoProdutoNFe TipoProduto = TTipoProdutoNFe::tpProduto;
    Currency PrecoVndProduto;  // item.Produto.PrecoVnd (medicine vPMC)
    // quantities and amounts
    int Quant = 0;
    Currency ValorUnit, ValorTotal, DescVal, ValorFrete, ValorSeguro, ValorOutras, TotTrib;
    // ICMS
    std::string Cst, Csosn, Origem;
    Currency BaseCalcIcms, AliqIcms, ValorIcms, PercReducaoIcms, Iva, PercReducaoIcmsSt;
    Currency BaseCalcIcmsSub, AliqIcmsSub, SubstituicaoTributaria;
    Currency Base_Calc_Icms_Sub_Ret, Valor_Icms_Sub_Ret, PercCredSN, ValCredICMSSN;
    int ListaOrdinal = 0;  // TListaMedicamento ordinal, written as modBCST
    // PIS and COFINS
    std::string CstPis, CstCofins;
    Currency BaseCalcPis, AliqPis, ValorPis, BaseCalcCofins, AliqCofins, ValorCofins;
    // ISSQN (service items)
    Currency BaseCalcISSQN, AliqISSQN, ValorISSQN, ValorDeducoesISSQN;
    std::string CodigoServicoISSQN, CodServicoMunicipioISSQN;
    int IndExigibilidadeISSQN = 0;
    bool IncentivoFiscalISSQN = false;
    // returns (impostoDevol)
    Currency PercDevolucao, ValorIpiDevol;
    // Layout 4.00 medicine group: the product's ANVISA registration (11 or 13
    // digits) or, when it has none, the reason for the exemption.
    std::string RegistroAnvisa, MotivoIsencaoAnvisa;
    std::vector<LoteItemNFe> Lotes;
    // A line read without product or CFOP fails the item loop, as reading
    // the missing record does in the model.
    bool ProdutoAtribuido = true, CfopAtribuido = true;
};

struct CartaoNFe {
    int TipoIntegracao = 0;
    int Bandeira = 0;
    std::string Nsu;
    std::optional<std::string> CnpjCredenciadora;  // nullopt: no accrediting company
};

struct PagamentoNFe {
    Currency Valor;
    int TiposPgtoNFeId = 0;  // 3 and 4 are card types
    std::string CodMeioPgto;
    std::optional<CartaoNFe> Cartao;
    bool IsCartao() const { return TiposPgtoNFeId == 3 || TiposPgtoNFeId == 4; }
};

// TEndereco of the recipient of a consumer sale.
struct EnderecoNFe {
    std::string Logradouro, Bairro, Cep, Municipio, CodMunicipioIBGE, UF, Numero, Complemento;
};

struct IdentificacaoDestinatarioNFe {
    std::string Nome, CPF, CNPJ, IdEstrangeiro;
    // The identification's own address; complete only when its city is
    // assigned, street, district and state are not empty and number > 0.
    bool EnderecoAtribuido = false, CidadeAtribuida = false;
    std::string Logradouro, Bairro, Cep, Municipio, CodMunicipioIBGE, UF, Complemento;
    int Numero = 0;
};

struct LocalEntregaNFe {
    std::string Logradouro, Bairro, Municipio, CodMunicipioIBGE, UF, Numero, Complemento;
};

struct DuplicataNFe {
    std::int64_t Numero = 0;
    TDateTime Vencimento;
    Currency Valor;
};

struct ReferenciaNFe {
    enum class Tipo { Ecf, Chave, SomenteChave, Papel } tipo = Tipo::Chave;
    std::string Chave;                 // Chave, SomenteChave
    std::string NumeroEcf, Coo;        // Ecf
    int CUf = 0;                       // Papel
    TDateTime Data;                    // Papel (AAMM)
    std::string Cnpj, Serie, NumNota;  // Papel
};

// The technical person in charge of the issuing system (infRespTec, layout
// 4.00), written only when configured.
struct ResponsavelTecnicoNFe {
    std::string Cnpj, Contato, Email, Fone;
};

struct DocumentoNFe {
    TTipoNota TipoNota = TTipoNota::tnVendaConsumidor;
    TTipoOperacaoNFe TipoOperacao = TTipoOperacaoNFe::tpSaida;
    // 3: layout 3.10; 4: layout 4.00 (consumer sales).
    int VersaoLayout = 3, TipoEmissao = 1, AmbienteNFe = 2;
    TDateTime DataHoraContingencia;
    std::string MotivoContingencia;
    // key: 44 digits; empty asks the key service
    std::string Chave, CodigoNumerico, DigitoVerificador;
    // identification
    std::string UfEmit, UfDest, DescrOperacao, Serie, Modelo = "65";
    int NumNota = 0, TipoPagto = 0, TipoDanfe = 1, IndPresenca = 1, IndIEDest = 9;
    TDateTime DataEmissao, DataSaidaEntrada;
    int IndFinalOutros = 0;  // indFinal of the kinds other than the two sales to consumers
    bool ComplementarAjuste = false;
    std::vector<ReferenciaNFe> NotasRef;
    // emitter (fallbacks to the branch applied)
    std::string CnpjEmit, RazaoEmit, EnderEmit, BairroEmit, CepEmit, InscrEmit;
    int NumEmit = 0;
    std::string CodCidadeIbgeEmit, NomeCidadeEmit, UfCidadeEmit;
    // Without the emitter's city the identification and emitter groups fail.
    bool CidadeEmitAtribuida = true;
    std::string InscrMunicipalFilial;
    TRegimeTributarioNFe RegimeTrib = TRegimeTributarioNFe::rtNormal;
    int FilialId = 0;
    int SeriesId = 0;  // the document's series (numbering source)
    // recipient of the model-55 kinds
    std::string CnpjDest, RazaoDest, EnderDest, BairroDest, CepDest, InscrDest;
    int NumDest = 0;
    std::string CodCidadeIbgeDest, NomeCidadeDest, UfCidadeDest;
    // consumer sale
    std::optional<IdentificacaoDestinatarioNFe> Identificacao;
    std::optional<LocalEntregaNFe> LocalEntrega;
    std::vector<PagamentoNFe> Pagamentos;
    // items
    std::vector<ItemNFe> Itens;
    // totals as the document reads them (sums over the items)
    Currency BaseCalcIcms, ValorIcms, BaseCalcIcmsSubst, ValorIcmsSubst, TotalProdutos,
        TotalServicos, ValorFrete, ValorSeguro, TotalDesconto, TotalIpi, TotalPisProd,
        TotalCofinsProd, ValorOutrasDesp, TotalNota, TotTrib, BaseCalcISSQN, ValorISSQN,
        TotalPisServ, TotalCofinsServ, TotalDeducoesISSQN;
    // transport
    int ModalidadeFrete = 9;
    std::string CnpjTransp, RazaoTransp, InscrTransp, EnderTransp, CidadeTransp, UfTransp;
    // collection (model 55)
    std::vector<DuplicataNFe> Duplicatas;
    std::string DadosAdicionais;
    std::optional<ResponsavelTecnicoNFe> RespTec;
};

}  // namespace zel
