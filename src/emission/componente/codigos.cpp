#include "emission/componente/codigos.h"

#include <array>
#include <utility>

namespace zel::componente {

namespace {

// Every code the component answers, with its message. Keep in step with
// the table of the component notes.
constexpr std::array<std::pair<int, std::string_view>, 25> kTabela{{
    {kAssinadoComSucesso, "XML assinado com sucesso."},
    {kXmlMalFormado, "XML mal formado."},
    {kElementoNaoEncontrado, "Elemento a assinar não encontrado no XML."},
    {kElementoSemId, "Elemento a assinar sem o atributo Id."},
    {kCertificadoMalFormado, "Texto do certificado mal formado."},
    {kPkcs12Ilegivel, "Não foi possível ler o certificado digital (PKCS#12)."},
    {kSenhaIncorreta, "Senha do certificado digital incorreta."},
    {kCertificadoSemChave, "Certificado digital sem chave privada RSA correspondente."},
    {kFalhaAssinatura, "Falha ao assinar o XML."},
    {kIdCscInvalido, "Identificador do CSC inválido: informe seis dígitos."},
    {kCscAusente, "CSC não informado."},
    {kVersaoQrCodeInvalida, "Versão do QR-Code inválida: informe 100, 200 ou 300."},
    {kUrlQrCodeInvalida, "URL de consulta do QR-Code inválida."},
    {kDadosQrCodeInvalidos, "Dados do XML inválidos para o QR-Code."},
    {kUrlChaveInvalida, "URL de consulta por chave de acesso inválida."},
    {kChaveGerada, "Chave de acesso gerada com sucesso."},
    {kUfInvalida, "Código da UF inválido."},
    {kAnoInvalido, "Ano de emissão inválido."},
    {kMesInvalido, "Mês de emissão inválido."},
    {kCnpjInvalido, "CNPJ do emitente inválido."},
    {kModeloInvalido, "Modelo do documento inválido."},
    {kSerieInvalida, "Série do documento inválida."},
    {kNumeroInvalido, "Número do documento inválido."},
    {kTipoEmissaoInvalido, "Tipo de emissão inválido."},
    {0, ""},
}};

std::string Compor(int codigo, std::string_view complemento) {
    std::string m = MensagemDoCodigo(codigo);
    if (!complemento.empty()) m.append(" ").append(complemento);
    return m;
}

}  // namespace

std::string MensagemDoCodigo(int codigo) {
    for (const auto& [c, m] : kTabela)
        if (c == codigo && c != 0) return std::string(m);
    return {};
}

FalhaComponente::FalhaComponente(Codigo codigo, std::string detalhe, std::string_view complemento)
    : Exception(Compor(codigo, complemento)), codigo_(codigo), detalhe_(std::move(detalhe)) {}

}  // namespace zel::componente
