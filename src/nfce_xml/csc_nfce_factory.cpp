#include "nfce_xml/csc_nfce_factory.h"

#include "branch/filial_nfce_dao.h"
#include "framework/core/errors.h"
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

std::shared_ptr<ICSCNFCe> TCSCNFCeFactory::DoFilialNFCe(const IFilialNFCe& f, bool homologacao) {
    return DoPar(homologacao, f.GetIdentCsc(), f.GetCsc(), f.GetIdentCscHomolog(),
                 f.GetCscHomolog());
}

std::shared_ptr<ICSCNFCe> TCSCNFCeFactory::ObterPorFilial(int filialId, std::uint8_t ambiente) {
    const auto filialNFCe = TFilialNFCeDao::Carregar(filialId);
    if (!filialNFCe) throw Exception("Filial sem configurações de NFC-e definidas.");
    auto csc = DoFilialNFCe(*filialNFCe, Homologacao(ambiente));
    // The authority numbers CSC ids from 1: a missing one would be signed as
    // "000000" and refused.
    if (csc->GetIdentificador() <= 0)
        throw Exception(
            "O identificador do CSC da filial " + std::to_string(filialId) + " no ambiente de " +
            (Homologacao(ambiente) ? "homologação (2)" : "produção (1)") + " não está definido.");
    return csc;
}

}  // namespace zel
