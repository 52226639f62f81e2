// What a computer player may spend on one move, handed to it with each
// request: time, positions, depth and threads, and the clock the time is
// read on. Every field has a "the player's own" value, so that a request
// with no limits plays as the player is set up.
#pragma once

#include <chrono>
#include <cstdint>

namespace gemora {

// Where a search reads the time. The system's steady clock in play; tests
// give one of their own, so that time rules are checked without waiting.
class TReloj {
public:
    using TInstante = std::chrono::steady_clock::time_point;
    virtual ~TReloj() = default;
    virtual TInstante Ahora() const = 0;
    // The steady clock of the system.
    static const TReloj& Sistema() noexcept;
};

struct TLimites {
    std::int32_t TiempoMs = 0;      // time for the move; 0: the player's own
    std::uint64_t Nodos = 0;        // positions for the move; 0: none. A level given a budget ignores the time
    std::int32_t Profundidad = 0;   // deepest iteration of a level's search; 0: the level's own
    std::int32_t Hilos = 0;         // threads; 0: the machine's hardware threads
    const TReloj* Reloj = nullptr;  // null: the system's
};

// The machine's hardware threads (1 to 256).
std::int32_t HilosDelSistema() noexcept;
// The threads a request asks for.
inline std::int32_t HilosPedidos(const TLimites& l) noexcept { return l.Hilos > 0 ? l.Hilos : HilosDelSistema(); }

}  // namespace gemora
