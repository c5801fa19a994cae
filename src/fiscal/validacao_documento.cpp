#include "fiscal/validacao_documento.h"

#include <algorithm>
#include <iterator>

#include "branch/filial_config_nfe_helper.h"
#include "fiscal/nota_fiscal_ex.h"
#include "fiscal/nota_fiscal_item_ex.h"
#include "fiscal/nota_fiscal_venda_consumidor.h"
#include "fiscal/validation.h"
#include "framework/core/encoding.h"
#include "framework/core/texto_ascii.h"
#include "framework/util/texto.h"
#include "framework/util/validacao.h"
#include "registers/cidade_ibge_dao.h"
#include "registers/operacao_fiscal_helper.h"
#include "registers/uf.h"

namespace zel {

std::string Aparado(std::string_view texto) {
    return std::string(Aparar(texto));
}

std::vector<std::string> ChecarCfop(std::string_view codigoCfop, TTipoOperacao tipoOperacao,
                                    std::string_view ufDest, bool interestadual) {
    std::vector<std::string> m;
    const char d = codigoCfop.empty() ? '\0' : codigoCfop[0];
    const bool saida = tipoOperacao == TTipoOperacao::toSaida;
    const bool exterior = IguaisSemCaixaAscii(ufDest, "EX");
    if ((d == '1' || d == '2' || d == '3') && saida)
        m.push_back("CFOP de entrada para NF de saída");
    if ((d == '5' || d == '6' || d == '7') && !saida)
        m.push_back("CFOP de saída para NF de entrada");
    if ((d == '3' || d == '7') ? !exterior : exterior)
        m.push_back("CFOP de operação com exterior e UF destinatário difere de \"EX\"");
    if ((d == '1' || d == '5') ? interestadual : !interestadual)
        m.push_back((d == '1' || d == '5')
                        ? "CFOP de operação estadual e UF emitente difere UF destinário"
                        : "CFOP não é de operação estadual e UF emitente igual a UF destinatário");
    return m;
}

namespace {

void Msg(IBaseList& m, int grupo, const std::string& titulo, const std::string& campo,
         const std::string& descricao, int idParte) {
    m.Add(TValidationFactory::Criar(grupo, titulo, campo, descricao, idParte));
}

}  // namespace

bool TNotaFiscalEx::Validar(std::shared_ptr<IBaseList>& mensagens) const {
    auto m = TFactory::NewList();
    ValidarIdentificacao(*m);
    ValidarEmitente(*m);
    ValidarDestinatario(*m);
    ValidarItens(*m);
    ValidarOutros(*m);
    ValidarTransporte(*m);
    ValidarQuantidadeItens(*m);
    if (m->IsEmpty()) return true;
    mensagens = m;
    return false;
}

void TNotaFiscalEx::ValidarIdentificacao(IBaseList& m) const {
    const std::string titulo = "Identificador da NF-e";
    if (!FCfop) {
        Msg(m, 0, titulo, "", "Nota fiscal sem CFOP", 0);
    } else {
        for (const auto& texto :
             ChecarCfop(FCfop->GetCodigo(), GetTipoOperacao(), GetUfDest(), IsInterestadual()))
            Msg(m, 0, titulo, "", texto, 0);
    }
    if (FSerieOp && FSerieOp->GetUtilizarNfe()) {
        if (FSerieOp->GetModelo() != "55") Msg(m, 0, titulo, "", "Modelo inválido", 0);
        if (TFilialConfigNFeHelper::VersaoNFeFilialLogica() == TVersaoNFe::vn310 &&
            FIndPresenca == 999)
            Msg(m, 0, titulo, "", "Indicador de presença não informado", 0);
    }
}

void TNotaFiscalEx::ValidarEmitente(IBaseList& m) const {
    const IFilial& filial = FilialObrigatoria();
    const std::string titulo = GetRazaoEmit();
    const int id = filial.GetFilialId();
    if (!CnpjValido(GetCnpjEmit(), false))
        Msg(m, 1, titulo, "cgc", "CNPJ do emitente inválido", id);
    const std::string inscr = Aparado(GetInscrEmit());
    if (inscr.size() <= 1)
        Msg(m, 1, titulo, "inscr", "Inscrição Estadual inválida", id);
    else if (ApenasNumeros(inscr).empty() && inscr != "ISENTO")
        Msg(m, 1, titulo, "inscr",
            "Inscrição Estadual inválida. Se caso for uma I.E. isenta, defina o valor como "
            "\"ISENTO\".",
            id);
    if (Aparado(titulo).size() < 2)
        Msg(m, 1, titulo, "nome", "Razão social do emitente inválida", id);
    if (Aparado(GetEnderEmit()).size() < 2)
        Msg(m, 1, titulo, "ender", "Endereço do emitente inválido", id);
    if (Aparado(GetBairroEmit()).size() < 2)
        Msg(m, 1, titulo, "bairro", "Bairro do emitente inválido", id);
    if (!GetCodMunIBGEEmit()) {
        const bool ufOk = TUf::UFValida(GetUfEmit());
        const bool cidadeOk = Aparado(GetCidadeEmit()).size() > 1;
        if (!ufOk) Msg(m, 1, titulo, "uf", "UF do emitente inválido", id);
        if (!cidadeOk) Msg(m, 1, titulo, "cidade", "Cidade do emitente inválido", id);
        if (ufOk && cidadeOk) {
            FCodMunIBGEEmitResolvido =
                TCidadeIBGEDao::ObterPorCodigoUfNome(TUf::CodigoUF(GetUfEmit()), GetCidadeEmit());
            if (!FCodMunIBGEEmitResolvido)
                Msg(m, 1, titulo, "cidade",
                    "Código do município do IBGE inexistente para cidade e UF do emitente", id);
        }
    }
    const std::string cep = ApenasNumeros(GetCepEmit());
    if (cep.size() != 8 || cep == "00000000")
        Msg(m, 1, titulo, "cep", "CEP do emitente inválido", id);
    if (filial.GetRegimeTrib() == TRegimeTrib::rtNenhum)
        Msg(m, 1, titulo, "cod_regime_tribut", "Regime tributário do emitente inválido", id);
    if (!titulo.empty() && titulo[0] == ' ')
        Msg(m, 1, titulo, "nome",
            "O emitente possui caracteres em branco no início de sua razão social.", id);
}

void TNotaFiscalEx::ValidarDestinatario(IBaseList&) const {
    throw Exception("Abstract Error");
}

void TNotaFiscalEx::ValidarItens(IBaseList& m) const {
    for (int i = 0; i < FItens->GetCount(); ++i) {
        auto item = Cast<INotaFiscalItemEx>(FItens->Get(i));
        std::shared_ptr<IBaseList> doItem;
        if (item && !item->ValidarItem(doItem) && doItem)
            for (int j = 0; j < doItem->GetCount(); ++j) m.Add(doItem->Get(j));
    }
}

void TNotaFiscalEx::ValidarTransporte(IBaseList& m) const {
    const std::string titulo = "Transportador";
    const std::string cnpj = ApenasNumeros(FCnpjTransp);
    if (!cnpj.empty()) {
        if (!CnpjValido(FCnpjTransp, false))
            Msg(m, 4, titulo, "", "CNPJ do transportador inválido", 0);
        if (Aparado(FEnderTransp).empty())
            Msg(m, 4, titulo, "", "Endereço do transportador inválido", 0);
        if (Aparado(FCidadeTransp).empty())
            Msg(m, 4, titulo, "", "Município do transportador inválido", 0);
        if (!TUf::UFValida(FUfTransp)) Msg(m, 4, titulo, "", "UF do transportador inválido", 0);
    }
    const bool temEndereco = !Aparado(FEnderTransp).empty() || !Aparado(FCidadeTransp).empty() ||
                             !Aparado(FUfTransp).empty();
    if (temEndereco && cnpj.empty()) Msg(m, 4, titulo, "", "CNPJ do transportador inválido", 0);
    if (FSerieOp && FSerieOp->GetUtilizarNfe() &&
        DecodificarUtf8(FDadosAdicionais).size() > 5000)  // characters, not bytes
        Msg(m, 4, "Dados adicionais", "",
            "Dados adicionais não pode conter mais que 5000 caracteres.", 0);
}

void TNotaFiscalEx::ValidarQuantidadeItens(IBaseList& m) const {
    if (FItens->GetCount() > 990)
        Msg(m, 3, "Quantidade de itens inválida", "", "A quantidade de itens está superior a 990",
            0);
}

std::shared_ptr<ICidadeIBGE> ValidarClienteDestinatario(const INotaFiscalEx& nota,
                                                        const ICliente& cliente, IBaseList& m) {
    const std::string titulo = nota.GetRazaoDest();
    const int id = cliente.GetClientes_Id();
    const std::string cnpj = nota.GetCnpjDest();
    if (!CnpjValido(cnpj, false) && !CpfValido(cnpj, false))
        Msg(m, 2, titulo, "cpf", "CNPJ ou CPF do destinatário inválido", id);
    if (cliente.GetFisica_Juridica() == TTipoPessoa::tpJuridica &&
        Aparado(ApenasNumeros(nota.GetInscrDest())).empty() && nota.GetInscrDest() != "ISENTO")
        Msg(m, 2, titulo, "",
            "Inscrição Estadual inválida. Se caso for uma I.E. insenta, defina o valor como "
            "\"ISENTO\".",
            id);
    if (Aparado(titulo).size() < 2)
        Msg(m, 2, titulo, "nome", "Razão social do destinatário inválida", id);
    if (Aparado(nota.GetEnderDest()).size() < 2)
        Msg(m, 2, titulo, "endereco", "Endereço do destinatário inválido", id);
    if (Aparado(nota.GetBairroDest()).size() < 2)
        Msg(m, 2, titulo, "bairro", "Bairro do destinatário inválido", id);
    std::shared_ptr<ICidadeIBGE> cidade;
    if (!nota.GetCodMunIBGEDest()) {
        if (!TUf::UFValida(nota.GetUfDest()))
            Msg(m, 2, titulo, "uf", "UF do destinatário inválido", id);
        if (Aparado(nota.GetCidadeDest()).size() < 2)
            Msg(m, 2, titulo, "cidade", "Cidade do destinatário inválido", id);
        cidade = TCidadeIBGEDao::ObterPorCodigoUfNome(TUf::CodigoUF(nota.GetUfDest()),
                                                      nota.GetCidadeDest());
        if (!cidade)
            Msg(m, 2, titulo, "cidade",
                "Código do munícipio do IBGE inexistente para cidade e UF do destinatário", id);
    }
    if (ApenasNumeros(nota.GetCepDest()).size() != 8)
        Msg(m, 2, titulo, "cep", "CEP do destinatário inválido", id);
    if (!titulo.empty() && titulo[0] == ' ')
        Msg(m, 2, titulo, "nome",
            "O destinatário possui caracteres em branco no início de sua razão social.", id);
    return cidade;
}

void TNotaFiscalVendaConsumidor::ValidarDestinatario(IBaseList& m) const {
    if (FCliente) ValidarClienteDestinatario(*this, *FCliente, m);
}

void TNotaFiscalItemEx::ValidarValoresDaCst(IBaseList& m, const std::string& c2, TTipoNota tipo,
                                            const std::string& titulo, int id) const {
    const auto nulo = [](Currency v) { return (v < Currency() ? -v : v) == Currency(); };
    const bool icms = c2 == "00" || c2 == "10" || c2 == "20" || c2 == "70";
    const bool st = c2 == "10" || c2 == "30" || c2 == "70";
    if (!icms && !st) return;
    // The suffix names where the ST settings came from; read once.
    const std::string s = OrigemConfiguracaoST();
    const struct {
        bool falha;
        const char* texto;
    } casos[] = {
        {(c2 == "20" || c2 == "70") && nulo(FPercReducaoIcms),
         "O percentual da redução de base de cálculo do ICMS não pode ser 0 (zero)."},
        {icms && nulo(FBaseCalcIcms), "O valor da base de cálculo do ICMS não pode ser 0 (zero)."},
        {icms && nulo(FAliqIcms), "A alíquota do ICMS não pode ser 0 (zero)."},
        {icms && nulo(GetValorIcms()), "O valor do ICMS não pode ser 0 (zero)."},
        {st && tipo != TTipoNota::tnDevolForn && nulo(FIva),
         "O percentual da margem de valor adicionado do ICMS ST não pode ser 0 (zero)."},
        {st && nulo(FAliqIcmsSub), "A alíquota do ICMS ST não pode ser 0 (zero)."},
        {st && nulo(FBaseCalcIcmsSub),
         "O valor da base de cálculo do ICMS ST não pode ser 0 (zero)."},
        {st && nulo(FSubstituicaoTributaria), "O valor do ICMS ST não pode ser 0 (zero)."},
    };
    for (const auto& c : casos)
        if (c.falha) Msg(m, 3, titulo, "", c.texto + s, id);
}

bool TNotaFiscalItemEx::ValidarItem(std::shared_ptr<IBaseList>& mensagens) const {
    const auto nota = FNota.lock();
    if (!nota) throw Exception("Item sem associação com uma nota fiscal!");
    auto m = TFactory::NewList();
    const std::string titulo = GetDescricao();
    const int id = GetProdutoId();
    if (FCfop) {
        for (const auto& texto : ChecarCfop(FCfop->GetCodigo(), nota->GetTipoOperacao(),
                                            nota->GetUfDest(), nota->IsInterestadual()))
            Msg(*m, 3, titulo, "", texto, id);
        if (Aparado(GetCst()).empty())
            Msg(*m, 3, titulo, "st1", "Valor da ST de ICMS não pode ser nulo.", id);
    } else if (auto op = TOperacaoFiscalHelper::ObterOperacaoFixa(nota->GetTipoNota())) {
        Msg(*m, 5, op->GetDescricao(), "",
            "Operação Fiscal sem CFOP correspondente. Confira a lista de CFOPs fixos.",
            op->GetOperacoesFiscaisID());
    } else {
        Msg(*m, 3, titulo, "", "Produto sem CFOP", id);
    }

    const Currency zero;
    const struct {
        bool falha;
        const char* texto;
    } valores[] = {
        {GetValorUnit() <= zero, "\"Valor Unitário\" não pode ser menor ou igual a zero."},
        {FQuant < 1, "\"Quant.\" não pode ser menor ou igual a zero."},
        {FPercDesc < zero, "\"(%) Desc.\" não pode ser menor que zero."},
        {GetDescVal() < zero, "\"Desconto R$\" não pode ser menor que zero."},
        {FValorTotal <= zero, "\"Total Líquido\" não pode ser menor ou igual a zero."},
        {FPercReducaoIcms < zero, "\"% Red. B. ICMS\" não pode ser menor que zero."},
        {FBaseCalcIcms < zero, "\"Base ICMS\" não pode ser menor que zero."},
        {FAliqIcms < zero, "\"(%) ICMS\" não pode ser menor que zero."},
        {GetValorIcms() < zero, "\"Val. ICMS\" não pode ser menor que zero."},
        {FIva < zero, "\"IVA\" não pode ser menor que zero."},
        {FPercReducaoIcmsSt < zero, "\"% Red. B. ICMS ST\" não pode ser menor que zero."},
        {FBaseCalcIcmsSub < zero, "\"Base ICMS ST\" não pode ser menor que zero."},
        {FAliqIcmsSub < zero, "\"(%) ICMS ST\" não pode ser menor que zero."},
        {GetValorIcmsSub() < zero, "\"(%) Val. ICMS ST\" não pode ser menor que zero."},
        {FSubstituicaoTributaria < zero, "\"Total ICMS ST\" não pode ser menor que zero."},
        {FBase_Calc_Icms_Sub_Ret < zero, "\"B. ICMS ST Ret.\" não pode ser menor que zero."},
        {FValor_Icms_Sub_Ret < zero, "\"Val. ICMS ST Ret.\" não pode ser menor que zero."},
        {GetValorIpi() < zero, "\"Valor IPI\" não pode ser menor que zero."},
        {FBaseCalcPis < zero, "\"Base PIS\" não pode ser menor que zero."},
        {FAliqPis < zero, "\"(%) PIS\" não pode ser menor que zero."},
        {FValorPis < zero, "\"Val. PIS\" não pode ser menor que zero."},
        {FBaseCalcCofins < zero, "\"Base COFINS\" não pode ser menor que zero."},
        {FAliqCofins < zero, "\"(%) COFINS\" não pode ser menor que zero."},
        {FValorCofins < zero, "\"Val. COFINS\" não pode ser menor que zero."},
    };
    for (const auto& v : valores)
        if (v.falha) Msg(*m, 3, titulo, "", v.texto, id);

    const auto serie = nota->GetSerieOp();
    if (serie && serie->GetUtilizarNfe()) {
        const auto filial = nota->GetFilial();
        const bool simples = filial && filial->GetRegimeTrib() == TRegimeTrib::rtSimplesNacional;
        const TTipoProduto tipo = ProdutoObrigatorio().GetTipo();
        if (tipo == TTipoProduto::tpProduto) {
            const std::string gtin = GetGtin14();
            const std::string digitos = ApenasNumeros(gtin.size() > 1 ? gtin.substr(1, 13) : "");
            std::string treze = std::string(13 - std::min<std::size_t>(13, digitos.size()), '0') +
                                digitos.substr(0, 13);
            if (AcrescentarDigitoGtin(treze.substr(0, 12)) != treze)
                Msg(*m, 3, titulo, "barras", "Código EAN inválido.", id);
            const std::string ncm = Aparado(GetNcm());
            if (ncm.empty())
                Msg(*m, 3, titulo, "ncm", "Valor do NCM não pode ser nulo.", id);
            else if (ncm.size() < 7)
                Msg(*m, 3, titulo, "ncm",
                    "Valor do NCM inválido. O valor precisa conter no mínimo 7 dígitos.", id);
            if (GetCstPis().empty())
                Msg(*m, 3, titulo, "cstpis", "Valor da CST do PIS não pode ser nulo.", id);
            if (GetCstCofins().empty())
                Msg(*m, 3, titulo, "cstcofins", "Valor da CST da COFINS não pode ser nulo.", id);
            const std::string origem = GetOrigem();
            if (origem.size() != 1 || origem[0] < '0' || origem[0] > '8')
                Msg(*m, 3, titulo, "st1", "O campo \"Origem\" está incorreto.", id);
        }
        const std::string cst = GetCst();
        const std::string c2 = cst.size() >= 3 ? cst.substr(1, 2) : "";
        if (!simples) {
            static const char* const kCsts[] = {"00", "10", "20", "30", "40", "41",
                                                "50", "51", "60", "70", "90"};
            if (std::find(std::begin(kCsts), std::end(kCsts), c2) == std::end(kCsts))
                Msg(*m, 3, titulo, "st2", "Valor da CST de ICMS incorreto.", id);
            else
                ValidarValoresDaCst(*m, c2, nota->GetTipoNota(), titulo, id);
        } else if (Aparado(cst).empty()) {
            Msg(*m, 3, titulo, "st1", "Valor da ST de ICMS não pode ser nulo.", id);
        } else {
            static const char* const kCsosns[] = {"101", "102", "103", "201", "202",
                                                  "203", "300", "400", "500", "900"};
            if (std::find(std::begin(kCsosns), std::end(kCsosns), GetCsosn()) == std::end(kCsosns))
                Msg(*m, 3, titulo, "csosn", "Valor do CSOSN de ICMS está incorreto.", id);
        }
        if (Aparado(GetUnid()).empty())
            Msg(*m, 3, titulo, "unidade", "A unidade do produto não pode ser nulo.", id);
        if (tipo == TTipoProduto::tpServico) {
            if (GetLista() != TListaMedicamento::lmOutras)
                Msg(*m, 3, titulo, "lista",
                    "A lista do produto tem que ser igual a \"O\" quando o tipo do produto for "
                    "um serviço.",
                    id);
            if (!simples && c2 != "90")
                Msg(*m, 3, titulo, "st1",
                    "O valor da CST de ICMS não pode ser diferente de \"90\" quando o tipo do "
                    "produto for um serviço.",
                    id);
        }
        if (!titulo.empty() && titulo[0] == ' ')
            Msg(*m, 3, titulo, "",
                "O produto possui caracteres em branco no início de sua descrição.", id);
    }
    if (m->IsEmpty()) return true;
    mensagens = m;
    return false;
}

}  // namespace zel
