// How a search running on another thread is watched and stopped: a stop
// request that the search reads between placements, and its progress: the
// top-level candidates decided out of the total, which it writes once per
// top-level candidate, and for a level's search the depth, best move and
// positions below. The thread that runs the search only reads Parar; the
// watching thread only reads the counters.
#pragma once

#include <atomic>
#include <cstdint>

#include "gemora_types.h"

namespace gemora {

struct TControlBusqueda {
    std::atomic<bool> Parar{false};
    std::atomic<std::int32_t> Decididas{0};
    std::atomic<std::int32_t> Total{0};
    // A level's search also shows the depth it has finished, its best move
    // so far (SinPunto before it has one) and the positions visited.
    std::atomic<std::int32_t> Profundidad{0};
    std::atomic<std::int32_t> MejorFila{SinPunto};
    std::atomic<std::int32_t> MejorColumna{SinPunto};
    std::atomic<std::uint64_t> Nodos{0};

    // Reads the stop request; relaxed, since nothing else is handed over by
    // it: the search's result is handed back when its thread is joined.
    bool Detenida() const noexcept { return Parar.load(std::memory_order_relaxed); }
};

}  // namespace gemora
