#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/entity/entity.h"
#include "nfce_xml/dados_nfe.h"
#include "nfce_xml/gera_nfe_intf.h"
#include "nfce_xml/grupo_xml.h"
#include "nfce_xml/servicos_gera_nfe.h"

namespace zel {

// Writes the unsigned NF-e/NFC-e XML of one document as text, line by line.
// It never throws: every failure becomes a message in the error list, a
// failing group yields no text and the others are still written. One
// generator serves one document.
class TGeraNFe : public Entity<TGeraNFe>, public virtual IGeraNFe {
  public:
    static constexpr std::string_view kClassName = "TGeraNFe";  // registered as "GeraNFe"
    static void DeclareProperties(PropertyTable<TGeraNFe>& p) {
        p.ReadOnly("XML", &TGeraNFe::GetXML);
        p.ReadOnly("ErrosCount", &TGeraNFe::GetErrosCount);
    }

    TGeraNFe() = default;
    explicit TGeraNFe(std::shared_ptr<IServicosGeraNFe> servicos)
        : servicos_(std::move(servicos)) {}
    void SetServicos(std::shared_ptr<IServicosGeraNFe> servicos) {
        servicos_ = std::move(servicos);
    }

    bool Gerar(DocumentoNFe& doc) override;
    std::string GetXML() const override { return linhas_; }
    // The generated text handed over (the generator is left without it).
    std::string TomarXML() { return std::move(linhas_); }
    int GetErrosCount() const override { return static_cast<int>(erros_.size()); }
    const std::vector<std::string>& GetErro() const override { return erros_; }
    void SetOmitirSTRetido(bool value) override { omitirSTRetido_ = value; }
    void SetRegeneracao(bool value) override { regeneracao_ = value; }
    const TDadosNFe& Dados() const { return dados_; }

  private:
    // Runs one group routine: its text, or empty text and its message.
    template <class F>
    std::string Grupo(const char* mensagem, bool trocarQuebras, F&& rotina) {
        try {
            return rotina();
        } catch (...) {
            FalhaAtual(mensagem, trocarQuebras);
            return {};
        }
    }
    // Records the exception being handled under `mensagem`.
    void FalhaAtual(const char* mensagem, bool trocarQuebras);
    void Falha(const char* mensagem, bool trocarQuebras, const std::string& descricao);

    std::string GrupoInfNFe() const;
    std::string GrupoIde();
    std::string GrupoNFRef();
    std::string GrupoEmit();
    std::string GrupoDest();
    std::string GrupoDestConsumidor();
    std::string GrupoDestOutros();
    std::string GrupoEnderDest(const EnderecoNFe& e);
    std::string GrupoEntrega();
    std::string GrupoAutXML();
    std::string GrupoDet();
    void ItemProd(GrupoXml& g, const ItemNFe& item) const;
    void ItemServico(GrupoXml& g, const ItemNFe& item) const;
    void ItemComercial(GrupoXml& g, const ItemNFe& item, const std::string& gtin,
                       bool freteESeguro) const;
    void IcmsSt(GrupoXml& g, const ItemNFe& item) const;
    void IcmsStRetido(GrupoXml& g, const ItemNFe& item) const;
    void ItemImposto(GrupoXml& g, ItemNFe& item);
    void ItemIcms(GrupoXml& g, const ItemNFe& item) const;
    void ItemIcmsSn(GrupoXml& g, ItemNFe& item);
    void ItemIssqn(GrupoXml& g, const ItemNFe& item) const;
    void ItemPisCofins(GrupoXml& g, const ItemNFe& item) const;
    void ItemDevol(GrupoXml& g, const ItemNFe& item) const;
    std::string GrupoTotal();
    std::string GrupoTransp();
    std::string GrupoCobr();
    std::string GrupoPag();
    std::string GrupoPag4();
    std::string GrupoInfRespTec();
    void ItemMed4(GrupoXml& g, const ItemNFe& item) const;
    std::string GrupoInfAdic();
    void GravarCopiaDebug(const std::string& texto);
    void DevolverNumero();

    std::shared_ptr<IServicosGeraNFe> servicos_;
    DocumentoNFe* nota_ = nullptr;
    TDadosNFe dados_;
    std::vector<std::string> erros_;
    std::string linhas_;
    bool omitirSTRetido_ = false;
    bool regeneracao_ = false;
};

// Registers the generator's entities ("GeraNFe", "CSCNFCe"); idempotent.
void RegistrarEntidadesNFeXml();

}  // namespace zel
