/*
 * Qt Test scenarios for the progress window and for the message boxes InteracaoQt opens. The
 * progress window is driven only through TFProgresso's static calls and checked through Instancia.
 * Each progress scenario leaves no window behind, so the next one starts from a null Instancia.
 * Box scenarios arm a zero-delay timer before the blocking call. The timer fires inside the box's
 * modal loop, records title, text and icon, and clicks the chosen button so the call can return.
 */
#include "progresso_test.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include "app/interacao_qt.h"
#include "app/progresso.h"

namespace zel {

void ProgressoTest::OneWindowAtMostAndFecharWithoutWindowDoesNothing() {
    TFProgresso::Fechar(true);
    QVERIFY(!TFProgresso::Instancia());
    TFProgresso::Mostrar("Selecionando registros...");
    TFProgresso* primeira = TFProgresso::Instancia();
    QVERIFY(primeira);
    QCOMPARE(primeira->windowTitle(), QString("484 Progresso"));
    QVERIFY(primeira->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!(primeira->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(primeira->Wait->isVisible());
    QCOMPARE(primeira->Wait->maximum(), 0);  // busy, no percentage
    QVERIFY(!primeira->Gauge1->isVisible());
    TFProgresso::Mostrar("Em processamento... Reassinando NFC-e");
    // A second Mostrar reuses the open window and only replaces the label, so there is still a
    // single top-level instance.
    QCOMPARE(TFProgresso::Instancia(), primeira);
    QCOMPARE(primeira->Label1->text(), QString("Em processamento... Reassinando NFC-e"));
    QCOMPARE(QApplication::topLevelWidgets().count(primeira), 1);
    TFProgresso::Fechar(true);
    QVERIFY(!TFProgresso::Instancia());
    TFProgresso::Fechar(true);
}

void ProgressoTest::AltF4AndCloseAreRefusedOnlyWhileBlocked() {
    TFProgresso::Mostrar("Selecionando registros...");
    TFProgresso::BloquearFechar();
    QTest::keyClick(TFProgresso::Instancia(), Qt::Key_F4, Qt::AltModifier);
    QVERIFY(TFProgresso::Instancia());
    // QWidget::close returns false when the close event is ignored, and the following
    // processEvents shows that no deferred close slips through afterwards.
    QVERIFY(!TFProgresso::Instancia()->close());
    QCoreApplication::processEvents();
    QVERIFY(TFProgresso::Instancia());
    TFProgresso::DesbloquearFechar();
    QTest::keyClick(TFProgresso::Instancia(), Qt::Key_F4, Qt::AltModifier);
    // QTRY_VERIFY polls, so the check holds whether the window goes away at once or on a later
    // event pass.
    QTRY_VERIFY(!TFProgresso::Instancia());
    TFProgresso::DesbloquearFechar();  // without a window: nothing
}

void ProgressoTest::DocumentCountIsShown() {
    TFProgresso::Mostrar("Em processamento... Reassinando NFC-e");
    TFProgresso::Documento(3, 12);
    QCOMPARE(TFProgresso::Instancia()->lblDocumento->text(), QString("Documento 3 de 12"));
    TFProgresso::Fechar(false);
    TFProgresso::Documento(1, 1);  // without a window: nothing
}

void ProgressoTest::QtBoxesCarryTitleIconAndText() {
    InteracaoQt interacao;
    QString titulo, texto;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    auto ler = [&](QMessageBox::StandardButton botao) {
        // botao is copied into the timer's lambda, while the result variables are captured by
        // reference; they outlive the call because ler is only used inside this function.
        QTimer::singleShot(0, [&, botao] {
            auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(caixa);
            titulo = caixa->windowTitle();
            texto = caixa->text();
            icone = caixa->icon();
            caixa->button(botao)->click();
        });
    };
    ler(QMessageBox::Ok);
    interacao.Mensagem("Informe a data inicial.\r\nlinha 2", "Alerta", Icone::Alerta);
    QCOMPARE(titulo, QString("Alerta"));
    // The \r\n line break in the message reaches the box as a plain \n.
    QCOMPARE(texto, QString("Informe a data inicial.\nlinha 2"));
    QCOMPARE(icone, QMessageBox::Warning);
    ler(QMessageBox::Yes);
    QVERIFY(interacao.Pergunta("Deseja tentar novamente?", "Erro", Icone::Erro, false));
    QCOMPARE(icone, QMessageBox::Critical);
    ler(QMessageBox::No);
    QVERIFY(!interacao.Pergunta("Deseja tentar novamente?", "Erro", Icone::Erro, true));
}

}  // namespace zel

QTEST_MAIN(zel::ProgressoTest)
