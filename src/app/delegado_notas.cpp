#include "app/delegado_notas.h"

#include <QApplication>
#include <QPainter>

#include "app/imagens_status.h"
#include "app/modelo_notas.h"

namespace zel {

DelegadoNotas::Cores DelegadoNotas::CoresDaCelula(bool marcado, bool selecionada, int linha,
                                                  QColor fundoJanela) {
    if (marcado)
        return selecionada ? Cores{QColor(255, 85, 85), Qt::white}
                           : Cores{QColor(255, 128, 128), Qt::black};
    if (selecionada) return {QColor(Qt::darkBlue), Qt::white};
    // Record numbers count from 1: the first row is odd.
    const bool impar = (linha + 1) % 2 == 1;
    return {impar ? QColor(186, 211, 254) : fundoJanela, Qt::black};
}

void DelegadoNotas::paint(QPainter* pintor, const QStyleOptionViewItem& opcao,
                          const QModelIndex& indice) const {
    const bool marcado = indice.data(ModeloNotas::kPapelMarcado).toBool();
    const bool selecionada = opcao.state & QStyle::State_Selected;
    const auto cores =
        CoresDaCelula(marcado, selecionada, indice.row(), opcao.palette.color(QPalette::Base));
    pintor->save();
    pintor->fillRect(opcao.rect, cores.fundo);
    pintor->setPen(cores.texto);
    const QString texto = indice.data(Qt::DisplayRole).toString();
    const auto alinhamento = Qt::Alignment(indice.data(Qt::TextAlignmentRole).toInt());
    pintor->drawText(opcao.rect.adjusted(2, 0, -2, 0), alinhamento, texto);
    if (indice.column() == ModeloNotas::kColunaImagem && indice.model()->rowCount() > 0) {
        const QPixmap imagem =
            ImagemDoStatus(indice.data(ModeloNotas::kPapelStatus).toString().toStdString());
        if (!imagem.isNull()) pintor->drawPixmap(opcao.rect.topLeft() + QPoint(1, 1), imagem);
    }
    pintor->restore();
}

}  // namespace zel
