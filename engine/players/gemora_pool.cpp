/*
 * Shares one task at a time among a fixed set of threads and waits for it. Repartir publishes the
 * call under Cerrojo and raises Ronda; workers numbered up to Activos notice the new round in
 * Obrar, run their part outside the lock and count Pendientes down, while the caller runs part 0
 * and then sleeps on Hecho until the count is zero.
 */
#include "gemora_pool.h"

#include <algorithm>
#include <system_error>

namespace gemora {

TPoolHilos::TPoolHilos(std::int32_t Hilos, const TArranque& Arranque) {
    Obreros.reserve(static_cast<std::size_t>(std::max(Hilos, 0)));
    for (std::int32_t k = 1; k <= Hilos; ++k) {
        std::function<void()> Cuerpo = [this, k] { Obrar(k); };
        try {
            Obreros.push_back(Arranque ? Arranque(std::move(Cuerpo)) : std::thread(std::move(Cuerpo)));
        } catch (const std::system_error&) {
            break;  // fewer workers: every use still works
        }
    }
}

TPoolHilos::~TPoolHilos() {
    {
        const std::lock_guard<std::mutex> l(Cerrojo);
        Salir = true;
    }
    Hay.notify_all();
    for (std::thread& h : Obreros) h.join();
}

void TPoolHilos::Obrar(std::int32_t k) {
    // The last round this worker has seen: a spurious wake-up, or a round it has already run,
    // sends it back to waiting.
    std::uint64_t Vista = 0;
    std::unique_lock<std::mutex> l(Cerrojo);
    for (;;) {
        Hay.wait(l, [&] { return Salir || Ronda != Vista; });
        if (Salir) return;
        Vista = Ronda;
        // A worker left out of a round may sleep through later ones: a round
        // it takes part in ends only after it has run.
        if (k > Activos) continue;
        const TLlamada f = Llamada;
        void* const d = Datos;
        l.unlock();
        try {
            f(d, k);
            l.lock();
        } catch (...) {
            l.lock();
            if (!Error) Error = std::current_exception();
        }
        if (--Pendientes == 0) Hecho.notify_one();
    }
}

std::int32_t TPoolHilos::Repartir(std::int32_t n, TLlamada Llamar, void* Datos_) {
    std::unique_lock<std::mutex> Uso(EnUso, std::try_to_lock);
    // Asking for 8 with 3 workers gives 3; when another call holds EnUso, n is 0 and only part 0
    // runs.
    n = Uso.owns_lock() ? std::clamp(n, 0, Hilos()) : 0;
    if (n > 0) {
        {
            const std::lock_guard<std::mutex> l(Cerrojo);
            Llamada = Llamar;
            Datos = Datos_;
            Activos = Pendientes = n;
            Error = nullptr;
            ++Ronda;
        }
        Hay.notify_all();
    }
    std::exception_ptr Propio;
    // An exception from part 0 is held back until the workers finish, because they may still be
    // using Datos_.
    try {
        Llamar(Datos_, 0);
    } catch (...) {
        Propio = std::current_exception();
    }
    if (n > 0) {
        std::unique_lock<std::mutex> l(Cerrojo);
        Hecho.wait(l, [&] { return Pendientes == 0; });
        if (!Propio) Propio = Error;
        Error = nullptr;
    }
    if (Propio) std::rethrow_exception(Propio);
    return n;
}

}  // namespace gemora
