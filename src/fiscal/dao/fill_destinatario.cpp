#include "fiscal/dao/fill_destinatario.h"

#include <algorithm>

#include "branch/nfe_contingencia_svc_helper.h"
#include "fiscal/dao/cliente_dao.h"
#include "fiscal/nota_fiscal_venda_consumidor_intf.h"
#include "fiscal/nota_fiscal_venda_intf.h"
#include "framework/codemaps/map_types_nota_fiscal_ex.h"
#include "framework/entity/factory.h"

namespace zel {

namespace {

const char* NomeDaClasse(TTipoNota tipo) {
    switch (tipo) {
        case TTipoNota::tnDevolForn:
            return "NotaFiscalDevol";
        case TTipoNota::tnEntrada:
            return "NotaFiscalEntrada";
        case TTipoNota::tnVendaEmpresa:
        case TTipoNota::tnVendaEmpresaCliente:
            return "NotaFiscalVendaEmpresa";
        case TTipoNota::tnTransferencia:
            return "NotaFiscalTransf";
        case TTipoNota::tnVenda:
            return "NotaFiscalVenda";
        case TTipoNota::tnDevolCliente:
            return "NotaFiscalDevCliente";
        case TTipoNota::tnPerda:
            return "NotaFiscalPerda";
        case TTipoNota::tnRemessaConserto:
            return "NotaFiscalRemessaConserto";
        case TTipoNota::tnRecTransf:
            return "NotaFiscalRecTransf";
        case TTipoNota::tnOutrasOperProdEnt:
        case TTipoNota::tnOutrasOperProdSai:
        case TTipoNota::tnOutrasOperBensEnt:
        case TTipoNota::tnOutrasOperBensSai:
            return "NotaFiscalOutrasOper";
        case TTipoNota::tnComplementar:
            return "NotaFiscalComplementar";
        case TTipoNota::tnVendaConsumidor:
            return "NotaFiscalVendaConsumidor";
        default:
            return "NotaFiscalEx";
    }
}

}  // namespace

std::shared_ptr<INotaFiscalEx> TFillDestinatario::Criar(const DataSet& cabecalho) {
    const TTipoNota tipo =
        TMapTypesNotaFiscalEx::LetraParaTipoNota(cabecalho.AsString("tipo_nota"));
    std::shared_ptr<INotaFiscalEx> nota;
    {
        // The loader maps both contingency fields from this row next.
        const TNFeContingenciaSVCHelper::SemConsulta semConsulta;
        nota = Cast<INotaFiscalEx>(TFactory::CreateEntity(NomeDaClasse(tipo)));
    }
    nota->SetTipoNota(tipo);
    // The two sales read their party from the customer. The inbound
    // document's supplier, like the companies and branches of the other
    // kinds, has no register in this system, so it stays none.
    const int clienteId = cabecalho.AsInteger("clientes_id");
    if (clienteId > 0) {
        if (tipo == TTipoNota::tnVendaConsumidor)
            Cast<INotaFiscalVendaConsumidor>(nota)->SetCliente(
                TClienteDao::Carregar(clienteId, true));
        else if (tipo == TTipoNota::tnVenda)
            Cast<INotaFiscalVenda>(nota)->SetCliente(TClienteDao::Carregar(clienteId, true));
    }
    return nota;
}

}  // namespace zel

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <memory>

#include "framework/core/texto_ascii.h"
#include "framework/util/xml.h"

namespace zel {

namespace {

struct FechaContexto {
    void operator()(xmlParserCtxt* c) const { xmlFreeParserCtxt(c); }
};

// The state of one reading, handed to the parser's callbacks. Events,
// not a tree: nothing of the document is kept but the four fields.
struct LeituraDest {
    xmlParserCtxt* contexto = nullptr;
    TDestinatarioXml d;
    bool raiz = false;       // an element was seen
    bool terminou = false;   // dest read, or the items began: stopped on purpose
    bool recusada = false;   // a DOCTYPE
    int profundidade = 0;    // of the next element (root 0)
    int nivelDest = -1;      // depth of dest while inside it
    std::string* campo = nullptr;
    int nivelCampo = -1;

