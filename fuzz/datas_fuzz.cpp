// The date readers of outside text (XML dateTime of the entity XML form and
// the settings' day/month/year): they answer a date or raise zel::Exception,
// and never overflow (UBSan) or throw anything else.
#include <cstddef>
#include <cstdint>
#include <string>

#include "achado.h"
#include "framework/core/datetime.h"
#include "framework/core/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    const std::string texto(reinterpret_cast<const char*>(dados), tamanho);
    try {
        const zel::TDateTime t = zel::TDateTime::ParseXsdToLocal(texto);
        const auto p = t.Decode();
        // A zone moves the time by 14 hours at most: never into another
        // century, as the system clock's overflow once did.
        const int ano = std::stoi(texto.substr(0, 4));
        ZEL_ACHADO_SE(p.year < ano - 1 || p.year > ano + 1, "ano %d lido de %s", p.year,
                      texto.c_str());
    } catch (const zel::Exception&) {
    }
    try {
        (void)zel::TDateTime::ParseDiaMesAno(texto);
    } catch (const zel::Exception&) {
    }
    return 0;
}
