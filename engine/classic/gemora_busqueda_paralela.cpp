// The look-ahead's top level on several threads, exactly as on one.
//
// Threads take the top-level candidates in order, each in a search context
// of its own (its copy of the position): a thread places its candidate and
// runs the reply level below it, recording each reply's result (TPaso).
// The reply level stops early only once its best is not above its thread's
// bound, which is never more than the running best the one-thread search
// would hand it: so the recording reaches at least as far as the one-thread
// reply level would. The bound is the largest of two kinds of values, both
// at most that running best:
// - the best of the candidates already finalised;
// - for an earlier candidate recorded in full, the least value that any
//   reply it recorded leads to (Minimo: the scores right after the reply).
//   Its recording covers at least the replies the one-thread search tries,
//   and its value is what one of those leads to, so it is at least Minimo
//   (with no reply at all, both are the value after the candidate alone);
//   the running best after it is at least its value. A thread's bound rises as
//   such candidates end, so that a thread far ahead of the finalised ones
//   does not search on without any bound.
//
// Candidates are finalised strictly in order, whichever thread finishes
// them: the cut point is found again from the recording with the true
// running best, and with it the chosen reply, the candidate's value, the
// new running best and the placements counted (work recorded past the cut
// is not). An immediate win, or a running best that reaches the top level's
// bound, ends the list. The result depends on nothing but the position.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "gemora_busqueda_clasica.h"
#include "gemora_pool.h"

