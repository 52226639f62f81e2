// The eight directions of the grid in the orders the board's rules read
// them, each with its step on the grid's storage.
#pragma once

#include <cstdint>

#include "gemora_zj.h"

namespace gemora::direcciones {

struct Direccion {
    std::int32_t df, dc;
    std::int32_t Paso;  // the same step on the grid's storage
};

constexpr Direccion Dir(std::int32_t df, std::int32_t dc) { return {df, dc, df * (Ancho + 2) + dc}; }

// The capture search looks in this order.
inline constexpr Direccion Captura[8] = {Dir(-1, -1), Dir(-1, 0), Dir(-1, 1), Dir(1, -1),
                                         Dir(1, 0),   Dir(1, 1),  Dir(0, -1), Dir(0, 1)};
// Re-scoring the neighbouring runs takes the last two the other way round.
inline constexpr Direccion Vecinas[8] = {Dir(-1, -1), Dir(-1, 0), Dir(-1, 1), Dir(1, -1),
                                         Dir(1, 0),   Dir(1, 1),  Dir(0, 1),  Dir(0, -1)};
// The four axes of a line, each as its two directions.
inline constexpr Direccion Ejes[4][2] = {
    {Dir(-1, -1), Dir(1, 1)}, {Dir(-1, 1), Dir(1, -1)}, {Dir(-1, 0), Dir(1, 0)}, {Dir(0, -1), Dir(0, 1)}};
// The same axes as pairs of indices into Vecinas.
inline constexpr std::int32_t EjesEnVecinas[4][2] = {{0, 5}, {2, 3}, {1, 4}, {7, 6}};

}  // namespace gemora::direcciones
