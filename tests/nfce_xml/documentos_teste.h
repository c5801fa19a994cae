#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "nfce_xml/documento_nfe.h"
#include "nfce_xml/servicos_gera_nfe.h"

namespace zel::teste {

// Services of the generator for tests: the real emission-data rule of the
// consumer sale, a key built from the document's fields, state codes and
// offsets from a small table (Brasília time, -03:00, for every state listed),
// and counters of what the generator asked for.
class ServicosDeTeste : public IServicosGeraNFe {
  public:
    TDadosNFe ObterDadosNFe(const DocumentoNFe& doc) override;
    void GerarChave(DocumentoNFe& doc, const TDadosNFe& dados) override;
    bool DevolverNumero(const DocumentoNFe& doc) override;
    std::string DataHoraUTC(const std::string& uf, TDateTime d) override;
    int CodigoUF(const std::string& uf) override;
    bool NT2015002Vigente() override { return nt2015002; }
    bool EnviarCest(int) override { return enviarCest; }
    std::filesystem::path PastaDebug() override { return pastaDebug; }

    // When set, the emission data of every document (a model-55 kind would
    // read its branch's configuration from the database).
    std::optional<TDadosNFe> dadosFixos;
    bool nt2015002 = true;
    bool enviarCest = false;
    bool falharDados = false, falharChave = false;
    bool devolve = true;
    int chavesPedidas = 0, devolucoes = 0;
    std::filesystem::path pastaDebug;
};

// A plain NFC-e: one item of CST 000 in SP, cash, offline contingency.
DocumentoNFe NfceSimples();
// An identified consumer (CPF) with a delivery place and two payments,
// cash and credit card, in production.
DocumentoNFe NfceConsumidorEntrega();
// A ten-item consumer sale (the benchmark's and the schema tests' base).
DocumentoNFe VendaDezItens();
// A model-55 sale (layout 3.10) to a company in another state that refers to
// an NF-e by key, a paper note and a fiscal-printer coupon; one instalment.
DocumentoNFe VendaModelo55ComReferencias();
// Its emission data: layout 3.10, normal emission, homologation.
TDadosNFe DadosModelo55();
// An item of the plain NFC-e's shape with the given tax codes.
ItemNFe ItemBasico(const std::string& cst, const std::string& csosn);
// Recomputes the document's totals as the model sums them over the items.
void RecalcularTotais(DocumentoNFe& doc);

}  // namespace zel::teste
