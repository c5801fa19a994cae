#include "fiscal/nota_fiscal_entrada.h"

namespace zel {

TNotaFiscalEntrada::TNotaFiscalEntrada() {
    SetTipoNota(TTipoNota::tnEntrada);
    SetDescrOperacao("Entrada");
}

}  // namespace zel
