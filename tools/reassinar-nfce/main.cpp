#include <iostream>

#include "linha_comando.h"

int main(int argc, char* argv[]) {
    // No emission layer is linked into this build yet: listing works and a
    // re-sign request is refused with a message.
    return zel::ExecutarLinhaComando({argv + 1, argv + argc}, std::cout, std::cerr, nullptr);
}
