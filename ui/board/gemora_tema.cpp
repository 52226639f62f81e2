/*
 * Holds the classic table of picture names and picks the tile for an empty point from its row and
 * column alone.
 */
#include "gemora_tema.h"

#include "gemora_types.h"

namespace gemora::tema {

const TTema& Clasico() {
    // Names match TPieza by position only, so swapping two still compiles but shows the wrong
    // pictures.
    static const TTema Tema{{
        "Cell7.png",
        "cell8.png",
        "cell9.png",
        "cell4.png",
        "Cell5.png",
        "cell6.png",
        "Cell1.png",
        "cell2.png",
        "cell3.png",
        "CellMark.png",
        "CellCenter.png",
        "Gema1.png",
        "Gema2.png",
    }};
    return Tema;
}

TPieza CasillaDe(std::int32_t Fila, std::int32_t Columna) {
    constexpr std::int32_t R = Radio;
    // Corners go first because they also pass the edge tests below: with R = 15, (-15, 15) would
    // otherwise return Casilla8 instead of Casilla9.
    if (Fila == -R && Columna == -R) return TPieza::Casilla7;
    if (Fila == -R && Columna == R) return TPieza::Casilla9;
    if (Fila == R && Columna == R) return TPieza::Casilla3;
    if (Fila == R && Columna == -R) return TPieza::Casilla1;
    if (Fila == -R) return TPieza::Casilla8;
    if (Fila == R) return TPieza::Casilla2;
    if (Columna == -R) return TPieza::Casilla4;
    if (Columna == R) return TPieza::Casilla6;
    // The four marked points, and the star in the middle.
    if ((Fila == -3 || Fila == 3) && (Columna == -3 || Columna == 3)) return TPieza::CasillaMarca;
    if (Fila == 0 && Columna == 0) return TPieza::CasillaCentro;
    return TPieza::Casilla5;
}

}  // namespace gemora::tema
