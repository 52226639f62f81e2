// The list of moves: a panel beside the board with one row per move (its
// number, the side's colour, the point as the status bar writes it and the
// pairs it captured), the chosen move selected and in view.
#pragma once

#include <QDockWidget>

#include <vector>

#include "gemora_partida_file.h"

class QTreeWidget;

class TListaJugadas : public QDockWidget {
    Q_OBJECT
public:
    explicit TListaJugadas(QWidget* Parent = nullptr);

    // The moves of a game, in order; the move at Seleccion (counted from 0)
    // is selected and scrolled into view. OponenteAmarillo names the colours.
    static constexpr int Ultima = -1;
    static constexpr int Ninguna = -2;
    void Mostrar(const std::vector<gemora::TJugadaGuardada>& Jugadas, bool OponenteAmarillo, int Seleccion = Ultima);

    QTreeWidget* Arbol() const noexcept { return Lista; }

private:
    QTreeWidget* Lista;
};
