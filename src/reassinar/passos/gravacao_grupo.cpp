#include "reassinar/passos/gravacao_grupo.h"

#include <algorithm>
#include <set>
#include <string>

#include "framework/core/encoding.h"
#include "framework/codemaps/map_types_nota_fiscal_ex.h"
#include "framework/core/errors.h"
#include "framework/data/dm_gerente.h"
#include "framework/db/conexao.h"
#include "framework/settings/config_sistema_zel.h"
#include "framework/sql/parametro.h"

namespace zel {

namespace {

// Client codes of a session that is gone (errmsg.h), and the server's
// "connection killed".
bool SessaoPerdida(const ErroBanco& e) {
    return e.Codigo() == 2006 || e.Codigo() == 2013 || e.Codigo() == 1927;
}

// A statement's text and its parameters, bound in order of first appearance.
class Comando {
  public:
    Comando& operator<<(const std::string& texto) {
        sql_ += texto;
        return *this;
    }
    // ":nome" in the text; the value is bound once however often it appears.
    Comando& Valor(const std::string& nome, TipoCampo tipo, Variant valor) {
        sql_ += ":" + nome;
        if (nomes_.insert(nome).second) p_.push_back({nome, tipo, std::move(valor)});
        return *this;
    }
    const std::string& Sql() const { return sql_; }
    const Parametros& Params() const { return p_; }

  private:
    std::string sql_;
    Parametros p_;
    std::set<std::string> nomes_;
};

// Rolls back unless committed; a session lost meanwhile rolls back on its own.
class Transacao {
  public:
    Transacao(Conexao& c, bool ativa) : c_(c), aberta_(ativa) {
        if (aberta_) c_.Executar("start transaction");
    }
    ~Transacao() {
        if (aberta_) try {
                c_.Executar("rollback");
            } catch (...) {  // the server drops the transaction with the session
            }
    }
    void Confirmar() {
        if (!aberta_) return;
        c_.Executar("commit");
        aberta_ = false;
    }
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;

