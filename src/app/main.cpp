#include <QApplication>

#include "app/aplicacao.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // No emission layer is linked into this build yet: the window lists and
    // marks, and refuses to re-sign with a message.
    return zel::ExecutarAplicacao(nullptr);
}
