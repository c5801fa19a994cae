#include "app/interacao_qt.h"

#include <QApplication>
#include <QMessageBox>

namespace zel {

namespace {
QMessageBox::Icon IconeQt(Icone icone) {
    switch (icone) {
        case Icone::Erro:
            return QMessageBox::Critical;
        case Icone::Alerta:
            return QMessageBox::Warning;
        case Icone::Informacao:
            return QMessageBox::Information;
        case Icone::Pergunta:
            return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The system writes "\r\n"; a box needs only the line feed.
QString TextoQt(const std::string& texto) {
    return QString::fromStdString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
}  // namespace

void InteracaoQt::Mensagem(const std::string& texto, const std::string& titulo, Icone icone) {
    QMessageBox caixa(IconeQt(icone), QString::fromStdString(titulo), TextoQt(texto),
                      QMessageBox::Ok, QApplication::activeWindow());
    caixa.exec();
}

bool InteracaoQt::Pergunta(const std::string& texto, const std::string& titulo, Icone icone,
                           bool simPadrao) {
    QMessageBox caixa(IconeQt(icone), QString::fromStdString(titulo), TextoQt(texto),
                      QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    caixa.setDefaultButton(simPadrao ? QMessageBox::Yes : QMessageBox::No);
    return caixa.exec() == QMessageBox::Yes;
}

}  // namespace zel
