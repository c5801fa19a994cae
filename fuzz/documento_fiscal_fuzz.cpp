// The fiscal model's readers of stored text: the consumer identification
// read from a note's stored XML, an access key read from the database and
// the exit time of a header. None may raise or overflow; what they keep
// must be what the input said.
#include <cstddef>
#include <cstdint>
#include <string>

#include "achado.h"
#include "fiscal/chave_nfe.h"
#include "fiscal/nfe_chave.h"
#include "fiscal/nota_fiscal_ex.h"
#include "fiscal/nota_fiscal_venda_consumidor.h"
#include "fiscal/nota_fiscal_venda_consumidor_helper.h"
#include "fiscal/registrar_fiscal.h"
#include "framework/util/chave_acesso.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    static const bool registrado = (zel::RegistrarEntidadesFiscal(), true);
    (void)registrado;
    const std::string texto(reinterpret_cast<const char*>(dados), tamanho);

    auto venda = std::make_shared<zel::TNotaFiscalVendaConsumidor>();
    zel::TNotaFiscalVendaConsumidorHelper::CarregarIdentificacaoDoXml(*venda, texto);
    if (auto id = venda->GetIdentificacaoDestinatarioNFe()) {
        ZEL_ACHADO_SE(
            id->GetCPF().empty() && id->GetCNPJ().empty() && id->GetIdEstrangeiro().empty(),
            "identificação sem documento");
        const int documentos =
            !id->GetCPF().empty() + !id->GetCNPJ().empty() + !id->GetIdEstrangeiro().empty();
        ZEL_ACHADO_SE(documentos != 1, "%d documentos numa identificação", documentos);
    }

    if (zel::TChaveNFe::ChaveValida(texto)) {
        const zel::TChaveNFe chave(texto);
        ZEL_ACHADO_SE(chave.ChaveNFe().size() < 44, "chave válida com %zu dígitos",
                      chave.ChaveNFe().size());
        ZEL_ACHADO_SE(chave.Formatada().size() != 59, "formatada com %zu caracteres",
                      chave.Formatada().size());
    }
    // The key module's split: a whole part has its full width or is empty,
    // and a key whose check digit holds is given back by its parts.
    using zel::ParteChave;
    std::string partes;
    for (ParteChave p : {ParteChave::Uf, ParteChave::AnoMes, ParteChave::Cnpj, ParteChave::Modelo,
                         ParteChave::Serie, ParteChave::Numero, ParteChave::TipoEmissao,
                         ParteChave::CodigoNumerico, ParteChave::Digito}) {
        const auto inteira = zel::ParteInteiraDaChave(texto, p);
        ZEL_ACHADO_SE(!inteira.empty() && inteira.size() != zel::PosicaoDa(p).tamanho,
                      "parte inteira com %zu caracteres", inteira.size());
        partes += zel::ParteDaChave(texto, p);
    }
    ZEL_ACHADO_SE(texto.compare(0, partes.size(), partes) != 0, "partes fora de ordem");
    if (zel::ChaveComDigitoCerto(texto))
        ZEL_ACHADO_SE(partes != texto || zel::TipoEmissaoDaChave(texto) != texto[34] - '0',
                      "chave com dígito certo não refeita pelas partes");
    const zel::TNFeChave r = zel::NFeChaveDoTexto(texto);
    ZEL_ACHADO_SE(r.Chave != texto || r.CodigoNumerico.size() > 8 || r.DigitoVerificador.size() > 1,
                  "registro da chave incoerente");

    const zel::TDateTime hora = zel::HoraDoTexto(texto);
    ZEL_ACHADO_SE(hora.Value() < 0 || hora.Value() >= 1, "hora fora do dia: %f", hora.Value());
    return 0;
}
