#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/entity/entity.h"
#include "registers/cfop_intf.h"

namespace zel {

// A CFOP of the register (fiscal operation code), as its items carry it into the XML.
class TCFOP : public Entity<TCFOP, TPersistentClass>, public virtual ICFOP {
  public:
    static constexpr std::string_view kClassName = "TCFOP";
    static void DeclareProperties(PropertyTable<TCFOP>& p) {
        p.Add("CfopId", &TCFOP::FCfopId).Coluna("cfop_id");
        p.Add("Codigo", &TCFOP::FCodigo).Coluna("codigo");
        p.Add("Descricao", &TCFOP::FDescricao).Coluna("descricao");
        p.Add("Aplicacao", &TCFOP::FAplicacao).Coluna("aplicacao");
        p.Add("OperacaoNota", &TCFOP::FOperacaoNota).Coluna("operacao_nota");
    }

    int GetCfopId() const override { return FCfopId; }
    std::string GetCodigo() const override { return FCodigo; }
    std::string GetDescricao() const override { return FDescricao; }
    std::string GetAplicacao() const override { return FAplicacao; }
    std::string GetOperacaoNota() const override { return FOperacaoNota; }
    void SetCfopId(int value) override { FCfopId = value; }
    void SetCodigo(std::string value) override { FCodigo = std::move(value); }
    void SetDescricao(std::string value) override { FDescricao = std::move(value); }
    void SetAplicacao(std::string value) override { FAplicacao = std::move(value); }
    void SetOperacaoNota(std::string value) override { FOperacaoNota = std::move(value); }

  private:
    int FCfopId = 0;
    std::string FCodigo;
    std::string FDescricao;
    std::string FAplicacao;
    std::string FOperacaoNota;
};

}  // namespace zel
