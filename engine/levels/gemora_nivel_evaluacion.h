// What the levels' search reads off a position in one pass over the points
// next to the gems: for each side the points that win at once, that make a
// four, that make a four that cannot be stopped (an open four, two fours, a
// four with an open three) and that capture; an ordering score per point;
// and the static value for the side to move, from the line shapes of every
// point, the capture counts and the pairs exposed to capture.
#pragma once

#include <cstdint>

#include "gemora_nivel_tablero.h"

namespace gemora::nivel {

// Values: a win is Victoria less the plies to it.
inline constexpr std::int32_t Victoria = 1000000;
inline constexpr std::int32_t Infinito = 2000000;
inline constexpr std::int32_t VictoriaSegura = Victoria - 1000;  // values above are proven wins

struct TListaPuntos {
    std::int16_t Punto[Ancho * Ancho];
    int n = 0;
    void Anadir(int i) noexcept { Punto[n++] = static_cast<std::int16_t>(i); }
};

struct TAnalisis {
    TFicha Mueve;                // the side to move
    TListaPuntos Ganan[2];       // a gem here wins: five or the fifth capture
    TListaPuntos Cuatros[2];     // a gem here makes a four (not a win)
    TListaPuntos Imparables[2];  // a gem here makes a four that cannot be stopped by blocking alone
    TListaPuntos Capturan[2];    // a gem here captures
    TListaPuntos Treses[2];      // a gem here makes an open three (and no four)
    TListaPuntos Candidatas;     // every legal point next to the gems
    std::int32_t Orden[Puntos];  // ordering score of a candidate for the side to move
    std::int32_t Valor = 0;      // static value for the side to move
};

// The pass, for side Mueve to move.
void Analizar(const TTableroNivel& t, TFicha Mueve, TAnalisis& a);

// The same lists for the threat search, read only at the points the board
// marks as threats: the ordering score only at the listed points, no
// candidates and no static value.
void AnalizarAmenazas(const TTableroNivel& t, TFicha Mueve, TAnalisis& a);

}  // namespace gemora::nivel