  private:
    Conexao& c_;
    bool aberta_;
};

}  // namespace

const char* const kCondicaoCandidata =
    " and n.modelo = '65' and n.apagado <> 'S' and n.cancelada <> 'S' and n.entrada_saida = 'S'"
    " and n.tipo_emissao = 9 and n.status_nfe in ('E', 'R') and exists (select 1 from"
    " nota_fiscal_status_envio s where s.nota_fiscal_id = n.nota_fiscal_id and s.filial_id ="
    " n.filial_id and s.cod_retorno_sefaz > 0 and s.cod_retorno_zel <> 1)";

namespace {

// "(n.nota_fiscal_id = :i0 and n.chave = :k0) or ..." over `notas`, with
// the key before (`novas` false) or after the write.
void PorChave(Comando& c, const std::vector<const TNotaPronta*>& notas, bool novas) {
    c << " and (";
    for (std::size_t i = 0; i < notas.size(); ++i) {
        const std::string k = std::to_string(i);
        c << (i ? " or " : "") << "(n.nota_fiscal_id = ";
        c.Valor("i" + k, TipoCampo::Integer, notas[i]->NotaFiscalId);
        c << " and n.chave = ";
        if (novas)
            c.Valor("c" + k, TipoCampo::String, notas[i]->Chave);
        else
            c.Valor("k" + k, TipoCampo::String, notas[i]->ChaveAnterior);
        c << ")";
    }
    c << ")";
}

}  // namespace

TGravacaoGrupo::TGravacaoGrupo(Conexao& conexao, int filialId)
    : conexao_(conexao), filialId_(filialId) {}

TGravacaoGrupo::~TGravacaoGrupo() {
    try {
        LiberarTrava();
    } catch (...) {
    }
}

std::string TGravacaoGrupo::NomeTrava() const {
    return "reassinar_nfce_filial_" + std::to_string(filialId_);
}

std::optional<std::string> TGravacaoGrupo::TomarTrava() {
    auto r = conexao_.Abrir("select get_lock(:nome, 0) as ok",
                            {{"nome", TipoCampo::String, NomeTrava()}});
    if (!r->Eof() && r->AsString("ok") == "1") {
        trava_ = true;
        return std::nullopt;
    }
    std::string quem;
    auto dono = conexao_.Abrir(
        "select p.id as sessao, p.user as usuario, p.host as maquina from information_schema.processlist p where p.id = "
        "is_used_lock(:nome)",
        {{"nome", TipoCampo::String, NomeTrava()}});
    if (!dono->Eof())
        quem = " (sessão " + dono->AsString("sessao") + " de " + dono->AsString("usuario") + "@" +
               dono->AsString("maquina") + ")";
    return "A filial " + std::to_string(filialId_) +
           " já está sendo reassinada por outra execução" + quem +
           ". Aguarde o fim dela e tente novamente.";
}

void TGravacaoGrupo::LiberarTrava() {
    if (!trava_) return;
    trava_ = false;
    conexao_.Executar("do release_lock(:nome)", {{"nome", TipoCampo::String, NomeTrava()}});
}

TLimitesGravacao TGravacaoGrupo::Limites() {
    if (limites_) return *limites_;
    TLimitesGravacao l;
    // Transactional only when each of the three tables is in an engine that
    // holds transactions.
    auto motores = conexao_.Abrir(
        "select t.table_name as tabela, coalesce(e.transactions, 'NO') as transacoes from information_schema.tables t "
        "left join information_schema.engines e on e.engine = t.engine where t.table_schema = "
        "database() and t.table_name in ('nota_fiscal', 'xml_nfe', 'nota_fiscal_status_envio')");
    int transacionais = 0;
    for (auto linha : *motores)
        if (linha.AsString("transacoes") == "YES") ++transacionais;
    l.Transacional = transacionais == 3;
    // The XML of a group travels in one packet; keep well below the limit.
    auto pacote = conexao_.Abrir("select @@max_allowed_packet as pacote");
    const std::int64_t maximo = pacote->Eof() ? 0 : pacote->AsInt64("pacote");
    if (maximo > 0) {
        const std::int64_t folga = 64 * 1024;
        const std::int64_t util = std::max<std::int64_t>(maximo - folga, maximo / 2);
        l.Bytes = std::min<std::size_t>(l.Bytes, static_cast<std::size_t>(util));
    }
    limites_ = l;
    return l;
}

std::vector<TGravacaoNota> TGravacaoGrupo::Gravar(const std::vector<TNotaPronta>& notas) {
    try {
        return GravarUmaVez(notas);
    } catch (const ErroBanco& e) {
        if (!SessaoPerdida(e)) throw;
    }
    // Once: a new session, the branch's lock again, the same group.
    const bool tinhaTrava = trava_;
    conexao_.Conectar(conexao_.Dados());
    if (tinhaTrava) {
        trava_ = false;
        if (auto quem = TomarTrava())
            throw ErroFimReassinatura("Sessão com o banco refeita e " + *quem);
    }
    return GravarUmaVez(notas);
}

std::vector<TGravacaoNota> TGravacaoGrupo::GravarUmaVez(const std::vector<TNotaPronta>& notas) {
    std::vector<TGravacaoNota> r(notas.size(), TGravacaoNota::Alterada);
    if (notas.empty()) return r;
    // Converted before any write: a document the column cannot hold exactly
    // must leave every table as it was.
    std::vector<std::string> xmls;
    xmls.reserve(notas.size());
    for (const auto& n : notas) {
        if (n.Chave.size() != 44 || n.ChaveAnterior.empty())
            throw Exception("Documento " + std::to_string(n.NotaFiscalId) +
                            " sem chave de acesso para gravar.");
        xmls.push_back(Utf8ParaCp1252Estrito(n.Xml));
    }
    const bool transacional = Limites().Transacional;
    if (!transacional && notas.size() > 1)
        throw Exception("Sem transações, os documentos são gravados um a um.");
    const Variant filial(filialId_);
    const std::string lojas = TConfigSistemaZEL::LojasLeram();

    Transacao t(conexao_, transacional);
    // Which documents are still as loaded (locked until the commit).
    std::vector<const TNotaPronta*> todas;
    for (const auto& n : notas) todas.push_back(&n);
    Comando sel;
    sel << "select n.nota_fiscal_id from nota_fiscal n where n.filial_id = ";
    sel.Valor("filial", TipoCampo::Integer, filial);
    PorChave(sel, todas, false);
    sel << kCondicaoCandidata << (transacional ? " for update" : "");
    std::set<int> vivas;
    const auto achados = conexao_.Abrir(sel.Sql(), sel.Params());
    for (auto linha : *achados) vivas.insert(linha.AsInteger("nota_fiscal_id"));

    std::vector<const TNotaPronta*> alvo;
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < notas.size(); ++i)
        if (vivas.count(notas[i].NotaFiscalId)) {
            alvo.push_back(&notas[i]);
            indices.push_back(i);
        }
    if (alvo.empty()) return r;

