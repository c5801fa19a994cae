#include "linha_comando.h"

#include <algorithm>
#include <ostream>

#include "framework/core/errors.h"
#include "framework/core/interacao_console.h"
#include "framework/data/dm_gerente.h"
#include "framework/settings/data_hora_utc.h"
#include "reassinar/lista_candidatos.h"
#include "reassinar/reassinador.h"
#include "reassinar/relogio_reassinatura.h"
#include "reassinar/validade_certificado.h"

namespace zel {

const char* const kUso =
    "uso: reassinar-nfce --filial N --de dd/mm/aaaa --ate dd/mm/aaaa [--data-saida]\n"
    "                    [--listar] [--chave CHAVE]... [--enviar]\n"
    "  Lista as NFC-e emitidas em contingência off-line e rejeitadas da filial no\n"
    "  período e reassina todas, ou só as chaves dadas com --chave.\n"
    "  --data-saida  o período vale para a data de saída (padrão: data de emissão)\n"
    "  --listar      só lista, não reassina\n"
    "  --enviar      envia à SEFAZ cada nota reassinada e grava o retorno\n"
    "                (precisa de [nfe] transmitir_sefaz=1 e ca_autoridade)\n"
    "Saída: 0 todas reassinadas (e, com --enviar, autorizadas) ou listadas,\n"
    "       1 alguma não reassinada (ou não autorizada), 2 uso ou filtro inválido,\n"
    "       3 falha ao iniciar.\n";

namespace {

// The report reached standard output (a full disk or a closed pipe is a failure).
bool Escrito(std::ostream& saida) {
    saida.flush();
    return static_cast<bool>(saida);
}

TDateTime LerData(const std::string& opcao, const std::string& texto) {
    try {
        return TDateTime::ParseDiaMesAno(texto);
    } catch (const std::exception&) {
        throw Exception("data inválida em " + opcao + ": " + texto + " (use dd/mm/aaaa)");
    }
}

int LerFilial(const std::string& texto) {
    const bool digitos =
        !texto.empty() && texto.size() <= 9 &&
        std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digitos) throw Exception("filial inválida: " + texto);
    return std::stoi(texto);
}

}  // namespace

OpcoesLinhaComando LerOpcoes(const std::vector<std::string>& a) {
    OpcoesLinhaComando o;
    auto valor = [&](std::size_t& i) -> const std::string& {
        if (i + 1 >= a.size()) throw Exception("falta o valor de " + a[i]);
        return a[++i];
    };
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::string& op = a[i];
        if (op == "--filial")
            o.Filtro.FilialId = LerFilial(valor(i));
        else if (op == "--de")
            o.Filtro.De = LerData(op, valor(i));
        else if (op == "--ate")
            o.Filtro.Ate = LerData(op, valor(i));
        else if (op == "--data-saida")
            o.Filtro.DataSaida = true;
        else if (op == "--listar")
            o.Listar = true;
        else if (op == "--chave")
            o.Chaves.push_back(valor(i));
        else if (op == "--enviar")
            o.Enviar = true;
        else if (op == "--help" || op == "-h")
            o.Ajuda = true;
        else
            throw Exception("opção desconhecida: " + op);
    }
    return o;
}

