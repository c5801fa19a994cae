#include <QApplication>
#include <QTest>

#include "janela_test.h"
#include "progresso_test.h"

// Both suites in one process: one QApplication, one test database each.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    int falhas = 0;
    {
        zel::ProgressoTest t;
        falhas += QTest::qExec(&t, argc, argv);
    }
    {
        zel::JanelaTest t;
        falhas += QTest::qExec(&t, argc, argv);
    }
    return falhas == 0 ? 0 : 1;
}
