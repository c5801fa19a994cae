#include "branch/filial.h"

namespace zel {

std::string TFilial::GetUf() const {
    return FCidadeIBGE ? FCidadeIBGE->GetUf() : FUf;
}

std::string TFilial::GetCidadeCont() const {
    return FCidadeContIBGE ? FCidadeContIBGE->GetNomeCidade() : FCidadeCont;
}

std::string TFilial::GetUfCont() const {
    return FCidadeContIBGE ? FCidadeContIBGE->GetUf() : FUfCont;
}

bool TFilial::IsSimplesNacional() const {
    return FRegimeTrib == TRegimeTrib::rtSimplesNacional ||
           FRegimeTrib == TRegimeTrib::rtSimplesNacionalVendaExcedida;
}

bool TFilial::IsRegimeNormal() const {
    return FRegimeTrib == TRegimeTrib::rtLucroPresumido ||
           FRegimeTrib == TRegimeTrib::rtLucroRealCumulativo ||
           FRegimeTrib == TRegimeTrib::rtLucroRealNaoCumulativo;
}

}  // namespace zel
