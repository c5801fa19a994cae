#include "app/aplicacao.h"

#include <QApplication>
#include <exception>

#include "app/interacao_qt.h"
#include "app/reassinar_xml.h"
#include "framework/core/interacao_usuario.h"
#include "reassinar/relogio_reassinatura.h"

namespace zel {

std::unique_ptr<TFReassinarXML> CriarJanelaPrincipal(const CriarFabricaPassos& criarFabrica) {
    TAmbienteReassinatura ambiente;
    try {
        ambiente = IniciarReassinatura(criarFabrica);
    } catch (const std::exception& e) {
        Interacao().Mensagem(MensagemFalhaInicio(e), "Erro", Icone::Erro);
        return nullptr;
    }
    auto janela = std::make_unique<TFReassinarXML>(std::move(ambiente));
    TReassinador::Opcoes opcoes;
    opcoes.CriarRelogio = [] { return CriarRelogioDaReassinatura(); };
    janela->DefinirOpcoesReassinatura(std::move(opcoes));
    return janela;
}

int ExecutarAplicacao(const CriarFabricaPassos& criarFabrica) {
    DefinirInteracao(std::make_shared<InteracaoQt>());
    auto janela = CriarJanelaPrincipal(criarFabrica);
    if (!janela) return 1;
    janela->show();
    return QApplication::exec();
}

}  // namespace zel