namespace gemora {

void TBusquedaClasica::BuscarEnParalelo(TFicha Lado, std::int32_t Profundidad, std::int32_t Hilos, TPoolHilos* Pool,
                                        TElegida& r) {
    struct TCandidata {
        std::int32_t Fila = SinPunto, Columna = SinPunto;
        std::int32_t Puntos[2] = {0, 0};  // right after the candidate
        bool Gana = false;
        bool Lista = false;       // recorded; read and written under the lock, as is Minimo
        std::int64_t Minimo = 0;  // the least value a recorded reply leads to
        std::vector<TPaso> Pasos;
    };
    std::vector<TCandidata> Cands;
    for (std::int32_t f = FilaPrimera; f <= FilaUltima; ++f)
        for (std::uint64_t m = Pos.FZona.CandidatasFila(f); m != 0; m &= m - 1) {
            TCandidata& k = Cands.emplace_back();
            k.Fila = f;
            k.Columna = std::countr_zero(m) - Radio - 1;
        }
    const std::size_t n = Cands.size();
    if (Control != nullptr) {
        Control->Total.store(static_cast<std::int32_t>(n), std::memory_order_relaxed);
        Control->Decididas.store(0, std::memory_order_relaxed);
    }
    const TFicha Rival = Contrario(Lado);

    // Each thread's bound and the candidate it works on (SIZE_MAX for none), each
    // on a cache line of its own; Actual is read and written under the lock.
    struct alignas(64) TObrero {
        std::atomic<std::int64_t> Cota{-VALOR_GANADOR};
        std::size_t Actual = SIZE_MAX;
    };
    // The workers: the pool's, or threads started for this search alone (a
    // thread the system refuses is left out: fewer give the same result).
    std::size_t Otros = std::min<std::size_t>(static_cast<std::size_t>(Hilos - 1), n);
    std::optional<TPoolHilos> Propio;
    if (Pool == nullptr) Pool = &Propio.emplace(static_cast<std::int32_t>(Otros));
    Otros = std::min<std::size_t>(Otros, static_cast<std::size_t>(Pool->Hilos()));
    std::vector<TObrero> Obreros(Otros + 1);
    auto Elevar = [](TObrero& o, std::int64_t v) {
        if (v > o.Cota.load(std::memory_order_relaxed)) o.Cota.store(v, std::memory_order_relaxed);
    };

    std::atomic<std::size_t> Siguiente{0};
    std::atomic<bool> Terminada{false};  // the list has ended
    std::mutex Cerrojo;
    std::size_t Finalizadas = 0;  // under the lock, as are the three below
    std::int64_t Mejor = -VALOR_GANADOR;
    std::uint64_t Contadas = 0;

    // Finalises candidate i; under the lock, every candidate before it done.
    auto Finalizar = [&](TCandidata& k) {
        ++Contadas;
        if (k.Gana) {  // an immediate win ends the list
            r = {k.Fila, k.Columna, {k.Puntos[0], k.Puntos[1]}};
            Terminada.store(true, std::memory_order_relaxed);
            return;
        }
        std::int64_t MejorRespuesta = VALOR_GANADOR;
        const TPaso* Elegida = nullptr;
        for (const TPaso& p : k.Pasos) {
            if (MejorRespuesta <= Mejor) break;
            Contadas += p.Nodos;
            if (p.Valor < MejorRespuesta) {
                MejorRespuesta = p.Valor;
                Elegida = &p;
            }
        }
        std::int64_t Valor = std::int64_t{k.Puntos[Lado]} - k.Puntos[Rival];
        if (Elegida != nullptr) {
            ++Contadas;  // the reply placed again
            Valor = std::int64_t{Elegida->Puntos[Lado]} - Elegida->Puntos[Rival];
        }
        if (Valor > Mejor) {
            Mejor = Valor;
            r = {k.Fila, k.Columna, {k.Puntos[0], k.Puntos[1]}};
            for (TObrero& o : Obreros) Elevar(o, Mejor);
        }
        if (Mejor >= VALOR_GANADOR) Terminada.store(true, std::memory_order_relaxed);  // the top level's bound
        std::vector<TPaso>().swap(k.Pasos);
    };

    auto Trabajar = [&](TBusquedaClasica& t, TObrero& Yo) {
        for (;;) {
            const std::size_t i = Siguiente.fetch_add(1, std::memory_order_relaxed);
            if (i >= n || Terminada.load(std::memory_order_relaxed) || t.Detenida()) return;
            TCandidata& k = Cands[i];
            {
                const std::lock_guard<std::mutex> Guarda(Cerrojo);
                Yo.Actual = i;
                std::int64_t Cota = Mejor;
                for (std::size_t j = Finalizadas; j < i; ++j)
                    if (Cands[j].Lista) Cota = std::max(Cota, Cands[j].Minimo);
                Yo.Cota.store(Cota, std::memory_order_relaxed);
            }
            TDeshacer u;
            t.Colocar(TZonaJuego::Indice(k.Fila, k.Columna), Lado, u);
            k.Puntos[0] = t.Pos.FPuntos[0];
            k.Puntos[1] = t.Pos.FPuntos[1];
            k.Gana = t.Pos.FPuntos[Lado] >= VALOR_GANADOR;
            std::int64_t Minimo = VALOR_GANADOR;  // a win ends the list: no later candidate counts
            if (!k.Gana) {
                TElegida Respuesta;
                t.Minimizar(Profundidad - 1, Lado, Yo.Cota, Respuesta, &k.Pasos);
                Minimo = std::int64_t{k.Puntos[Lado]} - k.Puntos[Rival];
                if (!k.Pasos.empty()) {
                    Minimo = VALOR_GANADOR;
                    for (const TPaso& p : k.Pasos)
                        Minimo = std::min(Minimo, std::int64_t{p.Puntos[Lado]} - p.Puntos[Rival]);
                }
            }
            t.Retirar(u);
            const std::lock_guard<std::mutex> Guarda(Cerrojo);
            k.Lista = true;
            k.Minimo = Minimo;
            for (TObrero& o : Obreros)
                if (o.Actual > i && o.Actual != SIZE_MAX) Elevar(o, Minimo);
            while (Finalizadas < n && Cands[Finalizadas].Lista && !Terminada.load(std::memory_order_relaxed)) {
                Finalizar(Cands[Finalizadas]);
                ++Finalizadas;
                if (Control != nullptr)
                    Control->Decididas.store(static_cast<std::int32_t>(Finalizadas), std::memory_order_relaxed);
            }
        }
    };

    // The other workers' contexts are copies made before any of them starts;
    // this one is the first worker's.
    std::vector<TBusquedaClasica> Copias(Otros, *this);
    auto Tarea = [&](std::int32_t k) {
        if (k == 0)
            Trabajar(*this, Obreros[0]);
        else
            Trabajar(Copias[static_cast<std::size_t>(k - 1)], Obreros[static_cast<std::size_t>(k)]);
    };
    Pool->Ejecutar(static_cast<std::int32_t>(Otros), Tarea);

    FNodos = Contadas;
    // A list that ended or cut off has decided every candidate it skipped.
    if (Control != nullptr && !Detenida())
        Control->Decididas.store(static_cast<std::int32_t>(n), std::memory_order_relaxed);
}

}  // namespace gemora
