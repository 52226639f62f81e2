// The look-ahead read straight from its rules: every candidate and every
// reply placed and taken back through the board's public moves, with the
// full candidate list built at each level. The engine's search must choose
// the same points and count the same placements; the tests and benchmarks
// compare it with this reading.
#pragma once

#include <cstdint>

#include "gemora_table.h"

namespace gemora::plain {

// The choice for Side at depth Profundidad on t (which is back to its state
// when this returns), written into Fila and Columna, which keep their values
// when no choice is recorded; Nodos counts the gems placed.
void Buscar(TTablero& t, std::int32_t& Fila, std::int32_t& Columna, TFicha Side, std::int32_t Profundidad,
            std::uint64_t& Nodos);

}  // namespace gemora::plain
