#include "nfce_xml/gera_nfe_dao.h"

#include "branch/filial_config_nfe_dao.h"
#include "framework/core/texto_ascii.h"
#include "framework/core/variant.h"
#include "framework/data/dm_gerente.h"
#include "framework/settings/config_sistema_zel.h"
#include "framework/util/texto.h"
#include "nfce_xml/texto_nfe.h"
#include "registers/nfe_util_helper.h"

namespace zel {

// The branch's accountant is kept in the branch's own record (cnpj_cont,
// cpf_cont); an accountant registered without CNPJ or CPF has nothing the
// authorised-download group could name, so only one with a document is
// marked for it.
FilialContadorNFe TGeraNFeDao::CarregarContador(int filialId) {
    FilialContadorNFe c;
    const auto dados = dmGerente().AbreDataSetLocal(
        " select cnpj_cont, cpf_cont from filial where filial_id = :fid ", {Variant(filialId)});
    if (dados->Eof()) return c;
    c.Cnpj = std::string(ApararControles(dados->AsString("cnpj_cont")));
    c.Cpf = std::string(ApararControles(dados->AsString("cpf_cont")));
    c.AutorizarXml = !ApenasNumeros(c.Cnpj).empty() || !ApenasNumeros(c.Cpf).empty();
    return c;
}

TDadosNFe TGeraNFeDao::CarregarDadosNFe() {
    const int filialId = Variant(TConfigSistemaZEL::CodLogica()).AsInteger();
    const auto config = TFilialConfigNFeDao::Carregar(filialId, false);
    TDadosNFe d;
    switch (config->GetVersaoNFe()) {
        case TVersaoNFe::vn200:
            d.Versao = 2;
            break;
        case TVersaoNFe::vn310:
            d.Versao = 3;
            break;
        default:
            d.Versao = 0;
    }
    d.Ambiente = static_cast<std::uint8_t>(config->GetAmbienteNFe());
    if (config->GetContingenciaSvc()) {
        const std::string uf =
            dmGerente()
                .ExecuteScalarParamsDef(" select uf from filial where filial_id = :fid ", Variant(),
                                        {Variant(config->GetFilialId())})
                .AsString();
        const std::string ws =
            TNFeUtilHelper::ObterWebService(*config, TTipoServicoNFe::EmissaoNfe, uf);
        d.TipoEmissao = ws == "SVC-AN" ? 6 : ws == "SVC-RS" ? 7 : 0;
    } else {
        d.TipoEmissao = config->GetContingenciaScan() ? 3 : 1;
    }
    if (d.TipoEmissao == 3 || d.TipoEmissao == 6 || d.TipoEmissao == 7) {
        const Variant inicio = dmGerente().ExecuteScalarParamsDef(
            "select inicio from nfe_periodo_conting where finalizado = \"N\" order by inicio desc ",
            Variant(), {});
        if (!inicio.IsNull()) d.InicioContingencia = inicio.AsDateTime();
    }
    d.Frase = config->GetFraseNFe();
    d.AutorizarContador = config->GetIdentContador();
    if (d.AutorizarContador) d.Contador = CarregarContador(config->GetFilialId());
    return d;
}

}  // namespace zel
