// Engine benchmarks on the benchmark positions, each figure on its own:
// placing and taking back a gem, building the candidate list, and the whole
// look-ahead at depths 2 to 5 (nodes, time, nodes per second), and what
// progress reporting costs at depth 4. The search results at depths 4 and 5
// are checked against the recorded signature.
//
//   build/bin/engine_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench_positions.h"
#include "gemora_clasico.h"
#include "gemora_control.h"
#include "gemora_nivel.h"
#include "gemora_nivel_evaluacion.h"
#include "gemora_pool.h"
#include "gemora_random.h"
#include "gemora_table.h"
#include "plain_search.h"

namespace {

using namespace gemora;
using bench::Cargar;
using bench::MedioJuego;

// Every candidate of every middle-game position placed for the side to move,
// then taken back.
void BM_PonerYDeshacer(benchmark::State& state) {
    struct Caso {
        TTablero t;
        std::vector<TCelda> Cands;
        TFicha Turno;
    };
    std::vector<std::unique_ptr<Caso>> Casos;
    for (const bench::Posicion* p : MedioJuego()) {
        auto c = std::make_unique<Caso>();
        Cargar(c->t, *p);
        TListaEstados l;
        c->t.Zona().Candidatas(l);
        for (std::size_t i = 0; i < l.Count(); ++i) c->Cands.push_back(l[i]);
        c->Turno = p->Turno;
        Casos.push_back(std::move(c));
    }
    std::int64_t n = 0;
    for (auto _ : state) {
        for (auto& c : Casos) {
            std::int32_t l, h;
            for (const auto& x : c->Cands) {
                c->t.PonerGema(x.Fila, x.Columna, c->Turno, l, h);
                c->t.Deshacer();
            }
            n += static_cast<std::int64_t>(c->Cands.size());
        }
    }
    state.SetItemsProcessed(n);
}
BENCHMARK(BM_PonerYDeshacer);

void BM_Candidatas(benchmark::State& state) {
    std::vector<std::unique_ptr<TTablero>> Tableros;
    for (const bench::Posicion* p : MedioJuego()) {
        Tableros.push_back(std::make_unique<TTablero>());
        Cargar(*Tableros.back(), *p);
    }
    TListaEstados l;
    std::int64_t n = 0;
    for (auto _ : state) {
        for (auto& t : Tableros) {
            t->Zona().Candidatas(l);
            benchmark::DoNotOptimize(l.Count());
            ++n;
        }
    }
    state.SetItemsProcessed(n);
}
BENCHMARK(BM_Candidatas);

// The whole choice on every middle-game position at one depth (first
// argument) on a number of threads (second), checked against the signature.
void BM_Busqueda(benchmark::State& state) {
    const int Prof = static_cast<int>(state.range(0));
    const int Hilos = static_cast<int>(state.range(1));
    const auto Golden = bench::Firma();
    TAleatorioMT Azar;  // the positions are past the opening moves: never drawn from
    std::uint64_t Nodos = 0;
    for (auto _ : state) {
        for (const bench::Posicion* p : MedioJuego()) {
            state.PauseTiming();
            TTablero t;
            Cargar(t, *p);
            state.ResumeTiming();
            std::int32_t f = SinPunto, c = SinPunto;
            const TBusquedaHecha Hecho = ElegirClasica(t, f, c, p->Turno, Prof, Azar, nullptr, Hilos);
            Nodos += Hecho.Nodos;
            const auto g = Golden.find({p->Nombre, Prof});
            if (g != Golden.end() &&
                (f != g->second[0] || c != g->second[1] || static_cast<std::int64_t>(Hecho.Nodos) != g->second[2])) {
                state.SkipWithError(("search differs from the signature on " + p->Nombre).c_str());
                return;
            }
        }
    }
    state.counters["nodes"] = benchmark::Counter(static_cast<double>(Nodos), benchmark::Counter::kAvgIterations);
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(Nodos), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Busqueda)
    ->ArgsProduct({{2, 3, 4, 5}, {1, 2}})
    ->ArgNames({"depth", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The levels' board on every middle-game position: each candidate placed
// for the side to move and taken back (items: placements), and the full
// pass over the points next to the gems (items: passes).
std::vector<std::unique_ptr<nivel::TTableroNivel>> TablerosNivel(std::vector<TFicha>& Turnos) {
    std::vector<std::unique_ptr<nivel::TTableroNivel>> r;
    for (const bench::Posicion* p : MedioJuego()) {
        TTablero t;
        Cargar(t, *p);
        r.push_back(std::make_unique<nivel::TTableroNivel>(TJugadorNivel::Situacion(t)));
        Turnos.push_back(p->Turno);
    }
    return r;
}

void BM_NivelPonerYQuitar(benchmark::State& state) {
    std::vector<TFicha> Turnos;
    auto Tableros = TablerosNivel(Turnos);
    auto a = std::make_unique<nivel::TAnalisis>();
    std::vector<std::vector<int>> Cands;
    for (std::size_t k = 0; k < Tableros.size(); ++k) {
        nivel::Analizar(*Tableros[k], Turnos[k], *a);
        Cands.emplace_back(a->Candidatas.Punto, a->Candidatas.Punto + a->Candidatas.n);
    }
    std::int64_t n = 0;
    for (auto _ : state)
        for (std::size_t k = 0; k < Tableros.size(); ++k) {
            for (const int i : Cands[k]) {
                Tableros[k]->Poner(i, Turnos[k]);
                Tableros[k]->Quitar();
            }
            n += static_cast<std::int64_t>(Cands[k].size());
        }
    state.SetItemsProcessed(n);
}
BENCHMARK(BM_NivelPonerYQuitar);

void BM_NivelAnalizar(benchmark::State& state) {
    std::vector<TFicha> Turnos;
    auto Tableros = TablerosNivel(Turnos);
    auto a = std::make_unique<nivel::TAnalisis>();
    std::int64_t n = 0;
    for (auto _ : state)
        for (std::size_t k = 0; k < Tableros.size(); ++k) {
            nivel::Analizar(*Tableros[k], Turnos[k], *a);
            benchmark::DoNotOptimize(a->Valor);
            ++n;
        }
    state.SetItemsProcessed(n);
}
BENCHMARK(BM_NivelAnalizar);

// Level n's choice on every middle-game position under Limites, as often as
// the benchmark asks: the positions visited in all and by the helper threads.
std::pair<std::uint64_t, std::uint64_t> ElegirEnMedioJuego(benchmark::State& state, int n, const TLimites& Limites) {
    std::vector<TPosicionNivel> Posiciones;
    std::vector<TFicha> Turnos;
    for (const bench::Posicion* p : MedioJuego()) {
        TTablero t;
        Cargar(t, *p);
        Posiciones.push_back(TJugadorNivel::Situacion(t));
        Turnos.push_back(p->Turno);
    }
    TJugadorNivel Jugador(n);
    std::uint64_t Nodos = 0, Ayuda = 0;
    for (auto _ : state)
        for (std::size_t k = 0; k < Posiciones.size(); ++k) {
            Jugador.Sembrar(1);
            const TEleccion e = Jugador.Elegir(Posiciones[k], Turnos[k], Limites);
            Nodos += e.Nodos;
            Ayuda += e.NodosAyuda;
        }
    return {Nodos, Ayuda};
}

// "Experto" (or the level of the first argument) on every middle-game
// position, one thread, a node budget (second argument) so that the work is
// the same on any machine: positions visited per second of the levels'
// search, with its threat searches and its checks.
void BM_Nivel(benchmark::State& state) {
    TLimites Limites;
    Limites.Hilos = 1;
    Limites.Nodos = static_cast<std::uint64_t>(state.range(1));
    const auto [Nodos, Ayuda] = ElegirEnMedioJuego(state, static_cast<int>(state.range(0)), Limites);
    state.counters["nodes"] = benchmark::Counter(static_cast<double>(Nodos), benchmark::Counter::kAvgIterations);
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(Nodos), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Nivel)
    ->Args({NumNiveles, 200000})
    ->ArgNames({"level", "nodelimit"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// "Experto" on every middle-game position to a fixed depth (first argument)
// on a number of threads (second), with no time rule: the positions the
// main thread visits to get there (main_nodes) show what the helpers save
// it, which the wall time shows too on a quiet machine.
void BM_NivelHilos(benchmark::State& state) {
    TLimites Limites;
    Limites.Profundidad = static_cast<std::int32_t>(state.range(0));
    Limites.Hilos = static_cast<std::int32_t>(state.range(1));
    Limites.TiempoMs = 600000;
    const auto [Nodos, Ayuda] = ElegirEnMedioJuego(state, NumNiveles, Limites);
    state.counters["nodes"] = benchmark::Counter(static_cast<double>(Nodos), benchmark::Counter::kAvgIterations);
    state.counters["main_nodes"] =
        benchmark::Counter(static_cast<double>(Nodos - Ayuda), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_NivelHilos)
    ->ArgsProduct({{8, 9}, {1, 2, 4}})
    ->ArgNames({"depth", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// What starting threads costs a search, against workers kept between
// searches (third argument 1: one pool serves every search). On each
// middle-game position at one depth (first argument) on a number of threads
// (second), two searches are timed on the wall clock: one whose stop is
// asked before it starts, which returns as soon as every thread has reached
// its first placement (first_us: the time from asking for a move to the
// search's first node on every thread, and back), and the whole search
// (search_ms).
void BM_Arranque(benchmark::State& state) {
    const int Prof = static_cast<int>(state.range(0));
    const int Hilos = static_cast<int>(state.range(1));
    std::unique_ptr<TPoolHilos> Pool;
    if (state.range(2) != 0) Pool = std::make_unique<TPoolHilos>(Hilos - 1);
    TAleatorioMT Azar;
    double Primero = 0, Entera = 0, Busquedas = 0;
    for (auto _ : state) {
        for (const bench::Posicion* p : MedioJuego()) {
            TTablero t;
            Cargar(t, *p);
            std::int32_t f = SinPunto, c = SinPunto;
            TControlBusqueda Parada;
            Parada.Parar = true;
            auto Antes = std::chrono::steady_clock::now();
            ElegirClasica(t, f, c, p->Turno, Prof, Azar, &Parada, Hilos, Pool.get());
            Primero += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - Antes).count();
            Antes = std::chrono::steady_clock::now();
            ElegirClasica(t, f, c, p->Turno, Prof, Azar, nullptr, Hilos, Pool.get());
            Entera += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Antes).count();
            ++Busquedas;
        }
    }
    state.counters["first_us"] = Primero / Busquedas;
    state.counters["search_ms"] = Entera / Busquedas;
}
BENCHMARK(BM_Arranque)
    ->ArgsProduct({{2, 4}, {2, 8}, {0, 1}})
    ->ArgNames({"depth", "threads", "pool"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The search against the plain reading of the look-ahead (tests/plain):
// each middle-game position is searched by both in a row, the order
// alternating, each timed on the wall clock, so that the machine's load
// falls on both alike. Arguments: depth, threads of the engine's search.
// Counters: the plain reading's time over the search's, and the search's
// nodes per wall-clock second; the two must agree on point and nodes.
void BM_Razon(benchmark::State& state) {
    const int Prof = static_cast<int>(state.range(0));
    const int Hilos = static_cast<int>(state.range(1));
    double Segundos[2] = {0, 0};
    double Nodos = 0;
    int Turno = 0;
    for (auto _ : state) {
        for (const bench::Posicion* p : MedioJuego()) {
            std::int32_t Punto[2][2];
            std::uint64_t Cuenta[2];
            for (int k = 0; k < 2; ++k) {
                const int Rapida = (k + Turno) % 2;
                TTablero t;
                Cargar(t, *p);
                std::int32_t f = SinPunto, c = SinPunto;
                const auto Antes = std::chrono::steady_clock::now();
                if (Rapida) {
                    Cuenta[1] = BuscarClasica(t, f, c, p->Turno, Prof, nullptr, Hilos).Nodos;
                } else {
                    plain::Buscar(t, f, c, p->Turno, Prof, Cuenta[0]);
                }
                Segundos[Rapida] += std::chrono::duration<double>(std::chrono::steady_clock::now() - Antes).count();
                Punto[Rapida][0] = f;
                Punto[Rapida][1] = c;
            }
            if (Punto[0][0] != Punto[1][0] || Punto[0][1] != Punto[1][1] || Cuenta[0] != Cuenta[1]) {
                state.SkipWithError(("search differs from the plain reading on " + p->Nombre).c_str());
                return;
            }
            Nodos += static_cast<double>(Cuenta[1]);
            ++Turno;
        }
    }
    state.counters["plain/search"] = Segundos[0] / Segundos[1];
    state.counters["search nodes/s"] = Nodos / Segundos[1];
    state.counters["plain nodes/s"] = Nodos / Segundos[0];
}
BENCHMARK(BM_Razon)
    ->ArgsProduct({{3, 4, 5}, {1, 2}})
    ->ArgNames({"depth", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

double SegundosDeHilo() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The cost of progress reporting. Each middle-game position is searched
// twice in a row at the depth, once watched by a TControlBusqueda as the
// game's worker is (the search reads the stop request before every
// placement and writes the top level's progress) and once without, the
// order alternating; each search is timed on the thread's processor clock.
// The machine's load falls on both alike, so that their ratio holds where
// the plain figures wander. Counters: nodes per processor second with
// progress off and on, and on / off.
void BM_Progreso(benchmark::State& state) {
    const int Prof = static_cast<int>(state.range(0));
    TAleatorioMT Azar;
    double Segundos[2] = {0, 0};
    double Nodos[2] = {0, 0};
    int Turno = 0;
    for (auto _ : state) {
        for (const bench::Posicion* p : MedioJuego()) {
            for (int k = 0; k < 2; ++k) {
                const int ConProgreso = (k + Turno) % 2;
                state.PauseTiming();
                TTablero t;
                Cargar(t, *p);
                TControlBusqueda Control;
                state.ResumeTiming();
                std::int32_t f = SinPunto, c = SinPunto;
                const double Antes = SegundosDeHilo();
                const TBusquedaHecha Hecho =
                    ElegirClasica(t, f, c, p->Turno, Prof, Azar, ConProgreso ? &Control : nullptr);
                Segundos[ConProgreso] += SegundosDeHilo() - Antes;
                Nodos[ConProgreso] += static_cast<double>(Hecho.Nodos);
                benchmark::DoNotOptimize(f);
            }
            ++Turno;
        }
    }
    const double Sin = Nodos[0] / Segundos[0], Con = Nodos[1] / Segundos[1];
    state.counters["off nodes/s"] = Sin;
    state.counters["on nodes/s"] = Con;
    state.counters["on/off"] = Con / Sin;
}
BENCHMARK(BM_Progreso)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
