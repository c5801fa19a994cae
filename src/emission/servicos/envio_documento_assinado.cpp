#include "emission/servicos/envio_documento_assinado.h"

#include "emission/gravacao/atualizar_notafiscal_info_ret_sefaz.h"
#include "emission/gravacao/atualizar_notafiscal_info_ret_sefaz_dao.h"
#include "emission/gravacao/nota_fiscal_pendente.h"
#include "emission/gravacao/nota_fiscal_pendente_dao.h"
#include "framework/core/errors.h"

namespace zel {

ResultadoEnvioDocumento EnviarDocumentoAssinado(IServicosNFCe& servicos, int notaFiscalId,
                                                int filialId, const std::string& xmlAssinado) {
    const auto retorno = servicos.EnviarLoteNFCe(xmlAssinado);
    ResultadoEnvioDocumento r;
    r.status = retorno->Status();
    r.codigo = retorno->Codigo();
    r.mensagem = retorno->Mensagem();
    r.protocolo = retorno->Protocolo();

    const bool autorizado = r.status == TTipoRetornoEmissaoFiscal::trefSucesso &&
                            (r.codigo == 100 || r.codigo == 150) &&
                            !retorno->XMLAutorizado().empty();
    const bool recusado = r.status == TTipoRetornoEmissaoFiscal::trefRejeicao ||
                          r.status == TTipoRetornoEmissaoFiscal::trefDenegada;
    if (!autorizado && !recusado) return r;  // stays "E": the suite's service sends it again

    TAtualizarNotafiscalInfoRetSefaz info(notaFiscalId, filialId);
    if (autorizado) {
        r.desfecho = ResultadoEnvioDocumento::Desfecho::kAutorizado;
        info.ComStatus(TStatusNfe::snProcessada).ComProtocolo(r.protocolo);
        try {
            info.ComDataProtocolo(TDateTime::ParseXsdToLocal(retorno->DataHoraRecebimento()));
        } catch (const Exception&) {
            // An answer without a readable time keeps the protocol all the same.
        }
        info.ComTempoEnvio(retorno->TempoProcessamento())
            .ComDigestValue(retorno->DigestValue())
            .ComXML(retorno->XMLAutorizado());
    } else {
        r.desfecho = ResultadoEnvioDocumento::Desfecho::kRejeitado;
        info.ComStatus(r.status == TTipoRetornoEmissaoFiscal::trefDenegada
                           ? TStatusNfe::snDenegada
                           : TStatusNfe::snRejeitada);
    }
    if (!TAtualizarNotafiscalInfoRetSefazDao::Salvar(info))
        throw Exception("A nota fiscal " + std::to_string(notaFiscalId) + " da filial " +
                        std::to_string(filialId) + " não foi encontrada para gravar o retorno.");

    TNotaFiscalPendente envio;
    envio.SetNotaFiscalId(notaFiscalId);
    envio.SetFilialId(filialId);
    envio.SetCodRetornoZel(0);
    envio.SetCodRetornoSefaz(r.codigo);
    envio.SetMsgRetornoSefaz(r.mensagem);
    TNotaFiscalPendenteDao::Salvar(envio);
    return r;
}

}  // namespace zel
