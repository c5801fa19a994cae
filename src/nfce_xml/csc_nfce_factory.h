#pragma once

#include <memory>
#include <string>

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
    // From the branch's NFC-e settings (any type with the four getters).
    template <class FilialNFCe>
    static std::shared_ptr<ICSCNFCe> DoFilialNFCe(const FilialNFCe& f, bool homologacao) {
        return DoPar(homologacao, f.GetIdentCsc(), f.GetCsc(), f.GetIdentCscHomolog(),
                     f.GetCscHomolog());
    }
    // Environment 2 is homologation; every other value takes production's pair.
    static bool Homologacao(int ambiente) { return ambiente == 2; }
};

}  // namespace zel