int ExecutarLinhaComando(const std::vector<std::string>& argumentos, std::ostream& saida,
                         std::ostream& erros, const CriarFabricaPassos& criarFabrica) {
    OpcoesLinhaComando o;
    try {
        o = LerOpcoes(argumentos);
    } catch (const std::exception& e) {
        erros << "reassinar-nfce: " << e.what() << "\n" << kUso;
        return kSaidaUso;
    }
    if (o.Ajuda) {
        saida << kUso;
        return Escrito(saida) ? kSaidaOk : kSaidaNaoReassinadas;
    }
    if (auto erro = ValidaFiltros(o.Filtro)) {
        erros << "Alerta: " << erro->Mensagem << "\n";
        return kSaidaUso;
    }
    InteracaoNoEscopo interacao(std::make_shared<InteracaoConsole>(erros));
    TAmbienteReassinatura ambiente;
    try {
        ambiente = IniciarReassinatura(criarFabrica);
    } catch (const std::exception& e) {
        InteracaoConsole(erros).Mensagem(MensagemFalhaInicio(e), "Erro", Icone::Erro);
        return kSaidaInicio;
    }
    try {
        TListaCandidatos lista(dmGerente().BancodeDados());
        lista.Pesquisar(o.Filtro);
        if (o.Listar) {
            for (const auto& c : lista.Linhas())
                saida << c.Chave << "\t" << c.NumNota << "\t" << DataDiaMesAno(c.DataEmissao)
                      << "\t" << DataDiaMesAno(c.DataSaidaEntrada) << "\t" << c.Status << "\n";
            saida << lista.QtdeRegistros() << " documento(s) a reassinar\n";
            return Escrito(saida) ? kSaidaOk : kSaidaNaoReassinadas;
        }
        // Keys asked for: mark them in a copy of the listing; a key that is
        // not a candidate is reported and counts as not re-signed.
        std::vector<TCandidato> linhas = lista.Linhas();
        int ausentes = 0;
        for (const auto& chave : o.Chaves) {
            auto it = std::find_if(linhas.begin(), linhas.end(),
                                   [&](const TCandidato& c) { return c.Chave == chave; });
            if (it == linhas.end()) {
                saida << chave << "\tnão listada\tnão é candidata na filial e período\n";
                ++ausentes;
            } else {
                it->Marcado.assign(1, 'S');  // not = "S": a false -Wrestrict of GCC 12
            }
        }
        const bool somenteMarcadas = !o.Chaves.empty();
        const auto escolhidas =
            std::count_if(linhas.begin(), linhas.end(),
                          [&](const TCandidato& c) { return !somenteMarcadas || c.EstaMarcado(); });
        if (escolhidas == 0) {
            saida << "Nenhum documento a reassinar.\n";
            return ausentes == 0 && Escrito(saida) ? kSaidaOk : kSaidaNaoReassinadas;
        }
        if (!ambiente.Fabrica) {
            erros << "Erro: A reassinatura não está disponível: os serviços de emissão da filial "
                     "não foram configurados nesta instalação.\n";
            return kSaidaNaoReassinadas;
        }
        TReassinador::Opcoes opcoes;
        opcoes.CriarRelogio = [] { return CriarRelogioDaReassinatura(); };
        opcoes.Filtro = o.Filtro;
        opcoes.Enviar = o.Enviar;
        TReassinador reassinador(*ambiente.Fabrica, opcoes);
        const auto resumo =
            reassinador.Reassinar(linhas, somenteMarcadas, o.Filtro.FilialId, nullptr);
        // One line per candidate, those the run did not reach included.
        // A document sent says the authority's answer in place of a reason.
        for (const auto& n : resumo.Notas) {
            if (n.Envio)
                saida << n.Chave << "\t" << NomeDesfecho(n.Resultado) << ", "
                      << NomeEnvio(n.Envio->Resultado) << "\t" << DescreverEnvio(*n.Envio) << "\n";
            else
                saida << n.Chave << "\t" << NomeDesfecho(n.Resultado) << "\t"
                      << EmUmaLinha(n.Motivo) << "\n";
        }
        for (const auto& a : resumo.Avisos) erros << "Aviso: " << EmUmaLinha(a) << "\n";
        if (!resumo.Erro.empty() && !resumo.CertificadoRecusado)
            erros << "Erro: " << EmUmaLinha(resumo.Erro) << "\n";
        using D = TResultadoNota::Desfecho;
        using E = TEnvioNota::Desfecho;
        saida << "Reassinadas: " << resumo.Contar(D::Reassinada) << "; não reassinadas: "
              << static_cast<int>(resumo.Notas.size()) - resumo.Contar(D::Reassinada) -
                     resumo.Contar(D::NaoProcessada) + ausentes
              << (resumo.Contar(D::NaoProcessada)
                      ? "; não processadas: " + std::to_string(resumo.Contar(D::NaoProcessada))
                      : std::string())
              << (resumo.Enviou
                      ? "; autorizadas: " + std::to_string(resumo.Contar(E::Autorizada)) +
                            "; rejeitadas: " + std::to_string(resumo.Contar(E::Rejeitada)) +
                            "; não enviadas: " +
                            std::to_string(resumo.Contar(E::NaoEnviada) + resumo.Contar(E::Erro))
                      : std::string())
              << (resumo.Interrompida ? "; execução interrompida" : "")
              << (resumo.Leiaute.empty() ? "" : " (" + resumo.Leiaute + ")") << "\n";
        if (!Escrito(saida)) return kSaidaNaoReassinadas;
        // A run that sends is done when every document was also authorised.
        const bool autorizadas =
            !resumo.Enviou || resumo.Contar(E::Autorizada) == static_cast<int>(resumo.Notas.size());
        return resumo.TodasReassinadas() && autorizadas && ausentes == 0 ? kSaidaOk
                                                                         : kSaidaNaoReassinadas;
    } catch (const std::exception& e) {
        erros << "Erro: " << e.what() << "\n";
        return kSaidaNaoReassinadas;
    }
}

}  // namespace zel
