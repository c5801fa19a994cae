#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "branch/filial_nfce_intf.h"
#include "nfce_xml/csc_nfce_intf.h"

namespace zel {

class TCSCNFCeFactory {
  public:
    // An empty CSC object, made by the entity factory ("CSCNFCe").
    static std::shared_ptr<ICSCNFCe> Novo();
    // The pair of the environment: homologation's when `homologacao`, else
    // production's.
    static std::shared_ptr<ICSCNFCe> DoPar(bool homologacao, int identCsc, const std::string& csc,
                                           int identCscHomolog, const std::string& cscHomolog);
    // From the branch's NFC-e settings.
    static std::shared_ptr<ICSCNFCe> DoFilialNFCe(const IFilialNFCe& filialNFCe, bool homologacao);
    // The branch's pair for the environment. Throws "Filial sem
    // configurações de NFC-e definidas." when the branch has no settings.
    static std::shared_ptr<ICSCNFCe> ObterPorFilial(int filialId, std::uint8_t ambiente);
    // Environment 2 is homologation; every other value takes production's pair.
    static bool Homologacao(int ambiente) { return ambiente == 2; }
};

}  // namespace zel
