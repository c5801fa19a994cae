// Saves a picture of the re-sign window listing a branch's candidates of
// today, as the operator sees it after "Pesquisar" (the README's picture).
// Uses the installation's connection.conf and sistema_zel.ini (ZEL_APP_DIR),
// like the window itself; runs on any Qt platform, offscreen included.
//
//   captura-janela FILIAL ARQUIVO.png
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QPushButton>
#include <QTableView>
#include <cstdio>
#include <cstdlib>

#include "app/aplicacao.h"
#include "app/campo_data.h"
#include "app/reassinar_xml.h"
#include "reassinar/passos/fabrica_passos_nota_banco.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "uso: captura-janela FILIAL ARQUIVO.png\n");
        return 2;
    }
    auto janela = zel::CriarJanelaPrincipal(&zel::TFabricaPassosNotaBanco::DoAmbiente);
    if (!janela) return 1;
    janela->show();
    const int indice = janela->DBFilial->findData(std::atoi(argv[1]));
    if (indice < 0) {
        std::fprintf(stderr, "captura-janela: filial %s fora da lista\n", argv[1]);
        return 1;
    }
    janela->DBFilial->setCurrentIndex(indice);
    janela->dtInicio->DefinirData(QDate::currentDate());
    janela->dtFim->DefinirData(QDate::currentDate());
    janela->btnPesquisar->click();
    janela->Grid->selectRow(0);
    QApplication::processEvents();
    if (!janela->grab().save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "captura-janela: não foi possível gravar %s\n", argv[2]);
        return 1;
    }
    return 0;
}
