// Totals, transport, collection, payments and additional information.
#include <charconv>

#include "framework/core/errors.h"
#include "framework/util/texto.h"
#include "framework/util/validacao.h"
#include "nfce_xml/gera_nfe.h"
#include "nfce_xml/texto_nfe.h"

namespace zel {

namespace {

int LerInteiro(std::string_view texto) {
    const std::string_view t = AparaTexto(texto);
    int v = 0;
    const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc() || p != t.data() + t.size())
        throw Exception("'" + std::string(texto) + "' não é um valor inteiro válido.");
    return v;
}

}  // namespace

std::string TGeraNFe::GrupoTotal() {
    const DocumentoNFe& doc = *nota_;
    const Currency zero;
    GrupoXml g(dados_.Versao);
    g.Abre("total").Abre("ICMSTot");
    g.TagValor("vBC", 2, doc.BaseCalcIcms);
    g.TagValor("vICMS", 2, doc.ValorIcms);
    if (dados_.Versao == 3) g.TagValor("vICMSDeson", 2, zero);
    g.TagValor("vBCST", 2, doc.BaseCalcIcmsSubst);
    g.TagValor("vST", 2, doc.ValorIcmsSubst);
    g.TagValor("vProd", 2, doc.TotalProdutos - doc.TotalServicos);
    g.TagValor("vFrete", 2, doc.ValorFrete);
    g.TagValor("vSeg", 2, doc.ValorSeguro);
    g.TagValor("vDesc", 2, doc.TotalDesconto);
    g.TagValor("vII", 2, zero);
    g.TagValor("vIPI", 2, doc.TotalIpi);
    g.TagValor("vPIS", 2, doc.TotalPisProd);
    g.TagValor("vCOFINS", 2, doc.TotalCofinsProd);
    g.TagValor("vOutro", 2, doc.ValorOutrasDesp);
    g.TagValor("vNF", 2, doc.TotalNota);
    if (doc.TotTrib > zero) g.TagValor("vTotTrib", 2, doc.TotTrib);
    g.Fecha("ICMSTot");
    if (doc.ValorISSQN > zero) {
        g.Abre("ISSQNtot");
        g.TagValor("vServ", 2, doc.TotalServicos);
        g.TagValor("vBC", 2, doc.BaseCalcISSQN);
        g.TagValor("vISS", 2, doc.ValorISSQN);
        if (doc.TotalPisServ > zero) g.TagValor("vPIS", 2, doc.TotalPisServ);
        if (doc.TotalCofinsServ > zero) g.TagValor("vCOFINS", 2, doc.TotalCofinsServ);
        g.TagData("dCompet", doc.DataEmissao);
        if (doc.TotalDeducoesISSQN > zero) g.TagValor("vDeducao", 2, doc.TotalDeducoesISSQN);
        g.Fecha("ISSQNtot");
    }
    g.Fecha("total");
    return std::move(g).Texto();
}

std::string TGeraNFe::GrupoTransp() {
    const DocumentoNFe& doc = *nota_;
    GrupoXml g(dados_.Versao);
    g.Abre("transp");
    g.TagInteiro("modFrete", doc.ModalidadeFrete);
    const bool cnpj = CnpjValido(doc.CnpjTransp, false);
    if (cnpj || CpfValido(doc.CnpjTransp, false)) {
        g.Abre("transporta");
        if (cnpj)
            g.Tag("CNPJ", NumeroFixo(14, doc.CnpjTransp));
        else
            g.Tag("CPF", NumeroFixo(11, doc.CnpjTransp));
        if (!AparaTexto(doc.RazaoTransp).empty())
            g.Tag("xNome", TextoLimitado(60, RemoverAcentos(doc.RazaoTransp)));
        if (!ApenasNumeros(doc.InscrTransp).empty())
            g.Tag("IE", TextoLimitado(14, ApenasLetrasENumeros(doc.InscrTransp)));
        if (!AparaTexto(doc.EnderTransp).empty())
            g.Tag("xEnder", TextoLimitado(60, RemoverAcentos(doc.EnderTransp)));
        if (!AparaTexto(doc.CidadeTransp).empty())
            g.Tag("xMun", TextoLimitado(60, RemoverAcentos(doc.CidadeTransp)));
        if (AparaTexto(doc.UfTransp).size() == 2) g.Tag("UF", doc.UfTransp);
        g.Fecha("transporta");
    }
    g.Fecha("transp");
    return std::move(g).Texto();
}

std::string TGeraNFe::GrupoCobr() {
    const DocumentoNFe& doc = *nota_;
    if (doc.Duplicatas.empty()) return {};
    GrupoXml g(dados_.Versao);
    g.Abre("cobr");
    for (const auto& d : doc.Duplicatas) {
        g.Abre("dup").TagInteiro("nDup", d.Numero).TagData("dVenc", d.Vencimento);
        g.TagValor("vDup", 2, d.Valor).Fecha("dup");
    }
    g.Fecha("cobr");
    return std::move(g).Texto();
}

std::string TGeraNFe::GrupoPag() {
    const DocumentoNFe& doc = *nota_;
    GrupoXml g(dados_.Versao);
    const bool vigente = servicos_->NT2015002Vigente();
    for (const auto& p : doc.Pagamentos) {
        if (p.Valor <= Currency()) continue;
        g.Abre("pag");
        g.Tag("tPag", ComZerosAEsquerda(LerInteiro(p.CodMeioPgto), 2));
        g.TagValor("vPag", 2, p.Valor);
        if (p.IsCartao() && p.Cartao) {
            const CartaoNFe& c = *p.Cartao;
            const bool temCnpj = c.CnpjCredenciadora && !c.CnpjCredenciadora->empty();
            if (vigente) {
                g.Abre("card").TagInteiro("tpIntegra", c.TipoIntegracao);
                if (temCnpj) g.Tag("CNPJ", NumeroFixo(14, *c.CnpjCredenciadora));
                if (!c.Nsu.empty()) g.Tag("cAut", c.Nsu);
                g.Fecha("card");
            } else if (temCnpj && !c.Nsu.empty()) {
                g.Abre("card").Tag("CNPJ", NumeroFixo(14, *c.CnpjCredenciadora));
                g.Tag("tBand", ComZerosAEsquerda(c.Bandeira, 2)).Tag("cAut", c.Nsu).Fecha("card");
            }
        }
        g.Fecha("pag");
    }
    return std::move(g).Texto();
}

std::string TGeraNFe::GrupoInfAdic() {
    std::string t(AparaTexto(nota_->DadosAdicionais));
    std::string juntos;
    juntos.reserve(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') {
            juntos.push_back(' ');
            ++i;
        } else {
            juntos.push_back(t[i]);
        }
    }
    if (juntos.empty()) return {};
    GrupoXml g(dados_.Versao);
    g.Abre("infAdic").Tag("infCpl", LimparTexto(juntos)).Fecha("infAdic");
    return std::move(g).Texto();
}

}  // namespace zel
