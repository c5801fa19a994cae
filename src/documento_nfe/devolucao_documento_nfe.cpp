#include "documento_nfe/devolucao_documento_nfe.h"

#include "framework/core/errors.h"
#include "framework/entity/typed_list.h"

namespace zel {

void DevolverDocumentoNFe(const DocumentoNFe& doc, INotaFiscalEx& nota) {
    if (nota.GetChave().Chave != doc.Chave)
        nota.SetChave({doc.CodigoNumerico, doc.DigitoVerificador, doc.Chave});
    const auto itens = Itens<INotaFiscalItemEx>(nota.GetItens());
    if (itens.Count() != static_cast<int>(doc.Itens.size()))
        throw Exception("O documento gerado não corresponde aos itens da nota fiscal.");
    int i = 0;
    for (const auto& item : itens) {
        const ItemNFe& gerado = doc.Itens[static_cast<std::size_t>(i++)];
        // Only what generation changed: a value read unchanged is written
        // back never, so the stored four decimals of a rounded read stay.
        if (item->GetBaseCalcIcms() != gerado.BaseCalcIcms)
            item->SetBaseCalcIcms(gerado.BaseCalcIcms);
        if (item->GetValorIcms() != gerado.ValorIcms) item->SetValorIcms(gerado.ValorIcms);
        if (item->GetPercReducaoIcms() != gerado.PercReducaoIcms)
            item->SetPercReducaoIcms(gerado.PercReducaoIcms);
        if (item->GetAliqIcms() != gerado.AliqIcms) item->SetAliqIcms(gerado.AliqIcms);
    }
}

}  // namespace zel
