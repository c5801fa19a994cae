/*
 * Declares the Qt Test class whose private slots QTest runs as the progress window and message box
 * scenarios.
 */
#pragma once

#include <QObject>

namespace zel {

class ProgressoTest : public QObject {
    Q_OBJECT

  private slots:
    void OneWindowAtMostAndFecharWithoutWindowDoesNothing();
    void AltF4AndCloseAreRefusedOnlyWhileBlocked();
    void DocumentCountIsShown();
    void QtBoxesCarryTitleIconAndText();
};

}  // namespace zel
