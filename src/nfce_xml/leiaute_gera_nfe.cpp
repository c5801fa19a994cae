#include "nfce_xml/leiaute_gera_nfe.h"

namespace zel {

void AplicarLeiaute(const LeiauteNFCe& leiaute, DocumentoNFe& doc) {
    doc.VersaoLayout = leiaute.Versao;
    doc.RespTec.reset();
    if (leiaute.Versao == 4 && leiaute.RespTec) {
        const auto& r = *leiaute.RespTec;
        doc.RespTec = ResponsavelTecnicoNFe{r.Cnpj, r.Contato, r.Email, r.Fone};
    }
}

}  // namespace zel
