#include "fiscal/dao/fill_destinatario.h"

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

#include <libxml/xmlreader.h>

#include <memory>

#include "framework/core/texto_ascii.h"
#include "framework/util/xml.h"

namespace zel {

namespace {

struct FechaLeitor {
    void operator()(xmlTextReader* r) const { xmlFreeTextReader(r); }
};

void SemMensagens(void*, const char*, xmlParserSeverities, xmlTextReaderLocatorPtr) {}

std::string_view Nome(xmlTextReader* r) {
    const xmlChar* n = xmlTextReaderConstLocalName(r);
    return n ? std::string_view(reinterpret_cast<const char*>(n)) : std::string_view();
}

}  // namespace

std::optional<TDestinatarioXml> LerDestinatarioXml(std::string_view xml) {
    if (xml.empty() || xml.size() > kTamanhoMaximoXml) return std::nullopt;
    std::unique_ptr<xmlTextReader, FechaLeitor> r(
        xmlReaderForMemory(xml.data(), static_cast<int>(xml.size()), "nfe.xml", nullptr,
                           XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!r) return std::nullopt;
    xmlTextReaderSetErrorHandler(r.get(), SemMensagens, nullptr);
    TDestinatarioXml d;
    bool raiz = false;
    int nivelDest = -1;    // depth of dest while inside it
    std::string* campo = nullptr;
    int nivelCampo = -1;
    for (;;) {
        const int lido = xmlTextReaderRead(r.get());
        if (lido == 0) return raiz ? std::optional(d) : std::nullopt;
        if (lido < 0) return std::nullopt;
        const int tipo = xmlTextReaderNodeType(r.get());
        const int nivel = xmlTextReaderDepth(r.get());
        if (tipo == XML_READER_TYPE_DOCUMENT_TYPE) return std::nullopt;
        if (tipo == XML_READER_TYPE_ELEMENT) {
            raiz = true;
            const std::string_view nome = Nome(r.get());
            if (nivelDest < 0) {
                if (nome == "dest" && !d.Presente) {
                    d.Presente = true;
                    if (xmlTextReaderIsEmptyElement(r.get())) return d;
                    nivelDest = nivel;
                } else if (nome == "det" || nome == "total") {
                    return d;  // the items: dest comes before them
                }
            } else if (nivel == nivelDest + 1 && !xmlTextReaderIsEmptyElement(r.get())) {
                campo = nome == "xNome"           ? &d.Nome
                        : nome == "CNPJ"          ? &d.Cnpj
                        : nome == "CPF"           ? &d.Cpf
                        : nome == "idEstrangeiro" ? &d.IdEstrangeiro
                                                  : nullptr;
                if (campo && !campo->empty()) campo = nullptr;  // the first one counts
                nivelCampo = nivel;
            }
        } else if ((tipo == XML_READER_TYPE_TEXT || tipo == XML_READER_TYPE_CDATA) && campo &&
                   nivel == nivelCampo + 1) {
            const xmlChar* v = xmlTextReaderConstValue(r.get());
            if (v) *campo += reinterpret_cast<const char*>(v);
        } else if (tipo == XML_READER_TYPE_END_ELEMENT) {
            if (nivel == nivelCampo) {
                campo = nullptr;
                nivelCampo = -1;
            }
            if (nivelDest >= 0 && nivel == nivelDest) {
                for (auto* s : {&d.Nome, &d.Cnpj, &d.Cpf, &d.IdEstrangeiro})
                    *s = std::string(Aparar(*s));
                return d;
            }
        }
    }
}

}  // namespace zel
