#include "nfce_xml/gera_nfe_types_factory.h"

#include "framework/core/errors.h"

namespace zel {

TDadosNFe TGeraNFeTypesFactory::ObterDadosNFe(const DocumentoNFe& doc) {
    if (doc.TipoNota != TTipoNota::tnVendaConsumidor)
        throw Exception("Configuração de NF-e da filial não disponível para este tipo de nota.");
    TDadosNFe d;
    d.Versao = static_cast<std::uint8_t>(doc.VersaoLayout < 3 ? 3 : doc.VersaoLayout);
    d.TipoEmissao = static_cast<std::uint8_t>(doc.TipoEmissao);
    d.Ambiente = static_cast<std::uint8_t>(doc.AmbienteNFe);
    d.InicioContingencia = doc.DataHoraContingencia;
    return d;
}

}  // namespace zel
