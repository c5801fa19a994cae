#include "nfce_xml/csc_nfce_factory.h"

#include "framework/entity/entity.h"
#include "nfce_xml/gera_nfe.h"

namespace zel {

std::shared_ptr<ICSCNFCe> TCSCNFCeFactory::Novo() {
    RegistrarEntidadesNFeXml();
    return Cast<ICSCNFCe>(TFactory::CreateEntity("CSCNFCe"));
}

std::shared_ptr<ICSCNFCe> TCSCNFCeFactory::DoPar(bool homologacao, int identCsc,
                                                 const std::string& csc, int identCscHomolog,
                                                 const std::string& cscHomolog) {
    auto r = Novo();
    r->SetIdentificador(homologacao ? identCscHomolog : identCsc);
    r->SetCSC(homologacao ? cscHomolog : csc);
    return r;
}

}  // namespace zel
