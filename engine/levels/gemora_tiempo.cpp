/*
 * Compares the milliseconds since a TTiempo was built with a soft and a hard limit, on the clock
 * it was given; the system clock is steady, so wall time changes do not disturb it.
 */
#include "gemora_tiempo.h"

#include <algorithm>
#include <thread>

namespace gemora {

namespace {

class TRelojSistema final : public TReloj {
public:
    TInstante Ahora() const override { return std::chrono::steady_clock::now(); }
};

}  // namespace

const TReloj& TReloj::Sistema() noexcept {
    static const TRelojSistema r;
    return r;
}

std::int32_t HilosDelSistema() noexcept {
    const unsigned n = std::thread::hardware_concurrency();  // 0 when unknown
    return n == 0 ? 1 : static_cast<std::int32_t>(std::min(n, 256u));
}

// Duro is computed from Total, which must stay declared before it; 250 ms gives 187, rounded down.
TTiempo::TTiempo(const TReloj& Reloj_, std::int32_t TiempoMs)
    : Reloj(Reloj_), Inicio(Reloj_.Ahora()), Total(std::max(TiempoMs, 0)), Duro(Total * DuroNum / DuroDen) {}

std::int64_t TTiempo::Transcurrido() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Reloj.Ahora() - Inicio).count();
}

// Multiplied out to avoid rounding: of 250 ms, 124 passes (248 < 250), 125 does not.
bool TTiempo::PuedeEmpezar() const { return Total == 0 || Transcurrido() * BlandoDen < Total * BlandoNum; }

bool TTiempo::Agotado() const { return Total > 0 && Transcurrido() >= Duro; }

}  // namespace gemora
