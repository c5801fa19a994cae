#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <array>

#include "reassinar/lista_candidatos.h"

namespace zel {

// The listing as the grid sees it: columns, titles, texts, the "NFC-e"
// display rule, row colours and the title colour of the ordered column.
// The listing itself (search, order, marks) stays in TListaCandidatos.
class ModeloNotas : public QAbstractTableModel {
    Q_OBJECT

  public:
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
        bool centrada;
        bool visivel;
    };
    static constexpr std::array<Coluna, 6> kColunas = {{
        {"img_status", " ", 23, false, true},
        {"num_nota", "Número doc.", 126, false, true},
        {"modelo", "Tipo de doc.", 64, false, false},
        {"data_emissao", "Data emissão", 88, true, true},
        {"data_saida_entrada", "Data saída", 75, true, true},
        {"chave", "Chave de acesso", 430, false, true},
    }};
    static constexpr int kColunaImagem = 0;
    // Role of the row's status letter (for the image) and of its mark.
    static constexpr int kPapelStatus = Qt::UserRole + 1;
    static constexpr int kPapelMarcado = Qt::UserRole + 2;

    explicit ModeloNotas(TListaCandidatos& lista, QObject* pai = nullptr);

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;

    // The listing changed as a whole (search, order, all marks).
    void Recarregar();
    // One row's mark changed.
    void LinhaAlterada(int linha);
    // Title in yellow for the ordered column, white for the others.
    void PintaTitulos(const QString& campo);

  private:
    TListaCandidatos& lista_;
    QString campoTitulo_;
};

}  // namespace zel
