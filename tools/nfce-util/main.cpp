#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>

#include "comandos.h"
#include "comandos_sefaz_cli.h"

// nfce-util: sign NFC-e XML, compose access keys and check signed documents,
// for support staff. Secrets are read from files, never from the command line.
namespace {

int Executar(int argc, char** argv) {
    using namespace zel::nfceutil;
    CLI::App app{"Utilitário de NFC-e: assinatura, chave de acesso e verificação", "nfce-util"};
    app.require_subcommand(1);

    OpcoesAssinar assinar;
    auto* cmdAssinar = app.add_subcommand("assinar", "Assina o XML (saída padrão: XML assinado)");
    cmdAssinar->add_option("--certificado", assinar.certificado, "Certificado A1 (PKCS#12)")
        ->required()
        ->check(CLI::ExistingFile);
    cmdAssinar
        ->add_option("--senha-arquivo", assinar.senhaArquivo,
                     "Arquivo cuja primeira linha é a senha do certificado")
        ->required()
        ->check(CLI::ExistingFile);
    auto* qr = cmdAssinar->add_flag("--qrcode", assinar.qrCode, "Insere o QR-Code da NFC-e");
    cmdAssinar->add_option("--csc-id", assinar.idCsc, "Identificador do CSC")->needs(qr);
    cmdAssinar
        ->add_option("--csc-arquivo", assinar.cscArquivo, "Arquivo cuja primeira linha é o CSC")
        ->needs(qr)
        ->check(CLI::ExistingFile);
    cmdAssinar->add_option("--url", assinar.url, "URL de consulta do QR-Code")->needs(qr);
    cmdAssinar->add_option("--url-chave", assinar.urlChave,
                           "URL de consulta por chave de acesso (QR-Code 200 e 300)")
        ->needs(qr);
    cmdAssinar->add_option("--versao", assinar.versao, "Versão do QR-Code (100, 200 ou 300)")
        ->needs(qr)
        ->capture_default_str();
    cmdAssinar->add_option("ENTRADA", assinar.entrada, "XML a assinar")
        ->required()
        ->check(CLI::ExistingFile);

    OpcoesChave chave;
    auto* cmdChave = app.add_subcommand("chave", "Compõe uma chave de acesso");
    cmdChave->add_option("--uf", chave.uf, "Código IBGE da UF")->required();
    cmdChave->add_option("--ano-mes", chave.anoMes, "Ano e mês de emissão (AAMM)")->required();
    cmdChave->add_option("--cnpj", chave.cnpj, "CNPJ do emitente (14 dígitos)")->required();
    cmdChave->add_option("--modelo", chave.modelo, "Modelo (55 ou 65)")->required();
    cmdChave->add_option("--serie", chave.serie, "Série")->required();
    cmdChave->add_option("--numero", chave.numero, "Número do documento")->required();
    cmdChave->add_option("--tipo-emissao", chave.tipoEmissao, "Tipo de emissão")->required();
    auto* frase = cmdChave->add_option("--frase", chave.frase, "Frase do código numérico");
    cmdChave
        ->add_option("--frase-arquivo", chave.fraseArquivo, "Arquivo cuja primeira linha é a frase")
        ->excludes(frase)
        ->check(CLI::ExistingFile);

    OpcoesVerificar verificar;
    auto* cmdVerificar = app.add_subcommand("verificar", "Verifica um XML assinado");
    auto* confiavel =
        cmdVerificar
            ->add_option("--confiavel", verificar.confiavel, "Certificados confiáveis (PEM)")
            ->check(CLI::ExistingFile);
    cmdVerificar
        ->add_flag("--sem-cadeia", verificar.semCadeia, "Não verifica a cadeia do certificado")
        ->excludes(confiavel);
    cmdVerificar
        ->add_option("--csc-arquivo", verificar.cscArquivo,
                     "Arquivo cuja primeira linha é o CSC (confere o QR-Code)")
        ->check(CLI::ExistingFile);
    cmdVerificar->add_flag("--qrcode", verificar.qrCode,
                           "Confere o QR-Code (versão 300 sem CSC; 100 e 200 pedem --csc-arquivo)");
    cmdVerificar
        ->add_option("--esquemas", verificar.esquemas,
                     "Pasta dos esquemas NF-e 3.10 ou 4.00, conforme o XML (valida o XML)")
        ->check(CLI::ExistingDirectory);
    cmdVerificar->add_option("ARQUIVO", verificar.arquivo, "XML assinado")
        ->required()
        ->check(CLI::ExistingFile);

    ComandosSefazCli sefaz(app);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 prints the message (or the help); any option error exits 1.
        return app.exit(e) == 0 ? 0 : 1;
    }

    if (const auto codigo = sefaz.Executar()) return *codigo;
    if (cmdAssinar->parsed()) return Assinar(assinar, std::cout, std::cerr);
    if (cmdChave->parsed()) return Chave(chave, std::cout, std::cerr);
    return Verificar(verificar, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    int codigo = 1;
    try {
        codigo = Executar(argc, argv);
    } catch (const std::exception& e) {
        // Whatever escaped (no memory, a library's own error) is one line and
        // exit 1, never an abort.
        std::cerr << "nfce-util: erro inesperado: " << e.what() << '\n';
        return 1;
    } catch (...) {
        std::cerr << "nfce-util: erro inesperado\n";
        return 1;
    }
    // A report that could not be written (a full disk, a closed pipe) is not
    // a success.
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "nfce-util: não foi possível escrever a saída padrão\n";
        return 1;
    }
    return codigo;
}
