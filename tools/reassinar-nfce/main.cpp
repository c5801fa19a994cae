#include <csignal>
#include <iostream>

#include "linha_comando.h"
#include "reassinar/passos/fabrica_passos_nota_banco.h"
#include "reassinar/reassinador.h"

namespace {

// SIGINT/SIGTERM: the run stops after the document at hand, writes what it
// holds and the summary so far is printed; a second signal ends at once.
extern "C" void PedirParada(int) {
    zel::TReassinador::PedirParada();
}

void TratarSinais() {
    struct sigaction acao {};
    acao.sa_handler = PedirParada;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGINT, &acao, nullptr);
    sigaction(SIGTERM, &acao, nullptr);
}

}  // namespace

int main(int argc, char* argv[]) {
    TratarSinais();
    return zel::ExecutarLinhaComando({argv + 1, argv + argc}, std::cout, std::cerr,
                                     &zel::TFabricaPassosNotaBanco::DoAmbiente);
}
