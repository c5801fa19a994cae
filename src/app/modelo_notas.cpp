#include "app/modelo_notas.h"

#include <QColor>
#include <QDate>

namespace zel {

namespace {
QString Data(TDateTime d) {
    if (d.IsZero()) return {};
    const auto p = d.Decode();
    return QDate(p.year, p.month, p.day).toString("dd/MM/yyyy");
}
}  // namespace

ModeloNotas::ModeloNotas(TListaCandidatos& lista, QObject* pai)
    : QAbstractTableModel(pai), lista_(lista) {}

int ModeloNotas::rowCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : lista_.QtdeRegistros();
}

int ModeloNotas::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : static_cast<int>(kColunas.size());
}

QVariant ModeloNotas::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid() || indice.row() >= lista_.QtdeRegistros()) return {};
    const auto& c = lista_.Linhas()[static_cast<std::size_t>(indice.row())];
    switch (papel) {
        case Qt::DisplayRole:
            switch (indice.column()) {
                case 1:
                    return QString::number(c.NumNota);
                case 2:
                    return QString::fromStdString(ModeloParaExibir(c.Modelo));
                case 3:
                    return Data(c.DataEmissao);
                case 4:
                    return Data(c.DataSaidaEntrada);
                case 5:
                    return QString::fromStdString(c.Chave);
                default:
                    return {};
            }
        case Qt::TextAlignmentRole:
            return kColunas[static_cast<std::size_t>(indice.column())].centrada
                       ? int(Qt::AlignCenter)
                       : int(Qt::AlignLeft | Qt::AlignVCenter);
        case kPapelStatus:
            return QString::fromStdString(c.Status);
        case kPapelMarcado:
            return c.EstaMarcado();
        default:
            return {};
    }
}

QVariant ModeloNotas::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao != Qt::Horizontal || secao < 0 || secao >= int(kColunas.size()))
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    const auto& col = kColunas[static_cast<std::size_t>(secao)];
    switch (papel) {
        case Qt::DisplayRole:
            return QString::fromUtf8(col.titulo);
        case Qt::ForegroundRole:
            return QColor(campoTitulo_ == QLatin1String(col.campo) ? Qt::yellow : Qt::white);
        default:
            return {};
    }
}

void ModeloNotas::Recarregar() {
    beginResetModel();
    endResetModel();
}

void ModeloNotas::LinhaAlterada(int linha) {
    emit dataChanged(index(linha, 0), index(linha, columnCount() - 1));
}

void ModeloNotas::PintaTitulos(const QString& campo) {
    campoTitulo_ = campo;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

}  // namespace zel
