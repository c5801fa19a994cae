#include "app/progresso.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

namespace zel {

QPointer<TFProgresso> TFProgresso::instancia_;

TFProgresso::TFProgresso()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowStaysOnTopHint) {
    setObjectName("FProgresso");
    setWindowTitle(QString::number(CodTela) + " Progresso");
    setFont(QFont("Arial", 9));
    // 338 x 52 of the message and the bar, plus one line for the document
    // count, inside a border of 5.
    constexpr int borda = 5, largura = 338;
    setFixedSize(largura + 2 * borda, 52 + 18 + 2 * borda);
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(borda, borda, largura, 21);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet("color: black");
    Wait = new QProgressBar(this);
    Wait->setObjectName("Wait");
    Wait->setGeometry(borda, borda + 24, largura, 28);
    Wait->setRange(0, 0);  // no percentage: the bar sweeps while work goes on
    Wait->setTextVisible(false);
    Wait->setStyleSheet(
        "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:1, "
        "y2:0, stop:0 white, stop:1 navy); }");
    Wait->hide();
    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName("Gauge1");
    Gauge1->setGeometry(Wait->geometry());
    Gauge1->setValue(0);
    Gauge1->hide();
    lblDocumento = new QLabel(this);
    lblDocumento->setObjectName("lblDocumento");
    lblDocumento->setGeometry(borda, borda + 52, largura, 18);
    lblDocumento->setAlignment(Qt::AlignCenter);
}

TFProgresso::~TFProgresso() {
    // Give the operator's window the foreground back.
    if (QWidget* ativa = QApplication::activeWindow(); ativa && ativa != this)
        ativa->activateWindow();
}

TFProgresso* TFProgresso::Instancia() {
    return instancia_.data();
}

void TFProgresso::Mostrar(const QString& mensagem, const QString& titulo) {
    if (!instancia_) instancia_ = new TFProgresso();
    TFProgresso* p = instancia_;
    p->Label1->setText(mensagem);
    if (!titulo.isEmpty()) p->setWindowTitle(titulo);
    p->Gauge1->hide();
    p->Wait->show();
    if (QScreen* tela = QGuiApplication::primaryScreen())
        p->move(tela->availableGeometry().center() - p->rect().center());
    p->show();
    QCoreApplication::processEvents();
}

void TFProgresso::Documento(int indice, int total) {
    if (!instancia_) return;
    instancia_->lblDocumento->setText(QString("Documento %1 de %2").arg(indice).arg(total));
    QCoreApplication::processEvents();
}

void TFProgresso::Fechar(bool processarMensagens) {
    if (!instancia_) return;
    delete instancia_.data();
    instancia_.clear();
    if (processarMensagens) QCoreApplication::processEvents();
}

void TFProgresso::BloquearFechar() {
    if (instancia_) instancia_->bloqueado_ = true;
}

void TFProgresso::DesbloquearFechar() {
    if (instancia_) instancia_->bloqueado_ = false;
}

void TFProgresso::closeEvent(QCloseEvent* evento) {
    if (bloqueado_) {
        evento->ignore();
        return;
    }
    QWidget::closeEvent(evento);
    // Closed by the operator when allowed: the window goes like Fechar's.
    deleteLater();
    instancia_.clear();
}

void TFProgresso::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_F4 && (evento->modifiers() & Qt::AltModifier)) {
        if (!bloqueado_) close();
        evento->accept();
        return;
    }
    QWidget::keyPressEvent(evento);
}

}  // namespace zel