    void Parar() {
        terminou = true;
        xmlStopParser(contexto);
    }
};

LeituraDest& Estado(void* p) {
    return *static_cast<LeituraDest*>(p);
}

void Inicio(void* p, const xmlChar* local, const xmlChar*, const xmlChar*, int, const xmlChar**,
            int, int, const xmlChar**) {
    LeituraDest& l = Estado(p);
    if (l.terminou || l.recusada) return;
    const int nivel = l.profundidade++;
    l.raiz = true;
    const std::string_view nome(reinterpret_cast<const char*>(local));
    if (l.nivelDest < 0) {
        if (nome == "dest" && !l.d.Presente) {
            l.d.Presente = true;
            l.nivelDest = nivel;
        } else if (nome == "det" || nome == "total") {
            l.Parar();  // the items: dest comes before them
        }
    } else if (nivel == l.nivelDest + 1) {
        TDestinatarioXml& d = l.d;
        l.campo = nome == "xNome"           ? &d.Nome
                  : nome == "CNPJ"          ? &d.Cnpj
                  : nome == "CPF"           ? &d.Cpf
                  : nome == "idEstrangeiro" ? &d.IdEstrangeiro
                                            : nullptr;
        if (l.campo && !l.campo->empty()) l.campo = nullptr;  // the first one counts
        l.nivelCampo = nivel;
    }
}

void Fim(void* p, const xmlChar*, const xmlChar*, const xmlChar*) {
    LeituraDest& l = Estado(p);
    if (l.terminou || l.recusada) return;
    const int nivel = --l.profundidade;
    if (nivel == l.nivelCampo) {
        l.campo = nullptr;
        l.nivelCampo = -1;
    }
    if (l.nivelDest >= 0 && nivel == l.nivelDest) {
        for (auto* s : {&l.d.Nome, &l.d.Cnpj, &l.d.Cpf, &l.d.IdEstrangeiro})
            *s = std::string(Aparar(*s));
        l.Parar();
    }
}

void Texto(void* p, const xmlChar* v, int n) {
    LeituraDest& l = Estado(p);
    if (l.terminou || l.recusada || !l.campo || l.profundidade != l.nivelCampo + 1) return;
    l.campo->append(reinterpret_cast<const char*>(v), static_cast<std::size_t>(n));
}

void Doctype(void* p, const xmlChar*, const xmlChar*, const xmlChar*) {
    LeituraDest& l = Estado(p);
    l.recusada = true;
    xmlStopParser(l.contexto);
}

void SemMensagens(void*, xmlErrorPtr) {}

}  // namespace

std::optional<TDestinatarioXml> LerDestinatarioXml(std::string_view xml) {
    if (xml.empty() || xml.size() > kTamanhoMaximoXml) return std::nullopt;
    xmlSAXHandler sax{};
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = Inicio;
    sax.endElementNs = Fim;
    sax.characters = Texto;
    sax.cdataBlock = Texto;
    sax.internalSubset = Doctype;
    sax.externalSubset = Doctype;
    sax.serror = SemMensagens;
    LeituraDest leitura;
    std::unique_ptr<xmlParserCtxt, FechaContexto> c(
        xmlCreatePushParserCtxt(&sax, &leitura, nullptr, 0, nullptr));
    if (!c) return std::nullopt;
    leitura.contexto = c.get();
    xmlCtxtUseOptions(c.get(), XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    // Fed in pieces: dest comes early, and what follows it (the items, the
    // signature) is then neither copied into the parser nor read.
    constexpr std::size_t kPedaco = 2048;
    for (std::size_t inicio = 0; inicio < xml.size() && !leitura.terminou && !leitura.recusada;) {
        const std::size_t n = std::min(kPedaco, xml.size() - inicio);
        const bool ultimo = inicio + n == xml.size();
        xmlParseChunk(c.get(), xml.data() + inicio, static_cast<int>(n), ultimo ? 1 : 0);
        inicio += n;
    }
    if (leitura.recusada) return std::nullopt;
    if (leitura.terminou) return leitura.d;
    // Read to the end: well formed, with a root element.
    if (!c->wellFormed || !leitura.raiz) return std::nullopt;
    return leitura.d;
}

}  // namespace zel
