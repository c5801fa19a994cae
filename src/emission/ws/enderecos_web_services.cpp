#include "emission/ws/enderecos_web_services.h"

#include <array>

#include "framework/core/errors.h"

namespace zel {
namespace {

using S = ServicoSefaz;

struct Endereco {
    std::string_view autorizador;
    int ambiente;
    std::string_view versao;
    ServicoSefaz servico;
    std::string_view url;
};

// The NFC-e (model 65) addresses as the authorisers publish them, read on
// 13/12/2026:
// - SP, layout 4.00 (NT 2016.002): SEFAZ/SP, "NFC-e - WebServices",
//   https://portal.fazenda.sp.gov.br/servicos/nfce/Paginas/WebServices.aspx
// - PR, layout 4.00: SEFA/PR, "Web Services NFC-e",
//   https://sped.fazenda.pr.gov.br/NFCe/Pagina/Web-Services-NFC-e
//   (the page lists each address with "?wsdl"; the service itself is the
//   address without it)
// - SVRS (the virtual authoriser of the states without their own), layout
//   3.10 and events 1.00: SEFAZ/ES, "URL dos Web Services", table "Relação de
//   Web Services NFC-e", https://sefaz.es.gov.br/url-dos-web-services
// Anything else (another authoriser, SVRS on 4.00, AM, BA: no page of
// theirs could be read to source them) goes through the setting
// nfe/endereco_ws. There are no contingency rows: NFC-e has no virtual
// contingency authoriser (SVC-AN/SVC-RS serve NF-e model 55); its
// contingency is offline (tpEmis 9), sent afterwards to the same
// authoriser (SEFAZ/PE, "Contingência" of the NFC-e,
// https://www.sefaz.pe.gov.br/Servicos/Nota-Fiscal-de-Consumidor-Eletronica/Paginas/contingencia.aspx;
// ENCAT, "Padrões Técnicos Contingência Offline NFC-e" 1.2, 30/04/2013).
constexpr std::array kEnderecos = {
    // SP 4.00
    Endereco{"SP", 1, "4.00", S::kAutorizacao,
             "https://nfce.fazenda.sp.gov.br/ws/NFeAutorizacao4.asmx"},
    Endereco{"SP", 1, "4.00", S::kRetAutorizacao,
             "https://nfce.fazenda.sp.gov.br/ws/NFeRetAutorizacao4.asmx"},
    Endereco{"SP", 1, "4.00", S::kInutilizacao,
             "https://nfce.fazenda.sp.gov.br/ws/NFeInutilizacao4.asmx"},
    Endereco{"SP", 1, "4.00", S::kConsultaProtocolo,
             "https://nfce.fazenda.sp.gov.br/ws/NFeConsultaProtocolo4.asmx"},
    Endereco{"SP", 1, "4.00", S::kRecepcaoEvento,
             "https://nfce.fazenda.sp.gov.br/ws/NFeRecepcaoEvento4.asmx"},
    Endereco{"SP", 1, "4.00", S::kStatusServico,
             "https://nfce.fazenda.sp.gov.br/ws/NFeStatusServico4.asmx"},
    Endereco{"SP", 2, "4.00", S::kAutorizacao,
             "https://homologacao.nfce.fazenda.sp.gov.br/ws/NFeAutorizacao4.asmx"},
    Endereco{"SP", 2, "4.00", S::kRetAutorizacao,
             "https://homologacao.nfce.fazenda.sp.gov.br/ws/NFeRetAutorizacao4.asmx"},
    Endereco{"SP", 2, "4.00", S::kInutilizacao,
             "https://homologacao.nfce.fazenda.sp.gov.br/ws/NFeInutilizacao4.asmx"},
    Endereco{"SP", 2, "4.00", S::kConsultaProtocolo,
             "https://homologacao.nfce.fazenda.sp.gov.br/ws/NFeConsultaProtocolo4.asmx"},
    Endereco{"SP", 2, "4.00", S::kRecepcaoEvento,
             "https://homologacao.nfce.fazenda.sp.gov.br/ws/NFeRecepcaoEvento4.asmx"},
    Endereco{"SP", 2, "4.00", S::kStatusServico,
             "https://homologacao.nfce.fazenda.sp.gov.br/ws/NFeStatusServico4.asmx"},
    // PR 4.00
    Endereco{"PR", 1, "4.00", S::kAutorizacao, "https://nfce.sefa.pr.gov.br/nfce/NFeAutorizacao4"},
    Endereco{"PR", 1, "4.00", S::kRetAutorizacao,
             "https://nfce.sefa.pr.gov.br/nfce/NFeRetAutorizacao4"},
    Endereco{"PR", 1, "4.00", S::kInutilizacao,
             "https://nfce.sefa.pr.gov.br/nfce/NFeInutilizacao4"},
    Endereco{"PR", 1, "4.00", S::kConsultaProtocolo,
             "https://nfce.sefa.pr.gov.br/nfce/NFeConsultaProtocolo4"},
    Endereco{"PR", 1, "4.00", S::kRecepcaoEvento,
             "https://nfce.sefa.pr.gov.br/nfce/NFeRecepcaoEvento4"},
    Endereco{"PR", 1, "4.00", S::kStatusServico,
             "https://nfce.sefa.pr.gov.br/nfce/NFeStatusServico4"},
    Endereco{"PR", 2, "4.00", S::kAutorizacao,
             "https://homologacao.nfce.sefa.pr.gov.br/nfce/NFeAutorizacao4"},
    Endereco{"PR", 2, "4.00", S::kRetAutorizacao,
             "https://homologacao.nfce.sefa.pr.gov.br/nfce/NFeRetAutorizacao4"},
    Endereco{"PR", 2, "4.00", S::kInutilizacao,
             "https://homologacao.nfce.sefa.pr.gov.br/nfce/NFeInutilizacao4"},
    Endereco{"PR", 2, "4.00", S::kConsultaProtocolo,
             "https://homologacao.nfce.sefa.pr.gov.br/nfce/NFeConsultaProtocolo4"},
    Endereco{"PR", 2, "4.00", S::kRecepcaoEvento,
             "https://homologacao.nfce.sefa.pr.gov.br/nfce/NFeRecepcaoEvento4"},
    Endereco{"PR", 2, "4.00", S::kStatusServico,
             "https://homologacao.nfce.sefa.pr.gov.br/nfce/NFeStatusServico4"},
    // SVRS 3.10 (events 1.00)
    Endereco{"SVRS", 1, "3.10", S::kAutorizacao,
             "https://nfce.svrs.rs.gov.br/ws/NfeAutorizacao/NFeAutorizacao.asmx"},
    Endereco{"SVRS", 1, "3.10", S::kRetAutorizacao,
             "https://nfce.svrs.rs.gov.br/ws/NfeRetAutorizacao/NFeRetAutorizacao.asmx"},
    Endereco{"SVRS", 1, "3.10", S::kInutilizacao,
             "https://nfce.svrs.rs.gov.br/ws/nfeinutilizacao/nfeinutilizacao2.asmx"},
    Endereco{"SVRS", 1, "3.10", S::kConsultaProtocolo,
             "https://nfce.svrs.rs.gov.br/ws/NfeConsulta/NfeConsulta2.asmx"},
    Endereco{"SVRS", 1, "3.10", S::kStatusServico,
             "https://nfce.svrs.rs.gov.br/ws/NfeStatusServico/NfeStatusServico2.asmx"},
    Endereco{"SVRS", 1, "3.10", S::kRecepcaoEvento,
             "https://nfce.svrs.rs.gov.br/ws/recepcaoevento/recepcaoevento.asmx"},
    Endereco{"SVRS", 2, "3.10", S::kAutorizacao,
             "https://nfce-homologacao.svrs.rs.gov.br/ws/NfeAutorizacao/NFeAutorizacao.asmx"},
    Endereco{"SVRS", 2, "3.10", S::kRetAutorizacao,
             "https://nfce-homologacao.svrs.rs.gov.br/ws/NfeRetAutorizacao/NFeRetAutorizacao.asmx"},
    Endereco{"SVRS", 2, "3.10", S::kInutilizacao,
             "https://nfce-homologacao.svrs.rs.gov.br/ws/nfeinutilizacao/nfeinutilizacao2.asmx"},
    Endereco{"SVRS", 2, "3.10", S::kConsultaProtocolo,
             "https://nfce-homologacao.svrs.rs.gov.br/ws/NfeConsulta/NfeConsulta2.asmx"},
    Endereco{"SVRS", 2, "3.10", S::kStatusServico,
             "https://nfce-homologacao.svrs.rs.gov.br/ws/NfeStatusServico/NfeStatusServico2.asmx"},
    Endereco{"SVRS", 2, "3.10", S::kRecepcaoEvento,
             "https://nfce-homologacao.svrs.rs.gov.br/ws/recepcaoevento/recepcaoevento.asmx"},
};

std::string_view NomeServico(ServicoSefaz s) {
    switch (s) {
        case S::kStatusServico:
            return "status do serviço";
        case S::kAutorizacao:
            return "autorização";
        case S::kRetAutorizacao:
            return "consulta do recibo";
        case S::kConsultaProtocolo:
            return "consulta do protocolo";
        case S::kInutilizacao:
            return "inutilização";
        case S::kRecepcaoEvento:
            return "recepção de evento";
    }
    return "?";
}

}  // namespace

DescricaoServico DescreverServico(ServicoSefaz servico, std::string_view versao) {
    // Names of the WSDLs: layout 3.10 (Manual de Orientação do Contribuinte
    // 6.0, section 4) and layout 4.00 (NT 2016.002, section 2).
    if (versao == "3.10") {
        switch (servico) {
            case S::kStatusServico:
                return {"NfeStatusServico2", "nfeStatusServicoNF2"};
            case S::kAutorizacao:
                return {"NfeAutorizacao", "nfeAutorizacaoLote"};
            case S::kRetAutorizacao:
                return {"NfeRetAutorizacao", "nfeRetAutorizacaoLote"};
            case S::kConsultaProtocolo:
                return {"NfeConsulta2", "nfeConsultaNF2"};
            case S::kInutilizacao:
                return {"NfeInutilizacao2", "nfeInutilizacaoNF2"};
            case S::kRecepcaoEvento:
                return {"RecepcaoEvento", "nfeRecepcaoEvento"};
        }
    } else if (versao == "4.00") {
        switch (servico) {
            case S::kStatusServico:
                return {"NFeStatusServico4", "nfeStatusServicoNF"};
            case S::kAutorizacao:
                return {"NFeAutorizacao4", "nfeAutorizacaoLote"};
            case S::kRetAutorizacao:
                return {"NFeRetAutorizacao4", "nfeRetAutorizacaoLote"};
            case S::kConsultaProtocolo:
                return {"NFeConsultaProtocolo4", "nfeConsultaNF"};
            case S::kInutilizacao:
                return {"NFeInutilizacao4", "nfeInutilizacaoNF"};
            case S::kRecepcaoEvento:
                return {"NFeRecepcaoEvento4", "nfeRecepcaoEvento"};
        }
    }
    throw Exception("Versão de leiaute sem web services: \"" + std::string(versao) + "\".");
}

std::optional<std::string> EnderecoPublicado(std::string_view autorizador, int ambiente,
                                             ServicoSefaz servico, std::string_view versao) {
    for (const auto& e : kEnderecos)
        if (e.autorizador == autorizador && e.ambiente == ambiente && e.versao == versao &&
            e.servico == servico)
            return std::string(e.url);
    return std::nullopt;
}

std::string ResolverEndereco(std::string_view autorizador, int ambiente, ServicoSefaz servico,
                             std::string_view versao, std::string_view enderecoBase) {
    const auto descricao = DescreverServico(servico, versao);
    std::string_view base = enderecoBase;
    if (base.empty() && autorizador.starts_with("https://")) base = autorizador;
    if (!base.empty()) {
        while (base.ends_with('/')) base.remove_suffix(1);
        return std::string(base) + "/" + descricao.nome;
    }
    if (auto url = EnderecoPublicado(autorizador, ambiente, servico, versao)) return *url;
    throw Exception("Não há endereço de web service para o autorizador \"" +
                    std::string(autorizador) + "\", ambiente " + std::to_string(ambiente) +
                    ", serviço de " + std::string(NomeServico(servico)) + ", versão " +
                    std::string(versao) + " (configure nfe/endereco_ws).");
}

}  // namespace zel
