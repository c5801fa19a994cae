#include "app/reassinar_xml.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTableView>
#include <exception>

#include "app/campo_data.h"
#include "app/delegado_notas.h"
#include "app/imagens_status.h"
#include "app/modelo_notas.h"
#include "app/progresso.h"
#include "framework/core/interacao_usuario.h"
#include "framework/core/relogio_sistema.h"
#include "framework/data/dm_gerente.h"

namespace zel {

namespace {

// Errors of an event handler reach the operator in the "Erro" box.
template <class F>
void Protegido(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Interacao().Mensagem(e.what(), "Erro", Icone::Erro);
    }
}

void Alerta(const std::string& texto) {
    Interacao().Mensagem(texto, "Alerta", Icone::Alerta);
}

QDate Hoje() {
    const auto p = Agora().Decode();
    return QDate(p.year, p.month, p.day);
}

// Hands the document count to the progress window between documents.
class AcompanhamentoJanela : public IAcompanhamentoReassinatura {
  public:
    void Documento(int indice, int total) override { TFProgresso::Documento(indice, total); }
};

}  // namespace

TFReassinarXML::TFReassinarXML(TAmbienteReassinatura ambiente, QWidget* pai)
    : QWidget(pai, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                       Qt::WindowCloseButtonHint),
      ambiente_(std::move(ambiente)),
      lista_(std::make_unique<TListaCandidatos>(dmGerente().BancodeDados())) {
    setObjectName("FReassinarXML");
    setWindowTitle("Reassinar NFC-e");
    setFixedSize(786, 451);
    setFont(QFont("MS Sans Serif", 8));
    MontarControles();
    for (QWidget* filho : findChildren<QWidget*>()) filho->installEventFilter(this);
    HabilitaBotoes(false);
}

TFReassinarXML::~TFReassinarXML() {
    TFProgresso::Fechar(false);
}

void TFReassinarXML::MontarControles() {
    Label4 = new QLabel("Reassinar NFC-e", this);
    QFont grande = font();
    grande.setPixelSize(19);
    grande.setBold(true);
    Label4->setFont(grande);
    Label4->setGeometry(5, 5, 300, 26);

    grbFilial = new QGroupBox(" Selecione a filial desejada:  ", this);
    grbFilial->setGeometry(5, 34, 300, 52);
    DBFilial = new QComboBox(grbFilial);
    DBFilial->setObjectName("DBFilial");
    DBFilial->setGeometry(8, 20, 284, 22);
    DBFilial->setMaxVisibleItems(8);
    DBFilial->setPlaceholderText("<<Selecione a Filial>>");
    for (const auto& f : ambiente_.Filiais)
        DBFilial->addItem(QString::fromStdString(f.Nome), f.FilialId);
    DBFilial->setCurrentIndex(-1);

    rdgConsDatasSaida = new QGroupBox(" Considerar nas saídas:  ", this);
    rdgConsDatasSaida->setGeometry(311, 34, 160, 52);
    rbDataEmissao = new QRadioButton("Data da emissão", rdgConsDatasSaida);
    rbDataEmissao->setGeometry(8, 16, 148, 16);
    rbDataSaida = new QRadioButton("Data da saída", rdgConsDatasSaida);
    rbDataSaida->setGeometry(8, 33, 148, 16);
    rbDataEmissao->setChecked(true);

    grbPeriodo = new QGroupBox(" Período: ", this);
    grbPeriodo->setGeometry(477, 34, 304, 52);
    auto* de = new QLabel("De:", grbPeriodo);
    de->setGeometry(8, 22, 22, 16);
    dtInicio = new CampoData("Selecione a data \"De:\"", grbPeriodo);
    dtInicio->setObjectName("dtInicio");
    dtInicio->setGeometry(32, 19, 112, 22);
    auto* ate = new QLabel("até:", grbPeriodo);
    ate->setGeometry(154, 22, 24, 16);
    dtFim = new CampoData("Selecione a data \"Até:\"", grbPeriodo);
    dtFim->setObjectName("dtFim");
    dtFim->setGeometry(180, 19, 112, 22);

    btnPesquisar = new QPushButton("&Pesquisar", this);
    btnPesquisar->setGeometry(5, 100, 100, 25);
    btnPesquisar->setToolTip(
        "A pesquisa ira listar apenas as seguintes notas:\n* Emitidas em "
        "\"Contingência off-Line\"");
    connect(btnPesquisar, &QPushButton::clicked, this, &TFReassinarXML::btnPesquisarClick);

    MontarLegenda();
    MontarGrade();

    btnExportarTodos = new QPushButton("Reassinar &todos", this);
    btnExportarTodos->setGeometry(5, 418, 150, 27);
    connect(btnExportarTodos, &QPushButton::clicked, this, &TFReassinarXML::btnExportarTodosClick);
    btnExportarSomenteMarcados = new QPushButton("Reassinar somente &marcados", this);
    btnExportarSomenteMarcados->setGeometry(161, 418, 190, 27);
    connect(btnExportarSomenteMarcados, &QPushButton::clicked, this,
            &TFReassinarXML::btnExportarSomenteMarcadosClick);
    // Between the run buttons and "Fechar", so every other control keeps its place.
    chkEnviarSefaz = new QCheckBox("Enviar à SEFAZ após reassinar", this);
    chkEnviarSefaz->setGeometry(360, 423, 300, 17);
    chkEnviarSefaz->setToolTip(
        "Envia cada nota à SEFAZ logo depois de gravada e guarda o retorno (autorizada, "
        "rejeitada ou não enviada).\nPrecisa de [nfe] transmitir_sefaz=1 e ca_autoridade em "
        "sistema_zel.ini.");
    btnFechar = new QPushButton("Fechar (Esc)", this);
    btnFechar->setGeometry(681, 418, 100, 27);
    connect(btnFechar, &QPushButton::clicked, this, &TFReassinarXML::btnFecharClick);
}

