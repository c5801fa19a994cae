/*
 * Declares the Qt Test fixture for the TFReassinarXML window, where each private slot is one
 * scenario. QTest calls initTestCase once, init before every scenario, cleanup after it and
 * cleanupTestCase at the end. The fixture owns the window and the doubles it is tested against: a
 * test database, an application folder, a clock, a scripted interaction and a scripted factory. It
 * also holds a flag and the progress lines that each scenario can set or inspect.
 */
#pragma once

#include <QObject>
#include <memory>
#include <string>
#include <vector>

#include "reassinar/inicio_reassinatura.h"

namespace zel {

namespace teste {
class BancoDeTeste;
class PastaDaAplicacao;
class InteracaoRoteirizada;
class RelogioDeTeste;
class FabricaRoteirizada;
}  // namespace teste

class TFReassinarXML;

class JanelaTest : public QObject {
    Q_OBJECT

  public:
    JanelaTest();
    // Declared here and defined out of line because unique_ptr members of types that are only
    // forward-declared need those types complete where the destructor is generated.
    ~JanelaTest() override;

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void StartUpListsBranchesWithoutMainOfficeOrDeleted();
    void FilterWarningsPointAtTheirControl();
    void SearchListsTheBranchsCandidates();
    void TitleClicksAscendingDescendingAscending();
    void KeysMarkAndCountAndProgressCloses();
    void MarkingErrorStillClosesTheProgress();
    void EmptyListDisablesButtonsAndKeysDoNothing();
    void ResignWithoutEmissionLayerSaysSo();
    void ResignMarkedOnlyThenSearchesAgain();
    void CertificateRefusalWarnsAndProcessesNothing();
    void RunErrorEndsTheRunAndClosesTheProgress();
    void StartUpWithoutNFCeSettingsShowsTheErrorAndEnds();
    void SendBoxKeepsTheLayout();
    void SendBoxSendsEachWrittenDocumentAndListsTheRefusedAgain();
    void EscapeClosesTheWindow();

  private:
    void Pesquisar(int filial, const char* de, const char* ate);
    std::string UltimaMensagem(const char* titulo) const;
    // The writes and sends of the steps, in order ("gravada 3", "enviar 3").
    std::vector<std::string> Eventos() const;

    std::unique_ptr<teste::BancoDeTeste> banco_;
    std::unique_ptr<teste::PastaDaAplicacao> app_;
    std::unique_ptr<teste::RelogioDeTeste> relogio_;
    std::shared_ptr<teste::InteracaoRoteirizada> interacao_;
    std::shared_ptr<teste::FabricaRoteirizada> fabrica_;
    bool falharGravacao_ = false;
    // What the operator saw while each document was loaded.
    std::vector<std::string> progresso_;
    std::unique_ptr<TFReassinarXML> janela_;
    TAmbienteReassinatura ambiente_;
};

}  // namespace zel
