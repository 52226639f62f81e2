// What the levels' search reads off a position in one pass over the points
// next to the gems: for each side the points that win at once, that make a
// four, that make a four that cannot be stopped (an open four, two fours, a
// four with an open three) and that capture; an ordering score per point;
// and the static value for the side to move, from the line shapes of every
// point, the capture counts and the pairs exposed to capture.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "gemora_nivel_tablero.h"

namespace gemora::nivel {

// Values: a win is Victoria less the plies to it.
inline constexpr std::int32_t Victoria = 1000000;
inline constexpr std::int32_t Infinito = 2000000;
inline constexpr std::int32_t VictoriaSegura = Victoria - 1000;  // values above are proven wins

struct TListaPuntos {
    int n = 0;  // first: the count and the first points share a cache line
    std::int16_t Punto[Ancho * Ancho];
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

// The points the static value reads, row by row from (F0, C0) to (F1, C1):
// those next to the gems and, when the third gem is due (it goes outside
// the central square, often further from the first two than the points
// next to them), the free points of the ring around the square too.
struct TZonaEvaluada {
    bool Tercera;
    int F0, F1, C0, C1;
    static constexpr int Anillo = Margen + Radio;
    explicit TZonaEvaluada(const TTableroNivel& t) noexcept
        : Tercera(reglas::CuadradoCerrado(t.Jugada)),
          F0(Tercera ? std::min(t.Fmin, Anillo - 4) : t.Fmin),
          F1(Tercera ? std::max(t.Fmax, Anillo + 4) : t.Fmax),
          C0(Tercera ? std::min(t.Cmin, Anillo - 4) : t.Cmin),
          C1(Tercera ? std::max(t.Cmax, Anillo + 4) : t.Cmax) {}
    // Whether point i, on row f, is read.
    bool Incluye(const TTableroNivel& t, int f, int i) const noexcept {
        return t.Cercana(i) ||
               (Tercera && t.Libre(i) && std::abs(f - Anillo) <= 4 && std::abs(i % AnchoM - Anillo) <= 4);
    }
};

// The pass, for side Mueve to move.
void Analizar(const TTableroNivel& t, TFicha Mueve, TAnalisis& a);

// The same lists for the threat search, read only at the points the board
// marks as threats: the ordering score only at the listed points, no
// candidates and no static value.
void AnalizarAmenazas(const TTableroNivel& t, TFicha Mueve, TAnalisis& a);

}  // namespace gemora::nivel
