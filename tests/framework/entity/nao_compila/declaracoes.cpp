// Declarations that must not compile. Each case is selected by a macro; the
// OK case proves that the file itself compiles, so a refusal of the other
// cases comes from the check under test and not from a broken setup.
#include <optional>
#include <string>

#include "framework/entity/entity.h"

namespace zel::teste {

// Value names come from the enum itself; an enum with a gap in its values
// has none for the ordinal that is missing, so it is refused.
#if defined(CASO_ENUM_COM_LACUNA)
enum class TTres { a, b, c = 3 };
#else
enum class TTres { a, b, c };
#endif

class TCaso : public Entity<TCaso> {
  public:
    static constexpr std::string_view kClassName = "TCaso";
    static void DeclareProperties(PropertyTable<TCaso>& p) {
#if defined(CASO_SETTER_DE_OUTRO_TIPO)
        p.Add("Valor", &TCaso::GetValor, &TCaso::SetValorDouble);
#elif defined(CASO_FLAG_EM_TEXTO)
        p.Add("Nome", &TCaso::FNome).ColunaFlagSN("nome");
#elif defined(CASO_ASDATE_EM_INTEIRO)
        p.Add("Valor", &TCaso::GetValor, &TCaso::SetValor).AsDate();
#elif defined(CASO_CONVERSOR_DE_OUTRO_TIPO)
        p.Add("Valor", &TCaso::GetValor, &TCaso::SetValor)
            .ColunaCom("valor", [](const std::optional<std::string>&) { return 1.5; });
#else
        p.Add("Valor", &TCaso::GetValor, &TCaso::SetValor).Coluna("valor");
        p.Add("Nome", &TCaso::FNome).Coluna("nome");
#endif
        p.Add("Tres", &TCaso::FTres).ColunaOrdinal("tres");
    }
    int GetValor() const { return FValor; }
    void SetValor(int v) { FValor = v; }
    void SetValorDouble(double v) { FValor = static_cast<int>(v); }

    int FValor = 0;
    std::string FNome;
    TTres FTres = TTres::a;
};

const PropertyList& Tabela() {
    return TCaso::StaticProperties();
}

}  // namespace zel::teste
