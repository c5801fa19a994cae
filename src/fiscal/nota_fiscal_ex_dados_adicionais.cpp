// The additional data of a document: built from the series' footer fields,
// the items, the contingency, the sale's own lines and the fixed operation.

#include <openssl/evp.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "fiscal/nota_fiscal_ex.h"
#include "fiscal/produto_intf.h"
#include "framework/core/errors.h"
#include "framework/core/texto_ascii.h"
#include "framework/data/dm_gerente.h"
#include "framework/util/sql_texto.h"
#include "framework/util/texto.h"
#include "registers/operacao_fiscal_helper.h"

namespace zel {

namespace {

constexpr const char* kQuebra = "\r\n";

// How many live footer fields of one kind the series has.
bool SerieTemCampo(int seriesId, const std::string& campo) {
    return dmGerente()
               .ExecuteScalarLocal(
                   " select count(camposnf_id) from camposnf  where series_id = :sid and "
                   "apagado <> \"S\"  and local = \"Rodapé\"  and campo = :campo ",
                   Variant(0), {seriesId, campo})
               .AsInteger() > 0;
}

std::string Valor(Currency v) {
    return ValorFormatado(v.ToDouble(), false);
}

// "%-12s" of the formatted amount.
std::string Coluna12(Currency v) {
    return CompletarDireita(Valor(v), " ", 12);
}

// "##0.00": the amount with two decimals and no thousands separator.
std::string SemMilhares(Currency v) {
    std::string r;
    for (char c : Valor(v))
        if (c != '.') r += c;
    return r;
}

std::string DataHora(TDateTime t) {
    const auto p = t.Decode();
    char b[32];
    std::snprintf(b, sizeof b, "%02d/%02d/%04d %02d:%02d:%02d", p.day, p.month, p.year, p.hour,
                  p.minute, p.second);
    return b;
}

std::string Md5Hex(const std::string& texto) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> md{};
    unsigned int n = 0;
    if (EVP_Digest(texto.data(), texto.size(), md.data(), &n, EVP_md5(), nullptr) != 1)
        throw Exception("Falha ao calcular o MD5 dos dados adicionais.");
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string r;
    for (unsigned int i = 0; i < n; ++i) {
        r += kHex[md[i] >> 4];
        r += kHex[md[i] & 0x0F];
    }
    return r;
}

// Puts `frente` before `dados`, with a line break between them when `dados`
// is not empty.
std::string NaFrente(const std::string& frente, const std::string& dados) {
    return dados.empty() ? frente : frente + kQuebra + dados;
}

struct TResumoTotFisc {
    std::string Codigo;
    Currency AliqIcms;
    int Quantidade = 0;
    Currency Base, Icms;
};

}  // namespace

