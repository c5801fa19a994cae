#include "fiscal/nota_fiscal_venda.h"

#include "fiscal/validacao_documento.h"

namespace zel {

TNotaFiscalVenda::TNotaFiscalVenda() {
    SetTipoNota(TTipoNota::tnVenda);
    SetDescrOperacao("Venda");
    SetIndPresenca(999);
}

std::string TNotaFiscalVenda::GetCnpjDest() const {
    if (!FCliente) return TNotaFiscalEx::CnpjDestArmazenado();
    return FCliente->GetFisica_Juridica() == TTipoPessoa::tpJuridica ? FCliente->GetCGC()
                                                                     : FCliente->GetCPF();
}
std::string TNotaFiscalVenda::GetInscrDest() const {
    if (!FCliente) return TNotaFiscalEx::InscrDestArmazenada();
    if (FCliente->GetFisica_Juridica() == TTipoPessoa::tpFisica && !FCliente->GetProdutorRural())
        return "ISENTO";
    return FCliente->GetInscr();
}
std::string TNotaFiscalVenda::GetRazaoDest() const {
    return FCliente ? FCliente->GetNome() : TNotaFiscalEx::RazaoDestArmazenada();
}
int TNotaFiscalVenda::GetIdDest() const {
    return FCliente ? FCliente->GetClientes_Id() : 0;
}
std::string TNotaFiscalVenda::GetEnderDest() const {
    return FCliente ? FCliente->GetEndereco() : "";
}
int TNotaFiscalVenda::GetNumDest() const {
    return FCliente ? FCliente->GetNumero() : 0;
}
std::string TNotaFiscalVenda::GetBairroDest() const {
    return FCliente ? FCliente->GetBairro() : "";
}
std::shared_ptr<ICidadeIBGE> TNotaFiscalVenda::GetCodMunIBGEDest() const {
    if (FCodMunIBGEDestResolvido) return FCodMunIBGEDestResolvido;
    return FCliente ? FCliente->GetCidadeIBGE() : nullptr;
}
std::string TNotaFiscalVenda::GetCidadeDest() const {
    return FCliente ? FCliente->GetCidade() : "";
}
std::string TNotaFiscalVenda::GetUfDest() const {
    return FCliente ? FCliente->GetUf() : "";
}
std::string TNotaFiscalVenda::GetCepDest() const {
    return FCliente ? FCliente->GetCep() : "";
}
std::string TNotaFiscalVenda::GetTelefoneDest() const {
    return FCliente ? FCliente->GetTelefone1() : "";
}
int TNotaFiscalVenda::IndIEDest() const {
    return FCliente ? FCliente->GetIndIEDest() : TNotaFiscalEx::IndIEDest();
}

void TNotaFiscalVenda::ValidarDestinatario(IBaseList& m) const {
    if (!FCliente) return;
    if (auto cidade = ValidarClienteDestinatario(*this, *FCliente, m))
        FCodMunIBGEDestResolvido = std::move(cidade);
}

}  // namespace zel
