/*
 * Loads one live customer row into a Cliente entity, then sets two fields through extra logic: the
 * IE indicator, from tipo_contribuinte_icms, and the IBGE city. Both helpers run only when the row
 * was found. ResolverCidade may write the city it finds back to that same row.
 */
#include "fiscal/dao/cliente_dao.h"

#include "framework/core/numeros.h"
#include "framework/data/dm_gerente.h"
#include "framework/data/mapeador_colunas.h"
#include "framework/entity/factory.h"
#include "framework/settings/config_sistema_zel.h"
#include "framework/sql/sql_mount.h"
#include "framework/util/texto.h"
#include "registers/cidade_ibge_dao.h"
#include "registers/uf.h"

namespace zel {

namespace {

// tipo_contribuinte_icms 0 -> 9, 1 -> 1, 2 -> 2; anything else keeps the default.
void LerIndicadorIE(ICliente& cliente, const DataSet& dados) {
    if (dados.IsNull("tipo_contribuinte_icms")) return;
    const auto v = LerNumero<int>(dados.AsString("tipo_contribuinte_icms"));
    if (!v) return;
    if (*v == 0) cliente.SetIndIEDest(9);
    if (*v == 1 || *v == 2) cliente.SetIndIEDest(*v);
}

void ResolverCidade(ICliente& cliente) {
    // A stored city id is used as is: whatever the lookup by that id returns is set, and nothing
    // is written back.
    if (cliente.GetCidadeId() != 0) {
        cliente.SetCidadeIBGE(TCidadeIBGEDao::ObterPorId(cliente.GetCidadeId()));
        return;
    }
    const std::string uf = cliente.GetUf();
    std::shared_ptr<ICidadeIBGE> cidade;
    // Each lookup runs only while the earlier ones found nothing. A state whose code is 0 or less
    // skips the first lookup and goes straight to the name-and-state search, with both upper-cased
    // as ASCII.
    if (const int codigoUf = TUf::CodigoUF(uf); codigoUf > 0)
        cidade = TCidadeIBGEDao::ObterPorCodigoUfNome(codigoUf, cliente.GetCidade());
    if (!cidade)
        cidade = TCidadeIBGEDao::ObterPorNomeUf(MaiusculasAscii(cliente.GetCidade()),
                                                MaiusculasAscii(uf));
    if (!cidade && !cliente.GetCep().empty())
        cidade = TCidadeIBGEDao::ObterPorCep(cliente.GetCep());
    if (!cidade) return;
    cliente.SetCidadeIBGE(cidade);
    // The one write a document load can cause: the customer's row learns its city.
    TSqlMount sql(TSqlMount::Update, "clientes");
    sql.AddInteger("cidade_id", cidade->GetCidadeId());
    sql.AddString("lojas_leram", TConfigSistemaZEL::LojasLeram());
    sql.SetSqlWhere(" where clientes_id = :clientes_id");
    sql.AddWhereValue("clientes_id", cliente.GetClientes_Id());
    dmGerente().ExecSqlMountLocal(sql);
}

}  // namespace

std::shared_ptr<ICliente> TClienteDao::Carregar(int clienteId, bool sempreCriar) {
    auto dados =
        dmGerente().AbreDataSetParams(std::string("select * from clientes where apagado = 'N'") +
                                          " and clientes_id = :clientes_id",
                                      {clienteId});
    auto cliente = CarregarEntidade<ICliente>("Cliente", *dados);
    // With no live row, sempreCriar false gives nullptr. Otherwise the caller gets a fresh factory
    // entity on which neither the IE indicator nor the city is resolved.
    if (!cliente) {
        if (!sempreCriar) return nullptr;
        return Cast<ICliente>(TFactory::CreateEntity("Cliente"));
    }
    LerIndicadorIE(*cliente, *dados);
    ResolverCidade(*cliente);
    return cliente;
}

}  // namespace zel
