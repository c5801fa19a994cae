#include "app/imagens_status.h"

#include <QPainter>

#include "framework/codemaps/map_types_nota_fiscal_ex.h"

namespace zel {

namespace {
constexpr int kLado = 20;

QPixmap Vazia() {
    QPixmap p(kLado, kLado);
    p.fill(Qt::transparent);
    return p;
}
}  // namespace

QPixmap ImagePendente() {
    // An amber clock: waiting for the authority.
    QPixmap p = Vazia();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(150, 95, 0), 1.5));
    g.setBrush(QColor(255, 190, 40));
    g.drawEllipse(QRectF(1.5, 1.5, 17, 17));
    g.setPen(QPen(QColor(60, 40, 0), 2, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(10, 10), QPointF(10, 5));
    g.drawLine(QPointF(10, 10), QPointF(14, 12));
    return p;
}

QPixmap ImageRejeitada() {
    // A red disc with a white cross: refused.
    QPixmap p = Vazia();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(120, 0, 0), 1.5));
    g.setBrush(QColor(220, 30, 30));
    g.drawEllipse(QRectF(1.5, 1.5, 17, 17));
    g.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(6.5, 6.5), QPointF(13.5, 13.5));
    g.drawLine(QPointF(13.5, 6.5), QPointF(6.5, 13.5));
    return p;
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
