// The classic computer's choice on a board: the opening rules for the
// first three moves, then the look-ahead (TBusquedaClasica) on a copy of the
// position, which leaves the board as it was.
#pragma once

#include <cstdint>

#include "gemora_control.h"
#include "gemora_random.h"
#include "gemora_table.h"
#include "gemora_types.h"

namespace gemora {

class TPoolHilos;

// What a search did: whether it ran to the end, and the gems it placed
// (each candidate and each reply counts once, and a reply read from the
// level below once more, as if placed again); 0 for an opening move.
struct TBusquedaHecha {
    bool Completa = true;
    std::uint64_t Nodos = 0;
    explicit operator bool() const noexcept { return Completa; }
};

// The choice for side Lado, written into the two variables; they keep
// their values when no choice is recorded. The first three moves follow the
// opening rules with draws from Azar; later ones come from the look-ahead
// of depth Profundidad, scored by the board's profile.
//
// Control, when given, is watched: a stop request ends the search within a
// few placements; it is then not Completa, leaving the two variables as
// they were. Its progress counters are written as the top level decides its
// candidates.
//
// Hilos threads search the top level's candidates side by side (the calling
// one among them): the workers of Pool when given, as many as it has up to
// Hilos - 1, else threads started for this search alone. The choice and
// Nodos are the same for any number of threads.
TBusquedaHecha ElegirClasica(const TTablero& Tablero, std::int32_t& Fila, std::int32_t& Columna, TFicha Lado,
                             std::int32_t Profundidad, TAleatorio& Azar, TControlBusqueda* Control = nullptr,
                             std::int32_t Hilos = 1, TPoolHilos* Pool = nullptr);
// The look-ahead alone (no opening rules), with the same contract.
TBusquedaHecha BuscarClasica(const TTablero& Tablero, std::int32_t& Fila, std::int32_t& Columna, TFicha Lado,
                             std::int32_t Profundidad, TControlBusqueda* Control = nullptr, std::int32_t Hilos = 1,
                             TPoolHilos* Pool = nullptr);
// The scores a gem of Lado at the free point would lead to, as the
// look-ahead computes them. Raises EInvalidOperation for a point that is
// not free.
void PuntosTras(const TTablero& Tablero, std::int32_t Fila, std::int32_t Columna, TFicha Lado, std::int32_t (&q)[2]);

}  // namespace gemora
