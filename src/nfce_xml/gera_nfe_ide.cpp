// The identification group and the referenced documents.
#include "framework/codemaps/map_types_nota_fiscal_ex.h"
#include "framework/core/errors.h"
#include "framework/core/texto_ascii.h"
#include "framework/util/texto.h"
#include "nfce_xml/gera_nfe.h"
#include "nfce_xml/texto_nfe.h"

namespace zel {

namespace {

bool Contingencia(int tipoEmissao) {
    return tipoEmissao == 3 || tipoEmissao == 6 || tipoEmissao == 7 || tipoEmissao == 9;
}

}  // namespace

std::string TGeraNFe::GrupoIde() {
    const DocumentoNFe& doc = *nota_;
    const TTipoNota tipo = doc.TipoNota;
    const bool consumidor = tipo == TTipoNota::tnVendaConsumidor;
    const int versao = dados_.Versao;
    GrupoXml g(versao);
    g.Abre("ide");
    g.TagInteiro("cUF", servicos_->CodigoUF(doc.UfEmit));
    g.Tag("cNF", doc.CodigoNumerico);
    const bool vendaEmpresa =
        tipo == TTipoNota::tnVendaEmpresa || tipo == TTipoNota::tnVendaEmpresaCliente;
    g.Tag("natOp", TextoLimitado(60, vendaEmpresa ? TMapTypesNotaFiscalEx::TipoNotaParaTexto(tipo)
                                                  : doc.DescrOperacao));
    // Layout 4.00 moved the payment indicator into the payment group.
    if (versao < 4) g.TagInteiro("indPag", doc.TipoPagto);
    g.Tag("mod", consumidor ? "65" : "55");
    g.Tag("serie", doc.Serie);
    g.TagInteiro("nNF", doc.NumNota);
    if (versao >= 3)
        g.Tag("dhEmi", servicos_->DataHoraUTC(doc.UfEmit, doc.DataEmissao));
    else
        g.TagData("dEmi", doc.DataEmissao);
    if (!consumidor) {
        if (versao >= 3)
            g.Tag("dhSaiEnt", servicos_->DataHoraUTC(doc.UfEmit, doc.DataSaidaEntrada));
        else
            g.TagData("dSaiEnt", doc.DataSaidaEntrada);
    }
    g.TagInteiro("tpNF", static_cast<int>(doc.TipoOperacao));
    if (versao >= 3) g.TagInteiro("idDest", consumidor || doc.UfEmit == doc.UfDest ? 1 : 2);
    if (!doc.CidadeEmitAtribuida) throw Exception("Cidade do emitente não atribuída.");
    g.Tag("cMunFG", doc.CodCidadeIbgeEmit);
    const bool temReferencias = !doc.NotasRef.empty();
    if (versao == 2 && temReferencias) g.Peca(GrupoNFRef());
    g.TagInteiro("tpImp", consumidor ? 4 : doc.TipoDanfe);
    g.TagInteiro("tpEmis", dados_.TipoEmissao);
    g.Tag("cDV", doc.DigitoVerificador);
    g.TagInteiro("tpAmb", dados_.Ambiente);
    int finNFe = 1;
    if (tipo == TTipoNota::tnComplementar)
        finNFe = doc.ComplementarAjuste ? 3 : 2;
    else if (versao >= 3 && (tipo == TTipoNota::tnDevolForn || tipo == TTipoNota::tnDevolCliente))
        finNFe = 4;
    g.TagInteiro("finNFe", finNFe);
    if (versao >= 3) {
        const bool final = consumidor || tipo == TTipoNota::tnVendaEmpresa;
        g.TagInteiro("indFinal", final ? 1 : doc.IndFinalOutros);
        g.TagInteiro("indPres", doc.IndPresenca);
    }
    g.Tag("procEmi", "0");
    g.Tag("verProc", "1.0.12");
    if (Contingencia(dados_.TipoEmissao)) {
        g.Tag("dhCont", versao >= 3 ? servicos_->DataHoraUTC(doc.UfEmit, doc.DataHoraContingencia)
                                    : doc.DataHoraContingencia.FormatXsdSemFuso());
        g.Tag("xJust", LimparTexto(doc.MotivoContingencia));
    }
    if (versao >= 3 &&
        (temReferencias || tipo == TTipoNota::tnVendaEmpresa || tipo == TTipoNota::tnDevolCliente ||
         tipo == TTipoNota::tnVendaEmpresaCliente))
        g.Peca(GrupoNFRef());
    g.Fecha("ide");
    return std::move(g).Texto();
}

// Its own routine and message: a failure here loses the references only.
std::string TGeraNFe::GrupoNFRef() {
    return Grupo(
        "Erro na geração das notas fiscais referenciadas do XML. Descrição:", true, [this] {
            const bool vigente = servicos_->NT2015002Vigente();
            GrupoXml g(dados_.Versao);
            for (const auto& r : nota_->NotasRef) {
                using T = ReferenciaNFe::Tipo;
                if (r.tipo == T::SomenteChave && !vigente) continue;
                g.Abre("NFref");
                if (r.tipo == T::Ecf) {
                    g.Abre("refECF").Tag("mod", "2D").Tag("nECF", r.NumeroEcf).Tag("nCOO", r.Coo);
                    g.Fecha("refECF");
                } else if (r.tipo == T::Chave || r.tipo == T::SomenteChave) {
                    g.Tag("refNFe", ApararControles(r.Chave));
                } else {
                    const auto p = r.Data.Decode();
                    char aamm[8];
                    std::snprintf(aamm, sizeof aamm, "%02d%02d", p.year % 100, p.month);
                    g.Abre("refNF").TagInteiro("cUF", r.CUf).Tag("AAMM", aamm).Tag("CNPJ", r.Cnpj);
                    g.Tag("mod", "01").Tag("serie", r.Serie).Tag("nNF", r.NumNota).Fecha("refNF");
                }
                g.Fecha("NFref");
            }
            return std::move(g).Texto();
        });
}

}  // namespace zel
