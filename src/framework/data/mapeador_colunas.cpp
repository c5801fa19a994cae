#include "framework/data/mapeador_colunas.h"

#include "framework/core/errors.h"
#include "framework/settings/config_sistema_zel.h"
#include "framework/util/embaralhar.h"

namespace zel {
namespace {

// One cell of the result as the property types read it (NULL gives the
// type's zero); by position only: the mapper found the positions once.
class Celula final : public CelulaColuna {
  public:
    Celula(const DataSet& dados, std::size_t numeroLinha, const std::optional<std::string>& celula,
           std::size_t indice)
        : linha_(dados, numeroLinha), celula_(celula), indice_(indice) {}

    int Inteiro() const override { return celula_ ? linha_.Valor(indice_).AsInteger() : 0; }
    std::int64_t Inteiro64() const override {
        return celula_ ? linha_.Valor(indice_).AsInt64() : std::int64_t{0};
    }
    double Real() const override { return celula_ ? linha_.Valor(indice_).AsFloat() : 0.0; }
    Currency Moeda() const override { return linha_.AsCurrency(indice_); }
    TDateTime DataHora() const override {
        return celula_ ? linha_.Valor(indice_).AsDateTime() : TDateTime();
    }
    std::string Texto() const override { return celula_.value_or(std::string()); }
    char Caractere() const override {
        return celula_ && !celula_->empty() ? (*celula_)[0] : '\0';
    }
    Variant Valor() const override { return linha_.Valor(indice_); }

  private:
    const Linha linha_;
    const std::optional<std::string>& celula_;
    std::size_t indice_;
};

PropertyValue ValorDaCelula(const Property& p, const Celula& c,
                            const std::optional<std::string>& celula) {
    const ColunaMapeada& coluna = *p.coluna;
    switch (coluna.leitura) {
        case LeituraColuna::Conversor:
            return coluna.converter(celula);
        case LeituraColuna::FlagSN:
            return EnumOrdinal{celula && *celula == "S" ? 1 : 0};
        case LeituraColuna::Embaralhado:
            if (!celula || celula->empty()) return std::string();
            return Embaralhar("D", *celula, TConfigSistemaZEL::ChaveEmbaralhar());
        case LeituraColuna::Ordinal: {
            if (!celula) return EnumOrdinal{0};
            const int v = c.Valor().AsInteger();
            if (v < 0 || static_cast<std::size_t>(v) >= p.enumNames.names.size())
                throw Exception("Valor " + std::to_string(v) + " fora de " +
                                std::string(p.enumNames.typeName) + " na coluna \"" +
                                coluna.nome + "\"");
            return EnumOrdinal{v};
        }
        case LeituraColuna::Natural:
            break;
    }
    switch (p.valueType) {
        case ValueType::Int:
            return c.Inteiro();
        case ValueType::Int64:
            return c.Inteiro64();
        case ValueType::Double:
            return c.Real();
        case ValueType::Currency:
            return c.Moeda();
        case ValueType::DateTime:
            return c.DataHora();
        case ValueType::String:
            return c.Texto();
        case ValueType::Char:
            return c.Caractere();
        case ValueType::Variant:
            return c.Valor();
        case ValueType::Enum:
        case ValueType::Interface:
        case ValueType::Set:
        case ValueType::Object:
            break;
    }
    throw Exception("Propriedade \"" + p.name + "\" sem regra de leitura da coluna \"" +
                    coluna.nome + "\"");
}

}  // namespace

MapeadorDeLinhas::MapeadorDeLinhas(const PropertyList& propriedades, std::string_view classe,
                                   const DataSet& dados)
    : dados_(dados) {
    // The property table of a class lives as long as the program: its
    // address keys the positions kept with the result's columns.
    campos_ = dados.Cabecalho()->Resolvido<std::vector<Campo>>(&propriedades, [&] {
        auto campos = std::make_shared<std::vector<Campo>>();
        for (const Property& p : propriedades) {
            if (!p.coluna) continue;
            const auto indice = dados.IndiceCampo(p.coluna->nome);
            if (!indice)
                throw Exception("Coluna \"" + p.coluna->nome +
                                "\" ausente do resultado (propriedade \"" + p.name + "\" de " +
                                std::string(classe) + ")");
            campos->push_back({&p, *indice});
        }
        return std::shared_ptr<const std::vector<Campo>>(std::move(campos));
    });
}

void MapeadorDeLinhas::Ler(TBaseClass& entidade, std::size_t linha) const {
    const DataSet::Celulas& celulas = dados_.CelulasDaLinha(linha);
    for (const Campo& c : *campos_) {
        const Property& p = *c.propriedade;
        try {
            const auto& celula = celulas[c.indice];
            const Celula leitura(dados_, linha, celula, c.indice);
            if (p.coluna->leitura == LeituraColuna::Natural && p.setDaCelula)
                p.setDaCelula(entidade, leitura);
            else
                p.set(entidade, ValorDaCelula(p, leitura, celula));
        } catch (const Exception& e) {
            throw Exception("Coluna \"" + c.propriedade->coluna->nome + "\" (propriedade \"" +
                            c.propriedade->name + "\" de " + entidade.ClassName() + "): " +
                            e.what());
        }
    }
}

void LerColunas(IBaseIntf& entidade, const DataSet& dados) {
    TBaseClass& e = detail::ComoEntidade(entidade);
    MapeadorDeLinhas(e.Properties(), e.ClassName(), dados)
        .Ler(e, static_cast<std::size_t>(dados.RecNo() - 1));
}

std::string ColunasMapeadas(const PropertyList& propriedades) {
    std::string s;
    for (const Property& p : propriedades) {
        if (!p.coluna) continue;
        if (!s.empty()) s += ", ";
        s += p.coluna->nome;
    }
    return s;
}

void AcrescentarEntidades(IBaseList& lista, std::string_view nomeRegistrado,
                          const DataSet& dados) {
    for (auto& e : CarregarEntidades<IBaseIntf>(nomeRegistrado, dados)) lista.Add(e);
}

namespace detail {

TBaseClass& ComoEntidade(IBaseIntf& entidade) {
    auto* e = CastLembrado<TBaseClass>(&entidade);
    if (e == nullptr) throw Exception("Objeto sem tabela de propriedades: " + entidade.ClassName());
    return *e;
}

std::shared_ptr<IBaseIntf> NovaEntidadeDaLinha(std::string_view nomeRegistrado,
                                               const DataSet& dados, std::size_t linha,
                                               const MapeadorDeLinhas* mapeador) {
    auto entidade = TFactory::CreateEntity(nomeRegistrado);
    TBaseClass& e = ComoEntidade(*entidade);
    if (mapeador != nullptr) {
        mapeador->Ler(e, linha);
    } else {
        MapeadorDeLinhas(e.Properties(), e.ClassName(), dados).Ler(e, linha);
    }
    e.SetIsPersistent(true);
    return entidade;
}

}  // namespace detail
}  // namespace zel
