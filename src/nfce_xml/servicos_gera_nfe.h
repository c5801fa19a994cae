#pragma once

#include <filesystem>
#include <string>

#include "framework/core/datetime.h"
#include "nfce_xml/dados_nfe.h"
#include "nfce_xml/documento_nfe.h"

namespace zel {

// What the generator asks of the rest of the system while it writes one
// document: the emission data, the access key, the number give-back, the
// states' offsets and codes and two settings. Each call may throw; the
// generator turns a failure into its own message.
class IServicosGeraNFe {
  public:
    virtual ~IServicosGeraNFe() = default;
    // TGeraNFeTypesFactory::ObterDadosNFe for the document.
    virtual TDadosNFe ObterDadosNFe(const DocumentoNFe& doc) = 0;
    // Builds the access key and stores it with the document (Chave,
    // CodigoNumerico, DigitoVerificador).
    virtual void GerarChave(DocumentoNFe& doc, const TDadosNFe& dados) = 0;
    // Gives the document's number back to its numbering source when it is
    // that source's last number; answers whether it did.
    virtual bool DevolverNumero(const DocumentoNFe& doc) = 0;
    // "yyyy-MM-ddThh:nn:ss" plus the state's offset at that moment.
    virtual std::string DataHoraUTC(const std::string& uf, TDateTime d) = 0;
    // IBGE code of a state, -1 outside the table.
    virtual int CodigoUF(const std::string& uf) = 0;
    virtual bool NT2015002Vigente() = 0;
    // EnviarCest of the branch's NF-e configuration (model 55 only).
    virtual bool EnviarCest(int filialId) = 0;
    // Where the debug copy goes (the folder "nfe_debug" of the application).
    virtual std::filesystem::path PastaDebug() = 0;
};

}  // namespace zel
