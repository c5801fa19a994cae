#pragma once

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "comandos_sefaz.h"

namespace zel::nfceutil {

// The commands that talk to the authority (status, consultar, enviar),
// registered on the tool's command line beside the others.
class ComandosSefazCli {
  public:
    explicit ComandosSefazCli(CLI::App& app) {
        status_ = app.add_subcommand("status", "Consulta o status do serviço da SEFAZ");
        Comuns(*status_);
        consultar_ = app.add_subcommand("consultar", "Consulta a situação de uma NFC-e pela chave");
        Comuns(*consultar_);
        consultar_->add_option("--chave", chave_, "Chave de acesso (44 dígitos)")->required();
        enviar_ = app.add_subcommand(
            "enviar",
            "Envia uma NFC-e assinada (lote de uma; saída padrão: nfeProc se autorizada)");
        Comuns(*enviar_);
        enviar_->add_option("ARQUIVO", arquivo_, "XML assinado")
            ->required()
            ->check(CLI::ExistingFile);
    }

    // The exit code of the command that ran; nullopt when none of these ran.
    std::optional<int> Executar() const {
        if (status_->parsed()) return StatusSefaz(o_, std::cout, std::cerr);
        if (consultar_->parsed()) return ConsultarSefaz(o_, chave_, std::cout, std::cerr);
        if (enviar_->parsed()) return EnviarSefaz(o_, arquivo_, std::cout, std::cerr);
        return std::nullopt;
    }

  private:
    void Comuns(CLI::App& c) {
        c.add_option("--certificado", o_.certificado, "Certificado A1 (PKCS#12)")
            ->required()
            ->check(CLI::ExistingFile);
        c.add_option("--senha-arquivo", o_.senhaArquivo,
                     "Arquivo cuja primeira linha é a senha do certificado")
            ->required()
            ->check(CLI::ExistingFile);
        c.add_option("--uf", o_.uf, "Sigla da UF (SP, PR...)")->required();
        c.add_option("--ambiente", o_.ambiente, "1 produção, 2 homologação")
            ->check(CLI::IsMember({1, 2}))
            ->capture_default_str();
        c.add_option("--ca", o_.ca, "Cadeia de certificados das autoridades (PEM)")->required();
        c.add_option("--autorizador", o_.autorizador, "Autorizador (padrão: a UF; SVRS, ...)");
        c.add_option("--endereco", o_.endereco, "Endereço base que substitui a tabela publicada");
        c.add_option("--versao", o_.versao, "Leiaute dos serviços (3.10 ou 4.00)")
            ->check(CLI::IsMember({"3.10", "4.00"}))
            ->capture_default_str();
        c.add_option("--tempo-limite-ms", o_.tempoLimiteMs, "Tempo limite de cada chamada")
            ->check(CLI::PositiveNumber)
            ->capture_default_str();
    }

    OpcoesSefaz o_;
    std::string chave_;
    std::filesystem::path arquivo_;
    CLI::App* status_ = nullptr;
    CLI::App* consultar_ = nullptr;
    CLI::App* enviar_ = nullptr;
};

}  // namespace zel::nfceutil
