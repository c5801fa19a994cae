// The items: product, taxes and returned tax.

#include "framework/core/errors.h"
#include "framework/core/numeros.h"
#include "framework/core/texto_ascii.h"
#include "framework/util/texto.h"
#include "nfce_xml/formatacao_nfe.h"
#include "nfce_xml/gera_nfe.h"
#include "nfce_xml/texto_nfe.h"

namespace zel {

namespace {

// The digits of a code read as an integer (0 when there are none), written
// with `largura` digits.
std::string DigitosFixos(std::string_view texto, int largura) {
    const std::string d = ApenasNumeros(texto);
    std::size_t i = 0;
    while (i < d.size() && d[i] == '0') ++i;
    std::string r = d.substr(i);
    if (r.size() > 18) throw Exception("Código numérico inválido: " + std::string(texto));
    if (static_cast<int>(r.size()) < largura) r.insert(0, largura - r.size(), '0');
    return r;
}

constexpr std::string_view kSemGtin = "SEM GTIN";
// The exemption reason written when the product register holds neither a
// registration nor a reason (the suite's register has no such column).
constexpr std::string_view kMotivoSemRegistro = "Registro ANVISA nao informado no cadastro do produto";

bool Em(int v, std::initializer_list<int> lista) {
    for (int x : lista)
        if (x == v) return true;
    return false;
}

}  // namespace

std::string TGeraNFe::GrupoDet() {
    DocumentoNFe& doc = *nota_;
    GrupoXml g(dados_.Versao);
    g.Reservar(doc.Itens.size() * 1200);
    const bool devolucao =
        (doc.TipoNota == TTipoNota::tnDevolForn || doc.TipoNota == TTipoNota::tnDevolCliente) &&
        dados_.Versao >= 3;
    int n = 0;
    for (auto& item : doc.Itens) {
        if (!item.ProdutoAtribuido) throw Exception("Produto do item não atribuído.");
        if (!item.CfopAtribuido) throw Exception("CFOP do item não atribuído.");
        g.Linha("<det nItem=\"" + std::to_string(++n) + "\">");
        if (item.TipoProduto == TTipoProdutoNFe::tpServico)
            ItemServico(g, item);
        else
            ItemProd(g, item);
        ItemImposto(g, item);
        if (devolucao) ItemDevol(g, item);
        g.Fecha("det");
    }
    return std::move(g).Texto();
}

void TGeraNFe::ItemProd(GrupoXml& g, const ItemNFe& item) const {
    const DocumentoNFe& doc = *nota_;
    const TTipoNota tipo = doc.TipoNota;
    const bool consumidor = tipo == TTipoNota::tnVendaConsumidor;
    g.Abre("prod");
    if (tipo == TTipoNota::tnRemessaConserto || tipo == TTipoNota::tnOutrasOperBensSai ||
        item.ProdutoId == 0)
        g.Tag("cProd", item.CodProduto);
    else
        g.TagInteiro("cProd", item.ProdutoId);
    const bool v4 = dados_.Versao == 4;
    // Layout 4.00 says "SEM GTIN" where an item has no barcode.
    const std::string gtin = v4 && item.Gtin14.empty() ? std::string(kSemGtin) : item.Gtin14;
    g.Tag("cEAN", gtin);
    g.Tag("xProd", TextoLimitado(consumidor ? 100 : 60, RemoverAcentos(item.Descricao)));
    g.Tag("NCM", DigitosFixos(item.Ncm, 8));
    if (!item.CEST.empty() && (doc.Modelo != "55" || servicos_->EnviarCest(doc.FilialId)))
        g.Tag("CEST", DigitosFixos(item.CEST, 7));
    ItemComercial(g, item, gtin, true);
    const Currency zero;
    if (dados_.Versao >= 2)
        g.TagInteiro("indTot",
                     tipo == TTipoNota::tnComplementar ? (doc.TotalNota != zero ? 1 : 0) : 1);
    if (v4) {
        ItemMed4(g, item);
    } else if (!consumidor) {
        for (const auto& l : item.Lotes) {
            g.Abre("med");
            g.Tag("nLote", ApararControles(l.Lote));
            g.TagInteiro("qLote", l.Qtde);
            g.TagData("dFab", l.Fabricacao);
            g.TagData("dVal", l.Validade);
            g.TagValor("vPMC", 2, item.PrecoVndProduto);
            g.Fecha("med");
        }
    }
    g.Fecha("prod");
}

// Layout 4.00: one traceability group per lot, then the medicine group with
// the product's registration (or the exemption and its reason) and the
// maximum consumer price. An item is a medicine when it has lots or a
// registration: the chain's medicines are sold by lot.
void TGeraNFe::ItemMed4(GrupoXml& g, const ItemNFe& item) const {
    for (const auto& l : item.Lotes) {
        g.Abre("rastro");
        g.Tag("nLote", TextoLimitado(20, ApararControles(l.Lote)));
        g.TagInteiro("qLote", l.Qtde);
        g.TagData("dFab", l.Fabricacao);
        g.TagData("dVal", l.Validade);
        g.Fecha("rastro");
    }
    const std::string registro = ApenasNumeros(item.RegistroAnvisa);
    if (item.Lotes.empty() && registro.empty()) return;
    g.Abre("med");
    if (registro.size() == 11 || registro.size() == 13) {
        g.Tag("cProdANVISA", registro);
    } else {
        g.Tag("cProdANVISA", "ISENTO");
        const std::string motivo(ApararControles(item.MotivoIsencaoAnvisa));
        g.Tag("xMotivoIsencao",
              TextoLimitado(255, RemoverAcentos(motivo.empty() ? kMotivoSemRegistro : motivo)));
    }
    g.TagValor("vPMC", 2, item.PrecoVndProduto);
    g.Fecha("med");
}

// From CFOP to vOutro: the commercial and tributable units and values,
// the same for goods and services (a service carries no freight or
// insurance of its own).
void TGeraNFe::ItemComercial(GrupoXml& g, const ItemNFe& item, const std::string& gtin,
                             bool freteESeguro) const {
    g.Tag("CFOP", ApenasNumeros(item.CfopCodigo));
    g.Tag("uCom", item.Unid);
    g.Tag("qCom", FormatarInteiroDecimal(item.Quant, 4));
    g.TagValor("vUnCom", 4, item.ValorUnit);
    g.TagValor("vProd", 2,
               nota_->TipoNota == TTipoNota::tnComplementar ? item.ValorTotal
                                                            : item.ValorUnit * item.Quant);
    g.Tag("cEANTrib", gtin);
    g.Tag("uTrib", item.Unid);
    g.TagInteiro("qTrib", item.Quant);
    g.TagValor("vUnTrib", 4, item.ValorUnit);
    const Currency zero;
    if (freteESeguro && item.ValorFrete > zero) g.TagValor("vFrete", 2, item.ValorFrete);
    if (freteESeguro && item.ValorSeguro > zero) g.TagValor("vSeg", 2, item.ValorSeguro);
    if (item.DescVal > zero) g.TagValor("vDesc", 2, item.DescVal);
    if (item.ValorOutras > zero) g.TagValor("vOutro", 2, item.ValorOutras);
}

void TGeraNFe::ItemServico(GrupoXml& g, const ItemNFe& item) const {
    const DocumentoNFe& doc = *nota_;
    const bool consumidor = doc.TipoNota == TTipoNota::tnVendaConsumidor;
    g.Abre("prod");
    g.TagInteiro("cProd", item.ProdutoId);
    const std::string gtin = dados_.Versao == 4 ? std::string(kSemGtin) : std::string();
    g.Tag("cEAN", gtin);
    g.Tag("xProd", TextoLimitado(consumidor ? 100 : 60, RemoverAcentos(item.Descricao)));
    g.Tag("NCM", "00");
    ItemComercial(g, item, gtin, false);
    g.TagInteiro("indTot", consumidor ? 1 : 0);
    g.Fecha("prod");
}

void TGeraNFe::ItemImposto(GrupoXml& g, ItemNFe& item) {
    g.Abre("imposto");
    if (item.TotTrib > Currency()) g.TagValor("vTotTrib", 2, item.TotTrib);
    if (item.TipoProduto == TTipoProdutoNFe::tpServico)
        ItemIssqn(g, item);
    else if (nota_->RegimeTrib == TRegimeTributarioNFe::rtSimplesNacional)
        ItemIcmsSn(g, item);
    else
        ItemIcms(g, item);
    ItemPisCofins(g, item);
    g.Fecha("imposto");
}

void TGeraNFe::ItemIcms(GrupoXml& g, const ItemNFe& item) const {
    const std::string_view cst = item.Cst;
    const int c = LerInteiro(cst.size() > 1 ? cst.substr(1, 2) : std::string_view(), "CST");
    const int origem = LerInteiro(item.Origem, "origem");
    const int grupo = (c == 41 || c == 50) ? 40 : c;
    const bool a = Em(c, {0, 10, 20, 30, 40, 41, 50, 51, 60, 70, 90});
    const bool b = Em(c, {0, 10, 20, 51, 70, 90});
    const bool st = Em(c, {10, 30, 70, 90});
    const Currency zero;
    const std::string nome = "ICMS" + ComZerosAEsquerda(grupo, 2);
    g.Abre("ICMS").Abre(nome);
    if (a) g.TagInteiro("orig", origem).Tag("CST", ComZerosAEsquerda(c, 2));
    if (b) g.Tag("modBC", "3");
    if (Em(c, {20, 51, 70})) g.TagPercentual("pRedBC", item.PercReducaoIcms);
    if (Em(c, {0, 10, 20, 51, 70, 90})) g.TagValor("vBC", 2, item.BaseCalcIcms);
    if (c == 90 && item.PercReducaoIcms > zero) g.TagPercentual("pRedBC", item.PercReducaoIcms);
    if (b) g.TagPercentual("pICMS", item.AliqIcms).TagValor("vICMS", 2, item.ValorIcms);
    if (st) IcmsSt(g, item);
    if (c == 60 && dados_.Versao >= 2) IcmsStRetido(g, item);
    g.Fecha(nome).Fecha("ICMS");
}

// The ICMS withheld by tax substitution on this sale (normal regime and
// Simples Nacional alike).
void TGeraNFe::IcmsSt(GrupoXml& g, const ItemNFe& item) const {
    const Currency zero;
    g.TagInteiro("modBCST", item.ListaOrdinal);
    if (item.Iva > zero) g.TagPercentual("pMVAST", item.Iva);
    if (item.PercReducaoIcmsSt > zero) g.TagPercentual("pRedBCST", item.PercReducaoIcmsSt);
    g.TagValor("vBCST", 2, item.BaseCalcIcmsSub);
    g.TagPercentual("pICMSST", item.AliqIcmsSub);
    g.TagValor("vICMSST", 2, item.SubstituicaoTributaria);
}

// The ICMS withheld earlier in the chain, written on entries and unless the
// branch omits it on its sales.
void TGeraNFe::IcmsStRetido(GrupoXml& g, const ItemNFe& item) const {
    if (nota_->TipoOperacao != TTipoOperacaoNFe::tpEntrada && omitirSTRetido_) return;
    g.TagValor("vBCSTRet", 2, item.Base_Calc_Icms_Sub_Ret);
    // Layout 4.00 asks the rate borne by the consumer here; the suite keeps none.
    if (dados_.Versao == 4) g.TagPercentual("pST", Currency());
    g.TagValor("vICMSSTRet", 2, item.Valor_Icms_Sub_Ret);
}

void TGeraNFe::ItemIcmsSn(GrupoXml& g, ItemNFe& item) {
    const int s = LerInteiro(item.Csosn, "CSOSN");
    const int origem = LerInteiro(item.Origem, "origem");
    const int w = Em(s, {102, 103, 300, 400}) ? 102 : Em(s, {202, 203}) ? 202 : s;
    const Currency zero;
    const std::string nome = "ICMSSN" + ComZerosAEsquerda(w, 3);
    g.Abre("ICMS").Abre(nome);
    g.TagInteiro("orig", origem).Tag("CSOSN", ComZerosAEsquerda(s, 3));
    if (w == 900) {
        g.Tag("modBC", "3").TagValor("vBC", 2, item.BaseCalcIcms);
        if (item.PercReducaoIcms > zero) g.TagPercentual("pRedBC", item.PercReducaoIcms);
        g.TagPercentual("pICMS", item.AliqIcms).TagValor("vICMS", 2, item.ValorIcms);
    }
    if (w == 201 || w == 202 || w == 900) IcmsSt(g, item);
    if (w == 500) IcmsStRetido(g, item);
    if ((w == 101 || w == 201) && nota_->TipoNota != TTipoNota::tnDevolForn) {
        g.TagPercentual("pCredSN", item.PercCredSN);
        g.TagValor("vCredICMSSN", 2, item.ValCredICMSSN);
    }
    g.Fecha(nome).Fecha("ICMS");
    if (w != 900) {
        // Simples Nacional items carry no own ICMS: the document's totals,
        // which sum the items, must count them as zero.
        nota_->BaseCalcIcms -= item.BaseCalcIcms;
        nota_->ValorIcms -= item.ValorIcms;
        item.BaseCalcIcms = item.ValorIcms = item.PercReducaoIcms = item.AliqIcms = Currency();
    }
}

void TGeraNFe::ItemIssqn(GrupoXml& g, const ItemNFe& item) const {
    const DocumentoNFe& doc = *nota_;
    g.Abre("ISSQN");
    g.TagValor("vBC", 2, item.BaseCalcISSQN);
    g.TagValor("vAliq", 2, item.AliqISSQN);
    g.TagValor("vISSQN", 2, item.ValorISSQN);
    g.Tag("cMunFG", doc.CodCidadeIbgeEmit);
    if (!item.CodigoServicoISSQN.empty())
        g.Tag("cListServ", AlinharDireita(item.CodigoServicoISSQN, 5, U'0'));
    if (item.ValorDeducoesISSQN > Currency()) g.TagValor("vDeducao", 2, item.ValorDeducoesISSQN);
    g.TagInteiro("indISS", item.IndExigibilidadeISSQN);
    if (!item.CodServicoMunicipioISSQN.empty()) {
        g.Tag("cServico", item.CodServicoMunicipioISSQN);
        g.Tag("cMun", doc.CodCidadeIbgeEmit);
    }
    g.Tag("indIncentivo", item.IncentivoFiscalISSQN ? "1" : "2");
    g.Fecha("ISSQN");
}

void TGeraNFe::ItemPisCofins(GrupoXml& g, const ItemNFe& item) const {
    struct Tributo {
        const char* grupo;
        const std::string& cst;
        Currency base, aliquota, valor;
        const char* tagAliquota;
        const char* tagValor;
    };
    const Tributo tributos[] = {
        {"PIS", item.CstPis, item.BaseCalcPis, item.AliqPis, item.ValorPis, "pPIS", "vPIS"},
        {"COFINS", item.CstCofins, item.BaseCalcCofins, item.AliqCofins, item.ValorCofins,
         "pCOFINS", "vCOFINS"},
    };
    for (const auto& t : tributos) {
        const int p = LerInteiro(t.cst, t.grupo);
        const char* sufixo = nullptr;
        if (p == 1 || p == 2)
            sufixo = "Aliq";
        else if (Em(p, {4, 6, 7, 8, 9}))
            sufixo = "NT";
        else if ((p >= 49 && p <= 56) || (p >= 60 && p <= 67) || (p >= 70 && p <= 75) || p == 98 ||
                 p == 99)
            sufixo = "Outr";
        const std::string sub = sufixo ? std::string(t.grupo) + sufixo : std::string();
        g.Abre(t.grupo);
        if (sufixo) g.Abre(sub);
        g.Tag("CST", t.cst);
        if (sufixo && std::string_view(sufixo) != "NT") {
            g.TagValor("vBC", 2, t.base);
            g.TagPercentual(t.tagAliquota, t.aliquota);
            g.TagValor(t.tagValor, 2, t.valor);
        }
        if (sufixo) g.Fecha(sub);
        g.Fecha(t.grupo);
    }
}

void TGeraNFe::ItemDevol(GrupoXml& g, const ItemNFe& item) const {
    g.Abre("impostoDevol");
    g.TagValor("pDevol", 2, item.PercDevolucao);
    g.Abre("IPI");
    g.TagValor("vIPIDevol", 2,
               nota_->TipoNota == TTipoNota::tnDevolCliente ? Currency() : item.ValorIpiDevol);
    g.Fecha("IPI").Fecha("impostoDevol");
}

}  // namespace zel
