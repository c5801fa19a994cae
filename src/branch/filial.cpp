#include "branch/filial.h"

#include "branch/repositorio_compras_intf.h"
#include "framework/core/errors.h"
#include "framework/entity/factory.h"
#include "framework/util/chave_acesso.h"
#include "framework/util/texto.h"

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

void TFilial::GerarCompraPorChaveAcesso(const std::string& chave) const {
    if (!ChaveAcessoValida(chave))
        throw Exception("Falha na validação da chave de acesso. Chave invalida.");
    const auto repositorio = Cast<IRepositorioCompras>(
        TFactory::CreateEntity(IRepositorioCompras::kNomeRegistrado));
    repositorio->GerarCompraPorChaveAcesso(*this, ApenasNumeros(chave));
}

}  // namespace zel