    // 1. Status, digest and, when the branch's CNPJ changed, key and emitter.
    Comando st;
    st << "update nota_fiscal n set n.status_nfe = ";
    st.Valor("status", TipoCampo::String,
             TMapTypesNotaFiscalEx::StatusNfeParaLetra(TStatusNfe::snEmProcessamento));
    st << ", n.digest_value = case n.nota_fiscal_id";
    for (std::size_t i = 0; i < alvo.size(); ++i) {
        const std::string k = std::to_string(i);
        st << " when ";
        st.Valor("i" + k, TipoCampo::Integer, alvo[i]->NotaFiscalId);
        st << " then ";
        st.Valor("d" + k, TipoCampo::String, alvo[i]->Digest);
    }
    st << " end, n.chave = case n.nota_fiscal_id";
    for (std::size_t i = 0; i < alvo.size(); ++i) {
        const std::string k = std::to_string(i);
        st << " when ";
        st.Valor("i" + k, TipoCampo::Integer, alvo[i]->NotaFiscalId);
        st << " then ";
        st.Valor("c" + k, TipoCampo::String, alvo[i]->Chave);
    }
    st << " end";
    const bool emitente = std::any_of(alvo.begin(), alvo.end(),
                                      [](const TNotaPronta* n) { return n->Emitente.has_value(); });
    if (emitente) {
        const std::pair<const char*, std::string TEmitenteNovo::*> campos[] = {
            {"cnpj_emit", &TEmitenteNovo::Cnpj},
            {"inscr_emit", &TEmitenteNovo::Inscricao},
            {"razao_emit", &TEmitenteNovo::Razao}};
        for (std::size_t c = 0; c < 3; ++c) {
            st << ", n." << campos[c].first << " = case n.nota_fiscal_id";
            for (std::size_t i = 0; i < alvo.size(); ++i) {
                if (!alvo[i]->Emitente) continue;
                const std::string k = std::to_string(i);
                st << " when ";
                st.Valor("i" + k, TipoCampo::Integer, alvo[i]->NotaFiscalId);
                st << " then ";
                st.Valor("e" + std::to_string(c) + "_" + k, TipoCampo::String,
                         (*alvo[i]->Emitente).*(campos[c].second));
            }
            st << " else n." << campos[c].first << " end";
        }
    }
    st << ", n.lojas_leram = ";
    st.Valor("lojas", TipoCampo::String, lojas);
    st << " where n.filial_id = ";
    st.Valor("filial", TipoCampo::Integer, filial);
    PorChave(st, alvo, false);
    st << kCondicaoCandidata;
    const auto achadas = conexao_.Executar(st.Sql(), st.Params());
    if (achadas != alvo.size()) {
        // Without a transaction the one document changed in between: nothing
        // of it was written.
        if (!transacional && achadas == 0) return r;
        throw Exception("Documento do grupo alterado durante a gravação.");
    }

    // 2. The XML, only for the rows written above (their key, status "E").
    Comando xml;
    xml << "replace into xml_nfe (nota_fiscal_id, filial_id, xml, lojas_leram) select "
           "n.nota_fiscal_id, n.filial_id, case n.nota_fiscal_id";
    for (std::size_t i = 0; i < alvo.size(); ++i) {
        const std::string k = std::to_string(i);
        xml << " when ";
        xml.Valor("i" + k, TipoCampo::Integer, alvo[i]->NotaFiscalId);
        xml << " then ";
        // Bytes, so the server stores them without converting from UTF-8.
        xml.Valor("x" + k, TipoCampo::Blob, Variant(std::move(xmls[indices[i]])));
    }
    xml << " end, ";
    xml.Valor("lojas", TipoCampo::String, lojas);
    xml << " from nota_fiscal n where n.filial_id = ";
    xml.Valor("filial", TipoCampo::Integer, filial);
    PorChave(xml, alvo, true);
    xml << " and n.status_nfe = 'E' and n.cancelada <> 'S' and n.apagado <> 'S'";
    if (conexao_.Executar(xml.Sql(), xml.Params()) < alvo.size())
        throw Exception("XML do documento não gravado: documento alterado durante a gravação.");

    // 3. The refusal cleared, last.
    Comando rec;
    rec << "update nota_fiscal_status_envio s join nota_fiscal n on n.nota_fiscal_id = "
           "s.nota_fiscal_id and n.filial_id = s.filial_id set s.cod_retorno_sefaz = 0, "
           "s.msg_retorno_sefaz = '', s.cod_retorno_zel = 0 where s.filial_id = ";
    rec.Valor("filial", TipoCampo::Integer, filial);
    PorChave(rec, alvo, true);
    rec << " and n.status_nfe = 'E' and n.cancelada <> 'S' and n.apagado <> 'S'";
    if (conexao_.Executar(rec.Sql(), rec.Params()) != alvo.size())
        throw Exception("Recusa do documento não limpa: documento alterado durante a gravação.");
    t.Confirmar();
    for (auto i : indices) r[i] = TGravacaoNota::Gravada;
    return r;
}

std::vector<TGravacaoNota> GravarGrupoReassinadas(int filialId,
                                                  const std::vector<TNotaPronta>& notas) {
    TGravacaoGrupo g(dmGerente().DBLocal(), filialId);
    return g.Gravar(notas);
}

}  // namespace zel
