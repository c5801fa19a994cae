#include "app/imagens_status.h"

#include <QPainter>

#include "framework/codemaps/map_types_nota_fiscal_ex.h"

namespace zel {

namespace {
constexpr int kLado = 20;

// A disc of the status's colours on a transparent square, with the status's
// mark drawn over it by `marca` in the pen `traco`.
template <class Marca>
QPixmap Disco(const QColor& borda, const QColor& fundo, const QPen& traco, Marca&& marca) {
    QPixmap p(kLado, kLado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(borda, 1.5));
    g.setBrush(fundo);
    g.drawEllipse(QRectF(1.5, 1.5, 17, 17));
    g.setPen(traco);
    marca(g);
    return p;
}
}  // namespace

QPixmap ImagePendente() {
    // An amber clock: waiting for the authority.
    return Disco(QColor(150, 95, 0), QColor(255, 190, 40),
                 QPen(QColor(60, 40, 0), 2, Qt::SolidLine, Qt::RoundCap), [](QPainter& g) {
                     g.drawLine(QPointF(10, 10), QPointF(10, 5));
                     g.drawLine(QPointF(10, 10), QPointF(14, 12));
                 });
}

QPixmap ImageRejeitada() {
    // A red disc with a white cross: refused.
    return Disco(QColor(120, 0, 0), QColor(220, 30, 30),
                 QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap), [](QPainter& g) {
                     g.drawLine(QPointF(6.5, 6.5), QPointF(13.5, 13.5));
                     g.drawLine(QPointF(13.5, 6.5), QPointF(6.5, 13.5));
                 });
}

QPixmap ImagemDoStatus(const std::string& letra) {
    switch (TMapTypesNotaFiscalEx::LetraParaStatusNfe(letra)) {
        case TStatusNfe::snEmProcessamento:
            return ImagePendente();
        case TStatusNfe::snRejeitada:
            return ImageRejeitada();
        default:
            return {};
    }
}

}  // namespace zel
