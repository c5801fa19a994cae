#include "support/passos_roteirizados.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "framework/db/erro_banco.h"

namespace zel::teste {

using Falha = RoteiroPassos::Falha;

RoteiroPassos::Falha RoteiroPassos::FalhaDe(int notaFiscalId) const {
    const auto it = falhas.find(notaFiscalId);
    return it == falhas.end() ? Falha::Nenhuma : it->second;
}

std::vector<std::string> RoteiroPassos::Chamadas(std::string_view prefixo) const {
    std::vector<std::string> r;
    for (const auto& c : chamadas)
        if (std::string_view(c).substr(0, prefixo.size()) == prefixo) r.push_back(c);
    return r;
}

std::vector<int> RoteiroPassos::Carregadas() const {
    std::vector<int> r;
    for (const auto& c : Chamadas("carregar ")) r.push_back(std::stoi(c.substr(9)));
    return r;
}

namespace {

// The answers of the script when no other steps are wrapped: every document
// loads, generates `gerado`, signs to `assinado` and is written.
class PassosFixos : public IPassosNota {
  public:
    explicit PassosFixos(const RoteiroPassos& roteiro)
        : roteiro_(roteiro), avisos_(roteiro.avisos) {}

    std::optional<std::string> Iniciar() override { return roteiro_.recusaInicio; }
    TLimitesGravacao Limites() override { return roteiro_.limites; }
    TNotaCarregada Carregar(const TCandidato& c) override {
        atual_ = c.NotaFiscalId;
        TNotaCarregada r;
        r.Estado = TNotaCarregada::Situacao::Carregada;
        r.ChaveAnterior = r.Chave = c.Chave;
        r.DigestAnterior = "antes" + std::to_string(atual_);
        if (roteiro_.novaChave) r.Chave = "nova" + std::to_string(atual_);
        return r;
    }
    TXmlGerado Gerar() override { return {roteiro_.gerado, {}}; }
    // A signature of anything but the generated XML is refused, as the
    // component refuses a document it cannot read.
    std::function<TXmlAssinado()> Assinatura(const std::string& xml) override {
        return [valido = xml == roteiro_.gerado, assinado = roteiro_.assinado,
                id = atual_]() -> TXmlAssinado {
            if (!valido) return {false, "", "", "XML mal formado"};
            return {true, assinado, "digest" + std::to_string(id), ""};
        };
    }
    std::vector<TGravacaoNota> Gravar(const std::vector<TNotaPronta>& notas) override {
        return std::vector<TGravacaoNota>(notas.size(), TGravacaoNota::Gravada);
    }
    std::optional<std::string> ProblemaEnvio() override { return roteiro_.problemaEnvio; }
    TEnvioNota Enviar(const TNotaPronta& n) override {
        if (auto it = roteiro_.envios.find(n.NotaFiscalId); it != roteiro_.envios.end())
            return it->second;
        return {TEnvioNota::Desfecho::Autorizada, 100, "Autorizado o uso da NF-e",
                "13526000000000" + std::to_string(n.NotaFiscalId)};
    }
    std::vector<std::string> Avisos() override { return std::exchange(avisos_, {}); }

