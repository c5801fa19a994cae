#include "reassinar/validade_certificado.h"

#include <cstdio>

namespace zel {

namespace {
const std::string kOndeConfigurar =
    "A configuração está definida no \"Sistema ZEL\" menu Configurações -> Filiais -> NFC-e -> "
    "aba \"Certificado Digital\"";
}

std::string DataDiaMesAno(TDateTime data) {
    const auto p = data.Decode();
    char texto[16];
    std::snprintf(texto, sizeof texto, "%02d/%02d/%04d", p.day, p.month, p.year);
    return texto;
}

std::optional<std::string> MensagemValidadeCertificado(TDateTime validade, TDateTime hoje) {
    if (validade.IsZero())
        return "Não foi possível obter as informações do certificado digital informado.\r\n"
               "Verifique se o seu certificado digital está instalado corretamente.\r\n" +
               kOndeConfigurar;
    if (hoje.DateOnly() > validade)
        return "A data de validade do certificado digital informado está vencida.\r\nData de "
               "validade do certificado: " +
               DataDiaMesAno(validade) +
               "\r\n\r\nInforme um certificado digital com data de "
               "validade superior a data atual.\r\n" +
               kOndeConfigurar;
    return std::nullopt;
}

}  // namespace zel