void TFReassinarXML::MontarLegenda() {
    pnlLegenda = new QGroupBox(" Legenda: ", this);
    pnlLegenda->setGeometry(111, 90, 670, 40);
    int x = 8;
    auto imagem = [&](QLabel*& alvo, const QPixmap& p, const char* texto) {
        alvo = new QLabel(pnlLegenda);
        alvo->setPixmap(p);
        alvo->setGeometry(x, 15, 20, 20);
        auto* rotulo = new QLabel(texto, pnlLegenda);
        rotulo->setGeometry(x + 24, 17, 70, 16);
        x += 100;
    };
    imagem(ImageRejeitada, zel::ImageRejeitada(), "Rejeitada");
    imagem(ImagePendente, zel::ImagePendente(), "Pendente");
    for (const char* texto : {"F5 - Marca/Desmarca", "F6 - Marca todos", "F7 - Desmarca todos"}) {
        auto* rotulo = new QLabel(texto, pnlLegenda);
        rotulo->setGeometry(x, 17, 140, 16);
        x += 150;
    }
}

void TFReassinarXML::MontarGrade() {
    grpGrade = new QGroupBox("Documento fiscal ", this);
    grpGrade->setGeometry(5, 134, 776, 278);
    Grid = new QTableView(grpGrade);
    Grid->setObjectName("Grid");
    Grid->setGeometry(6, 18, 764, 254);
    modelo_ = new ModeloNotas(*lista_, this);
    Grid->setModel(modelo_);
    Grid->setItemDelegate(new DelegadoNotas(Grid));
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setShowGrid(true);
    Grid->setWordWrap(false);
    auto* titulos = Grid->horizontalHeader();
    // The title row in the fixed colour, its texts white or yellow. A widget
    // does not own the style it is given: the header does, so each window
    // frees its own.
    if (QStyle* estilo = QStyleFactory::create("Fusion")) {
        estilo->setParent(titulos);
        titulos->setStyle(estilo);
    }
    QPalette p = titulos->palette();
    p.setColor(QPalette::Button, QColor(0, 64, 128));
    p.setColor(QPalette::Window, QColor(0, 64, 128));
    p.setColor(QPalette::ButtonText, Qt::white);
    titulos->setPalette(p);
    titulos->setSectionsClickable(true);
    titulos->setHighlightSections(false);
    titulos->setSectionResizeMode(QHeaderView::Interactive);
    for (int i = 0; i < int(ModeloNotas::kColunas.size()); ++i) {
        const auto& c = ModeloNotas::kColunas[static_cast<std::size_t>(i)];
        Grid->setColumnWidth(i, c.largura);
        Grid->setColumnHidden(i, !c.visivel);
    }
    Grid->verticalHeader()->setFixedWidth(12);
    Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    connect(titulos, &QHeaderView::sectionClicked, this, &TFReassinarXML::GridTitleClick);
    AjustaGrade();
}