  private:
    const RoteiroPassos& roteiro_;
    std::vector<std::string> avisos_;
    int atual_ = 0;
};

}  // namespace

PassosRoteirizados::PassosRoteirizados(RoteiroPassos& roteiro, std::unique_ptr<IPassosNota> real)
    : PassosEncaminhados(real ? std::move(real) : std::make_unique<PassosFixos>(roteiro)),
      roteiro_(roteiro) {}

std::optional<std::string> PassosRoteirizados::Iniciar() {
    roteiro_.chamadas.push_back("iniciar");
    return PassosEncaminhados::Iniciar();
}

void PassosRoteirizados::Terminar() {
    roteiro_.chamadas.push_back("terminar");
    PassosEncaminhados::Terminar();
}

TNotaCarregada PassosRoteirizados::Carregar(const TCandidato& c) {
    atual_ = c.NotaFiscalId;
    roteiro_.chamadas.push_back("carregar " + std::to_string(atual_));
    if (roteiro_.aoCarregar) roteiro_.aoCarregar(c);
    TNotaCarregada r;
    r.ChaveAnterior = r.Chave = c.Chave;
    r.DigestAnterior = "antes" + std::to_string(atual_);
    switch (FalhaAtual()) {
        case Falha::SemNota:
            return r;
        case Falha::SemChave:
            r.Estado = TNotaCarregada::Situacao::Falhou;
            r.Motivo = "nova chave de acesso não obtida: Falha no componente";
            return r;
        case Falha::Alterada:
            r.Estado = TNotaCarregada::Situacao::Alterada;
            return r;
        case Falha::CargaLanca:
            throw std::runtime_error("produto 77 não encontrado");
        case Falha::BancoNaCarga:
            throw ErroBanco("Lost connection", 2013, "executar", "select");
        default:
            return PassosEncaminhados::Carregar(c);
    }
}

TXmlGerado PassosRoteirizados::Gerar() {
    roteiro_.chamadas.push_back("gerar " + std::to_string(atual_));
    if (FalhaAtual() == Falha::Geracao) return {"", {"CFOP não informado", "NCM inválido"}};
    if (FalhaAtual() == Falha::GeracaoLanca) throw std::out_of_range("item sem linha");
    return PassosEncaminhados::Gerar();
}

std::function<TXmlAssinado()> PassosRoteirizados::Assinatura(const std::string& xml) {
    roteiro_.chamadas.push_back("assinar " + std::to_string(atual_));
    const Falha f = FalhaAtual();
    if (f == Falha::QrLanca) throw std::length_error("chave de tamanho errado");
    if (f == Falha::XmlCortado)
        return PassosEncaminhados::Assinatura(xml.substr(0, xml.size() / 2));
    auto tarefa = PassosEncaminhados::Assinatura(xml);
    if (f == Falha::Nenhuma) return tarefa;
    // What the script changes happens on the signing thread, as the fault would.
    return [f, tarefa = std::move(tarefa)]() -> TXmlAssinado {
        if (f == Falha::TarefaLanca) throw std::runtime_error("QR Code recusado");
        if (f == Falha::Assinatura) return {false, "", "", "Certificado inválido"};
        TXmlAssinado r = tarefa();
        if (f == Falha::Schema) {
            const std::string serie = "<serie>1</serie>";
            if (auto p = r.Xml.find(serie); p != std::string::npos) r.Xml.erase(p, serie.size());
        }
        return r;
    };
}

std::vector<TGravacaoNota> PassosRoteirizados::Gravar(const std::vector<TNotaPronta>& notas) {
    std::string ids;
    for (const auto& n : notas) ids += (ids.empty() ? "" : ",") + std::to_string(n.NotaFiscalId);
    roteiro_.chamadas.push_back("grupo " + ids);
    if (roteiro_.aoGravar) roteiro_.aoGravar(notas);
    for (const auto& n : notas)
        if (roteiro_.FalhaDe(n.NotaFiscalId) == Falha::Gravacao)
            throw std::runtime_error("Duplicate entry");
    auto r = PassosEncaminhados::Gravar(notas);
    for (std::size_t i = 0; i < notas.size() && i < r.size(); ++i)
        if (roteiro_.FalhaDe(notas[i].NotaFiscalId) == Falha::AlteradaNaGravacao)
            r[i] = TGravacaoNota::Alterada;
    return r;
}

void PassosRoteirizados::Gravada(const TNotaPronta& n) {
    roteiro_.chamadas.push_back("gravada " + std::to_string(n.NotaFiscalId) + " " +
                                n.ChaveAnterior + ">" + n.Chave + " " + n.Digest);
    PassosEncaminhados::Gravada(n);
}

std::optional<std::string> PassosRoteirizados::ProblemaEnvio() {
    roteiro_.chamadas.push_back("problema envio");
    return PassosEncaminhados::ProblemaEnvio();
}

TEnvioNota PassosRoteirizados::Enviar(const TNotaPronta& n) {
    roteiro_.chamadas.push_back("enviar " + std::to_string(n.NotaFiscalId) + " " + n.Chave);
    const auto& lanca = roteiro_.envioLanca;
    if (std::find(lanca.begin(), lanca.end(), n.NotaFiscalId) != lanca.end())
        throw std::runtime_error("Lost connection (retorno)");
    TEnvioNota r = PassosEncaminhados::Enviar(n);
    if (roteiro_.aoEnviar) roteiro_.aoEnviar(n, r);
    return r;
}

std::unique_ptr<IPassosNota> FabricaRoteirizada::Criar(int filialId) {
    filiaisCriadas.push_back(filialId);
    return std::make_unique<PassosRoteirizados>(roteiro);
}

}  // namespace zel::teste
