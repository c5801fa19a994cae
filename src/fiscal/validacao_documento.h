#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal/cliente_intf.h"
#include "fiscal/nota_fiscal_ex_intf.h"
#include "registers/tipos_operacao_fiscal.h"

namespace zel {

// The CFOP-versus-document checks shared by a document and its lines: the
// messages that apply to the first digit of `codigoCfop`, in order.
std::vector<std::string> ChecarCfop(std::string_view codigoCfop, TTipoOperacao tipoOperacao,
                                    std::string_view ufDest, bool interestadual);

// The recipient checks of a document whose party is a customer (group 2,
// party id the customer's). Answers the IBGE city they looked up when the
// document had none, else none.
std::shared_ptr<ICidadeIBGE> ValidarClienteDestinatario(const INotaFiscalEx& nota,
                                                        const ICliente& cliente, IBaseList& m);

// Text without blanks around it (space, tab, CR, LF).
std::string Aparado(std::string_view texto);

}  // namespace zel
