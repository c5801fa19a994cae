#include "fiscal/chave.h"

#include "framework/core/errors.h"
#include "framework/util/texto.h"
#include "registers/uf.h"

namespace zel {

TNFeChave TChave::Gerar(int versaoLayout, int tipoEmissao, const std::string& frase,
                        const INotaFiscalEx& nota, INFeUtilComponente& componente) {
    if (versaoLayout != 2 && versaoLayout != 3) return {};
    const auto filial = nota.GetFilial();
    if (!filial) throw Exception("Nota fiscal sem filial.");
    const auto data = nota.GetDataEmissao().Decode();
    const ResultadoChaveAcesso r = componente.GerarChaveAcesso(
        std::to_string(TUf::CodigoUF(filial->GetUf())), ComZerosAEsquerda(data.year % 100, 2),
        ComZerosAEsquerda(data.month, 2), ApenasNumeros(filial->GetCgc()), nota.GetModelo(),
        nota.GetSerie(), std::to_string(nota.GetNumNota()), std::to_string(tipoEmissao), frase);
    if (r.codigo != 0 && r.codigo != kChaveGerada)
        throw Exception("Processo de geração falhou. " + std::to_string(r.codigo) + " - " +
                        r.mensagem);
    return TNFeChave{r.codigoNumerico, r.digitoVerificador, r.chave};
}

}  // namespace zel
