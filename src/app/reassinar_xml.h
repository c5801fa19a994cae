#pragma once

#include <QWidget>
#include <memory>

#include "reassinar/inicio_reassinatura.h"
#include "reassinar/lista_candidatos.h"
#include "reassinar/reassinador.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;

namespace zel {

class CampoData;
class ModeloNotas;

// The re-sign window: branch and period, the refused contingency NFC-e of
// that branch, marking with F5/F6/F7, and the two re-sign buttons. The
// listing and the run live below it (TListaCandidatos, TReassinador); this
// class only wires controls to them.
class TFReassinarXML : public QWidget {
    Q_OBJECT

  public:
    // Takes what start-up prepared; the data module must be connected.
    explicit TFReassinarXML(TAmbienteReassinatura ambiente, QWidget* pai = nullptr);
    ~TFReassinarXML() override;

    void DefinirOpcoesReassinatura(TReassinador::Opcoes opcoes) { opcoes_ = std::move(opcoes); }

    // Controls, by their names in the window.
    QLabel* Label4 = nullptr;
    QGroupBox* grbFilial = nullptr;
    QComboBox* DBFilial = nullptr;
    QGroupBox* rdgConsDatasSaida = nullptr;
    QRadioButton* rbDataEmissao = nullptr;
    QRadioButton* rbDataSaida = nullptr;
    QGroupBox* grbPeriodo = nullptr;
    CampoData* dtInicio = nullptr;
    CampoData* dtFim = nullptr;
    QPushButton* btnPesquisar = nullptr;
    QGroupBox* pnlLegenda = nullptr;
    QLabel* ImageRejeitada = nullptr;
    QLabel* ImagePendente = nullptr;
    QGroupBox* grpGrade = nullptr;
    QTableView* Grid = nullptr;
    QPushButton* btnExportarTodos = nullptr;
    QPushButton* btnExportarSomenteMarcados = nullptr;
    // Off by default: the suite's own transmission service sends what the run wrote.
    QCheckBox* chkEnviarSefaz = nullptr;
    QPushButton* btnFechar = nullptr;

    const TListaCandidatos& Lista() const { return *lista_; }
    ModeloNotas& Modelo() const { return *modelo_; }
    int FilialId() const { return FFilialId; }
    int QtdeMarcados() const { return lista_->QtdeMarcados(); }
    int QtdeRegistros() const { return lista_->QtdeRegistros(); }
    // The branch key of the lookup: 0 while none is chosen.
    int ChaveFilial() const;
    // Summary of the last run (empty before any).
    const TResumoReassinatura& UltimoResumo() const { return resumo_; }

  public slots:
    void btnPesquisarClick();
    void btnExportarTodosClick();
    void btnExportarSomenteMarcadosClick();
    void btnFecharClick();
    void GridTitleClick(int coluna);

  protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

  private:
    void MontarControles();
    void MontarLegenda();
    void MontarGrade();
    bool ValidaFiltros();
    void AjustaGrade();
    void HabilitaBotoes(bool valor);
    // The form sees keys before its controls; true when the key was used.
    bool TratarTecla(int tecla);
    void MarcarTodos(bool marcar);
    void Reassinar(bool somenteMarcados);
    void ExecutarReassinatura(bool somenteMarcados);

    TAmbienteReassinatura ambiente_;
    std::unique_ptr<TListaCandidatos> lista_;
    ModeloNotas* modelo_ = nullptr;
    TReassinador::Opcoes opcoes_;
    TResumoReassinatura resumo_;
    int FFilialId = 0;
};

}  // namespace zel
