/*
 * Turns a change record into database writes. MontarUpdate maps each raised flag other than XML's
 * to one column of a single-document TEscritaNotaFiscal update. Salvar runs that update and then
 * stores the XML in xml_nfe. The XML is converted before anything runs, so a conversion failure
 * leaves both tables untouched.
 */
#include "emission/gravacao/atualizar_notafiscal_info_ret_sefaz_dao.h"

#include <optional>

#include "emission/gravacao/escrita_nota_fiscal.h"
#include "framework/codemaps/map_types_nota_fiscal_ex.h"
#include "framework/core/encoding.h"
#include "framework/data/dm_gerente.h"
#include "framework/settings/config_sistema_zel.h"

namespace zel {

TSqlMount TAtualizarNotafiscalInfoRetSefazDao::MontarUpdate(
    const IAtualizarNotafiscalInfoRetSefaz& info) {
    using C = TEscritaNotaFiscal::Coluna;
    // One document with no read key is exactly what Update() accepts, so this build never trips
    // its guard.
    TEscritaNotaFiscal escrita(info.FilialId());
    const auto d = escrita.Documento(info.NotaFiscalId());
    if (info.StatusAlterado())
        escrita.Valor(d, C::StatusNfe, TMapTypesNotaFiscalEx::StatusNfeParaLetra(info.Status()));
    if (info.ProtocoloAlterado()) escrita.Valor(d, C::ProtoNfe, info.Protocolo());
    if (info.DataProtocoloAlterada()) escrita.Valor(d, C::DataProtocolo, info.DataProtocolo());
    if (info.TempoEnvioAlterado()) escrita.Valor(d, C::TempoEnvio, info.TempoEnvio());
    if (info.DigestValueAlterado()) escrita.Valor(d, C::DigestValue, info.DigestValue());
    // Stored as the letters S and N in a string column.
    if (info.ConferidaAlterada())
        escrita.Valor(d, C::Conferida, std::string(info.Conferida() ? "S" : "N"));
    return escrita.Update();
}

bool TAtualizarNotafiscalInfoRetSefazDao::Salvar(const IAtualizarNotafiscalInfoRetSefaz& info) {
    // An empty XML is not written even when its flag is up.
    const bool gravaXml = info.XMLAlterado() && !info.XML().empty();
    // Converted before any write: a document the column cannot hold exactly
    // must leave both tables as they were.
    std::optional<std::string> xmlCp1252;
    if (gravaXml) xmlCp1252 = Utf8ParaCp1252Estrito(info.XML());

    // Zero affected rows means the document's row does not exist for that branch, and the XML step
    // is skipped.
    if (dmGerente().ExecSqlMountLocal(MontarUpdate(info)) == 0) return false;
    if (!gravaXml) return true;

    TSqlMount sql(TSqlMount::Replace, "xml_nfe");
    sql.AddInteger("nota_fiscal_id", info.NotaFiscalId());
    sql.AddInteger("filial_id", info.FilialId());
    // Bound as bytes, so the server stores them without converting from the
    // connection's UTF-8.
    sql.AddField("xml", Variant(std::move(*xmlCp1252)), TipoCampo::Blob);
    sql.AddString("lojas_leram", TConfigSistemaZEL::LojasLeram());
    return dmGerente().ExecSqlMount(sql) > 0;
}

}  // namespace zel
