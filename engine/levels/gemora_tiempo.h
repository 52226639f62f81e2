// The time rules of a level's move. Iterative deepening starts a new depth
// only before half the move's time (an iteration takes several times the
// one before, and one started later could not end); the search proper stops
// at three quarters; the last quarter is kept for the checks made on its
// result. A search that is stopped, forced or proven answers sooner.
#pragma once

#include <cstdint>

#include "gemora_limites.h"

namespace gemora {

class TTiempo {
public:
    static constexpr int BlandoNum = 1, BlandoDen = 2;  // no new iteration after this part of the time
    static constexpr int DuroNum = 3, DuroDen = 4;      // the search proper stops here

    // TiempoMs <= 0: no time rule at all (a node budget or a stop ends the
    // search). The clock is read from here on, from the thread that runs
    // the search only.
    TTiempo(const TReloj& Reloj, std::int32_t TiempoMs);

    bool ConLimite() const noexcept { return Total > 0; }
    // Whether a new iteration may start.
    bool PuedeEmpezar() const;
    // Whether the search must stop now.
    bool Agotado() const;
    // From now on the search may run to the whole time (the checks after
    // the search proper).
    void Prorrogar() noexcept { Duro = Total; }
    // Milliseconds since the move started.
    std::int64_t Transcurrido() const;

private:
    const TReloj& Reloj;
    TReloj::TInstante Inicio;
    std::int64_t Total;  // ms; 0: no limit
    std::int64_t Duro;   // ms
};

}  // namespace gemora
