/*
 * Stands in for the tax authority's web services and for the emission configuration, so code that
 * calls them can run in tests. Each override builds a Chamada through Base, fills in the fields
 * only that operation carries, and hands it to Registrar, which appends it to chamadas, runs the
 * hook and pops the front of the answer queue. A test queues answers with Responder before making
 * calls, then inspects chamadas and checks Esgotado to confirm every scripted answer was used.
 * ConfiguracaoDeTeste returns public fields that a test can overwrite before use.
 */
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "emission/servicos/configuracao_servicos_nfce.h"
#include "emission/servicos/web_services_nfe.h"

namespace zel::teste {

// Web services that answer from a script and record every call, so the
// services' rules can be checked without the authority. Each call takes the
// next scripted answer (a call without one is a test error) and runs
// `duranteAChamada` first, which may move a fixed clock.
class WebServicesRoteirizado : public WebServicesNFe {
  public:
    // One recorded call; fields that an operation does not carry keep their defaults (empty
    // strings, ambiente 0), so a test reads only the fields of the operation named in operacao.
    struct Chamada {
        std::string operacao, ws, uf, versao, xml, chave;
        int ambiente = 0;
        DadosInutilizacao inutilizacao;
        DadosEvento evento;
        // The certificate's pkcs12 and senha are stored as strings so a test can compare the
        // credentials each call was made with.
        std::string pkcs12, senha;
    };

    // Answers are used in first-in, first-out order: the first queued answer goes to the first
    // call, whatever its operation.
    void Responder(RespostaWebService r) { respostas_.push_back(std::move(r)); }
    // True once every queued answer has been used, which lets a test check that no scripted answer
    // was left over.
    bool Esgotado() const { return respostas_.empty(); }

    // Appended in call order, including a call that then throws for lack of an answer.
    std::vector<Chamada> chamadas;
    std::function<void()> duranteAChamada;

    RespostaWebService StatusServico(std::string_view ws, std::string_view uf, int ambiente,
                                     const CertificadoA1& c, std::string_view versao) override {
        Chamada ch = Base("StatusServico", ws, c, versao);
        ch.uf = uf;
        ch.ambiente = ambiente;
        return Registrar(std::move(ch));
    }
    RespostaWebService ConsultaDocumento(std::string_view ws, int ambiente, const CertificadoA1& c,
                                         std::string_view versao, std::string_view chave) override {
        Chamada ch = Base("ConsultaDocumento", ws, c, versao);
        ch.ambiente = ambiente;
        ch.chave = chave;
        return Registrar(std::move(ch));
    }
    RespostaWebService Inutilizacao(std::string_view ws, const DadosInutilizacao& dados,
                                    const CertificadoA1& c, std::string_view versao) override {
        Chamada ch = Base("Inutilizacao", ws, c, versao);
        ch.inutilizacao = dados;
        return Registrar(std::move(ch));
    }
    RespostaWebService EventoCancelamento(std::string_view ws, const DadosEvento& dados,
                                          const CertificadoA1& c,
                                          std::string_view versao) override {
        Chamada ch = Base("EventoCancelamento", ws, c, versao);
        ch.evento = dados;
        return Registrar(std::move(ch));
    }
    RespostaWebService EnvioDocumento(std::string_view ws, std::string_view xml,
                                      const CertificadoA1& c, std::string_view versao) override {
        Chamada ch = Base("EnvioDocumento", ws, c, versao);
        ch.xml = xml;
        return Registrar(std::move(ch));
    }
    RespostaWebService EnvioLote(std::string_view ws, int ambiente, const CertificadoA1& c,
                                 std::string_view versao, std::string_view lote) override {
        Chamada ch = Base("EnvioLote", ws, c, versao);
        ch.ambiente = ambiente;
        ch.xml = lote;
        return Registrar(std::move(ch));
    }

  private:
    // Fills the fields every operation shares; callers add the rest.
    static Chamada Base(const char* operacao, std::string_view ws, const CertificadoA1& c,
                        std::string_view versao) {
        Chamada ch;
        ch.operacao = operacao;
        ch.ws = ws;
        ch.versao = versao;
        ch.pkcs12 = c.pkcs12;
        ch.senha = c.senha;
        return ch;
    }
    // The call is recorded and the hook runs before the queue is checked, so even a call that
    // throws leaves its trace and its hook effect. The error names the operation, taken from the
    // record just appended.
    RespostaWebService Registrar(Chamada ch) {
        chamadas.push_back(std::move(ch));
        if (duranteAChamada) duranteAChamada();
        if (respostas_.empty())
            throw std::logic_error("chamada sem resposta roteirizada: " + chamadas.back().operacao);
        RespostaWebService r = std::move(respostas_.front());
        respostas_.pop_front();
        return r;
    }

    std::deque<RespostaWebService> respostas_;
};

// An emission configuration given by the test.
struct ConfiguracaoDeTeste : ConfiguracaoServicosNFCe {
    // Defaults let a test use the configuration unchanged except for the certificate.
    std::string webService = "https://nfce.exemplo/ws", codigoUf = "35", cnpj = "12345678000199",
                frase = "frase de teste", certificado;
    bool homologacao = true;

    std::string WebService() const override { return webService; }
    std::string CodigoUF() const override { return codigoUf; }
    std::string CNPJ() const override { return cnpj; }
    std::string FraseSeguranca() const override { return frase; }
    bool Homologacao() const override { return homologacao; }
    // certificado starts empty, so a test that reaches the certificate must set it or get this
    // runtime_error.
    std::string CertificadoTexto() const override {
        if (certificado.empty()) throw std::runtime_error("sem certificado");
        return certificado;
    }
};

}  // namespace zel::teste
