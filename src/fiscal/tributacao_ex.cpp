#include "fiscal/tributacao_ex.h"

#include "fiscal/nota_fiscal_ex_intf.h"
#include "fiscal/nota_fiscal_item_ex_intf.h"
#include "fiscal/produto_intf.h"
#include "framework/data/dm_gerente.h"
#include "framework/entity/factory.h"

namespace zel {

namespace {

constexpr const char* kColunas =
    "select perc_icms, perc_icms_subs, perc_iva, perc_reducao, perc_reducao_st "
    "from substituicao_tributaria where apagado <> \"S\" ";

std::optional<TConfiguracaoST> Ler(const std::string& sql, const ListaParametros& parametros,
                                   bool doGrupo) {
    auto ds = dmGerente().AbreDataSetLocal(sql, parametros);
    if (ds->Eof()) return std::nullopt;
    TConfiguracaoST c;
    c.PercIcms = ds->AsCurrency("perc_icms");
    c.PercIcmsSubs = ds->AsCurrency("perc_icms_subs");
    c.PercIva = ds->AsCurrency("perc_iva");
    c.PercReducao = ds->AsCurrency("perc_reducao");
    c.PercReducaoSt = ds->AsCurrency("perc_reducao_st");
    c.DoGrupo = doGrupo;
    return c;
}

TMotorTributacao& Motor() {
    static TMotorTributacao motor;
    return motor;
}

}  // namespace

void TTributacaoEx::DefinirMotor(TMotorTributacao motor) {
    Motor() = std::move(motor);
}

bool TTributacaoEx::TemMotor() {
    return static_cast<bool>(Motor());
}

TResultTrib TTributacaoEx::Calcular(const INotaFiscalItemEx& item, const TEntradaTrib& entrada) {
    if (!TemMotor()) throw EUnregistredEntity("TributacaoEx");
    const auto nota = item.GetNotaFiscalEx();
    const auto produto = item.GetProduto();
    std::optional<TConfiguracaoST> st;
    if (nota && produto)
        st = ConfiguracaoST(item.GetProdutoId(), produto->GetGrupoId(), nota->GetUfDest(),
                            item.GetLista());
    return Motor()(item, entrada, st);
}

std::optional<TConfiguracaoST> TTributacaoEx::ConfiguracaoST(int produtoId, int grupoId,
                                                             const std::string& uf,
                                                             TListaMedicamento lista) {
    if (auto c = Ler(std::string(kColunas) + "and produto_id = :pid and uf = :uf", {produtoId, uf},
                     false))
        return c;
    return Ler(std::string(kColunas) + "and grupo_id = :gid and uf = :uf and lista = :lista",
               {grupoId, uf, LetraDaListaST(lista)}, true);
}

bool TTributacaoEx::EnquadradoST(int filialId) {
    const std::string daFilial = dmGerente()
                                     .ExecuteScalarParamsDef(
                                         " select   produtos_enquadrados_st  from   "
                                         "filial_config_fiscais  where   filial_id = :fid   and "
                                         "apagado = \"N\" ",
                                         Variant("N"), {filialId})
                                     .AsString();
    const std::string doEstado =
        dmGerente()
            .ExecuteScalarLocal(
                " select   enquadra_st  from   enquadra_st_total  left join   "
                "filial on (   filial.uf = enquadra_st_total.uf and   "
                "filial.apagado = \"N\")  where   enquadra_st_total.apagado = "
                "\"N\" and   filial.filial_id = :fid ",
                Variant("N"), {filialId})
            .AsString();
    return daFilial == "S" && doEstado == "S";
}

}  // namespace zel
