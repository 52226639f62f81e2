// The table of levels: each level's name and search settings. The number
// of levels, their names and the ranges every reader accepts (the engine
// program, game files, the windows' menu) come from here, so that a level
// is added by adding a line.
#pragma once

#include <cstdint>
#include <iterator>

namespace gemora {

struct TNivel {
    const char* Nombre;
    std::int32_t TiempoMs;     // time per move
    std::int32_t Profundidad;  // deepest iteration
    std::int32_t Margen;       // moves this close to the best may be drawn; 0: always the best
    std::int32_t Vcf;          // own moves of the root's search for a win by fours
    std::uint64_t Nodos;       // positions per move, the same on any machine; 0: none (the time decides)
    const char* Descripcion;   // one line for the player (the level menu's hint)
};

// The ladder, calibrated by matches between neighbours. The lower levels
// search shallower and draw among the moves within their margin of the
// best: "Principiante" draws almost evenly among the moves that do not
// lose at once (depth 1 where its positions run out first). "Difícil" is
// the expert's search cut to tens of thousands of positions, about an
// eighth of what "Experto" visits in its second; "Normal" looks three
// moves ahead, so that the step up to "Difícil" stays in range.
// clang-format off
inline constexpr TNivel Niveles[] = {
    // name            ms  depth margin fours  positions, and the player's line
    {"Principiante",  150,  2, 45000,   0,   3000,
     "Un oponente para quien empieza: juega deprisa y a veces se equivoca."},
    {"Fácil",         250,  1,  3500,   0,      0,
     "Un oponente fácil de vencer."},
    {"Normal",        400,  3,   300,   0,      0,
     "Un oponente de fuerza media."},
    {"Difícil",       500, 64,     0,  12,  48000,
     "Un oponente difícil de vencer."},
    {"Experto",      1000, 64,     0,  12,      0,
     "El oponente más fuerte: piensa hasta un segundo cada jugada."},
};
// clang-format on

inline constexpr int NumNiveles = static_cast<int>(std::size(Niveles));
// Whether n names a level (1 to NumNiveles).
constexpr bool EsNivel(int n) noexcept { return n >= 1 && n <= NumNiveles; }
// Levels 1 to NumNiveles; any other number gives the nearest level.
const TNivel& Nivel(int n);

}  // namespace gemora
