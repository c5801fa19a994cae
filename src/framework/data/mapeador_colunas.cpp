#include "framework/data/mapeador_colunas.h"

#include "framework/core/errors.h"
#include "framework/settings/config_sistema_zel.h"
#include "framework/util/embaralhar.h"

namespace zel {
namespace {

// Reads by position only: the mapper found the positions once.
PropertyValue ValorDaCelula(const Property& p, const DataSet& dados, std::size_t numeroLinha,
                            const DataSet::Celulas& celulas, std::size_t indice) {
    const ColunaMapeada& c = *p.coluna;
    const Linha linha(dados, numeroLinha);
    const auto& celula = celulas[indice];
    switch (c.leitura) {
        case LeituraColuna::Conversor:
            return c.converter(celula);
        case LeituraColuna::FlagSN:
            return EnumOrdinal{celula && *celula == "S" ? 1 : 0};
        case LeituraColuna::Embaralhado:
            if (!celula || celula->empty()) return std::string();
            return Embaralhar("D", *celula, TConfigSistemaZEL::ChaveEmbaralhar());
        case LeituraColuna::Ordinal: {
            if (!celula) return EnumOrdinal{0};
            const int v = linha.Valor(indice).AsInteger();
            if (v < 0 || static_cast<std::size_t>(v) >= p.enumNames.names.size())
                throw Exception("Valor " + std::to_string(v) + " fora de " +
                                std::string(p.enumNames.typeName) + " na coluna \"" + c.nome +
                                "\"");
            return EnumOrdinal{v};
        }
        case LeituraColuna::Natural:
            break;
    }
    switch (p.valueType) {
        case ValueType::Int:
            return celula ? linha.Valor(indice).AsInteger() : 0;
        case ValueType::Int64:
            return celula ? linha.Valor(indice).AsInt64() : std::int64_t{0};
        case ValueType::Double:
            return celula ? linha.Valor(indice).AsFloat() : 0.0;
        case ValueType::Currency:
            return linha.AsCurrency(indice);
        case ValueType::DateTime:
            return celula ? linha.Valor(indice).AsDateTime() : TDateTime();
        case ValueType::String:
            return celula.value_or(std::string());
        case ValueType::Char:
            return celula && !celula->empty() ? (*celula)[0] : '\0';
        case ValueType::Variant:
            return linha.Valor(indice);
        case ValueType::Enum:
        case ValueType::Interface:
        case ValueType::Set:
        case ValueType::Object:
            break;
    }
    throw Exception("Propriedade \"" + p.name + "\" sem regra de leitura da coluna \"" + c.nome +
                    "\"");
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
        try {
            c.propriedade->set(entidade,
                               ValorDaCelula(*c.propriedade, dados_, linha, celulas, c.indice));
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
