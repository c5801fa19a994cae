#include "nfce_xml/numeracao_nfe.h"

#include "branch/filial_config_nfe_dao.h"
#include "nfce_xml/nfe_conting_dao.h"
#include "registers/serie_dao.h"

namespace zel {

bool TNumeracaoNFe::DevolverNumero(int filialId, int ambienteNFe, int seriesId, int numNota) {
    auto config = TFilialConfigNFeDao::Carregar(filialId, true);
    if (config->GetContingenciaScan()) {
        const auto ultimo = TNfeContingDao::UltimoNumero(filialId);
        if (!ultimo || *ultimo != numNota) return false;
        TNfeContingDao::SalvarUltimoNumero(filialId, numNota - 1);
        return true;
    }
    if (ambienteNFe == 2) {
        if (config->GetNumNotaHomolog() != numNota) return false;
        config->SetNumNotaHomolog(numNota - 1);
        return TFilialConfigNFeDao::Gravar(*config);
    }
    return TSerieDao::DevolverNumero(seriesId, numNota);
}

}  // namespace zel
