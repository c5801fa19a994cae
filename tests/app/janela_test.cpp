#include "janela_test.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "app/aplicacao.h"
#include "app/campo_data.h"
#include "app/modelo_notas.h"
#include "app/progresso.h"
#include "app/reassinar_xml.h"
#include "emission/componente/certificados_teste.h"
#include "emission/componente/nfe_util_componente.h"
#include "framework/core/relogio_sistema.h"
#include "framework/data/dm_gerente.h"
#include "framework/db/arquivo_conexao_teste.h"
#include "framework/settings/config_sistema_zel.h"
#include "reassinar/notas_teste.h"
#include "support/interacao_roteirizada.h"
#include "support/passos_roteirizados.h"
#include "support/relogio_de_teste.h"

namespace zel {

namespace {
using teste::InserirNota;
}

JanelaTest::JanelaTest() = default;
JanelaTest::~JanelaTest() = default;

void JanelaTest::initTestCase() {
    banco_ = std::make_unique<teste::BancoDeTeste>();
    banco_->Executar(
        "insert into filial (filial_id, nome, escritorio, apagado) values "
        "(1, 'Matriz', 'N', 'N'), (2, 'Loja Centro', 'N', 'N'), (3, 'Loja Norte', 'N', 'N'), "
        "(4, 'Escritorio', 'S', 'N'), (5, 'Fechada', 'N', 'S');"
        "insert into filial_config_nfce (filial_id, apagado) values (2, 'N')");
    app_ = std::make_unique<teste::PastaDaAplicacao>();
    app_->EscreverPara(*banco_, banco_->Servidor().senha);
    std::ofstream(app_->Caminho() / "sistema_zel.ini")
        << "[venda]\r\nnumcaixa=3\r\n[FilialMatriz]\r\nusa_fislogica=1\r\nCodLogica=2\r\n";
    relogio_ = std::make_unique<teste::RelogioDeTeste>(TDateTime::Encode(2026, 3, 20, 9, 0));
    interacao_ = std::make_shared<teste::InteracaoRoteirizada>();
    DefinirInteracao(interacao_);
    DefinirDmGerente(nullptr);
    // Steps that write back the way the emission layer does (status "E",
    // refusal cleared; then "P", or "R" again for document 1, as the
    // authority-return update leaves them), so the search afterwards shows
    // the effect, and note what the operator saw while each document was
    // handled.
    fabrica_ = std::make_shared<teste::FabricaRoteirizada>();
    auto& roteiro = fabrica_->roteiro;
    roteiro.novaChave = false;
    roteiro.gerado = teste::NfceDezItens();
    const auto& certs = teste::CertificadosDeTeste::Obter();
    roteiro.assinado = CriarNFeUtilComponente()
                           ->AssinarXML(teste::NfceDezItens(), "infNFe", certs.A1(certs.pfxModerno))
                           .xml;
    roteiro.aoCarregar = [this](const TCandidato&) {
        auto* p = TFProgresso::Instancia();
        progresso_.push_back(
            !p ? "sem progresso"
               : p->Label1->text().toStdString() + "|" + p->lblDocumento->text().toStdString() +
                     (p->Bloqueado() ? "|bloqueado" : "") +
                     (janela_ && !janela_->isEnabled() ? "|janela desabilitada" : ""));
    };
    const auto onde = [](int id) {
        return " where nota_fiscal_id = " + std::to_string(id) + " and filial_id = 2";
    };
    roteiro.aoGravar = [this, onde](const std::vector<TNotaPronta>& notas) {
        if (falharGravacao_) throw std::runtime_error("Falha de gravação");
        for (const auto& n : notas) {
            banco_->Executar("update nota_fiscal set status_nfe = 'E'" + onde(n.NotaFiscalId));
            banco_->Executar("update nota_fiscal_status_envio set cod_retorno_sefaz = 0" +
                             onde(n.NotaFiscalId));
        }
    };
    roteiro.problemaEnvio = std::nullopt;
    using E = TEnvioNota::Desfecho;
    roteiro.envios = {{1, {E::Rejeitada, 539, "Rejeição: Duplicidade de NF-e", ""}}};
    for (int id : {2, 3})
        roteiro.envios[id] = {E::Autorizada, 100, "Autorizado o uso da NF-e",
                              "135260000000" + std::to_string(100 + id)};
    roteiro.aoEnviar = [this, onde](const TNotaPronta& n, const TEnvioNota& r) {
        if (r.Resultado == E::Rejeitada) {
            banco_->Executar("update nota_fiscal set status_nfe = 'R'" + onde(n.NotaFiscalId));
            banco_->Executar("update nota_fiscal_status_envio set cod_retorno_sefaz = " +
                             std::to_string(r.Codigo) + onde(n.NotaFiscalId));
        } else {
            banco_->Executar("update nota_fiscal set status_nfe = 'P'" + onde(n.NotaFiscalId));
        }
    };
    ambiente_ = IniciarReassinatura([this](const TAmbienteReassinatura& a) {
        // The emission layer is built on the installation's settings.
        if (!a.FilialNFCe || !a.Caixa || a.Caixa->GetFilialId() != 2)
            throw std::logic_error("ambiente incompleto");
        return fabrica_;
    });
}

void JanelaTest::cleanupTestCase() {
    DefinirDmGerente(nullptr);
    DefinirInteracao(nullptr);
    TConfigSistemaZEL::SetLojasLeram("");
    relogio_.reset();
    app_.reset();
    banco_.reset();
}

void JanelaTest::init() {
    banco_->Executar("delete from nota_fiscal; delete from nota_fiscal_status_envio");
    InserirNota(*banco_, {.id = 1, .emissao = "2026-03-01 08:00:00", .numNota = 30});
    InserirNota(*banco_, {.id = 2, .emissao = "2026-03-15 12:00:00", .status = "E", .numNota = 10});
    InserirNota(*banco_, {.id = 3, .emissao = "2026-03-31 23:30:00", .numNota = 20});
    InserirNota(*banco_, {.id = 50, .filial = 3});
    interacao_->registros.clear();
    fabrica_->problema.reset();
    fabrica_->roteiro.chamadas.clear();
    falharGravacao_ = false;
    progresso_.clear();
    janela_ = std::make_unique<TFReassinarXML>(ambiente_);
    janela_->show();
    QVERIFY(QTest::qWaitForWindowExposed(janela_.get()));
}

void JanelaTest::cleanup() {
    janela_.reset();
    QVERIFY(!TFProgresso::Instancia());
}

void JanelaTest::Pesquisar(int filial, const char* de, const char* ate) {
    janela_->DBFilial->setCurrentIndex(janela_->DBFilial->findData(filial));
    janela_->dtInicio->DefinirTexto(de);
    janela_->dtFim->DefinirTexto(ate);
    QTest::mouseClick(janela_->btnPesquisar, Qt::LeftButton);
}

std::vector<std::string> JanelaTest::Eventos() const {
    std::vector<std::string> r;
    for (const auto& c : fabrica_->roteiro.chamadas)
        if (c.rfind("gravada ", 0) == 0 || c.rfind("enviar ", 0) == 0)
            r.push_back(c.substr(0, c.find(' ', c.find(' ') + 1)));
    return r;
}

std::string JanelaTest::UltimaMensagem(const char* titulo) const {
    if (interacao_->registros.empty()) return "<nenhuma>";
    const auto& r = interacao_->registros.back();
    return r.titulo == titulo ? r.texto : "<" + r.titulo + ">: " + r.texto;
}

void JanelaTest::StartUpListsBranchesWithoutMainOfficeOrDeleted() {
    QCOMPARE(ambiente_.Filiais,
             (std::vector<TFilialLista>{{2, "2 - Loja Centro"}, {3, "3 - Loja Norte"}}));
    QCOMPARE(ambiente_.FilialInstalacao, 2);
    QCOMPARE(ambiente_.NumCaixa, 3);
    QCOMPARE(janela_->windowTitle(), QString("Reassinar NFC-e"));
    QCOMPARE(janela_->DBFilial->count(), 2);
    QCOMPARE(janela_->ChaveFilial(), 0);
    QCOMPARE(janela_->DBFilial->placeholderText(), QString("<<Selecione a Filial>>"));
    QVERIFY(janela_->rbDataEmissao->isChecked());
    QCOMPARE(janela_->dtInicio->Texto(), QString("20/03/2026"));
    QCOMPARE(janela_->dtFim->Texto(), QString("20/03/2026"));
    QVERIFY(!janela_->btnExportarTodos->isEnabled());
    QVERIFY(!janela_->btnExportarSomenteMarcados->isEnabled());
    QCOMPARE(janela_->btnPesquisar->toolTip(),
             QString("A pesquisa ira listar apenas as seguintes notas:\n* Emitidas em "
                     "\"Contingência off-Line\""));
}

void JanelaTest::FilterWarningsPointAtTheirControl() {
    struct Caso {
        int filial;
        const char* de;
        const char* ate;
        const char* mensagem;
        QWidget* foco;
    };
    const Caso casos[] = {
        {0, "01/03/2026", "31/03/2026", "É necessário definir a filial.", janela_->DBFilial},
        {2, "", "31/03/2026", "Informe a data inicial.", janela_->dtInicio->Editor()},
        {2, "01/03/2026", "31/02/2026", "Informe a data final.", janela_->dtFim->Editor()},
        {2, "02/03/2026", "01/03/2026", "A data inicial não pode ser maior que a data final.",
         janela_->dtInicio->Editor()},
    };
    for (const auto& c : casos) {
        janela_->btnFechar->setFocus();
        Pesquisar(c.filial, c.de, c.ate);
        QCOMPARE(UltimaMensagem("Alerta"), std::string(c.mensagem));
        QCOMPARE(interacao_->registros.back().icone, Icone::Alerta);
        QCOMPARE(janela_->focusWidget(), c.foco);
        QVERIFY(!janela_->Lista().Pesquisado());
    }
}

void JanelaTest::SearchListsTheBranchsCandidates() {
    Pesquisar(2, "01/03/2026", "31/03/2026");
    QVERIFY(interacao_->registros.empty());
    QCOMPARE(janela_->FilialId(), 2);
    QCOMPARE(janela_->QtdeRegistros(), 3);
    // The README's picture of the window is taken here (under Xvfb) on request.
    if (const char* captura = std::getenv("ZEL_CAPTURA_JANELA")) {
        janela_->Grid->setCurrentIndex(janela_->Modelo().index(1, 1));
        QTest::keyClick(janela_->Grid, Qt::Key_F5);
        janela_->Grid->setCurrentIndex(janela_->Modelo().index(0, 1));
        QVERIFY(janela_->grab().save(captura));
        QTest::keyClick(janela_->Grid, Qt::Key_F7);
    }
    QVERIFY(janela_->btnExportarTodos->isEnabled());
    QVERIFY(janela_->btnExportarSomenteMarcados->isEnabled());
    QVERIFY(janela_->btnPesquisar->isEnabled());
    auto& m = janela_->Modelo();
    QCOMPARE(m.rowCount(), 3);
    QCOMPARE(m.index(0, 1).data().toString(), QString("30"));
    QCOMPARE(m.index(0, 2).data().toString(), QString("NFC-e"));
    QCOMPARE(m.index(0, 3).data().toString(), QString("01/03/2026"));
    QCOMPARE(m.index(1, 0).data(ModeloNotas::kPapelStatus).toString(), QString("E"));
    QCOMPARE(m.index(0, 5).data().toString(), QString::fromStdString(teste::ChaveTeste(1)));
    QVERIFY(janela_->Grid->isColumnHidden(2));
    QCOMPARE(janela_->Grid->columnWidth(5), 430);
    // Every shown title fits its column in the font the window really gets.
    for (int i = 0; i < m.columnCount(); ++i) {
        if (janela_->Grid->isColumnHidden(i)) continue;
        const int precisa = janela_->Grid->horizontalHeader()->sectionSizeHint(i);
        QVERIFY2(janela_->Grid->columnWidth(i) >= precisa,
                 qPrintable(m.headerData(i, Qt::Horizontal, Qt::DisplayRole).toString() + ": " +
                            QString::number(janela_->Grid->columnWidth(i)) + " < " +
                            QString::number(precisa)));
    }
    QCOMPARE(janela_->Grid->verticalHeader()->defaultSectionSize(), 21);
    QCOMPARE(m.headerData(3, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(),
             QColor(Qt::yellow));
    QCOMPARE(m.headerData(1, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(),
             QColor(Qt::white));
    // The exit date decides with the other choice: document 50 is another branch's.
    janela_->rbDataSaida->setChecked(true);
    Pesquisar(3, "10/03/2026", "10/03/2026");
    QCOMPARE(janela_->QtdeRegistros(), 1);
    QCOMPARE(janela_->Lista().Linhas()[0].NotaFiscalId, 50);
}

void JanelaTest::TitleClicksAscendingDescendingAscending() {
    Pesquisar(2, "01/03/2026", "31/03/2026");
    auto* titulos = janela_->Grid->horizontalHeader();
    auto clicar = [&](int coluna) {
        QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                          QPoint(titulos->sectionViewportPosition(coluna) + 5, 10));
    };
    auto numeros = [&] {
        std::vector<long long> r;
        for (const auto& c : janela_->Lista().Linhas()) r.push_back(c.NumNota);
        return r;
    };
    clicar(1);
    QCOMPARE(janela_->Lista().Ordem(), std::string("num_nota"));
    QCOMPARE(numeros(), (std::vector<long long>{10, 20, 30}));
    QCOMPARE(janela_->Modelo().headerData(1, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(),
             QColor(Qt::yellow));
    clicar(1);
    QCOMPARE(janela_->Lista().Ordem(), std::string("num_nota desc"));
    QCOMPARE(numeros(), (std::vector<long long>{30, 20, 10}));
    clicar(1);
    QCOMPARE(numeros(), (std::vector<long long>{10, 20, 30}));
    clicar(0);  // the image column ignores clicks
    QCOMPARE(janela_->Lista().Ordem(), std::string("num_nota"));
    QVERIFY(interacao_->registros.empty());
}

void JanelaTest::KeysMarkAndCountAndProgressCloses() {
    Pesquisar(2, "01/03/2026", "31/03/2026");
    janela_->Grid->setCurrentIndex(janela_->Modelo().index(1, 1));
    QTest::keyClick(janela_->Grid, Qt::Key_F5);
    QCOMPARE(janela_->QtdeMarcados(), 1);
    QVERIFY(janela_->Lista().Linhas()[1].EstaMarcado());
    QTest::keyClick(janela_->Grid, Qt::Key_F5);
    QCOMPARE(janela_->QtdeMarcados(), 0);
    QTest::keyClick(janela_->Grid, Qt::Key_F6);
    QCOMPARE(janela_->QtdeMarcados(), 3);
    QVERIFY(!TFProgresso::Instancia());
    QCOMPARE(janela_->Grid->currentIndex().row(), 1);
    QTest::keyClick(janela_->btnPesquisar, Qt::Key_F6);
    QCOMPARE(janela_->QtdeMarcados(), 3);
    QTest::keyClick(janela_->Grid, Qt::Key_F7);
    QCOMPARE(janela_->QtdeMarcados(), 0);
    QVERIFY(!TFProgresso::Instancia());
    QTest::mouseClick(janela_->btnExportarSomenteMarcados, Qt::LeftButton);
    QCOMPARE(UltimaMensagem("Alerta"), std::string("Não existem notas marcadas."));
    QVERIFY(fabrica_->roteiro.Carregadas().empty());
}

void JanelaTest::MarkingErrorStillClosesTheProgress() {
    Pesquisar(2, "01/03/2026", "31/03/2026");
    janela_->Grid->setCurrentIndex(janela_->Modelo().index(2, 1));
    // Without its temporary table every mark fails on the server.
    dmGerente().BancodeDados().Executar("drop temporary table tmp_reassinar_xml");
    for (auto tecla : {Qt::Key_F6, Qt::Key_F7, Qt::Key_F5}) {
        interacao_->registros.clear();
        QTest::keyClick(janela_->Grid, tecla);
        QCOMPARE(interacao_->registros.size(), std::size_t(1));
        QCOMPARE(interacao_->registros.back().titulo, std::string("Erro"));
        QVERIFY(!TFProgresso::Instancia());
        QVERIFY(janela_->Grid->updatesEnabled());
        QCOMPARE(janela_->Grid->currentIndex().row(), 2);
        QCOMPARE(janela_->QtdeMarcados(), 0);
    }
    for (const auto& c : janela_->Lista().Linhas()) QCOMPARE(c.Marcado, std::string("N"));
}

void JanelaTest::EmptyListDisablesButtonsAndKeysDoNothing() {
    Pesquisar(2, "01/01/2027", "31/01/2027");
    QCOMPARE(janela_->QtdeRegistros(), 0);
    QVERIFY(!janela_->btnExportarTodos->isEnabled());
    QVERIFY(!janela_->btnExportarSomenteMarcados->isEnabled());
    for (auto tecla : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7}) QTest::keyClick(janela_->Grid, tecla);
    QCOMPARE(janela_->QtdeMarcados(), 0);
    QVERIFY(!TFProgresso::Instancia());
    QVERIFY(interacao_->registros.empty());
}

void JanelaTest::ResignWithoutEmissionLayerSaysSo() {
    TAmbienteReassinatura semServicos = ambiente_;
    semServicos.Fabrica.reset();
    janela_ = std::make_unique<TFReassinarXML>(semServicos);
    janela_->show();
    Pesquisar(2, "01/03/2026", "31/03/2026");
    QTest::mouseClick(janela_->btnExportarTodos, Qt::LeftButton);
    QVERIFY(UltimaMensagem("Erro").find("não está disponível") != std::string::npos);
    QVERIFY(!TFProgresso::Instancia());
    QVERIFY(janela_->isEnabled());
    QVERIFY(janela_->btnExportarTodos->isEnabled());
}

void JanelaTest::ResignMarkedOnlyThenSearchesAgain() {
    Pesquisar(2, "01/03/2026", "31/03/2026");
    janela_->Grid->setCurrentIndex(janela_->Modelo().index(2, 1));
    QTest::keyClick(janela_->Grid, Qt::Key_F5);
    QTest::mouseClick(janela_->btnExportarSomenteMarcados, Qt::LeftButton);
    QCOMPARE(fabrica_->roteiro.Carregadas(), std::vector<int>{3});
    QCOMPARE(UltimaMensagem("Reassinar NFC-e"),
             std::string("Reassinadas: 1\r\nNão reassinadas: 0"));
    // The box is off by default: nothing is sent.
    QCOMPARE(Eventos(), std::vector<std::string>{"gravada 3"});
    QVERIFY(!TFProgresso::Instancia());
    QVERIFY(janela_->isEnabled());
    // Searched again: the re-signed document left the list.
    QCOMPARE(janela_->QtdeRegistros(), 2);
    for (const auto& c : janela_->Lista().Linhas()) QVERIFY(c.NotaFiscalId != 3);
    QCOMPARE(janela_->QtdeMarcados(), 0);

    QTest::mouseClick(janela_->btnExportarTodos, Qt::LeftButton);
    QCOMPARE(fabrica_->roteiro.Carregadas(), (std::vector<int>{3, 1, 2}));
    QCOMPARE(progresso_.back(),
             std::string("Em processamento... Reassinando NFC-e|Documento 2 de 2|bloqueado|janela "
                         "desabilitada"));
    QCOMPARE(janela_->QtdeRegistros(), 0);
    QVERIFY(!janela_->btnExportarTodos->isEnabled());
    // Without a run clock of its own the window leaves the process clock alone.
    QCOMPARE(Agora(), TDateTime::Encode(2026, 3, 20, 9, 0));
}

void JanelaTest::CertificateRefusalWarnsAndProcessesNothing() {
    fabrica_->problema = "A data de validade do certificado digital informado está vencida.";
    Pesquisar(2, "01/03/2026", "31/03/2026");
    QTest::mouseClick(janela_->btnExportarTodos, Qt::LeftButton);
    QCOMPARE(interacao_->registros.size(), std::size_t(1));
    QCOMPARE(UltimaMensagem("Alerta"), *fabrica_->problema);
    QVERIFY(fabrica_->roteiro.Carregadas().empty());
    QVERIFY(!TFProgresso::Instancia());
    QCOMPARE(janela_->QtdeRegistros(), 3);
}

void JanelaTest::RunErrorEndsTheRunAndClosesTheProgress() {
    falharGravacao_ = true;
    Pesquisar(2, "01/03/2026", "31/03/2026");
    QTest::mouseClick(janela_->btnExportarTodos, Qt::LeftButton);
    // Writes are held: the later documents were loaded, but the run ends at
    // the first one, whose write failed, and names the others as not
    // processed.
    QCOMPARE(fabrica_->roteiro.Carregadas(), (std::vector<int>{1, 2, 3}));
    QCOMPARE(janela_->UltimoResumo().Notas.size(), std::size_t(3));
    QCOMPARE(janela_->UltimoResumo().Contar(TResultadoNota::Desfecho::NaoProcessada), 2);
    const std::string texto = UltimaMensagem("Erro");
    QVERIFY2(texto.find(teste::ChaveTeste(1) + ": erro - Falha de gravação") != std::string::npos,
             texto.c_str());
    QVERIFY2(texto.find(teste::ChaveTeste(3) + ": não processada") != std::string::npos,
             texto.c_str());
    QVERIFY2(texto.find("Não processadas: 2") != std::string::npos, texto.c_str());
    QVERIFY(janela_->UltimoResumo().Interrompida);
    QVERIFY(!TFProgresso::Instancia());
    QVERIFY(janela_->isEnabled());
    QVERIFY(janela_->btnExportarTodos->isEnabled());
}

void JanelaTest::StartUpWithoutNFCeSettingsShowsTheErrorAndEnds() {
    std::ofstream(app_->Caminho() / "sistema_zel.ini")
        << "[FilialMatriz]\r\nusa_fislogica=1\r\nCodLogica=3\r\n";
    bool criou = false;
    auto janela = CriarJanelaPrincipal([&](const TAmbienteReassinatura&) {
        criou = true;
        return fabrica_;
    });
    std::ofstream(app_->Caminho() / "sistema_zel.ini")
        << "[venda]\r\nnumcaixa=3\r\n[FilialMatriz]\r\nusa_fislogica=1\r\nCodLogica=2\r\n";
    QVERIFY(!janela);
    QVERIFY(!criou);
    QCOMPARE(UltimaMensagem("Erro"),
             std::string("Erro ao conectar ao banco de dados.\r\nMotivo: A filial 3 não possui as "
                         "configurações de NFC-e."));
    QCOMPARE(interacao_->registros.back().icone, Icone::Erro);
}

// The send box sits between the run buttons and "Fechar", off by default,
// and leaves every other control where it was in the 786x451 window.
void JanelaTest::SendBoxKeepsTheLayout() {
    QCOMPARE(janela_->size(), QSize(786, 451));
    QVERIFY(!janela_->chkEnviarSefaz->isChecked());
    QCOMPARE(janela_->chkEnviarSefaz->text(), QString("Enviar à SEFAZ após reassinar"));
    const struct {
        QWidget* controle;
        QRect lugar;
    } lugares[] = {
        {janela_->btnExportarTodos, {5, 418, 150, 27}},
        {janela_->btnExportarSomenteMarcados, {161, 418, 190, 27}},
        {janela_->btnFechar, {681, 418, 100, 27}},
        {janela_->btnPesquisar, {5, 100, 100, 25}},
        {janela_->grpGrade, {5, 134, 776, 278}},
        {janela_->pnlLegenda, {111, 90, 670, 40}},
    };
    const QRect caixa = janela_->chkEnviarSefaz->geometry();
    QVERIFY(janela_->rect().contains(caixa));
    for (const auto& l : lugares) {
        QCOMPARE(l.controle->geometry(), l.lugar);
        QVERIFY2(!l.controle->geometry().intersects(caixa), qPrintable(l.controle->objectName()));
    }
    // The whole text fits the box in the font the window really gets.
    QVERIFY(janela_->chkEnviarSefaz->sizeHint().width() <= caixa.width());
}

// Checked, every document is sent right after its write; the summary gives
// each answer, and the document refused again is listed again.
void JanelaTest::SendBoxSendsEachWrittenDocumentAndListsTheRefusedAgain() {
    Pesquisar(2, "01/03/2026", "31/03/2026");
    QTest::mouseClick(janela_->chkEnviarSefaz, Qt::LeftButton);
    QVERIFY(janela_->chkEnviarSefaz->isChecked());
    QTest::mouseClick(janela_->btnExportarTodos, Qt::LeftButton);
    QCOMPARE(Eventos(), (std::vector<std::string>{"gravada 1", "enviar 1", "gravada 2", "enviar 2",
                                                  "gravada 3", "enviar 3"}));
    const std::string texto = UltimaMensagem("Reassinar NFC-e");
    for (const std::string& parte :
         {std::string("Reassinadas: 3\r\nNão reassinadas: 0\r\nAutorizadas pela SEFAZ: 2\r\n"
                      "Rejeitadas pela SEFAZ: 1\r\nNão enviadas: 0"),
          teste::ChaveTeste(1) + ": reassinada, rejeitada - 539 - Rejeição: Duplicidade de NF-e",
          teste::ChaveTeste(2) + ": reassinada, autorizada - protocolo 135260000000102"})
        QVERIFY2(texto.find(parte) != std::string::npos, texto.c_str());
    QCOMPARE(janela_->QtdeRegistros(), 1);
    QCOMPARE(janela_->Lista().Linhas()[0].NotaFiscalId, 1);
}

void JanelaTest::EscapeClosesTheWindow() {
    QVERIFY(janela_->isVisible());
    QTest::keyClick(janela_->Grid, Qt::Key_Escape);
    QVERIFY(!janela_->isVisible());
}

}  // namespace zel

QTEST_MAIN(zel::JanelaTest)
