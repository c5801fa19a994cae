#pragma once

#include <memory>

#include "fiscal/cliente_intf.h"

namespace zel {

class TClienteDao {
  public:
    TClienteDao() = delete;
    // The live customer (apagado "N"). Without a row: none, or with
    // sempreCriar an empty customer (id 0). A customer stored without a city
    // id gets its IBGE city looked up by state and name, name and state, then
    // postal code, and its row is corrected at once when one is found.
    static std::shared_ptr<ICliente> Carregar(int clienteId, bool sempreCriar);
};

}  // namespace zel
