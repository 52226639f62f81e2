// How fast a running search obeys a stop request: the time from setting
// TControlBusqueda::Parar to the search's return, over many stops at a depth
// where no search ends on its own in the time allowed. Each stop runs the
// computer player's search on a thread of its own, as the game's worker
// does, on one of the benchmark positions in turn, and asks it to stop after
// a random delay, so that the requests land all over the search tree. The
// return is timed on the search's thread, just after Ejecutar returns.
//
//   build/bin/stop_bench [--depth 6] [--stops 60] [--max-delay-ms 250] [--seed 1]
//
// Prints the median, the 90th percentile and the worst time, with where the
// worst one happened, twice: on the wall clock, which includes any time the
// search's thread waits for a processor (on a loaded machine, the tail), and
// in the search thread's own processor time, which is the work the search
// still does after the request. A search that ends before its stop is
// counted apart.
#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench_positions.h"
#include "gemora_control.h"
#include "gemora_jugador_clasico.h"

namespace {

using namespace gemora;
using Reloj = std::chrono::steady_clock;

struct Parada {
    std::string Posicion;
    int RetrasoMs;
    std::int32_t Decididas, Total;
    double Microsegundos;     // wall clock
    double MicrosegundosCpu;  // the search thread's processor time
};

double Micro(const timespec& a, const timespec& b) {
    return static_cast<double>(b.tv_sec - a.tv_sec) * 1e6 + static_cast<double>(b.tv_nsec - a.tv_nsec) / 1e3;
}

// Median, 90th percentile and worst of the values.
struct Resumen {
    double Mediana, P90, Peor;
};
Resumen Resumir(std::vector<double> t) {
    std::sort(t.begin(), t.end());
    const std::size_t n = t.size();
    return {n % 2 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2, t[std::min(n - 1, n * 9 / 10)], t.back()};
}

int Opcion(int argc, char** argv, const char* Nombre, int Defecto) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], Nombre) == 0) return std::atoi(argv[i + 1]);
    return Defecto;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; i += 2)
        if (i + 1 >= argc || (std::strcmp(argv[i], "--depth") != 0 && std::strcmp(argv[i], "--stops") != 0 &&
                              std::strcmp(argv[i], "--max-delay-ms") != 0 && std::strcmp(argv[i], "--seed") != 0)) {
            std::fprintf(stderr, "usage: %s [--depth D] [--stops N] [--max-delay-ms MS] [--seed S]\n", argv[0]);
            return 2;
        }
    const int Prof = Opcion(argc, argv, "--depth", 6);
    const int Paradas = Opcion(argc, argv, "--stops", 60);
    const int RetrasoMaximo = std::max(1, Opcion(argc, argv, "--max-delay-ms", 250));
    std::mt19937 Azar(static_cast<std::uint32_t>(Opcion(argc, argv, "--seed", 1)));

    const auto& Todas = bench::Posiciones();
    if (Todas.empty()) {
        std::fprintf(stderr, "no benchmark positions\n");
        return 1;
    }
    TJugadorClasico Jugador;
    Jugador.FijarProfundidad(Prof);

    std::vector<Parada> Hechas;
    int Terminadas = 0;
    for (int i = 0; i < Paradas; ++i) {
        const bench::Posicion& p = Todas[static_cast<std::size_t>(i) % Todas.size()];
        TTablero t;
        t.FijarPerfil(&Jugador.Perfil());
        bench::Cargar(t, p);
        TBusqueda b = Jugador.Preparar(t, p.Turno, SinPunto, SinPunto);
        TControlBusqueda Control;
        TEleccion r;
        Reloj::time_point Fin;
        timespec FinCpu{};
        std::thread Trabajador([&] {
            r = b.Ejecutar(&Control);
            Fin = Reloj::now();
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &FinCpu);
        });
        clockid_t RelojTrabajador;
        if (pthread_getcpuclockid(Trabajador.native_handle(), &RelojTrabajador) != 0) {
            std::fprintf(stderr, "no processor clock for the search thread\n");
            std::abort();
        }
        const int Retraso = 1 + static_cast<int>(Azar() % static_cast<std::uint32_t>(RetrasoMaximo));
        std::this_thread::sleep_for(std::chrono::milliseconds(Retraso));
        const std::int32_t Decididas = Control.Decididas.load(), Total = Control.Total.load();
        timespec PedidaCpu{};
        clock_gettime(RelojTrabajador, &PedidaCpu);
        const Reloj::time_point Pedida = Reloj::now();
        Control.Parar.store(true);
        Trabajador.join();
        if (r.Hecha) {
            ++Terminadas;
            continue;
        }
        Hechas.push_back({p.Nombre, Retraso, Decididas, Total,
                          std::chrono::duration<double, std::micro>(Fin - Pedida).count(), Micro(PedidaCpu, FinCpu)});
    }
    if (Hechas.empty()) {
        std::printf("every search ended before its stop: use a greater depth\n");
        return 1;
    }

    std::vector<double> Pared, Cpu;
    for (const auto& h : Hechas) {
        Pared.push_back(h.Microsegundos);
        Cpu.push_back(h.MicrosegundosCpu);
    }
    std::printf("depth %d, %zu stops on %zu positions (delays 1 to %d ms)\n", Prof, Hechas.size(),
                std::min(Todas.size(), static_cast<std::size_t>(Paradas)), RetrasoMaximo);
    for (int k = 0; k < 2; ++k) {
        const Resumen x = Resumir(k == 0 ? Pared : Cpu);
        const auto Peor = std::max_element(Hechas.begin(), Hechas.end(), [k](const Parada& a, const Parada& b) {
            return k == 0 ? a.Microsegundos < b.Microsegundos : a.MicrosegundosCpu < b.MicrosegundosCpu;
        });
        std::printf(
            "%s: median %.1f us, 90th percentile %.1f us, worst %.1f us (%s after %d ms, %d of %d "
            "candidates decided)\n",
            k == 0 ? "stop to return, wall clock      " : "stop to return, search's CPU time", x.Mediana, x.P90, x.Peor,
            Peor->Posicion.c_str(), Peor->RetrasoMs, Peor->Decididas, Peor->Total);
    }
    if (Terminadas > 0) std::printf("searches that ended before their stop (not counted): %d\n", Terminadas);
    return 0;
}
