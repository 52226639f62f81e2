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
#include <atomic>
#include <bit>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "gemora_busqueda_clasica.h"
#include "gemora_pool.h"

namespace gemora {

// One top-level search on several threads: the candidates in order, each
// worker's bound and candidate, and what the lock guards (the candidates
// finalised, the running best, the placements counted, and each
// candidate's Lista and Minimo).
class TBusquedaClasica::TParalela {
public:
    // Lists the candidates of Principal's position; r receives the choice.
    TParalela(TBusquedaClasica& Principal, TFicha Lado, std::int32_t Profundidad, TElegida& r);
    // Runs the list on up to Hilos threads: Principal and copies of it.
    void Ejecutar(std::int32_t Hilos, TPoolHilos* Pool);

private:
    struct TCandidata {
        std::int32_t Fila = SinPunto, Columna = SinPunto;
        std::int32_t Puntos[2] = {0, 0};  // right after the candidate
        bool Gana = false;
        bool Lista = false;       // recorded
        std::int64_t Minimo = 0;  // the least value a recorded reply leads to
        std::vector<TPaso> Pasos;
    };
    // A worker's bound and the candidate it works on (SIZE_MAX for none),
    // on a cache line of its own; Actual is read and written under the lock.
    struct alignas(64) TObrero {
        std::atomic<std::int64_t> Cota{-VALOR_GANADOR};
        std::size_t Actual = SIZE_MAX;
    };

    void ListarCandidatas();
    // The value of scores for the side to move: its own minus the other's.
    std::int64_t Ventaja(const std::int32_t (&Puntos)[2]) const noexcept {
        return std::int64_t{Puntos[Lado]} - Puntos[Rival];
    }
    static void Elevar(TObrero& o, std::int64_t v) noexcept {
        if (v > o.Cota.load(std::memory_order_relaxed)) o.Cota.store(v, std::memory_order_relaxed);
    }

    // Takes the next candidates one by one until the list ends or the
    // search is stopped.
    void Trabajar(TBusquedaClasica& t, TObrero& Yo);
    // Gives Yo candidate i and its bound: the running best, or more from
    // the earlier candidates recorded in full.
    void Empezar(std::size_t i, TObrero& Yo);
    // Places candidate k on t and records its reply level under Yo's bound;
    // returns the least value a recorded reply leads to.
    std::int64_t Registrar(TBusquedaClasica& t, TCandidata& k, const TObrero& Yo);
    // Candidate i is recorded: the bounds of the workers on later candidates
    // rise, and every candidate recorded in order is finalised.
    void Anotar(std::size_t i, std::int64_t Minimo);
    // Finalises k, every candidate before it done: its value, the running
    // best and the choice. An immediate win ends the list.
    void Finalizar(TCandidata& k);
    // The value of k as the one-thread reply level finds it with the running
    // best as its bound, counting the placements of the replies it tries.
    std::int64_t ValorHastaElCorte(const TCandidata& k);

