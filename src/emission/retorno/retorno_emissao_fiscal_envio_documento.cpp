#include "emission/retorno/retorno_emissao_fiscal_envio_documento.h"

#include "framework/util/chave_acesso.h"

namespace zel {

void TRetornoEmissaoFiscalEnvioDocumento::DeclareProperties(
    PropertyTable<TRetornoEmissaoFiscalEnvioDocumento>& p) {
    using T = TRetornoEmissaoFiscalEnvioDocumento;
    p.Add("XMLEnviado", &T::FXMLEnviado);
    p.Add("XMLAutorizado", &T::FXMLAutorizado);
    p.Add("CodigoAuxiliar", &T::FCodigoAuxiliar);
    p.Add("Chave", &T::FChave);
    p.Add("Protocolo", &T::FProtocolo);
    p.Add("DataHoraRecebimento", &T::FDataHoraRecebimento);
    p.Add("DigestValue", &T::FDigestValue);
    p.Add("TipoEmissao", &T::FTipoEmissao);
    p.Add("TempoProcessamento", &T::FTempoProcessamento);
}

TRetornoEmissaoFiscalEnvioDocumento::TRetornoEmissaoFiscalEnvioDocumento(
    std::shared_ptr<IRetornoEmissaoFiscalProvider> provedor, Dados dados)
    : FPermiteForcar(true),
      FXMLEnviado(std::move(dados.xmlEnviado)),
      FXMLAutorizado(std::move(dados.xmlAutorizado)),
      FChave(std::move(dados.chave)),
      FProtocolo(std::move(dados.protocolo)),
      FDataHoraRecebimento(std::move(dados.dataHoraRecebimento)),
      FDigestValue(std::move(dados.digestValue)),
      FTipoEmissao(TipoEmissaoDaChave(FChave)),
      FTempoProcessamento(dados.tempoProcessamento) {
    FProvedor = std::move(provedor);
    FCodigo = dados.codigo;
    FMensagem = std::move(dados.mensagem);
    FXML = std::move(dados.xml);
    Classificar();
}

std::optional<FamiliaRespostaForcada> TRetornoEmissaoFiscalEnvioDocumento::FamiliaForcavel() const {
    if (!FPermiteForcar) return std::nullopt;
    return FamiliaRespostaForcada::Envio;
}

}  // namespace zel
