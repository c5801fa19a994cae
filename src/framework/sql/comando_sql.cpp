/*
 * Builds a ComandoSql from a statement's translated text, with its values either taken as given by
 * position or looked up by name for each distinct name the translation found.
 */
#include "framework/sql/comando_sql.h"

#include <algorithm>
#include <utility>

#include "framework/core/errors.h"
#include "framework/core/texto_ascii.h"

namespace zel {

ComandoSql ComandoPorPosicao(std::string sql, Parametros valores) {
    ComandoSql c;
    // TraduzirParametros must read sql before it is moved into Original.
    c.Traducao = TraduzirParametros(sql);
    c.Original = std::move(sql);
    c.Valores = std::move(valores);
    return c;
}

ComandoSql ComandoPorNome(std::string sql, const Parametros& nomeados) {
    ComandoSql c;
    c.Traducao = TraduzirParametros(sql);
    c.Original = std::move(sql);
    c.Valores.reserve(c.Traducao.Nomes.size());
    for (const auto& nome : c.Traducao.Nomes) {
        // The first match wins, so a repeated name later in nomeados is never used.
        const auto it = std::find_if(nomeados.begin(), nomeados.end(), [&](const Parametro& p) {
            return IguaisSemCaixaAscii(p.Nome, nome);
        });
        if (it == nomeados.end()) throw Exception("Parâmetro sem valor: " + nome);
        c.Valores.push_back(*it);
    }
    return c;
}

}  // namespace zel
