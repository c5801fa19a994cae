#pragma once

#include <string>
#include <vector>

#include "framework/entity/interfaces.h"
#include "nfce_xml/documento_nfe.h"

namespace zel {

class IGeraNFe : public virtual IBaseIntf {
  public:
    // Generates the document's XML; true when no failure was recorded. The
    // document's key (when it had none) and the ICMS values the Simples
    // Nacional groups zero are written back into `doc`.
    virtual bool Gerar(DocumentoNFe& doc) = 0;
    // The finished text (UTF-8, every line followed by CR LF); empty until a
    // generation succeeds.
    virtual std::string GetXML() const = 0;
    virtual int GetErrosCount() const = 0;
    virtual const std::vector<std::string>& GetErro() const = 0;
    virtual void SetOmitirSTRetido(bool value) = 0;
    // Set when the document was issued before and is only being generated
    // again: its number is in use, so a failure never gives it back.
    virtual void SetRegeneracao(bool value) = 0;
};

}  // namespace zel
