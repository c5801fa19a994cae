#include "reassinar/passos/gravacao_grupo.h"

#include <string>

#include "emission/gravacao/texto_cp1252.h"
#include "framework/codemaps/map_types_nota_fiscal_ex.h"
#include "framework/core/errors.h"
#include "framework/data/dm_gerente.h"
#include "framework/settings/config_sistema_zel.h"
#include "framework/sql/parametro.h"

namespace zel {

namespace {

Parametro Valor(std::string nome, TipoCampo tipo, Variant valor) {
    return {std::move(nome), tipo, std::move(valor)};
}

// Rolls back unless committed; a session lost meanwhile rolls back on its own.
class Transacao {
  public:
    explicit Transacao(Conexao& c) : c_(c) { c_.Executar("start transaction"); }
    ~Transacao() {
        if (aberta_) try {
                c_.Executar("rollback");
            } catch (...) {  // the server drops the transaction with the session
            }
    }
    void Confirmar() {
        c_.Executar("commit");
        aberta_ = false;
    }
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;

  private:
    Conexao& c_;
    bool aberta_ = true;
};

}  // namespace

void GravarGrupoReassinadas(const std::vector<TNotaPronta>& notas) {
    if (notas.empty()) return;
    const int filialId = notas.front().FilialId;
    for (const auto& n : notas)
        if (n.FilialId != filialId) throw Exception("Grupo com documentos de mais de uma filial.");
    // Converted before any write: a document the column cannot hold exactly
    // must leave every table as it was.
    std::vector<std::string> xmls;
    xmls.reserve(notas.size());
    for (const auto& n : notas) xmls.push_back(Utf8ParaCp1252Estrito(n.Xml));

    const std::string lojas = TConfigSistemaZEL::LojasLeram();
    std::string casos, lista, linhas;
    Parametros pStatus{
        Valor("status", TipoCampo::String,
              TMapTypesNotaFiscalEx::StatusNfeParaLetra(TStatusNfe::snEmProcessamento))};
    Parametros pXml, pRecusa{Valor("filial", TipoCampo::Integer, filialId)};
    for (std::size_t i = 0; i < notas.size(); ++i) {
        const std::string k = std::to_string(i);
        casos += " when :i" + k + " then :d" + k;
        lista += (i ? ", :i" : ":i") + k;
        linhas += std::string(i ? ", " : "") + "(:i" + k + ", :filial, :x" + k + ", :lojas)";
        pStatus.push_back(Valor("i" + k, TipoCampo::Integer, notas[i].NotaFiscalId));
        pStatus.push_back(Valor("d" + k, TipoCampo::String, notas[i].Digest));
        pXml.push_back(Valor("i" + k, TipoCampo::Integer, notas[i].NotaFiscalId));
        if (i == 0) pXml.push_back(Valor("filial", TipoCampo::Integer, filialId));
        // Bytes, so the server stores them without converting from UTF-8.
        pXml.push_back(Valor("x" + k, TipoCampo::Blob, Variant(std::move(xmls[i]))));
        if (i == 0) pXml.push_back(Valor("lojas", TipoCampo::String, lojas));
        pRecusa.push_back(Valor("i" + k, TipoCampo::Integer, notas[i].NotaFiscalId));
    }
    pStatus.push_back(Valor("lojas", TipoCampo::String, lojas));
    pStatus.push_back(Valor("filial", TipoCampo::Integer, filialId));

    Conexao& c = dmGerente().DBLocal();
    Transacao t(c);
    const auto achadas = c.Executar(
        "update nota_fiscal set status_nfe = :status, digest_value = case nota_fiscal_id" + casos +
            " end, lojas_leram = :lojas where filial_id = :filial and nota_fiscal_id in (" + lista +
            ")",
        pStatus);
    if (achadas != notas.size())
        throw Exception("Documento do grupo não encontrado ao gravar o XML.");
    c.Executar(
        "replace into xml_nfe (nota_fiscal_id, filial_id, xml, lojas_leram) values " + linhas,
        pXml);
    c.Executar(
        "update nota_fiscal_status_envio set cod_retorno_sefaz = 0, msg_retorno_sefaz = '', "
        "cod_retorno_zel = 0 where filial_id = :filial and nota_fiscal_id in (" +
            lista + ")",
        pRecusa);
    t.Confirmar();
}

}  // namespace zel
