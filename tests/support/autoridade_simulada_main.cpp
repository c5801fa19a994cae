// The stand-in authority as a program, for the demo: serves on 127.0.0.1
// until it is sent SIGINT or SIGTERM, printing its base address first (the
// value for sistema_zel.ini [nfe] endereco_ws).
//   autoridade-simulada --certificado SERVIDOR.pem --chave SERVIDOR.key
//                       --ca-clientes CLIENTES.pem --esquemas PASTA [--porta N]
// CLIENTES.pem holds the certificates (or their CAs) the stand-in accepts as
// clients: the demo's self-signed store certificates are their own CA.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "support/autoridade_simulada.h"

namespace {

volatile std::sig_atomic_t parar = 0;
void Parar(int) {
    parar = 1;
}

}  // namespace

int main(int argc, char** argv) {
    zel::teste::AutoridadeSimulada::Opcoes opcoes;
    int porta = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string nome = argv[i], valor = argv[i + 1];
        if (nome == "--certificado")
            opcoes.certificado = valor;
        else if (nome == "--chave")
            opcoes.chave = valor;
        else if (nome == "--ca-clientes")
            opcoes.caClientes = valor;
        else if (nome == "--esquemas")
            opcoes.pastaEsquemas = valor;
        else if (nome == "--porta")
            porta = std::atoi(valor.c_str());
        else {
            std::cerr << "opção desconhecida: " << nome << '\n';
            return 2;
        }
    }
    if (opcoes.certificado.empty() || opcoes.chave.empty() || opcoes.caClientes.empty() ||
        opcoes.pastaEsquemas.empty()) {
        std::cerr << "uso: autoridade-simulada --certificado PEM --chave PEM --ca-clientes PEM "
                     "--esquemas PASTA [--porta N]\n";
        return 2;
    }
    try {
        zel::teste::AutoridadeSimulada autoridade(opcoes, porta);
        std::signal(SIGINT, Parar);
        std::signal(SIGTERM, Parar);
        std::cout << autoridade.Endereco() << std::endl;
        while (!parar) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
