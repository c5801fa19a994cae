#pragma once

#include <libxml/xmlerror.h>

#include <string>

namespace zel::componente {

// While alive, catches every libxml2 message of this thread (libxml2 keeps
// its error handlers per thread): nothing reaches standard error, and the
// first error (warnings aside) is kept for the result's detail. The earlier
// handlers come back on destruction.
class ErrosLibxml2 {
  public:
    ErrosLibxml2();
    ~ErrosLibxml2();
    ErrosLibxml2(const ErrosLibxml2&) = delete;
    ErrosLibxml2& operator=(const ErrosLibxml2&) = delete;

    bool HouveErro() const { return houveErro_; }
    // "linha N: message" of the first error, or "" when there was none.
    const std::string& PrimeiroErro() const { return primeiro_; }

  private:
    static void Estruturado(void* dados, xmlError* erro);
    static void Generico(void* dados, const char* formato, ...);

    bool houveErro_ = false;
    std::string primeiro_;
    xmlStructuredErrorFunc estruturadoAnterior_;
    void* dadosEstruturadoAnterior_;
    xmlGenericErrorFunc genericoAnterior_;
    void* dadosGenericoAnterior_;
};

}  // namespace zel::componente
