// What a player's search gives back, for the player interface and the
// kept threads that run the searches.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace gemora {

// What a search gives back.
struct TEleccion {
    bool Hecha = false;  // false: stopped before it chose
    std::int32_t Fila = 0;
    std::int32_t Columna = 0;
    std::uint64_t Nodos = 0;
    std::uint64_t NodosAyuda = 0;  // of those, the ones a level's helper threads visited
    // A level's search also tells what it expects: whether it valued the
    // position (not for the only answer, which it plays unsearched), the
    // value for the side that chose on the search's own scale, the depth it
    // finished and the line of play (row, column), the chosen point first.
    bool Valorada = false;
    std::int32_t Valor = 0;
    std::int32_t Profundidad = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> Linea;
};

}  // namespace gemora
