#include "emission/retorno/retorno_emissao_fiscal_base.h"

namespace zel {

void TRetornoEmissaoFiscalBase::Classificar() {
    if (const auto familia = FamiliaForcavel()) {
        if (auto forcada = RespostaForcada::Ler(*familia)) {
            FStatus = forcada->status;
            FCodigo = forcada->codigo;
            FMensagem = std::move(forcada->mensagem);
            return;
        }
    }
    FStatus = FProvedor ? FProvedor->Classificar(FCodigo)
                        : TTipoRetornoEmissaoFiscal::trefNaoClassificado;
}

}  // namespace zel
