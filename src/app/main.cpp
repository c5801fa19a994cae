#include <QApplication>

#include "app/aplicacao.h"
#include "reassinar/passos/fabrica_passos_nota_banco.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    return zel::ExecutarAplicacao(&zel::TFabricaPassosNotaBanco::DoAmbiente);
}
