#include "emission/componente/erros_libxml2.h"

#include <libxml/globals.h>

namespace zel::componente {

ErrosLibxml2::ErrosLibxml2()
    : estruturadoAnterior_(xmlStructuredError),
      dadosEstruturadoAnterior_(xmlStructuredErrorContext),
      genericoAnterior_(xmlGenericError),
      dadosGenericoAnterior_(xmlGenericErrorContext) {
    xmlSetStructuredErrorFunc(this, &ErrosLibxml2::Estruturado);
    xmlSetGenericErrorFunc(this, &ErrosLibxml2::Generico);
}

ErrosLibxml2::~ErrosLibxml2() {
    xmlSetStructuredErrorFunc(dadosEstruturadoAnterior_, estruturadoAnterior_);
    xmlSetGenericErrorFunc(dadosGenericoAnterior_, genericoAnterior_);
}

void ErrosLibxml2::Estruturado(void* dados, xmlError* erro) {
    auto* self = static_cast<ErrosLibxml2*>(dados);
    if (erro == nullptr || erro->level < XML_ERR_ERROR) return;
    if (!self->houveErro_) {
        std::string m = erro->message != nullptr ? erro->message : "erro sem mensagem";
        while (!m.empty() && (m.back() == '\n' || m.back() == ' ')) m.pop_back();
        self->primeiro_ = erro->line > 0 ? "linha " + std::to_string(erro->line) + ": " + m : m;
    }
    self->houveErro_ = true;
}

// Messages that bypass the structured channel are loose text pieces with no
// level; they are silenced, and the structured channel decides.
void ErrosLibxml2::Generico(void*, const char*, ...) {}

}  // namespace zel::componente
