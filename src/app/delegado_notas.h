#pragma once

#include <QColor>
#include <QStyledItemDelegate>

namespace zel {

// Draws every cell of the listing: the row's colours (marked, selected,
// odd record), its text, and the status image in the image column.
class DelegadoNotas : public QStyledItemDelegate {
    Q_OBJECT

  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    struct Cores {
        QColor fundo, texto;
    };
    // The colours of a cell; `fundoJanela` is the window colour of even rows.
    static Cores CoresDaCelula(bool marcado, bool selecionada, int linha, QColor fundoJanela);

    void paint(QPainter* pintor, const QStyleOptionViewItem& opcao,
               const QModelIndex& indice) const override;
};

}  // namespace zel
