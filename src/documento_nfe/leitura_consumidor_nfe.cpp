#include "documento_nfe/leitura_consumidor_nfe.h"

#include <stdexcept>
#include <string>

#include "framework/core/numeros.h"
#include "framework/entity/typed_list.h"

namespace zel {

namespace {

// The address number as the recipient group tests it (above 0); a number
// with letters ("12A") or none reads 0, so the address is not complete.
int NumeroEndereco(const std::string& texto) {
    return LerNumero<int>(texto).value_or(0);
}

}  // namespace

IdentificacaoDestinatarioNFe LerIdentificacaoNFe(const IIdentificacaoDestinatarioNFe& i) {
    IdentificacaoDestinatarioNFe r;
    r.Nome = i.GetNome();
    r.CPF = i.GetCPF();
    r.CNPJ = i.GetCNPJ();
    r.IdEstrangeiro = i.GetIdEstrangeiro();
    if (const auto e = i.GetEndereco()) {
        r.EnderecoAtribuido = true;
        r.CodMunicipioIBGE = e->GetCodMunicipioIBGE();
        r.CidadeAtribuida = !r.CodMunicipioIBGE.empty();
        r.Logradouro = e->GetLogradouro();
        r.Bairro = e->GetBairro();
        r.Cep = e->GetCep();
        r.Municipio = e->GetMunicipio();
        r.UF = e->GetUF();
        r.Complemento = e->GetComplemento();
        r.Numero = NumeroEndereco(e->GetNumero());
    }
    return r;
}

LocalEntregaNFe LerLocalEntregaNFe(const INotaFiscalLocalEntrega& l) {
    return {l.GetLogradouro(), l.GetBairro(), l.GetMunicipio(),  l.GetCodMunicipioIBGE(),
            l.GetUF(),         l.GetNumero(), l.GetComplemento()};
}

PagamentoNFe LerPagamentoNFe(const INotaFiscalPagamento& p) {
    PagamentoNFe r;
    r.Valor = p.GetValor();
    if (const auto tipo = p.GetTiposPgtoNFe()) {
        r.TiposPgtoNFeId = tipo->GetTiposPgtoNFeId();
        r.CodMeioPgto = tipo->GetCodMeioPgto();
    }
    if (const auto cartao = p.GetCartao()) {
        CartaoNFe c;
        c.TipoIntegracao = cartao->GetTipoIntegracao();
        c.Bandeira = cartao->GetBandeira();
        c.Nsu = cartao->GetNsu();
        if (const auto credenciadora = cartao->GetCredenciadora())
            c.CnpjCredenciadora = credenciadora->GetCNPJ();
        r.Cartao = std::move(c);
    }
    return r;
}

void LerConsumidorNFe(const INotaFiscalVendaConsumidor& venda, DocumentoNFe& doc) {
    if (const auto i = venda.GetIdentificacaoDestinatarioNFe())
        doc.Identificacao = LerIdentificacaoNFe(*i);
    if (const auto l = venda.GetLocalEntrega()) doc.LocalEntrega = LerLocalEntregaNFe(*l);
    for (const auto& p : Itens<INotaFiscalPagamento>(venda.GetPagamentos())) {
        // The generator leaves out payments that are not positive; a negative
        // one was never what the consumer paid, and dropping it would sign a
        // document whose payments no longer add up to what was stored.
        if (p->GetValor() < Currency())
            throw std::runtime_error("O pagamento " + std::to_string(p->GetNotaFiscalPgtoId()) +
                                     " tem valor negativo gravado (" + p->GetValor().ToString() +
                                     "): o documento não foi reassinado.");
        doc.Pagamentos.push_back(LerPagamentoNFe(*p));
    }
}

}  // namespace zel
