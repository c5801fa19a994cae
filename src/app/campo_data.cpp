#include "app/campo_data.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace zel {

namespace {
constexpr const char* kFormato = "dd/MM/yyyy";

QDate LerData(const QString& texto) {
    return QDate::fromString(texto.trimmed(), kFormato);
}
}  // namespace

CampoData::CampoData(const QString& tituloCalendario, QWidget* pai)
    : QWidget(pai), titulo_(tituloCalendario) {
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(1);
    editor_ = new QLineEdit(this);
    editor_->setInputMask("00/00/0000;_");
    botao_ = new QToolButton(this);
    botao_->setText("...");
    botao_->setToolTip(titulo_);
    linha->addWidget(editor_);
    linha->addWidget(botao_);
    connect(editor_, &QLineEdit::editingFinished, this, &CampoData::AoSair);
    connect(botao_, &QToolButton::clicked, this, &CampoData::AbrirCalendario);
}

TDateTime CampoData::Data() const {
    const QDate d = LerData(editor_->text());
    return d.isValid() ? TDateTime::Encode(d.year(), d.month(), d.day()) : TDateTime();
}

void CampoData::DefinirData(const QDate& dia) {
    editor_->setText(dia.toString(kFormato));
}

QString CampoData::Texto() const {
    return editor_->text();
}

void CampoData::DefinirTexto(const QString& texto) {
    editor_->setText(texto);
}

void CampoData::AoSair() {
    const QDate d = LerData(editor_->text());
    if (d.isValid()) DefinirData(d);
}

void CampoData::AbrirCalendario() {
    QDialog janela(this);
    janela.setWindowTitle(titulo_);
    auto* corpo = new QVBoxLayout(&janela);
    auto* calendario = new QCalendarWidget(&janela);
    const QDate atual = LerData(editor_->text());
    calendario->setSelectedDate(atual.isValid() ? atual : QDate::currentDate());
    corpo->addWidget(calendario);
    connect(calendario, &QCalendarWidget::activated, &janela, &QDialog::accept);
    connect(calendario, &QCalendarWidget::clicked, &janela, &QDialog::accept);
    if (janela.exec() == QDialog::Accepted) DefinirData(calendario->selectedDate());
}

}  // namespace zel
