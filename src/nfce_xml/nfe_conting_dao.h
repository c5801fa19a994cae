#pragma once

#include <optional>

namespace zel {

// The branch's numbering row for SCAN contingency (table nfe_conting).
class TNfeContingDao {
  public:
    TNfeContingDao() = delete;
    // The row's last number; nullopt when the branch has no row.
    static std::optional<int> UltimoNumero(int filialId);
    // Writes the last number (and this installation's replication mark).
    static void SalvarUltimoNumero(int filialId, int numero);
};

}  // namespace zel
