#include "nfce_xml/servicos_gera_nfe_padrao.h"

#include "branch/filial_config_nfe_dao.h"
#include "emission/componente/nfe_util_componente.h"
#include "framework/core/app_paths.h"
#include "framework/core/errors.h"
#include "framework/settings/config_sistema_zel.h"
#include "framework/settings/data_hora_utc.h"
#include "framework/util/texto.h"
#include "nfce_xml/gera_nfe_types_factory.h"
#include "nfce_xml/numeracao_nfe.h"
#include "registers/uf.h"

namespace zel {

TServicosGeraNFe::TServicosGeraNFe(std::shared_ptr<INFeUtilComponente> componente)
    : componente_(std::move(componente)) {}

TDadosNFe TServicosGeraNFe::ObterDadosNFe(const DocumentoNFe& doc) {
    return TGeraNFeTypesFactory::ObterDadosNFe(doc);
}

void TServicosGeraNFe::GerarChave(DocumentoNFe& doc, const TDadosNFe& dados) {
    if (!componente_) componente_ = CriarNFeUtilComponente();
    const auto p = doc.DataEmissao.Decode();
    const auto r = componente_->GerarChaveAcesso(
        std::to_string(TUf::CodigoUF(doc.UfEmit)), std::to_string(p.year % 100),
        std::to_string(p.month), ApenasNumeros(doc.CnpjEmit),
        doc.TipoNota == TTipoNota::tnVendaConsumidor ? "65" : "55", doc.Serie,
        std::to_string(doc.NumNota), std::to_string(dados.TipoEmissao), dados.Frase);
    if (r.codigo != CodigoComponente::kChaveGerada) throw Exception(r.mensagem);
    doc.Chave = r.chave;
    doc.CodigoNumerico = r.codigoNumerico;
    doc.DigitoVerificador = r.digitoVerificador;
}

bool TServicosGeraNFe::DevolverNumero(const DocumentoNFe& doc) {
    return TNumeracaoNFe::DevolverNumero(doc.FilialId, doc.AmbienteNFe, doc.SeriesId, doc.NumNota);
}

std::string TServicosGeraNFe::DataHoraUTC(const std::string& uf, TDateTime d) {
    return TDateTimeUTC::DataHoraUTC(uf, d);
}

int TServicosGeraNFe::CodigoUF(const std::string& uf) {
    return TUf::CodigoUF(uf);
}

bool TServicosGeraNFe::NT2015002Vigente() {
    if (!nt2015002_) nt2015002_ = TConfigSistemaZEL::NT2015002Vigente();
    return *nt2015002_;
}

bool TServicosGeraNFe::EnviarCest(int filialId) {
    return TFilialConfigNFeDao::Carregar(filialId, true)->GetEnviarCest();
}

std::filesystem::path TServicosGeraNFe::PastaDebug() {
    return PastaAplicacao() / "nfe_debug";
}

}  // namespace zel