void TNotaFiscalEx::MontarDadosAdicionais() {
    FDadosAdicionais.clear();
    std::vector<std::shared_ptr<INotaFiscalItemEx>> itens;
    for (int i = 0; i < FItens->GetCount(); ++i)
        if (auto item = Cast<INotaFiscalItemEx>(FItens->Get(i))) itens.push_back(item);

    if (FSerieOp) {
        const int sid = FSerieOp->GetSeriesId();
        std::vector<std::string> linhas;

        auto constantes = dmGerente().AbreDataSetLocal(
            " select constante from camposnf  where series_id = :sid and campo = \"constante\"  "
            "and apagado <> \"S\"  and local = \"Rodapé\"  order by linha, coluna ",
            {sid});
        for (; !constantes->Eof(); constantes->Next())
            linhas.push_back(constantes->AsString("constante"));

        if (FTipoNota == TTipoNota::tnDevolForn && GetBaseCalcIcmsSubst() > Currency() &&
            SerieTemCampo(sid, "Adic. Dev. Fornec.")) {
            linhas.push_back("B.C.  do ICMS Retido: " + Valor(GetBaseCalcIcmsSubst()));
            linhas.push_back("Valor do ICMS Retido: " + Valor(GetValorIcmsSubst()));
            linhas.push_back("ICMS Retido Antecipadamente nos termos do Art. 312 do RICMS /00 ");
        }

        if (SerieTemCampo(sid, "Totalizadores Substituição Tributária")) {
            // Positive, negative, neutral, other, all.
            Currency base[5], valor[5];
            const Currency minimo = Currency::FromRaw(10);  // 0.001
            for (const auto& item : itens) {
                if (item->GetSubstituicaoTributaria() <= minimo) continue;
                int k = 3;
                switch (item->GetLista()) {
                    case TListaMedicamento::lmPositiva:
                        k = 0;
                        break;
                    case TListaMedicamento::lmNegativa:
                        k = 1;
                        break;
                    case TListaMedicamento::lmNeutra:
                        k = 2;
                        break;
                    default:
                        break;
                }
                for (int j : {k, 4}) {
                    base[j] += item->GetBaseCalcIcmsSub();
                    valor[j] += item->GetSubstituicaoTributaria();
                }
            }
            static constexpr const char* kRotulos[5] = {
                "BC ST \"+\": ", "BC ST \"-\": ", "BC ST \"N\": ", "BC ST \"O\": ", "BC ST Tot: "};
            for (int j = 0; j < 5; ++j)
                linhas.push_back(kRotulos[j] + Coluna12(base[j]) + Coluna12(valor[j]));
        }

        if (SerieTemCampo(sid, "Resumo ICMS por Totalizador")) {
            std::vector<TResumoTotFisc> resumo;
            for (const auto& item : itens) {
                const auto produto = item->GetProduto();
                const std::string codigo = produto ? produto->GetCodTotalFisc() : std::string();
                auto r = resumo.begin();
                while (r != resumo.end() && r->Codigo != codigo) ++r;
                if (r == resumo.end()) {
                    resumo.push_back({codigo, item->GetAliqIcms()});
                    r = resumo.end() - 1;
                }
                ++r->Quantidade;
                r->Base += item->GetBaseCalcIcms();
                r->Icms += item->GetValorIcms();
            }
            for (const auto& r : resumo)
                linhas.push_back(CompletarDireita(r.Codigo, " ", 3) + "= " +
                                 SemMilhares(r.AliqIcms) + "% " +
                                 ComZerosAEsquerda(r.Quantidade, 3) + " Produto(s) " + "B.Calc. " +
                                 Valor(r.Base) + " " + "ICMS " + Valor(r.Icms));
        }

        for (const auto& l : linhas) FDadosAdicionais += l + kQuebra;

        if (FDataHoraContingencia.Value() > 0 && !FMotivoContingencia.empty())
            FDadosAdicionais =
                NaFrente("Data/Hora da Contingência: " + DataHora(FDataHoraContingencia) + kQuebra +
                             "Motivo da Contingência: " + FMotivoContingencia,
                         FDadosAdicionais);

        if (FTipoNota == TTipoNota::tnVenda) {
            // The sale's own line names the branch and the sale's entry; the
            // digest covers what the operator reads below it, so a changed
            // print can be told from the document.
            FDadosAdicionais =
                NaFrente("Filial: " + std::to_string(FilialObrigatoria().GetFilialId()) +
                             " Lançamento: " + std::to_string(FNumLanc),
                         FDadosAdicionais);
            FDadosAdicionais = NaFrente("MD5: " + Md5Hex(FDadosAdicionais), FDadosAdicionais);
        }
    }

    if (const auto operacao = TOperacaoFiscalHelper::ObterOperacaoFixa(FTipoNota)) {
        const std::string obs = operacao->GetObsFiscal();
        if (!Aparar(obs).empty())
            FDadosAdicionais = FDadosAdicionais.empty() ? obs : FDadosAdicionais + kQuebra + obs;
    }
}

}  // namespace zel
