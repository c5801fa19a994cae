// Emitter, recipient, delivery place and authorised downloaders.
#include "framework/core/errors.h"
#include "framework/core/texto_ascii.h"
#include "framework/util/texto.h"
#include "framework/util/validacao.h"
#include "nfce_xml/gera_nfe.h"
#include "nfce_xml/gera_nfe_helper.h"
#include "nfce_xml/texto_nfe.h"

namespace zel {

namespace {

constexpr std::string_view kNomeHomologacao =
    "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";

std::string Nome60(std::string_view texto) {
    return TextoLimitado(60, RemoverAcentos(texto));
}

int Crt(TRegimeTributarioNFe regime) {
    switch (regime) {
        case TRegimeTributarioNFe::rtSimplesNacional:
            return 1;
        case TRegimeTributarioNFe::rtSimplesNacionalVendaExcedida:
            return 2;
        default:
            return 3;
    }
}

// Address of an identified consumer: the identification's own when it is
// complete, else the delivery place's (none for a foreign id).
bool ObterEnderecoDestinatario(const DocumentoNFe& doc, EnderecoNFe& e) {
    const auto& i = *doc.Identificacao;
    if (i.EnderecoAtribuido && i.CidadeAtribuida && !i.Logradouro.empty() && i.Numero > 0 &&
        !i.Bairro.empty() && !i.UF.empty()) {
        e = {i.Logradouro,
             i.Bairro,
             i.Cep,
             i.Municipio,
             i.CodMunicipioIBGE,
             i.UF,
             std::to_string(i.Numero),
             i.Complemento};
        return true;
    }
    if (doc.LocalEntrega) {
        if (!i.IdEstrangeiro.empty()) return false;
        const auto& l = *doc.LocalEntrega;
        e = {l.Logradouro,       l.Bairro, "",       l.Municipio,
             l.CodMunicipioIBGE, l.UF,     l.Numero, l.Complemento};
        return true;
    }
    return false;
}

// The address tags that emitter, recipient and delivery place share, in the
// layout's order; the delivery place has no CEP.
void TagsEndereco(GrupoXml& g, const EnderecoNFe& e, bool comCep) {
    g.Tag("xLgr", Nome60(e.Logradouro));
    g.Tag("nro", e.Numero);
    g.Tag("xBairro", Nome60(e.Bairro));
    g.Tag("cMun", e.CodMunicipioIBGE);
    g.Tag("xMun", Nome60(e.Municipio));
    g.Tag("UF", e.UF);
    if (comCep) g.Tag("CEP", NumeroFixo(8, e.Cep));
}

void IeDestinatario(GrupoXml& g, const DocumentoNFe& doc) {
    std::string r = TextoLimitado(14, ApenasLetrasENumeros(ApararControles(doc.InscrDest)));
    if (doc.InscrDest == "ISENTO") r.clear();
    if (g.Versao() >= 3) {
        if (doc.IndIEDest == 1) {
            if (!r.empty())
                g.Tag("indIEDest", "1").Tag("IE", r);
            else
                g.Tag("indIEDest", "9");
        } else {
            g.TagInteiro("indIEDest", doc.IndIEDest);
        }
    } else {
        g.Tag("IE", r.empty() ? std::string("ISENTO") : r);
    }
}

}  // namespace

std::string TGeraNFe::GrupoEmit() {
    const DocumentoNFe& doc = *nota_;
    if (!doc.CidadeEmitAtribuida) throw Exception("Cidade do emitente não atribuída.");
    GrupoXml g(dados_.Versao);
    g.Abre("emit");
    g.Tag("CNPJ", NumeroFixo(14, doc.CnpjEmit));
    g.Tag("xNome", Nome60(doc.RazaoEmit));
    g.Abre("enderEmit");
    TagsEndereco(g,
                 {doc.EnderEmit,
                  doc.BairroEmit,
                  doc.CepEmit,
                  doc.NomeCidadeEmit,
                  doc.CodCidadeIbgeEmit,
                  doc.UfCidadeEmit,
                  std::to_string(doc.NumEmit),
                  {}},
                 true);
    g.Fecha("enderEmit");
    g.Tag("IE", TextoLimitado(14, ApenasLetrasENumeros(ApararControles(doc.InscrEmit))));
    if (doc.TipoNota == TTipoNota::tnVendaConsumidor) {
        const std::string im = ApenasLetrasENumeros(doc.InscrMunicipalFilial);
        if (!im.empty()) g.Tag("IM", im);
    }
    if (dados_.Versao >= 2) g.TagInteiro("CRT", Crt(doc.RegimeTrib));
    g.Fecha("emit");
    return std::move(g).Texto();
}

std::string TGeraNFe::GrupoDest() {
    return nota_->TipoNota == TTipoNota::tnVendaConsumidor ? GrupoDestConsumidor()
                                                           : GrupoDestOutros();
}

std::string TGeraNFe::GrupoDestConsumidor() {
    const DocumentoNFe& doc = *nota_;
    const auto& i = *doc.Identificacao;
    GrupoXml g(dados_.Versao);
    g.Abre("dest");
    if (!i.CPF.empty())
        g.Tag("CPF", NumeroFixo(11, i.CPF));
    else if (!i.CNPJ.empty())
        g.Tag("CNPJ", NumeroFixo(14, i.CNPJ));
    else if (!i.IdEstrangeiro.empty())
        g.Tag("idEstrangeiro",
              TextoLimitado(20, TGeraNFeHelper::LimparIdEstrangeiro(i.IdEstrangeiro)));
    if (!i.Nome.empty())
        g.Tag("xNome", dados_.Ambiente == 2 ? std::string(kNomeHomologacao) : Nome60(i.Nome));
    EnderecoNFe endereco;
    if (ObterEnderecoDestinatario(doc, endereco)) g.Peca(GrupoEnderDest(endereco));
    if (dados_.Versao >= 3) IeDestinatario(g, doc);
    g.Fecha("dest");
    return std::move(g).Texto();
}

// Its own routine for the consumer sale: a failure leaves an empty line and
// the rest of the recipient is still written.
std::string TGeraNFe::GrupoEnderDest(const EnderecoNFe& e) {
    return Grupo("Erro na geração do endereço do destinatário do XML. Descrição:", true, [&] {
        GrupoXml g(dados_.Versao);
        g.Abre("enderDest");
        TagsEndereco(g, e, true);
        g.Fecha("enderDest");
        return std::move(g).Texto();
    });
}

std::string TGeraNFe::GrupoDestOutros() {
    const DocumentoNFe& doc = *nota_;
    GrupoXml g(dados_.Versao);
    g.Abre("dest");
    if (CnpjValido(doc.CnpjDest, false))
        g.Tag("CNPJ", NumeroFixo(14, doc.CnpjDest));
    else
        g.Tag("CPF", NumeroFixo(11, doc.CnpjDest));
    g.Tag("xNome", dados_.Ambiente == 2 ? std::string(kNomeHomologacao) : Nome60(doc.RazaoDest));
    g.Abre("enderDest");
    TagsEndereco(g,
                 {doc.EnderDest,
                  doc.BairroDest,
                  doc.CepDest,
                  doc.NomeCidadeDest,
                  doc.CodCidadeIbgeDest,
                  doc.UfCidadeDest,
                  std::to_string(doc.NumDest),
                  {}},
                 true);
    g.Fecha("enderDest");
    IeDestinatario(g, doc);
    g.Fecha("dest");
    return std::move(g).Texto();
}

std::string TGeraNFe::GrupoEntrega() {
    const DocumentoNFe& doc = *nota_;
    const auto& l = *doc.LocalEntrega;
    std::string documento;
    if (doc.Identificacao) {
        documento =
            !doc.Identificacao->CPF.empty() ? doc.Identificacao->CPF : doc.Identificacao->CNPJ;
    }
    GrupoXml g(dados_.Versao);
    g.Abre("entrega");
    if (CnpjValido(documento, false))
        g.Tag("CNPJ", NumeroFixo(14, documento));
    else
        g.Tag("CPF", NumeroFixo(11, documento));
    TagsEndereco(g,
                 {l.Logradouro, l.Bairro, {}, l.Municipio, l.CodMunicipioIBGE, l.UF, l.Numero, {}},
                 false);
    g.Fecha("entrega");
    return std::move(g).Texto();
}

std::string TGeraNFe::GrupoAutXML() {
    const DocumentoNFe& doc = *nota_;
    GrupoXml g(dados_.Versao);
    if (doc.TipoNota == TTipoNota::tnVendaConsumidor) return {};
    if (dados_.AutorizarContador && dados_.Contador.AutorizarXml) {
        g.Abre("autXML");
        if (CnpjValido(dados_.Contador.Cnpj, false))
            g.Tag("CNPJ", NumeroFixo(14, dados_.Contador.Cnpj));
        else
            g.Tag("CPF", NumeroFixo(11, dados_.Contador.Cpf));
        g.Fecha("autXML");
    }
    if (doc.CnpjEmit != doc.CnpjDest) {
        g.Abre("autXML").Tag("CNPJ", NumeroFixo(14, doc.CnpjEmit)).Fecha("autXML");
    }
    return std::move(g).Texto();
}

}  // namespace zel
