#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace zel {

// The small always-on-top window shown while a long operation runs on the
// interface thread: a text, a busy bar and the document being handled. At
// most one exists; it is created on demand and destroyed when closed. While
// blocked, the operator cannot close it (Alt+F4 or the window manager).
class TFProgresso : public QWidget {
    Q_OBJECT

  public:
    static constexpr int CodTela = 484;

    static void Mostrar(const QString& mensagem, const QString& titulo = {});
    // "Documento i de n"; lets pending events run so the bar keeps moving.
    static void Documento(int indice, int total);
    static void Fechar(bool processarMensagens);
    static void BloquearFechar();
    static void DesbloquearFechar();
    // The window when it is up (tests and the owner of a run).
    static TFProgresso* Instancia();

    QLabel* Label1 = nullptr;
    QProgressBar* Wait = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QLabel* lblDocumento = nullptr;
    bool Bloqueado() const { return bloqueado_; }

  protected:
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

  private:
    TFProgresso();
    ~TFProgresso() override;

    bool bloqueado_ = false;
    static QPointer<TFProgresso> instancia_;
};

}  // namespace zel
