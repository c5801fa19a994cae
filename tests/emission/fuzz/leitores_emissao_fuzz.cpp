// Fuzz target over every reader of outside text in the emission services:
// authority answers, request envelopes, signed documents and the strict
// Windows-1252 form. Built with libFuzzer when ZEL_FUZZ is on (clang); the
// ordinary tests replay the corpus through the same function.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/core/encoding.h"
#include "emission/retorno/retorno_emissao_fiscal_factory.h"
#include "emission/retorno/retorno_nfe_helper.h"
#include "emission/servicos/servicos_nfce_helper.h"
#include "framework/core/errors.h"
#include "framework/util/chave_acesso.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    using namespace zel;
    const std::string texto(reinterpret_cast<const char*>(dados), tamanho);

    TRetornoLoteNFe lote;
    TRetornoNFeHelper::LerRetornoLote(texto, lote);
    (void)TRetornoNFeHelper::ExtrairDigestValue(texto);
    (void)TipoEmissaoDaChave(texto);
    (void)TRetornoEmissaoFiscalFactory::CriarRetornoConsulta(0, 100, "", texto, "");
    (void)TServicosNFCeHelper::ChaveDoXML(texto);
    (void)TServicosNFCeHelper::MontarNfeProc(texto, texto);
    (void)TServicosNFCeHelper::ParametrosStatus(texto, true);
    // Readers of the caller's envelopes refuse bad text with zel::Exception only.
    try {
        (void)TServicosNFCeHelper::LerInutilizacao(texto);
    } catch (const Exception&) {
    }
    try {
        (void)TServicosNFCeHelper::LerEvento(texto);
    } catch (const Exception&) {
    }
    try {
        (void)TServicosNFCeHelper::LerConsulta(texto);
    } catch (const Exception&) {
    }
    try {
        (void)TServicosNFCeHelper::MontarLote(texto);
    } catch (const Exception&) {
    }
    try {
        (void)Utf8ParaCp1252Estrito(texto);
    } catch (const Exception&) {
    }
    return 0;
}
