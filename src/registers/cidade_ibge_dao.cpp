#include "registers/cidade_ibge_dao.h"

#include "framework/data/dm_gerente.h"
#include "framework/data/mapeador_colunas.h"
#include "framework/util/texto.h"

namespace zel {
namespace {

const std::string kSelect =
    " select cidade_id, nome_cidade, cod_cidade_ibge, uf from cidade  where apagado <> \"S\" ";

std::shared_ptr<ICidadeIBGE> Uma(const std::string& condicao, const ListaParametros& params) {
    auto dados = dmGerente().AbreDataSetLocal(kSelect + condicao, params);
    return CarregarEntidade<ICidadeIBGE>("CidadeIBGE", *dados);
}

// The first column of the first row, or nullopt.
std::optional<std::string> Valor(const std::string& sql, const ListaParametros& params) {
    auto dados = dmGerente().AbreDataSetLocal(sql, params);
    if (dados->Eof() || dados->Atual().IsNull(dados->Colunas().at(0).Nome)) return std::nullopt;
    return dados->Atual().AsString(dados->Colunas().at(0).Nome);
}

}  // namespace

std::shared_ptr<ICidadeIBGE> TCidadeIBGEDao::ObterPorId(int cidadeId) {
    return Uma(" and cidade_id = :cid", {cidadeId});
}

std::shared_ptr<ICidadeIBGE> TCidadeIBGEDao::ObterPorCodigoIBGE(const std::string& codigo) {
    return Uma(" and cod_cidade_ibge = :cci", {codigo});
}

std::shared_ptr<ICidadeIBGE> TCidadeIBGEDao::ObterPorNomeUf(const std::string& nome,
                                                            const std::string& uf) {
    return Uma(" and UPPER(nome_cidade) = :cid and UPPER(uf) = :uf", {nome, uf});
}

std::shared_ptr<ICidadeIBGE> TCidadeIBGEDao::ObterPorCep(const std::string& cep) {
    const auto id = Valor("select cidade_id from enderecos where cep = :scep", {cep});
    if (!id || id->empty()) return nullptr;
    return ObterPorId(Variant(*id).AsInteger());
}

std::shared_ptr<ICidadeIBGE> TCidadeIBGEDao::ObterPorCodigoUfNome(int codigoUf,
                                                                  const std::string& nome) {
    // The name is bound, never written into the statement.
    const std::string n = RemoverAcentos(nome);
    auto codigo = Valor("select cod_mun from cidades where uf = :uf and nome_mun = :nome limit 1",
                        {codigoUf, n});
    if (!codigo)
        codigo = Valor("select cod_mun from cidades where uf = :uf and nome_distr = :nome limit 1",
                       {codigoUf, n});
    if (!codigo) return nullptr;
    return ObterPorCodigoIBGE(*codigo);
}

}  // namespace zel