int TFReassinarXML::ChaveFilial() const {
    const QVariant v = DBFilial->currentData();
    bool ok = false;
    const int id = v.toInt(&ok);
    return ok ? id : 0;
}

void TFReassinarXML::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    if (evento->spontaneous()) return;
    dtInicio->DefinirData(Hoje());
    dtFim->DefinirData(Hoje());
    AjustaGrade();
}

bool TFReassinarXML::ValidaFiltros() {
    const TFiltroCandidatos filtro{ChaveFilial(), dtInicio->Data(), dtFim->Data(),
                                   rbDataSaida->isChecked()};
    const auto erro = zel::ValidaFiltros(filtro);
    if (!erro) return true;
    Alerta(erro->Mensagem);
    switch (erro->Campo) {
        case CampoFiltro::Filial:
            DBFilial->setFocus();
            break;
        case CampoFiltro::Inicio:
            dtInicio->Editor()->setFocus();
            break;
        case CampoFiltro::Fim:
            dtFim->Editor()->setFocus();
            break;
    }
    return false;
}

void TFReassinarXML::btnPesquisarClick() {
    if (!ValidaFiltros()) return;
    btnPesquisar->setEnabled(false);
    Protegido([&] {
        FFilialId = ChaveFilial();
        modelo_->Recarregar();
        lista_->Pesquisar({FFilialId, dtInicio->Data(), dtFim->Data(), rbDataSaida->isChecked()});
    });
    modelo_->Recarregar();
    modelo_->PintaTitulos(QString::fromStdString(lista_->CampoOrdenado()));
    HabilitaBotoes(lista_->QtdeRegistros() > 0);
    AjustaGrade();
    btnPesquisar->setEnabled(true);
}

void TFReassinarXML::GridTitleClick(int coluna) {
    if (coluna < 0 || coluna >= int(ModeloNotas::kColunas.size())) return;
    const std::string campo = ModeloNotas::kColunas[static_cast<std::size_t>(coluna)].campo;
    Protegido([&] {
        if (!lista_->ClicarTitulo(campo)) return;
        modelo_->PintaTitulos(QString::fromStdString(campo));
        modelo_->Recarregar();
    });
    AjustaGrade();
}

void TFReassinarXML::AjustaGrade() {
    Grid->verticalHeader()->setDefaultSectionSize(21);
    Grid->horizontalHeader()->setFixedHeight(21);
}

void TFReassinarXML::HabilitaBotoes(bool valor) {
    btnExportarTodos->setEnabled(valor);
    btnExportarSomenteMarcados->setEnabled(valor);
}

bool TFReassinarXML::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->modifiers() == Qt::NoModifier && TratarTecla(tecla->key())) return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void TFReassinarXML::keyPressEvent(QKeyEvent* evento) {
    if (evento->modifiers() == Qt::NoModifier && TratarTecla(evento->key())) return;
    QWidget::keyPressEvent(evento);
}

bool TFReassinarXML::TratarTecla(int tecla) {
    switch (tecla) {
        case Qt::Key_Escape:
            btnFecharClick();
            return true;
        case Qt::Key_F5:
            if (lista_->QtdeRegistros() > 0) {
                const int linha = std::max(0, Grid->currentIndex().row());
                Protegido([&] { lista_->AlternarMarca(static_cast<std::size_t>(linha)); });
                modelo_->LinhaAlterada(linha);
            }
            return true;
        case Qt::Key_F6:
        case Qt::Key_F7:
            if (lista_->QtdeRegistros() > 0) MarcarTodos(tecla == Qt::Key_F6);
            return true;
        default:
            return false;
    }
}

