#include "app/aplicacao.h"

#include <QApplication>
#include <exception>
#include <memory>

#include "app/interacao_qt.h"
#include "app/reassinar_xml.h"
#include "framework/core/interaction.h"
#include "framework/settings/data_hora_utc.h"

namespace zel {

int ExecutarAplicacao(const CriarFabricaPassos& criarFabrica) {
    DefinirInteracao(std::make_shared<InteracaoQt>());
    TAmbienteReassinatura ambiente;
    try {
        ambiente = IniciarReassinatura(criarFabrica);
    } catch (const std::exception& e) {
        Interacao().Mensagem(MensagemFalhaInicio(e), "Erro", Icone::Erro);
        return 1;
    }
    TFReassinarXML janela(std::move(ambiente));
    TReassinador::Opcoes opcoes;
    opcoes.CriarRelogio = [] { return TDateTimeUTC::CriarRelogioDeRede(); };
    janela.DefinirOpcoesReassinatura(std::move(opcoes));
    janela.show();
    return QApplication::exec();
}

}  // namespace zel
