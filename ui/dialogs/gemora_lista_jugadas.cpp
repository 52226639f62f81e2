/*
 * Lists a game's moves in a dock panel beside the board. Mostrar rebuilds the whole list at each
 * call: it replays the moves on a board of its own to find the captures, makes one row per move,
 * then swaps the rows in and selects one. The moves must come complete and in playing order,
 * because the captures of each depend on the gems placed before it.
 */
#include "gemora_lista_jugadas.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "gemora_table.h"

TListaJugadas::TListaJugadas(QWidget* Parent) : QDockWidget(QStringLiteral("Lista de jugadas"), Parent) {
    setObjectName(QStringLiteral("ListaJugadas"));
    // Shown and hidden by its menu item alone, so that the item's check mark
    // always tells.
    setFeatures(QDockWidget::DockWidgetMovable);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Jugadas"));
    Lista->setRootIsDecorated(false);
    Lista->setUniformRowHeights(true);
    Lista->setSelectionMode(QAbstractItemView::SingleSelection);
    Lista->setHeaderLabels(
        {QStringLiteral("Nº"), QStringLiteral("Color"), QStringLiteral("Punto"), QStringLiteral("Capturas")});
    Lista->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setWidget(Lista);
}

void TListaJugadas::Mostrar(const std::vector<gemora::TJugadaGuardada>& Jugadas, bool OponenteAmarillo, int Seleccion) {
    // The captures are those the placements make again on a board of its
    // own: the game's moves are known good.
    gemora::TTablero Tablero;
    // Indexed by side, 0 the player and 1 the opponent: with OponenteAmarillo, side 0 reads
    // "Verde" and side 1 "Amarillo".
    const QString Colores[2] = {OponenteAmarillo ? QStringLiteral("Verde") : QStringLiteral("Amarillo"),
                                OponenteAmarillo ? QStringLiteral("Amarillo") : QStringLiteral("Verde")};
    QList<QTreeWidgetItem*> Filas;
    Filas.reserve(static_cast<qsizetype>(Jugadas.size()));
    for (const gemora::TJugadaGuardada& j : Jugadas) {
        std::int32_t Linea = 0;
        std::int32_t Capturas = 0;
        Tablero.PonerGema(j.Fila, j.Columna, j.Lado, Linea, Capturas);
        // The row is not yet in Filas, so size() + 1 numbers the first move 1. The point is
        // written column first, and a move without captures leaves its last cell blank.
        auto* Fila = new QTreeWidgetItem({QString::number(Filas.size() + 1), Colores[j.Lado & 1],
                                          QString::asprintf("( %d , %d )", j.Columna, j.Fila),
                                          Capturas > 0 ? QString::number(Capturas) : QString()});
        for (int c : {0, 3}) Fila->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        Filas.append(Fila);
    }
    // clear() deletes the old rows; the new ones then belong to the tree.
    Lista->clear();
    Lista->addTopLevelItems(Filas);
    if (Filas.isEmpty() || Seleccion == Ninguna) return;
    // Ninguna has already returned, so other negative values and those past the end mean the last
    // move: of 5 moves, -1 and 9 give index 4, and 2 stays 2.
    const int Elegida = Seleccion < 0 || Seleccion >= Filas.size() ? static_cast<int>(Filas.size()) - 1 : Seleccion;
    Lista->setCurrentItem(Filas[Elegida]);
    Lista->scrollToItem(Filas[Elegida]);
}
