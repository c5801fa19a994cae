#pragma once

#include <QDate>
#include <QWidget>

#include "framework/core/datetime.h"

class QLineEdit;
class QToolButton;

namespace zel {

// A date edit with a calendar button. Unlike a spin-box date edit it can
// hold an empty or impossible text, which the window's filter check refuses.
class CampoData : public QWidget {
    Q_OBJECT

  public:
    CampoData(const QString& tituloCalendario, QWidget* pai = nullptr);

    // The date the text reads as; zero when it reads as none.
    TDateTime Data() const;
    void DefinirData(const QDate& dia);
    QString Texto() const;
    void DefinirTexto(const QString& texto);
    QLineEdit* Editor() const { return editor_; }
    QToolButton* Botao() const { return botao_; }
    const QString& TituloCalendario() const { return titulo_; }

  private:
    void AoSair();
    void AbrirCalendario();

    QLineEdit* editor_;
    QToolButton* botao_;
    QString titulo_;
};

}  // namespace zel
