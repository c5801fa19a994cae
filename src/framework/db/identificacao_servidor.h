#pragma once

namespace zel {

// The branch this installation's server belongs to (table identificacao_servidor),
// loaded on first use through TConnectionInfo's direct connection.
class TIdentificacaoServidor {
  public:
    // Throws zel::Exception "Falha ao carregar dados de identificação do servidor.\r\nMotivo: ..."
    // when it cannot load; the next call tries again.
    static TIdentificacaoServidor& Instance();
    int FilialId() const { return filialId_; }
    // Forgets the loaded identification; the next Instance() reads the table again.
    static void Reiniciar();

  private:
    int filialId_ = 0;
};

}  // namespace zel
