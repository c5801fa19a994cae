#include "fiscal/identificacao_destinatario_nfe.h"

#include "framework/core/texto_ascii.h"

namespace zel {

TIdentificacaoDestinatarioNFe::~TIdentificacaoDestinatarioNFe() {
    // The address is ours: its lists go with it, even if someone else still
    // holds the address itself.
    if (FEndereco) {
        try {
            FEndereco->ClearLists();
        } catch (...) {
        }
    }
}

void TIdentificacaoDestinatarioNFe::Definir(const std::string& nome, const std::string& cpf,
                                            const std::string& idEstrangeiro,
                                            const std::string& cnpj) {
    SetNome(nome);
    SetCPF(cpf);
    SetIdEstrangeiro(idEstrangeiro);
    SetCNPJ(cnpj);
}

void TIdentificacaoDestinatarioNFe::DefinirComEndereco(const std::string& nome,
                                                       const std::string& cpf,
                                                       std::shared_ptr<IEndereco> endereco,
                                                       const std::string& idEstrangeiro,
                                                       const std::string& cnpj) {
    Definir(nome, cpf, idEstrangeiro, cnpj);
    FEndereco = std::move(endereco);
}

void TIdentificacaoDestinatarioNFe::SetNome(std::string v) {
    FNome = std::string(Aparar(v));
}
void TIdentificacaoDestinatarioNFe::SetCPF(std::string v) {
    FCPF = std::string(Aparar(v));
}
void TIdentificacaoDestinatarioNFe::SetCNPJ(std::string v) {
    FCNPJ = std::string(Aparar(v));
}
void TIdentificacaoDestinatarioNFe::SetIdEstrangeiro(std::string v) {
    FIdEstrangeiro = std::string(Aparar(v));
}

}  // namespace zel
