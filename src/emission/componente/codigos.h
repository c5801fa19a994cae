#pragma once

#include <string>
#include <string_view>

#include "framework/core/errors.h"

namespace zel::componente {

// Result codes of the NF-e utility component. The signing family starts at
// 5300 and the access-key family at 5600, as the suite's callers expect; the
// Portuguese message of each code lives in one table (codigos.cpp).
enum Codigo : int {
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

// The fixed message of a code; "" for a code outside the table.
std::string MensagemDoCodigo(int codigo);

// A failure inside the component, carrying its code; turned into a result
// (never thrown out of the interface).
class FalhaComponente : public Exception {
  public:
    FalhaComponente(int codigo, const std::string& detalhe = {});
    int Codigo() const { return codigo_; }

  private:
    int codigo_;
};

}  // namespace zel::componente
