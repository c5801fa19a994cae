#include "branch/empresa_dao.h"

#include "branch/map_types_empresa.h"
#include "framework/data/dm_gerente.h"
#include "framework/data/mapeador_colunas.h"
#include "framework/settings/config_sistema_zel.h"
#include "registers/cidade_ibge_dao.h"
#include "registers/uf.h"

namespace zel {
namespace {

TTipoConvenio TipoConvenio(int operadoraId) {
    if (operadoraId < 1) return TTipoConvenio::tcProprio;
    auto dados = dmGerente().AbreDataSetLocal(
        "select operadoras.layout from operadoras where operadoras.operadoras_id = :oid",
        {operadoraId});
    return TMapTypesEmpresa::TipoConvenioDoLayout(dados->Eof() ? "" : dados->AsString("layout"));
}

}  // namespace

std::shared_ptr<IEmpresa> TEmpresaDao::Carregar(int empresaId) {
    auto dados = dmGerente().AbreDataSetLocal(
        "select * from empresa where apagado <> \"S\" and empresa_id = :eid ", {empresaId});
    auto empresa = CarregarEntidade<IEmpresa>("Empresa", *dados);
    if (!empresa) return nullptr;
    if (const int cidade = dados->AsInteger("cidade_id"); cidade != 0) {
        empresa->SetCidadeIBGE(TCidadeIBGEDao::ObterPorId(cidade));
    } else {
        empresa->SetCidadeIBGE(TCidadeIBGEDao::ObterPorCodigoUfNome(
            TUf::CodigoUF(dados->AsString("estado")), empresa->GetCidade()));
        if (empresa->GetCidadeIBGE()) AtualizarCidade(*empresa);
    }
    empresa->SetTipoConvenio(TipoConvenio(empresa->GetOperadora_Id()));
    return empresa;
}

bool TEmpresaDao::Existe(int empresaId, std::shared_ptr<IEmpresa>& empresa) {
    empresa = Carregar(empresaId);
    return empresa != nullptr;
}

void TEmpresaDao::AtualizarCidade(const IEmpresa& empresa) {
    if (!empresa.GetCidadeIBGE()) return;
    TSqlMount sql(TSqlMount::Update, "empresa");
    sql.AddInteger("cidade_id", empresa.GetCidadeIBGE()->GetCidadeId());
    sql.AddString("lojas_leram", TConfigSistemaZEL::LojasLeram());
    sql.SetSqlWhere("where empresa_id = :eid");
    sql.AddWhereValue("eid", empresa.GetEmpresa_Id());
    dmGerente().ExecSqlMount(sql);
}

}  // namespace zel