    TBusquedaClasica& Principal;
    const TFicha Lado, Rival;
    const std::int32_t Profundidad;
    TElegida& r;
    std::vector<TCandidata> Cands;
    std::vector<TObrero> Obreros;
    std::atomic<std::size_t> Siguiente{0};
    std::atomic<bool> Terminada{false};  // the list has ended
    std::mutex Cerrojo;
    std::size_t Finalizadas = 0;  // under the lock, as are the two below
    std::int64_t Mejor = -VALOR_GANADOR;
    std::uint64_t Contadas = 0;
};

TBusquedaClasica::TParalela::TParalela(TBusquedaClasica& Principal_, TFicha Lado_, std::int32_t Profundidad_,
                                       TElegida& r_)
    : Principal(Principal_), Lado(Lado_), Rival(Contrario(Lado_)), Profundidad(Profundidad_), r(r_) {
    ListarCandidatas();
    if (Principal.Control != nullptr) {
        Principal.Control->Total.store(static_cast<std::int32_t>(Cands.size()), std::memory_order_relaxed);
        Principal.Control->Decididas.store(0, std::memory_order_relaxed);
    }
}

void TBusquedaClasica::TParalela::ListarCandidatas() {
    for (std::int32_t f = Principal.FilaPrimera; f <= Principal.FilaUltima; ++f)
        for (std::uint64_t m = Principal.Pos.FZona.CandidatasFila(f); m != 0; m &= m - 1) {
            TCandidata& k = Cands.emplace_back();
            k.Fila = f;
            k.Columna = std::countr_zero(m) - Radio - 1;
        }
}

void TBusquedaClasica::TParalela::Ejecutar(std::int32_t Hilos, TPoolHilos* Pool) {
    // The workers: the pool's, or threads started for this search alone (a
    // thread the system refuses is left out: fewer give the same result).
    std::size_t Otros = std::min<std::size_t>(static_cast<std::size_t>(Hilos - 1), Cands.size());
    std::optional<TPoolHilos> Propio;
    if (Pool == nullptr) Pool = &Propio.emplace(static_cast<std::int32_t>(Otros));
    Otros = std::min<std::size_t>(Otros, static_cast<std::size_t>(Pool->Hilos()));
    Obreros = std::vector<TObrero>(Otros + 1);

    // The other workers' contexts are copies made before any of them starts;
    // Principal is the first worker's.
    std::vector<TBusquedaClasica> Copias(Otros, Principal);
    auto Tarea = [&](std::int32_t k) {
        if (k == 0)
            Trabajar(Principal, Obreros[0]);
        else
            Trabajar(Copias[static_cast<std::size_t>(k - 1)], Obreros[static_cast<std::size_t>(k)]);
    };
    Pool->Ejecutar(static_cast<std::int32_t>(Otros), Tarea);

    Principal.FNodos = Contadas;
    // A list that ended or cut off has decided every candidate it skipped.
    if (Principal.Control != nullptr && !Principal.Detenida())
        Principal.Control->Decididas.store(static_cast<std::int32_t>(Cands.size()), std::memory_order_relaxed);
}

void TBusquedaClasica::TParalela::Trabajar(TBusquedaClasica& t, TObrero& Yo) {
    for (;;) {
        const std::size_t i = Siguiente.fetch_add(1, std::memory_order_relaxed);
        if (i >= Cands.size() || Terminada.load(std::memory_order_relaxed) || t.Detenida()) return;
        Empezar(i, Yo);
        Anotar(i, Registrar(t, Cands[i], Yo));
    }
}

void TBusquedaClasica::TParalela::Empezar(std::size_t i, TObrero& Yo) {
    const std::lock_guard<std::mutex> Guarda(Cerrojo);
    Yo.Actual = i;
    std::int64_t Cota = Mejor;
    for (std::size_t j = Finalizadas; j < i; ++j)
        if (Cands[j].Lista) Cota = std::max(Cota, Cands[j].Minimo);
    Yo.Cota.store(Cota, std::memory_order_relaxed);
}

std::int64_t TBusquedaClasica::TParalela::Registrar(TBusquedaClasica& t, TCandidata& k, const TObrero& Yo) {
    TDeshacer u;
    t.Colocar(TZonaJuego::Indice(k.Fila, k.Columna), Lado, u);
    k.Puntos[0] = t.Pos.FPuntos[0];
    k.Puntos[1] = t.Pos.FPuntos[1];
    k.Gana = t.Pos.FPuntos[Lado] >= VALOR_GANADOR;
    std::int64_t Minimo = VALOR_GANADOR;  // a win ends the list: no later candidate counts
    if (!k.Gana) {
        TElegida Respuesta;
        t.Minimizar(Profundidad - 1, Lado, Yo.Cota, Respuesta, &k.Pasos);
        Minimo = Ventaja(k.Puntos);
        if (!k.Pasos.empty()) {
            Minimo = VALOR_GANADOR;
            for (const TPaso& p : k.Pasos) Minimo = std::min(Minimo, Ventaja(p.Puntos));
        }
    }
    t.Retirar(u);
    return Minimo;
}

void TBusquedaClasica::TParalela::Anotar(std::size_t i, std::int64_t Minimo) {
    const std::lock_guard<std::mutex> Guarda(Cerrojo);
    Cands[i].Lista = true;
    Cands[i].Minimo = Minimo;
    for (TObrero& o : Obreros)
        if (o.Actual > i && o.Actual != SIZE_MAX) Elevar(o, Minimo);
    while (Finalizadas < Cands.size() && Cands[Finalizadas].Lista && !Terminada.load(std::memory_order_relaxed)) {
        Finalizar(Cands[Finalizadas]);
        ++Finalizadas;
        if (Principal.Control != nullptr)
            Principal.Control->Decididas.store(static_cast<std::int32_t>(Finalizadas), std::memory_order_relaxed);
    }
}

void TBusquedaClasica::TParalela::Finalizar(TCandidata& k) {
    ++Contadas;
    if (k.Gana) {
        r = {k.Fila, k.Columna, {k.Puntos[0], k.Puntos[1]}};
        Terminada.store(true, std::memory_order_relaxed);
        return;
    }
    const std::int64_t Valor = ValorHastaElCorte(k);
    if (Valor > Mejor) {
        Mejor = Valor;
        r = {k.Fila, k.Columna, {k.Puntos[0], k.Puntos[1]}};
        for (TObrero& o : Obreros) Elevar(o, Mejor);
    }
    if (Mejor >= VALOR_GANADOR) Terminada.store(true, std::memory_order_relaxed);  // the top level's bound
    std::vector<TPaso>().swap(k.Pasos);
}

std::int64_t TBusquedaClasica::TParalela::ValorHastaElCorte(const TCandidata& k) {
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
    if (Elegida == nullptr) return Ventaja(k.Puntos);
    ++Contadas;  // the reply placed again
    return Ventaja(Elegida->Puntos);
}

void TBusquedaClasica::BuscarEnParalelo(TFicha Lado, std::int32_t Profundidad, std::int32_t Hilos, TPoolHilos* Pool,
                                        TElegida& r) {
    TParalela(*this, Lado, Profundidad, r).Ejecutar(Hilos, Pool);
}

}  // namespace gemora
