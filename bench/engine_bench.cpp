// Engine benchmarks on the benchmark positions, each figure on its own:
// placing and taking back a gem, building the candidate list, and the whole
// look-ahead at depths 2 to 5 (nodes, time, nodes per second). The search
// results at depths 4 and 5 are checked against the recorded signature.
//
//   build/bin/engine_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "gemora_ia.h"
#include "gemora_table.h"

namespace {

using namespace gemora;
namespace fs = std::filesystem;

struct Posicion {
    std::string Nombre;
    std::vector<std::array<std::int32_t, 3>> Movimientos;
    TFicha Turno = 0;
};

std::vector<Posicion> LeerPosiciones() {
    std::vector<Posicion> r;
    std::vector<fs::path> Archivos;
    for (const auto& e : fs::directory_iterator(fs::path(GEMORA_BENCH_DIR) / "positions")) Archivos.push_back(e.path());
    std::sort(Archivos.begin(), Archivos.end());
    for (const auto& a : Archivos) {
        Posicion p;
        p.Nombre = a.stem().string();
        std::ifstream f(a);
        for (std::string l; std::getline(f, l);) {
            if (l.starts_with("# to move:")) p.Turno = static_cast<TFicha>(std::stoi(l.substr(10)));
            if (l.empty() || l[0] == '#') continue;
            std::istringstream s(l);
            std::array<std::int32_t, 3> m{};
            s >> m[0] >> m[1] >> m[2];
            p.Movimientos.push_back(m);
        }
        r.push_back(std::move(p));
    }
    return r;
}

const std::vector<Posicion>& Posiciones() {
    static const auto p = LeerPosiciones();
    return p;
}

void Cargar(TTablero& t, const Posicion& p) {
    t.Nueva();
    std::int32_t l, h;
    for (const auto& m : p.Movimientos) t.PonerGema(m[1], m[2], static_cast<TFicha>(m[0]), l, h);
}

// The middle-game positions: ten or more gems on the board.
std::vector<const Posicion*> MedioJuego() {
    std::vector<const Posicion*> r;
    for (const auto& p : Posiciones())
        if (p.Movimientos.size() >= 10) r.push_back(&p);
    return r;
}

// Recorded (row, column, nodes) by position and depth.
std::map<std::pair<std::string, int>, std::array<std::uint64_t, 3>> Firma() {
    std::map<std::pair<std::string, int>, std::array<std::uint64_t, 3>> r;
    std::ifstream f(fs::path(GEMORA_BENCH_DIR) / "golden.txt");
    for (std::string l; std::getline(f, l);) {
        if (l.empty() || l[0] == '#') continue;
        std::istringstream s(l);
        std::string n;
        int d;
        std::int64_t fi, co;
        std::uint64_t no;
        s >> n >> d >> fi >> co >> no;
        r[{n, d}] = {static_cast<std::uint64_t>(fi), static_cast<std::uint64_t>(co), no};
    }
    return r;
}

// Every candidate of every middle-game position placed for the side to move,
// then taken back.
void BM_PonerYDeshacer(benchmark::State& state) {
    struct Caso {
        TTablero t;
        std::vector<TCelda> Cands;
        TFicha Turno;
    };
    std::vector<std::unique_ptr<Caso>> Casos;
    for (const Posicion* p : MedioJuego()) {
        auto c = std::make_unique<Caso>();
        Cargar(c->t, *p);
        TListaEstados l;
        c->t.Zona.Candidatas(l);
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
    for (const Posicion* p : MedioJuego()) {
        Tableros.push_back(std::make_unique<TTablero>());
        Cargar(*Tableros.back(), *p);
    }
    TListaEstados l;
    std::int64_t n = 0;
    for (auto _ : state) {
        for (auto& t : Tableros) {
            t->Zona.Candidatas(l);
            benchmark::DoNotOptimize(l.Count());
            ++n;
        }
    }
    state.SetItemsProcessed(n);
}
BENCHMARK(BM_Candidatas);

// The whole choice on every middle-game position at one depth.
void BM_Busqueda(benchmark::State& state) {
    const int Prof = static_cast<int>(state.range(0));
    const auto Golden = Firma();
    std::uint64_t Nodos = 0;
    for (auto _ : state) {
        for (const Posicion* p : MedioJuego()) {
            state.PauseTiming();
            TTablero t;
            Cargar(t, *p);
            ProfundidadMaxima = Prof;
            state.ResumeTiming();
            std::int32_t f = SinPunto, c = SinPunto;
            t.ElegirJugada(f, c, p->Turno);
            Nodos += t.Nodos;
            const auto g = Golden.find({p->Nombre, Prof});
            if (g != Golden.end() &&
                (static_cast<std::uint64_t>(f) != g->second[0] || static_cast<std::uint64_t>(c) != g->second[1] ||
                 t.Nodos != g->second[2])) {
                state.SkipWithError(("search differs from the signature on " + p->Nombre).c_str());
                return;
            }
        }
    }
    state.counters["nodes"] = benchmark::Counter(static_cast<double>(Nodos), benchmark::Counter::kAvgIterations);
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(Nodos), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Busqueda)->DenseRange(2, 5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
