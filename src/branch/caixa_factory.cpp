#include "branch/caixa_factory.h"

#include "branch/caixa_dao.h"
#include "framework/entity/factory.h"

namespace zel {

std::shared_ptr<ICaixa> TCaixaFactory::Obter(int filialId, int caixaId) {
    if (auto caixa = TCaixaDao::Carregar(filialId, caixaId)) return caixa;
    auto caixa = Cast<ICaixa>(TFactory::CreateEntity("Caixa"));
    caixa->SetFilialId(filialId);
    caixa->SetCaixaId(caixaId);
    caixa->SetImpressoraId(0);
    caixa->SetSAT(nullptr);
    caixa->SetIsValido(false);
    caixa->SetIsEmissorNFCe(false);
    caixa->SetSerialHD("");
    return caixa;
}

}  // namespace zel
