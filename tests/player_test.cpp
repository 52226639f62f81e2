// The computer player's search on a board of its own, the way the game runs
// it on a worker: stopped part-way it chooses nothing and changes nothing;
// its progress counts the top level's candidates; players with different
// profiles do not meet; a prepared search keeps what it copied, wherever it
// is moved. Threads stand in for the game's worker, so that the
// ThreadSanitizer build sees the same sharing as the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <thread>
#include <tuple>
#include <vector>

#include "gemora_control.h"
#include "gemora_jugador_clasico.h"
#include "test_support.h"

namespace gemora {
namespace {

using test::Foto;

test::Posicion Posicion(const char* Nombre) {
    return test::LeerPosicion(std::filesystem::path(GEMORA_BENCH_DIR) / "positions" / (std::string(Nombre) + ".txt"));
}

auto Campos(const TEleccion& e) { return std::tuple(e.Hecha, e.Fila, e.Columna, e.Nodos); }

std::int32_t Candidatas(const TTablero& t) {
    TListaEstados l;
    t.Zona().Candidatas(l);
    return static_cast<std::int32_t>(l.Count());
}

// How a search is asked to stop: before it starts, once it has decided N
// top-level candidates, or after N milliseconds.
enum class Modo { AlEmpezar, TrasDecidir, TrasEsperar };

struct Parada {
    const char* Que;
    Modo Cuando;
    int N;
    std::int32_t Profundidad;  // deep enough that the search never ends first
};

const Parada Paradas[] = {
    {"before it starts", Modo::AlEmpezar, 0, 6},
    {"after one candidate is decided", Modo::TrasDecidir, 1, 4},
    {"after three candidates are decided", Modo::TrasDecidir, 3, 4},
    {"after 5 ms", Modo::TrasEsperar, 5, 6},
    {"after 60 ms", Modo::TrasEsperar, 60, 6},
};

// A stop once N candidates are decided races the search: under a heavy
// load the watching thread may not run again before every candidate is
// decided. Such a run stopped nothing and is tried again; a search that
// ignores the stop ends every try.
constexpr int Intentos = 5;

// Runs Buscar on a thread of its own and stops it as k says. Mientras runs
// on this thread, over and over, while the search runs.
template <class FBuscar, class FMientras>
void Detener(const Parada& k, TControlBusqueda& Control, FBuscar&& Buscar, FMientras&& Mientras) {
    if (k.Cuando == Modo::AlEmpezar) Control.Parar.store(true);
    std::thread Trabajador(Buscar);
    if (k.Cuando == Modo::TrasDecidir) {
        while (Control.Decididas.load() < k.N) {
            Mientras();
            std::this_thread::yield();
        }
    } else if (k.Cuando == Modo::TrasEsperar) {
        const auto Hasta = std::chrono::steady_clock::now() + std::chrono::milliseconds(k.N);
        while (std::chrono::steady_clock::now() < Hasta) {
            Mientras();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    Control.Parar.store(true);
    Trabajador.join();
}

class Player : public test::EngineTest {};

// The board's own search, stopped, leaves the board it searched, the
// caller's variables and the board's next search as they were; the player's
// search, stopped, chooses nothing, and the caller's board, read all along
// on this thread as the window paints it, never changes.
TEST_F(Player, AStoppedSearchChoosesNothingAndChangesNothing) {
    const test::Posicion p = Posicion("middle");
    test::Cargar(Tablero, p);
    const Foto Antes(Tablero);
    // What a full depth-3 search gives on a board that was never stopped.
    TTablero Limpio;
    Limpio.FijarPerfil(&IA);
    test::Cargar(Limpio, p);
    std::int32_t ef = SinPunto, ec = SinPunto;
    const TBusquedaHecha Limpia = BuscarClasica(Limpio, ef, ec, p.Turno, 3);
    ASSERT_TRUE(Limpia);

    for (const Parada& k : Paradas) {
        SCOPED_TRACE(k.Que);
        {
            std::int32_t f = 12, c = -12;
            bool Hecha = true;
            std::int32_t Decididas = 0, Total = 0;
            for (int Intento = 0; Intento < Intentos; ++Intento) {
                TControlBusqueda Control;
                f = 12, c = -12;
                Detener(
                    k, Control,
                    [&] {
                        Hecho = ElegirClasica(Tablero, f, c, p.Turno, k.Profundidad, Jugador().Azar(), &Control);
                        Hecha = Hecho.Completa;
                    },
                    [] {});
                Decididas = Control.Decididas.load(), Total = Control.Total.load();
                if (!Hecha || k.Cuando != Modo::TrasDecidir) break;
            }
            EXPECT_FALSE(Hecha);
            EXPECT_EQ(TCelda(f, c), TCelda(12, -12));
            EXPECT_EQ(Foto(Tablero), Antes);
            if (k.Cuando == Modo::AlEmpezar) {
                EXPECT_EQ(Hecho.Nodos, 0u);
            }
            if (k.Cuando == Modo::TrasDecidir) {
                EXPECT_GE(Decididas, k.N);
                EXPECT_LT(Decididas, Total);
            }

            // Nothing of the stopped search is left behind for the next one.
            f = c = SinPunto;
            EXPECT_TRUE(Hecho = BuscarClasica(Tablero, f, c, p.Turno, 3));
            EXPECT_EQ(TCelda(f, c), TCelda(ef, ec));
            EXPECT_EQ(Hecho.Nodos, Limpia.Nodos);
        }
        {
            ProfundidadMaxima = k.Profundidad;
            TEleccion r;
            bool Igual = true;
            std::int32_t Decididas = 0;
            for (int Intento = 0; Intento < Intentos; ++Intento) {
                TControlBusqueda Control;
                Detener(
                    k, Control, [&] { r = Jugador().ElegirJugada(Tablero, p.Turno, 12, -12, {}, &Control); },
                    [&] { Igual = Igual && Foto(Tablero) == Antes; });
                Decididas = Control.Decididas.load();
                if (!r.Hecha || k.Cuando != Modo::TrasDecidir) break;
            }
            EXPECT_TRUE(Igual) << "the caller's board changed during the search";
            EXPECT_FALSE(r.Hecha);
            EXPECT_EQ(TCelda(r.Fila, r.Columna), TCelda(12, -12));
            EXPECT_EQ(Foto(Tablero), Antes);
            if (k.Cuando == Modo::TrasDecidir) {
                EXPECT_GE(Decididas, k.N);
            }
        }
    }
}

// Watched from another thread, the total is the top level's candidate count
// and the decided count only grows, up to the total at the end.
TEST_F(Player, ProgressCountsTheTopLevelsCandidatesAndOnlyGrows) {
    const test::Posicion p = Posicion("capture");
    test::Cargar(Tablero, p);
    const std::int32_t n = Candidatas(Tablero);
    ProfundidadMaxima = 4;
    TControlBusqueda Control;
    std::atomic<bool> Fin{false};
    TEleccion r;
    std::thread Trabajador([&] {
        r = Jugador().ElegirJugada(Tablero, p.Turno, SinPunto, SinPunto, {}, &Control);
        Fin.store(true);
    });
    std::vector<std::int32_t> Vistas{0};
    while (!Fin.load()) {
        const std::int32_t d = Control.Decididas.load(), t = Control.Total.load();
        EXPECT_TRUE(t == 0 || t == n) << t;
        if (d != Vistas.back()) Vistas.push_back(d);
        std::this_thread::yield();
    }
    Trabajador.join();
    EXPECT_TRUE(r.Hecha);
    EXPECT_TRUE(std::is_sorted(Vistas.begin(), Vistas.end())) << ::testing::PrintToString(Vistas);
    EXPECT_LE(Vistas.back(), n);
    EXPECT_EQ(Control.Total.load(), n);
    EXPECT_EQ(Control.Decididas.load(), n);
}

// The end of the count on the board's own search: an immediate win decides
// every candidate at once, depths below 1 count their one level, and a
// control used again starts again from the new position's count.
TEST_F(Player, ProgressEndsAtTheTotalAfterWinsShallowSearchesAndReuse) {
    struct Caso {
        const char* Que;
        std::initializer_list<test::Movimiento> Movimientos;
        std::int32_t Profundidad;
    };
    const Caso Casos[] = {
        {"an immediate win", {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {1, 2, 2}}, 3},
        {"depth 0", {{0, 0, 0}, {1, 1, 1}, {0, 3, 3}, {1, 1, 0}}, 0},
        {"depth -5", {{0, 0, 0}, {1, 1, 1}, {0, 3, 3}, {1, 1, 0}, {0, 2, 0}}, -5},
        {"depth 3", {{0, 0, 0}, {1, 1, 1}, {0, 3, 3}, {1, 1, 0}, {0, 2, 0}, {1, 0, 1}}, 3},
    };
    TControlBusqueda Control;  // one for all: each search starts its count again
    for (const Caso& k : Casos) {
        Tablero.Nueva();
        test::PonerTodos(Tablero, k.Movimientos);
        std::int32_t f = SinPunto, c = SinPunto;
        EXPECT_TRUE(Hecho = BuscarClasica(Tablero, f, c, 0, k.Profundidad, &Control)) << k.Que;
        EXPECT_EQ(Control.Total.load(), Candidatas(Tablero)) << k.Que;
        EXPECT_EQ(Control.Decididas.load(), Control.Total.load()) << k.Que;
    }
}

// Profiles near the value bounds make scores negative, so that the top
// level's best can reach its cut-off before its last candidate: the search is
// complete all the same, and its progress must say so. (Game 35 of this seed
// once ended at 2 of 24 at depth 1.)
TEST_F(Player, ProgressEndsAtTheTotalWhenTheTopLevelCutsOff) {
    std::mt19937 Azar(5);
    for (int Partida = 0; Partida < 60; ++Partida) {
        test::PerfilAlAzar(IA, Azar);
        Tablero.Nueva();
        const int Radio = 2 + Partida % 5;
        for (int i = 0; i < 10 + Partida % 40; ++i)
            test::Poner(Tablero,
                        {static_cast<TFicha>(Azar() % 2), static_cast<std::int32_t>(Azar() % (2 * Radio + 1)) - Radio,
                         static_cast<std::int32_t>(Azar() % (2 * Radio + 1)) - Radio});
        if (Tablero.Jugada() < 4) continue;
        for (std::int32_t Prof : {1, 2, 3})
            for (TFicha Lado : {0, 1}) {
                TControlBusqueda Control;
                std::int32_t f = SinPunto, c = SinPunto;
                ASSERT_TRUE(Hecho = BuscarClasica(Tablero, f, c, Lado, Prof, &Control));
                EXPECT_EQ(Control.Decididas.load(), Control.Total.load())
                    << "game " << Partida << " depth " << Prof << " side " << int{Lado};
            }
    }
}

// A profile far from the default one: captures worth more than any line
// short of five, and short lines worth nothing.
TIA Capturador() {
    TIA ia;
    for (int n = 1; n <= 3; ++n)
        for (int k = 0; k <= 2; ++k) ia.FijarValorLinea(n, k, 0);
    for (int n = 1; n <= 4; ++n) ia.FijarValorCaptura(n, 500000 * n);
    ia.Id = "Capturador";
    return ia;
}

// The choice of a player alone in the process with its own board, scored by
// its profile.
TEleccion Solo(const TIA& Perfil, const test::Posicion& p, std::int32_t Profundidad) {
    TJugadorClasico j;
    j.FijarPerfil(Perfil);
    j.FijarProfundidad(Profundidad);
    TTablero t;
    t.FijarPerfil(&j.Perfil());
    test::Cargar(t, p);
    return j.ElegirJugada(t, p.Turno, SinPunto, SinPunto);
}

const char* const Nombres[] = {"capture", "captured", "early", "four", "middle", "late2", "opening2"};

// Two players with their own profiles and boards, searching at the same time
// on two threads, each choose what they would choose alone.
TEST(Players, TwoProfilesInOneProcessChooseIndependently) {
    const TIA Perfiles[2] = {TIA(), Capturador()};
    int Distintas = 0;
    for (const char* Nombre : Nombres) {
        SCOPED_TRACE(Nombre);
        const test::Posicion p = Posicion(Nombre);
        const TEleccion Esperadas[2] = {Solo(Perfiles[0], p, 3), Solo(Perfiles[1], p, 3)};
        Distintas += TCelda(Esperadas[0].Fila, Esperadas[0].Columna) != TCelda(Esperadas[1].Fila, Esperadas[1].Columna);

        TJugadorClasico Jugadores[2];
        TTablero Tableros[2];
        std::vector<TBusqueda> Busquedas;
        for (int i = 0; i < 2; ++i) {
            Jugadores[i].FijarPerfil(Perfiles[i]);
            Jugadores[i].FijarProfundidad(3);
            Tableros[i].FijarPerfil(&Jugadores[i].Perfil());
            test::Cargar(Tableros[i], p);
            Busquedas.push_back(Jugadores[i].Preparar(Tableros[i], p.Turno, SinPunto, SinPunto));
        }
        TEleccion r[2];
        std::thread Otro([&] { r[1] = Busquedas[1].Ejecutar(); });
        r[0] = Busquedas[0].Ejecutar();
        Otro.join();
        for (int i = 0; i < 2; ++i) EXPECT_EQ(Campos(r[i]), Campos(Esperadas[i])) << Perfiles[i].Id;
    }
    EXPECT_GT(Distintas, 0) << "the two profiles choose alike everywhere: the test shows nothing";
}

// A prepared search holds its own copy of the position and the profile: it
// runs correctly after the player and the board change, after it is moved
// (its old place then overwritten by a search with another profile, and
// freed), after moves inside a growing container, and again after a stop.
TEST(Players, APreparedSearchIsSelfContainedWhereverItIsMoved) {
    const TIA A, B = Capturador();
    for (const char* Nombre : Nombres) {
        SCOPED_TRACE(Nombre);
        const test::Posicion p = Posicion(Nombre);
        const auto Esperada = Campos(Solo(A, p, 3));

        TJugadorClasico j;
        j.FijarProfundidad(3);
        TTablero t;
        t.FijarPerfil(&j.Perfil());
        test::Cargar(t, p);
        auto Original = std::make_unique<TBusqueda>(j.Preparar(t, p.Turno, SinPunto, SinPunto));
        j.FijarPerfil(B);
        j.FijarProfundidad(1);
        test::Poner(t, {p.Turno, -14, 14});

        TBusqueda Movida = std::move(*Original);
        *Original = j.Preparar(t, p.Turno, SinPunto, SinPunto);
        Original.reset();
        EXPECT_EQ(Campos(Movida.Ejecutar()), Esperada);

        std::vector<TBusqueda> Varias;
        Varias.push_back(std::move(Movida));
        for (int i = 0; i < 8; ++i) Varias.push_back(j.Preparar(t, p.Turno, SinPunto, SinPunto));  // reallocates
        TControlBusqueda Parada;
        Parada.Parar.store(true);
        EXPECT_FALSE(Varias[0].Ejecutar(&Parada).Hecha);
        EXPECT_EQ(Campos(Varias[0].Ejecutar()), Esperada);
    }
}

}  // namespace
}  // namespace gemora
