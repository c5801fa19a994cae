#include <iostream>

#include "linha_comando.h"
#include "reassinar/passos/fabrica_passos_nota_banco.h"

int main(int argc, char* argv[]) {
    return zel::ExecutarLinhaComando({argv + 1, argv + argc}, std::cout, std::cerr,
                                     &zel::TFabricaPassosNotaBanco::DoAmbiente);
}
