#pragma once

namespace zel {

// Result codes of the NF-e utility component, as the suite's callers know
// them: the signing family from 5300, the access-key family from 5600. The
// Portuguese message of each lives in one table (codigos.cpp). Unscoped so
// that a code still compares with the plain number the callers store.
enum CodigoComponente : int {
    kAssinadoComSucesso = 5300,
    kXmlMalFormado = 5301,
    kElementoNaoEncontrado = 5302,
    kElementoSemId = 5303,
    kCertificadoMalFormado = 5304,
    kPkcs12Ilegivel = 5305,
    kSenhaIncorreta = 5306,
    kCertificadoSemChave = 5307,
    kFalhaAssinatura = 5308,
    kIdCscInvalido = 5309,
    kCscAusente = 5310,
    kVersaoQrCodeInvalida = 5311,
    kUrlQrCodeInvalida = 5312,
    kDadosQrCodeInvalidos = 5313,
    kUrlChaveInvalida = 5314,

    kChaveGerada = 5601,
    kUfInvalida = 5602,
    kAnoInvalido = 5603,
    kMesInvalido = 5604,
    kCnpjInvalido = 5605,
    kModeloInvalido = 5606,
    kSerieInvalida = 5607,
    kNumeroInvalido = 5608,
    kTipoEmissaoInvalido = 5609,
};

}  // namespace zel
