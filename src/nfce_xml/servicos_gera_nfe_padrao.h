#pragma once

#include <memory>
#include <optional>

#include "nfce_xml/servicos_gera_nfe.h"

namespace zel {

class INFeUtilComponente;

// The generator's services on the real registers: state codes and offsets,
// the local settings, the branch's NF-e configuration, the numbering
// sources and our NF-e component for access keys. One per run or per
// document; the technical-note switch is read once per instance.
class TServicosGeraNFe : public IServicosGeraNFe {
  public:
    explicit TServicosGeraNFe(std::shared_ptr<INFeUtilComponente> componente = nullptr);

    TDadosNFe ObterDadosNFe(const DocumentoNFe& doc) override;
    void GerarChave(DocumentoNFe& doc, const TDadosNFe& dados) override;
    bool DevolverNumero(const DocumentoNFe& doc) override;
    std::string DataHoraUTC(const std::string& uf, TDateTime d) override;
    int CodigoUF(const std::string& uf) override;
    bool NT2015002Vigente() override;
    bool EnviarCest(int filialId) override;
    std::filesystem::path PastaDebug() override;

  private:
    std::shared_ptr<INFeUtilComponente> componente_;
    std::optional<bool> nt2015002_;
};

}  // namespace zel
