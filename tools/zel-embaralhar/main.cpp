// zel-embaralhar: scrambles the text read from standard input (up to its
// first line break) with Embaralhar and the key of this installation's
// settings, and prints it, as the suite stores passwords. The text comes in
// on standard input so that it never shows in a process list.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

#include "framework/settings/config_sistema_zel.h"
#include "framework/util/embaralhar.h"

int main() {
    try {
        std::string texto;
        std::getline(std::cin, texto);
        std::cout << zel::Embaralhar("E", texto, zel::TConfigSistemaZEL::ChaveEmbaralhar())
                  << '\n';
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zel-embaralhar: %s\n", e.what());
        return 1;
    }
}
