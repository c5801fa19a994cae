#include "reassinar/passos/fabrica_passos_nota_banco.h"

#include "branch/filial_nfce_dao.h"
#include "branch/registrar_filial.h"
#include "emission/gravacao/registro_gravacao.h"
#include "emission/retorno/registro_retorno.h"
#include "emission/servicos/registro_servicos.h"
#include "emission/servicos/servicos_emissao_digital_factory.h"
#include "fiscal/registrar_fiscal.h"
#include "framework/core/errors.h"
#include "framework/settings/leiaute_nfce.h"
#include "nfce_xml/gera_nfe.h"
#include "reassinar/inicio_reassinatura.h"
#include "reassinar/passos/passos_nota_banco.h"
#include "reassinar/verificacao_certificado.h"

namespace zel {

TFabricaPassosNotaBanco::TFabricaPassosNotaBanco(int filialInstalacao,
                                                 std::shared_ptr<IFilialNFCe> filialNFCe)
    : filialInstalacao_(filialInstalacao), filialNFCe_(std::move(filialNFCe)) {}

std::shared_ptr<IFabricaPassosNota> TFabricaPassosNotaBanco::DoAmbiente(
    const TAmbienteReassinatura& ambiente) {
    RegistrarEntidadesPassos();
    // A layout/QR-code choice the layout does not allow stops the start-up.
    (void)LerLeiauteNFCe(ambiente.FilialInstalacao);
    return std::make_shared<TFabricaPassosNotaBanco>(ambiente.FilialInstalacao,
                                                     ambiente.FilialNFCe);
}

std::optional<std::string> TFabricaPassosNotaBanco::ProblemaCertificado(int filialId) {
    return TVerificacaoCertificado::Verificar(filialId);
}

std::unique_ptr<IPassosNota> TFabricaPassosNotaBanco::Criar(int filialId) {
    TAmbientePassos a;
    a.FilialNFCe = filialId == filialInstalacao_ && filialNFCe_
                       ? filialNFCe_
                       : TFilialNFCeDao::Carregar(filialId);
    if (!a.FilialNFCe) throw Exception("Filial sem configurações de NFC-e definidas.");
    a.Servicos = TServicosEmissaoDigitalFactory::Criar(a.FilialNFCe);
    return std::make_unique<TPassosNotaBanco>(std::move(a));
}

void RegistrarEntidadesPassos() {
    RegistrarEntidadesFilial();
    RegistrarEntidadesFiscal();
    RegistrarEntidadesNFeXml();
    RegistrarEntidadesRetorno();
    RegistrarEntidadesGravacao();
    RegistrarEntidadesServicos();
}

}  // namespace zel
