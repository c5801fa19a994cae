#include "framework/db/identificacao_servidor.h"

#include <memory>

#include "framework/core/errors.h"
#include "framework/db/connection_info.h"

namespace zel {
namespace {

std::unique_ptr<TIdentificacaoServidor>& Unica() {
    static std::unique_ptr<TIdentificacaoServidor> instancia;
    return instancia;
}

}  // namespace

TIdentificacaoServidor& TIdentificacaoServidor::Instance() {
    auto& unica = Unica();
    if (!unica) {
        // Kept only after a load that worked: a failure is tried again next time.
        auto nova = std::make_unique<TIdentificacaoServidor>();
        try {
            const auto dados = TConnectionInfo::Instance().GetConnection().Abrir(
                "select filial_id from identificacao_servidor");
            if (dados->IsEmpty()) {
                throw Exception("Não foi possível encontrar a identificação do servidor.");
            }
            nova->filialId_ = dados->AsInteger("filial_id");
        } catch (const std::exception& e) {
            throw Exception(std::string("Falha ao carregar dados de identificação do servidor.\r\n"
                                        "Motivo: ") +
                            e.what());
        }
        unica = std::move(nova);
    }
    return *unica;
}

void TIdentificacaoServidor::Reiniciar() {
    Unica().reset();
}

}  // namespace zel