void TFReassinarXML::MarcarTodos(bool marcar) {
    TFProgresso::Mostrar("Selecionando registros...");
    TFProgresso::BloquearFechar();
    const QModelIndex atual = Grid->currentIndex();
    Grid->setUpdatesEnabled(false);
    Protegido([&] { lista_->MarcarTodos(marcar); });
    TFProgresso::Fechar(true);
    TFProgresso::DesbloquearFechar();
    modelo_->LinhaAlterada(0);
    modelo_->dataChanged(modelo_->index(0, 0),
                         modelo_->index(modelo_->rowCount() - 1, modelo_->columnCount() - 1));
    if (atual.isValid()) Grid->setCurrentIndex(atual);
    Grid->setUpdatesEnabled(true);
}

void TFReassinarXML::btnExportarTodosClick() {
    ExecutarReassinatura(false);
}

void TFReassinarXML::btnExportarSomenteMarcadosClick() {
    if (lista_->QtdeMarcados() == 0) {
        Alerta("Não existem notas marcadas.");
        return;
    }
    ExecutarReassinatura(true);
}

void TFReassinarXML::ExecutarReassinatura(bool somenteMarcados) {
    HabilitaBotoes(false);
    resumo_ = {};
    Protegido([&] { Reassinar(somenteMarcados); });
    HabilitaBotoes(true);
    // A run that ended normally lists again: the re-signed documents leave.
    if (!resumo_.Interrompida) btnPesquisarClick();
}

void TFReassinarXML::Reassinar(bool somenteMarcados) {
    if (!ambiente_.Fabrica) {
        resumo_.Interrompida = true;
        throw Exception(
            "A reassinatura não está disponível: os serviços de emissão da filial não "
            "foram configurados nesta instalação.");
    }
    // The run log names the branch and period of the search listed.
    TReassinador::Opcoes opcoes = opcoes_;
    opcoes.Filtro = lista_->Filtro();
    opcoes.Enviar = chkEnviarSefaz->isChecked();
    TReassinador reassinador(*ambiente_.Fabrica, opcoes);
    AcompanhamentoJanela acompanhamento;
    bool mostrou = false;
    // The window stays disabled while the progress window lets events run,
    // so nothing else can be clicked during the run.
    setEnabled(false);
    try {
        // The certificate check comes first and may warn before any progress.
        struct Progresso : IAcompanhamentoReassinatura {
            bool* mostrou;
            IAcompanhamentoReassinatura* base;
            void Documento(int i, int n) override {
                if (!*mostrou) {
                    TFProgresso::Mostrar("Em processamento... Reassinando NFC-e");
                    TFProgresso::BloquearFechar();
                    *mostrou = true;
                }
                base->Documento(i, n);
            }
        } progresso;
        progresso.mostrou = &mostrou;
        progresso.base = &acompanhamento;
        Grid->setUpdatesEnabled(false);
        resumo_ = reassinador.Reassinar(lista_->Linhas(), somenteMarcados, FFilialId, &progresso);
    } catch (...) {
        resumo_.Interrompida = true;
        Grid->setUpdatesEnabled(true);
        TFProgresso::Fechar(true);
        TFProgresso::DesbloquearFechar();
        setEnabled(true);
        throw;
    }
    Grid->setUpdatesEnabled(true);
    TFProgresso::Fechar(true);
    TFProgresso::DesbloquearFechar();
    setEnabled(true);
    if (resumo_.CertificadoRecusado) return;
    Interacao().Mensagem(resumo_.Texto(), resumo_.Interrompida ? "Erro" : "Reassinar NFC-e",
                         resumo_.Interrompida ? Icone::Erro : Icone::Informacao);
}

void TFReassinarXML::btnFecharClick() {
    close();
}

}  // namespace zel
