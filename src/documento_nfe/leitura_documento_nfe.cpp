#include "documento_nfe/leitura_documento_nfe.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "branch/tipos_filial.h"
#include "documento_nfe/leitura_consumidor_nfe.h"
#include "documento_nfe/leitura_itens_nfe.h"
#include "fiscal/cliente_intf.h"
#include "fiscal/nota_fiscal_duplicata_ex_intf.h"
#include "fiscal/nota_fiscal_ref_intf.h"
#include "fiscal/nota_fiscal_venda_consumidor_intf.h"
#include "fiscal/nota_fiscal_venda_intf.h"
#include "framework/core/texto_ascii.h"
#include "framework/entity/typed_list.h"
#include "framework/util/chave_acesso.h"
#include "nfce_xml/texto_nfe.h"
#include "registers/uf.h"

namespace zel {

namespace {

TRegimeTributarioNFe Regime(TRegimeTrib regime) {
    switch (regime) {
        case TRegimeTrib::rtSimplesNacional:
            return TRegimeTributarioNFe::rtSimplesNacional;
        case TRegimeTrib::rtSimplesNacionalVendaExcedida:
            return TRegimeTributarioNFe::rtSimplesNacionalVendaExcedida;
        default:
            return TRegimeTributarioNFe::rtNormal;
    }
}

// indFinal of the kinds other than the two sales to a final consumer: 1 when
// the document's customer is a final consumer. Of the kinds of this system
// the sale (model 55) and the consumer sale carry a customer; the others
// that would (customer return, other operations) are not part of it, so
// they read 0, as does every kind without a customer.
int IndFinalOutros(const INotaFiscalEx& nota) {
    switch (nota.GetTipoNota()) {
        case TTipoNota::tnVenda:
        case TTipoNota::tnDevolCliente:
        case TTipoNota::tnVendaEmpresaCliente:
        case TTipoNota::tnOutrasOperProdSai:
        case TTipoNota::tnOutrasOperBensSai:
            break;
        default:
            return 0;
    }
    std::shared_ptr<ICliente> cliente;
    if (const auto* venda = dynamic_cast<const INotaFiscalVenda*>(&nota))
        cliente = venda->GetCliente();
    else if (const auto* consumidor = dynamic_cast<const INotaFiscalVendaConsumidor*>(&nota))
        cliente = consumidor->GetCliente();
    return cliente && cliente->GetTipoCliente() == TTipoCliente::tcConsumidorFinal ? 1 : 0;
}

// The documents referred to, in list order. An entry of another kind of
// entity cannot be written as a reference and fails the reading.
std::vector<ReferenciaNFe> LerNotasRef(const INotaFiscalEx& nota) {
    std::vector<ReferenciaNFe> refs;
    for (const auto& r : Itens<INotaFiscalRef>(nota.GetNotasRef())) {
        ReferenciaNFe n;
        switch (r->GetTipo()) {
            case TTipoNotaRef::tnrCupomFiscal:
                n.tipo = ReferenciaNFe::Tipo::Ecf;
                n.NumeroEcf = r->GetNumeroEcf();
                n.Coo = r->GetCoo();
                break;
            case TTipoNotaRef::tnrSomenteChave:
                n.tipo = ReferenciaNFe::Tipo::SomenteChave;
                n.Chave = r->GetChave();
                break;
            case TTipoNotaRef::tnrNotaFiscal:
                if (ApararControles(r->GetChave()).size() == 44) {
                    n.tipo = ReferenciaNFe::Tipo::Chave;
                    n.Chave = r->GetChave();
                    break;
                }
                // On paper: the state of the issuer's city, -1 without one
                // (as cUF of a state outside the table).
                n.tipo = ReferenciaNFe::Tipo::Papel;
                n.CUf = r->GetCidadeIBGE() ? TUf::CodigoUF(r->GetCidadeIBGE()->GetUf()) : -1;
                n.Data = r->GetDataEmissao();
                n.Cnpj = r->GetCnpj();
                n.Serie = r->GetSerie();
                n.NumNota = std::to_string(r->GetNumNota());
                break;
        }
        refs.push_back(std::move(n));
    }
    return refs;
}

void LerEmitente(const INotaFiscalEx& nota, DocumentoNFe& d) {
    d.UfEmit = nota.GetUfEmit();
    d.CnpjEmit = nota.GetCnpjEmit();
    d.RazaoEmit = nota.GetRazaoEmit();
    d.InscrEmit = nota.GetInscrEmit();
    d.EnderEmit = nota.GetEnderEmit();
    d.NumEmit = nota.GetNumEmit();
    d.BairroEmit = nota.GetBairroEmit();
    d.CepEmit = nota.GetCepEmit();
    const auto cidade = nota.GetCodMunIBGEEmit();
    d.CidadeEmitAtribuida = cidade != nullptr;
    if (cidade) {
        d.CodCidadeIbgeEmit = cidade->GetCodCidadeIbge();
        d.NomeCidadeEmit = cidade->GetNomeCidade();
        d.UfCidadeEmit = cidade->GetUf();
    }
    if (const auto filial = nota.GetFilial()) {
        d.FilialId = filial->GetFilialId();
        d.InscrMunicipalFilial = filial->GetInscrMunicipal();
        d.RegimeTrib = Regime(filial->GetRegimeTrib());
    }
}

// The recipient reads of the model-55 kinds. A consumer sale answers them
// empty; its recipient is the identification, read with the sale's parts.
void LerDestinatario(const INotaFiscalEx& nota, DocumentoNFe& d) {
    d.UfDest = nota.GetUfDest();
    d.InscrDest = nota.GetInscrDest();
    d.IndIEDest = nota.IndIEDest();
    if (d.TipoNota == TTipoNota::tnVendaConsumidor) return;
    d.CnpjDest = nota.GetCnpjDest();
    d.RazaoDest = nota.GetRazaoDest();
    d.EnderDest = nota.GetEnderDest();
    d.NumDest = nota.GetNumDest();
    d.BairroDest = nota.GetBairroDest();
    d.CepDest = nota.GetCepDest();
    if (const auto cidade = nota.GetCodMunIBGEDest()) {
        d.CodCidadeIbgeDest = cidade->GetCodCidadeIbge();
        d.NomeCidadeDest = cidade->GetNomeCidade();
        d.UfCidadeDest = cidade->GetUf();
    }
}

void LerTotais(const INotaFiscalEx& nota, DocumentoNFe& d) {
    const TTotaisNotaFiscal t = nota.GetTotais();
    d.BaseCalcIcms = t.BaseCalcIcms;
    d.ValorIcms = t.ValorIcms;
    d.BaseCalcIcmsSubst = t.BaseCalcIcmsSubst;
    d.ValorIcmsSubst = t.ValorIcmsSubst;
    d.TotalProdutos = t.TotalProdutos;
    d.TotalServicos = t.TotalServicos;
    d.ValorFrete = t.ValorFrete;
    d.ValorSeguro = t.ValorSeguro;
    d.TotalDesconto = t.TotalDesconto;
    d.TotalIpi = t.TotalIpi;
    d.TotalPisProd = t.TotalPisProd;
    d.TotalCofinsProd = t.TotalCofinsProd;
    d.ValorOutrasDesp = t.ValorOutrasDesp;
    d.TotalNota = t.TotalNota;
    d.TotTrib = t.TotTrib;
    d.BaseCalcISSQN = t.BaseCalcISSQN;
    d.ValorISSQN = t.ValorISSQN;
    d.TotalPisServ = t.TotalPisServ;
    d.TotalCofinsServ = t.TotalCofinsServ;
    d.TotalDeducoesISSQN = t.TotalDeducoesISSQN;
}

void LerTransporte(const INotaFiscalEx& nota, DocumentoNFe& d) {
    d.ModalidadeFrete = nota.GetModalidadeFrete();
    d.CnpjTransp = nota.GetCnpjTransp();
    d.RazaoTransp = nota.GetRazaoTransp();
    d.InscrTransp = nota.GetInscrTransp();
    d.EnderTransp = nota.GetEnderTransp();
    d.CidadeTransp = nota.GetCidadeTransp();
    d.UfTransp = nota.GetUfTransp();
}

}  // namespace

void ConferirChaveGravada(const std::string& chave) {
    // An empty key would make the generator draw a new one that is never
    // stored; a key whose check digit fails was never accepted by anyone.
    if (chave.empty())
        throw std::runtime_error(
            "O documento não tem chave de acesso gravada (nula ou vazia): não foi reassinado.");
    if (!ChaveCom44Digitos(chave))
        throw std::runtime_error("A chave de acesso gravada \"" + chave +
                                 "\" não tem 44 dígitos: o documento não foi reassinado.");
    if (!ChaveComDigitoCerto(chave))
        throw std::runtime_error("A chave de acesso gravada " + chave +
                                 " tem o dígito verificador errado: o documento não foi "
                                 "reassinado.");
}

DocumentoNFe LerDocumentoNFe(const INotaFiscalEx& nota) {
    DocumentoNFe d;
    d.TipoNota = nota.GetTipoNota();
    d.TipoOperacao = nota.GetTipoOperacao() == TTipoOperacao::toEntrada
                         ? TTipoOperacaoNFe::tpEntrada
                         : TTipoOperacaoNFe::tpSaida;
    d.VersaoLayout = nota.GetVersaoLayout();
    d.TipoEmissao = nota.GetTipoEmissao();
    d.AmbienteNFe = nota.GetAmbienteNFe();
    d.DataHoraContingencia = nota.GetDataHoraContingencia();
    d.MotivoContingencia = nota.GetMotivoContingencia();

    const TNFeChave chave = nota.GetChave();
    ConferirChaveGravada(chave.Chave);
    d.Chave = chave.Chave;
    d.CodigoNumerico = chave.CodigoNumerico;
    d.DigitoVerificador = chave.DigitoVerificador;

    d.DescrOperacao = nota.GetDescrOperacao();
    d.Serie = nota.GetSerie();
    d.Modelo = nota.GetModelo();
    d.NumNota = nota.GetNumNota();
    d.TipoPagto = nota.GetTipoPagto();
    d.TipoDanfe = nota.GetTipoDanfe();
    d.IndPresenca = nota.GetIndPresenca();
    d.DataEmissao = nota.GetDataEmissao();
    d.DataSaidaEntrada = nota.GetDataSaidaEntrada();
    d.IndFinalOutros = IndFinalOutros(nota);
    d.NotasRef = LerNotasRef(nota);
    if (const auto serie = nota.GetSerieOp()) d.SeriesId = serie->GetSeriesId();

    LerEmitente(nota, d);
    LerDestinatario(nota, d);
    if (d.TipoNota == TTipoNota::tnVendaConsumidor)
        if (const auto* venda = dynamic_cast<const INotaFiscalVendaConsumidor*>(&nota))
            LerConsumidorNFe(*venda, d);

    d.Itens = LerItensNFe(nota);
    LerTotais(nota, d);
    LerTransporte(nota, d);
    for (const auto& dup : Itens<INotaFiscalDuplicataEx>(nota.GetDuplicatas()))
        d.Duplicatas.push_back({dup->GetNumero(), dup->GetVencimento(), dup->GetValor()});
    d.DadosAdicionais = nota.GetDadosAdicionais();
    return d;
}

}  // namespace zel
