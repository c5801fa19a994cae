// Totals, transport, collection, payments and additional information.

#include "framework/core/errors.h"
#include "framework/core/numeros.h"
#include "framework/core/texto_ascii.h"
#include "framework/util/texto.h"
#include "framework/util/validacao.h"
#include "nfce_xml/gera_nfe.h"
#include "nfce_xml/texto_nfe.h"

namespace zel {

std::string TGeraNFe::GrupoTotal() {
    const DocumentoNFe& doc = *nota_;
    const Currency zero;
    GrupoXml g(dados_.Versao);
    g.Abre("total").Abre("ICMSTot");
    g.TagValor("vBC", 2, doc.BaseCalcIcms);
    g.TagValor("vICMS", 2, doc.ValorIcms);
    const bool v4 = dados_.Versao == 4;
    if (dados_.Versao >= 3) g.TagValor("vICMSDeson", 2, zero);
    // The poverty-fund (FCP) totals of layout 4.00: the suite keeps no FCP.
    if (v4) g.TagValor("vFCP", 2, zero);
    g.TagValor("vBCST", 2, doc.BaseCalcIcmsSubst);
    g.TagValor("vST", 2, doc.ValorIcmsSubst);
    if (v4) g.TagValor("vFCPST", 2, zero).TagValor("vFCPSTRet", 2, zero);
    g.TagValor("vProd", 2, doc.TotalProdutos - doc.TotalServicos);
    g.TagValor("vFrete", 2, doc.ValorFrete);
    g.TagValor("vSeg", 2, doc.ValorSeguro);
    g.TagValor("vDesc", 2, doc.TotalDesconto);
    g.TagValor("vII", 2, zero);
    g.TagValor("vIPI", 2, doc.TotalIpi);
    if (v4) {
        // The returned IPI, as the items' impostoDevol groups write it.
        Currency devolvido;
        if (doc.TipoNota == TTipoNota::tnDevolForn)
            for (const auto& item : doc.Itens) devolvido += item.ValorIpiDevol;
        g.TagValor("vIPIDevol", 2, devolvido);
    }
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
    // An NFC-e of layout 4.00 carries no freight: 9, without transport.
    const bool semFrete = dados_.Versao == 4 && doc.TipoNota == TTipoNota::tnVendaConsumidor;
    g.TagInteiro("modFrete", semFrete ? 9 : doc.ModalidadeFrete);
    const bool cnpj = CnpjValido(doc.CnpjTransp, false);
    if (cnpj || CpfValido(doc.CnpjTransp, false)) {
        g.Abre("transporta");
        if (cnpj)
            g.Tag("CNPJ", NumeroFixo(14, doc.CnpjTransp));
        else
            g.Tag("CPF", NumeroFixo(11, doc.CnpjTransp));
        if (!ApararControles(doc.RazaoTransp).empty())
            g.Tag("xNome", TextoLimitado(60, RemoverAcentos(doc.RazaoTransp)));
        if (!ApenasNumeros(doc.InscrTransp).empty())
            g.Tag("IE", TextoLimitado(14, ApenasLetrasENumeros(doc.InscrTransp)));
        if (!ApararControles(doc.EnderTransp).empty())
            g.Tag("xEnder", TextoLimitado(60, RemoverAcentos(doc.EnderTransp)));
        if (!ApararControles(doc.CidadeTransp).empty())
            g.Tag("xMun", TextoLimitado(60, RemoverAcentos(doc.CidadeTransp)));
        if (ApararControles(doc.UfTransp).size() == 2) g.Tag("UF", doc.UfTransp);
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

// Layout 4.00: one detPag per payment, the card group with its integration
// type, and the change worked out from what was paid over the total.
std::string TGeraNFe::GrupoPag4() {
    const DocumentoNFe& doc = *nota_;
    GrupoXml g(dados_.Versao);
    g.Abre("pag");
    Currency pago;
    bool algum = false;
    for (const auto& p : doc.Pagamentos) {
        if (p.Valor <= Currency()) continue;
        algum = true;
        pago += p.Valor;
        const int meio = LerInteiro(p.CodMeioPgto);
        g.Abre("detPag");
        g.Tag("tPag", ComZerosAEsquerda(meio, 2));
        // "Others" must say what it is.
        if (meio == 99) g.Tag("xPag", "Outros");
        g.TagValor("vPag", 2, p.Valor);
        if (p.IsCartao() && p.Cartao) {
            const CartaoNFe& c = *p.Cartao;
            g.Abre("card").TagInteiro("tpIntegra", c.TipoIntegracao == 1 ? 1 : 2);
            if (c.CnpjCredenciadora && !c.CnpjCredenciadora->empty())
                g.Tag("CNPJ", NumeroFixo(14, *c.CnpjCredenciadora));
            if (c.Bandeira > 0 && c.Bandeira < 100) g.Tag("tBand", ComZerosAEsquerda(c.Bandeira, 2));
            if (!c.Nsu.empty()) g.Tag("cAut", TextoLimitado(128, c.Nsu));
            g.Fecha("card");
        }
        g.Fecha("detPag");
    }
    // The group needs one payment: a sale paid by nothing says "no payment".
    if (!algum) g.Abre("detPag").Tag("tPag", "90").TagValor("vPag", 2, Currency()).Fecha("detPag");
    if (pago > doc.TotalNota) g.TagValor("vTroco", 2, pago - doc.TotalNota);
    g.Fecha("pag");
    return std::move(g).Texto();
}

std::string TGeraNFe::GrupoInfRespTec() {
    const ResponsavelTecnicoNFe& r = *nota_->RespTec;
    GrupoXml g(dados_.Versao);
    g.Abre("infRespTec");
    g.Tag("CNPJ", NumeroFixo(14, r.Cnpj));
    g.Tag("xContato", TextoLimitado(60, RemoverAcentos(r.Contato)));
    g.Tag("email", TextoLimitado(60, r.Email));
    g.Tag("fone", ApenasNumeros(r.Fone));
    g.Fecha("infRespTec");
    return std::move(g).Texto();
}

std::string TGeraNFe::GrupoInfAdic() {
    std::string t(ApararControles(nota_->DadosAdicionais));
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
