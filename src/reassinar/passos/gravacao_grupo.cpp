#include "reassinar/passos/gravacao_grupo.h"

#include <algorithm>
#include <set>
#include <string>

#include "emission/gravacao/escrita_nota_fiscal.h"
#include "framework/codemaps/map_types_nota_fiscal_ex.h"
#include "framework/core/encoding.h"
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

// The documents by id and by their key before (`novas` false) or after the
// write, with the ids named as the write of nota_fiscal names them.
void PorChave(ComandoNomeado& c, const std::vector<const TNotaPronta*>& notas, bool novas) {
    std::vector<int> ids;
    std::vector<std::string> chaves;
    for (const auto* n : notas) {
        ids.push_back(n->NotaFiscalId);
        chaves.push_back(novas ? n->Chave : n->ChaveAnterior);
    }
    TEscritaNotaFiscal::PorChave(c, ids, chaves, novas ? "c" : "k");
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
        "select p.id as sessao, p.user as usuario, p.host as maquina from "
        "information_schema.processlist p where p.id = "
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
        "select t.table_name as tabela, coalesce(e.transactions, 'NO') as transacoes from "
        "information_schema.tables t "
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
    ComandoNomeado sel;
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
    using C = TEscritaNotaFiscal::Coluna;
    TEscritaNotaFiscal escrita(filialId_);
    escrita.Todos(C::StatusNfe,
                  TMapTypesNotaFiscalEx::StatusNfeParaLetra(TStatusNfe::snEmProcessamento));
    for (const TNotaPronta* n : alvo) {
        const auto d = escrita.Documento(n->NotaFiscalId, n->ChaveAnterior);
        escrita.Valor(d, C::DigestValue, n->Digest).Valor(d, C::Chave, n->Chave);
        if (n->Emitente)
            escrita.Valor(d, C::CnpjEmit, n->Emitente->Cnpj)
                .Valor(d, C::InscrEmit, n->Emitente->Inscricao)
                .Valor(d, C::RazaoEmit, n->Emitente->Razao);
    }
    ComandoNomeado st = escrita.UpdateGrupo();
    st << kCondicaoCandidata;
    const auto achadas = conexao_.Executar(st.Sql(), st.Params());
    if (achadas != alvo.size()) {
        // Without a transaction the one document changed in between: nothing
        // of it was written.
        if (!transacional && achadas == 0) return r;
        throw Exception("Documento do grupo alterado durante a gravação.");
    }

    // 2. The XML, only for the rows written above (their key, status "E").
    ComandoNomeado xml;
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
    ComandoNomeado rec;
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
