#include "reassinar/inicio_reassinatura.h"

#include "branch/caixa_factory.h"
#include "branch/filial_nfce_dao.h"
#include "branch/registrar_filial.h"
#include "framework/core/errors.h"
#include "framework/data/dm_gerente.h"
#include "framework/db/connection_info.h"
#include "framework/settings/config_sistema_zel.h"

namespace zel {

std::vector<TFilialLista> CarregarFiliais(Conexao& principal) {
    auto dados = principal.Abrir(
        "select concat(filial_id, \" - \", nome) as nome, filial_id from filial\n"
        "where apagado <> \"S\"\n"
        "and escritorio <> \"S\"\n"
        "and filial_id <> 1");
    std::vector<TFilialLista> r;
    for (auto linha : *dados) r.push_back({linha.AsInteger("filial_id"), linha.AsString("nome")});
    return r;
}

TAmbienteReassinatura IniciarReassinatura(const CriarFabricaPassos& criarFabrica) {
    TConfigSistemaZEL::VerificarConfiguracao();
    auto& info = TConnectionInfo::Instance();
    auto& dm = dmGerente();
    dm.ConfigurarBancodeDados(info.GetHost(), info.GetDatabaseName(), info.GetSenha());
    // A refused retry leaves the module unconnected; say so instead of
    // letting the next statement fail with a less helpful message.
    if (!dm.Conectar()) throw Exception("Não foi possível conectar no banco de dados.");
    TAmbienteReassinatura a;
    a.Filiais = CarregarFiliais(dm.BancodeDados());
    a.NumCaixa = std::stoi(TConfigSistemaZEL::NumCaixa());
    a.FilialInstalacao = TConfigSistemaZEL::FilialIdNumero();
    RegistrarEntidadesFilial();
    a.Caixa = TCaixaFactory::Obter(a.FilialInstalacao, a.NumCaixa);
    a.FilialNFCe = TFilialNFCeDao::Carregar(a.Caixa->GetFilialId());
    // The emission services are built on these settings: without them no
    // document of this installation can be keyed or signed.
    if (!a.FilialNFCe)
        throw Exception("A filial " + std::to_string(a.Caixa->GetFilialId()) +
                        " não possui as configurações de NFC-e.");
    if (criarFabrica) a.Fabrica = criarFabrica(a);
    return a;
}

std::string MensagemFalhaInicio(const std::exception& erro) {
    return std::string("Erro ao conectar ao banco de dados.\r\nMotivo: ") + erro.what();
}

}  // namespace zel
