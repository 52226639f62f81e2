// The levels' computer player: tactical positions every level must get
// right, legal choices in whole games, the same choice for the same seed
// and budget on one thread, and stopping with progress reported.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <set>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "gemora_nivel.h"
#include "gemora_nivel_amenazas.h"
#include "gemora_nivel_evaluacion.h"
#include "gemora_nivel_tablero.h"
#include "gemora_random.h"
#include "gemora_table.h"
#include "gemora_tiempo.h"
#include "test_support.h"

namespace gemora {
namespace {

struct Gema {
    TFicha Lado;
    std::int32_t Fila, Columna;
};

// A position from its gems (no capture among them), move 4 or later.
TPosicionNivel Posicion(std::initializer_list<Gema> Gemas, std::int32_t Cap0 = 0, std::int32_t Cap1 = 0) {
    TPosicionNivel p;
    for (auto& f : p.Celdas)
        for (auto& c : f) c = Vacia;
    for (const Gema& g : Gemas) p.Celdas[g.Fila + Radio][g.Columna + Radio] = g.Lado;
    p.Capturas[0] = Cap0;
    p.Capturas[1] = Cap1;
    p.Jugada = std::max<std::int32_t>(4, static_cast<std::int32_t>(Gemas.size()) + 1);
    return p;
}

// The snapshot of a live board, as the game and the engine program give it.
TPosicionNivel DelTablero(const TTablero& t) { return TJugadorNivel::Situacion(t); }

// The position after these moves, played in turn from side 0 on the game's
// own board (captures included).
TPosicionNivel Partida(std::initializer_list<std::pair<std::int32_t, std::int32_t>> Jugadas) {
    TTablero t;
    t.Nueva();
    TFicha Lado = 0;
    for (const auto& [f, c] : Jugadas) {
        std::int32_t Linea, Hechas;
        t.PonerGema(f, c, Lado, Linea, Hechas);
        Lado = Contrario(Lado);
    }
    return DelTablero(t);
}

struct Tactica {
    const char* Que;
    TPosicionNivel Pos;
    std::set<std::pair<std::int32_t, std::int32_t>> Buenas;  // side 0 to move
    int DesdeNivel;                                          // the levels that must find it
    std::uint64_t Nodos = 10000;                             // the budget they have
};

// One capture from winning, a gem that opens two captures at once wins as
// a double four does: the search for a win by fours counts such gems among
// its forcing moves. With three captures, nothing forces.
TEST(Levels, ThreatSearchForcesWithCapturesOneFromTheWin) {
    for (const std::int32_t Tenia : {4, 3}) {
        nivel::TTableroNivel t(
            Posicion({{1, 0, 1}, {1, 0, 2}, {1, 1, 0}, {1, 2, 0}, {0, -4, -4}, {0, 4, -4}}, Tenia, 0));
        nivel::TBuscaAmenazas b;
        std::uint64_t Nodos = 0;
        int Primera = -1;
        const bool Gana = b.Vcf(t, 0, 1, 10000, Nodos, nullptr, Primera);
        EXPECT_EQ(Gana, Tenia == 4) << Tenia << " captures";
        if (Gana) {
            EXPECT_EQ(Primera, nivel::Indice(0, 0));
        }
    }
}

TEST(Levels, TacticalPositions) {
    const Tactica Casos[] = {
        {"a five to complete (also over a gap)",
         Posicion({{0, 0, 0}, {0, 0, 1}, {0, 0, 3}, {0, 0, 4}, {1, 1, 0}, {1, 1, 1}, {1, 2, 2}, {1, -3, 3}}),
         {{0, 2}},
         1},
        {"a four to block",
         Posicion({{1, 0, 0}, {1, 0, 1}, {1, 0, 2}, {1, 0, 3}, {0, 0, -1}, {0, 2, 2}, {0, -3, 3}}),
         {{0, 4}},
         1},
        {"a capture that wins (the fifth)",
         Posicion({{0, 0, 0}, {1, 0, 1}, {1, 0, 2}, {1, 5, 5}, {0, -4, 4}, {1, 3, 3}}, 4, 0),
         {{0, 3}},
         1},
        {"a capture that breaks an open four",
         Posicion({{1, 0, 0}, {1, 0, 1}, {1, 0, 2}, {1, 0, 3}, {1, 1, 1}, {0, 2, 1}, {0, -4, 4}, {0, 4, -4}}),
         {{-1, 1}},
         1},
        {"a win by fours (a double four)",
         Posicion({{0, 0, 1},
                   {0, 0, 2},
                   {0, 0, 3},
                   {0, 1, 4},
                   {0, 2, 4},
                   {0, 3, 4},
                   {1, 0, 0},
                   {1, 4, 4},
                   {1, -3, -3},
                   {1, 5, -5}}),
         {{0, 4}},
         2},
        // (0, 3) starts a win that a search of 10 s proves.
        {"a closed three to block before the other side's fours come, or the attack that wins (from a game the "
         "expert lost)",
         Partida({{1, 2},
                  {0, -2},
                  {-3, -2},
                  {-3, -1},
                  {0, -1},
                  {-4, -3},
                  {1, 3},
                  {-2, -3},
                  {1, 1},
                  {1, 0},
                  {-5, -3},
                  {1, 4},
                  {-1, 3},
                  {-3, -3}}),
         {{-1, -3}, {-1, 0}, {0, 3}},
         5,
         300000},
        {"a pair that must not stay exposed to the fifth capture",
         Posicion({{1, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 4, 4}, {1, -4, 3}}, 0, 4),
         {{0, 3}},
         1},
    };
    // "Experto" also on three threads, with the budget for each: the
    // helpers share out the moves, and a deeper iteration one of them
    // finished gives the answer. (The game's case needs its whole search:
    // on threads, which moves it reaches in the budget depends on timing.)
    for (const Tactica& k : Casos)
        for (int n = k.DesdeNivel; n <= NumNiveles; ++n)
            for (const int Hilos : {1, 3}) {
                if (Hilos > 1 && (n < NumNiveles || k.Nodos > Tactica{}.Nodos)) continue;
                TJugadorNivel j(n);
                j.Sembrar(7);
                const TEleccion e =
                    j.Elegir(k.Pos, 0, {.Nodos = k.Nodos * static_cast<std::uint64_t>(Hilos), .Hilos = Hilos});
                EXPECT_TRUE(e.Hecha);
                EXPECT_TRUE(k.Buenas.count({e.Fila, e.Columna}))
                    << k.Que << ", level " << n << " on " << Hilos << " threads: " << e.Fila << ' ' << e.Columna;
            }
}

// From a game the expert lost to the classic player: after its quiet move
// at (-2, 2) the other side forces a win. The search tells it from a safe
// move only when, against an open three or a four-three, it also tries the
// points that spoil the three.
TEST(Levels, ExpertSeesTheAnswersToAFourThree) {
    const std::pair<std::int32_t, std::int32_t> Jugadas[] = {{0, 0},  {-2, -1}, {-4, 2}, {-5, 4}, {-5, 1},
                                                             {-3, 3}, {-6, 0},  {0, 1},  {-1, 0}, {-5, 5},
                                                             {-2, 0}, {-3, 0},  {-3, 1}, {-5, 3}, {-5, 6}};
    TTablero t;
    t.Nueva();
    TFicha Lado = 0;
    for (const auto& [f, c] : Jugadas) {
        std::int32_t Linea, Hechas;
        t.PonerGema(f, c, Lado, Linea, Hechas);
        Lado = Contrario(Lado);
    }
    TJugadorNivel j(NumNiveles);
    const TEleccion e = j.Elegir(DelTablero(t), Lado, {.Nodos = 100000, .Hilos = 1});
    EXPECT_TRUE(e.Hecha);
    EXPECT_NE(std::make_pair(e.Fila, e.Columna), std::make_pair(-2, 2));
}

// Whole games of each level against random moves near the gems, on the
// game's own board: every choice is accepted by the rules (the third gem
// included), until a win.
TEST(Levels, ChoicesAreLegalInWholeGames) {
    for (int n = 1; n <= NumNiveles; ++n) {
        TAleatorioMT Azar;
        Azar.Sembrar(static_cast<std::uint32_t>(n));
        TJugadorNivel j(n);
        const TLimites Limites{.Nodos = 1500, .Hilos = n == NumNiveles ? 2 : 1};
        for (int Partida = 0; Partida < 2; ++Partida) {
            TTablero t;
            t.Nueva();
            for (int m = 0; m < 60; ++m) {
                const TFicha Lado = static_cast<TFicha>(m % 2);
                std::int32_t f, c;
                if (Lado == static_cast<TFicha>(Partida)) {
                    const TEleccion e = j.Elegir(DelTablero(t), Lado, Limites);
                    ASSERT_TRUE(e.Hecha);
                    f = e.Fila;
                    c = e.Columna;
                    ASSERT_EQ(t.Rechazo(f, c), nullptr) << "level " << n << " move " << t.Jugada();
                } else {
                    do {
                        f = Azar.Aleatorio(9) - 4;
                        c = Azar.Aleatorio(9) - 4;
                    } while (t.Rechazo(f, c) != nullptr);
                }
                std::int32_t Linea, Hechas;
                t.PonerGema(f, c, Lado, Linea, Hechas);
                if (Linea >= 5 || t.Capturas(Lado) >= 5) break;
            }
        }
    }
}

// One thread and a node budget: the same position, seed and budget give the
// same choice and count, also where a level draws among near-best moves.
TEST(Levels, OneThreadAndANodeBudgetRepeatTheChoice) {
    const TPosicionNivel p = Posicion({{0, 0, 0}, {1, 0, 1}, {0, 3, 0}, {1, 1, 1}, {0, 2, 2}, {1, -1, 2}});
    for (int n = 1; n <= NumNiveles; ++n) {
        TEleccion Primera;
        for (int Vez = 0; Vez < 2; ++Vez) {
            TJugadorNivel j(n);
            j.Sembrar(99);
            const TEleccion e = j.Elegir(p, 1, {.Nodos = 5000, .Hilos = 1});
            if (Vez == 0) Primera = e;
            EXPECT_EQ(e.Fila, Primera.Fila) << "level " << n;
            EXPECT_EQ(e.Columna, Primera.Columna) << "level " << n;
            EXPECT_EQ(e.Nodos, Primera.Nodos) << "level " << n;
            EXPECT_GT(e.Nodos, 0u);
        }
    }
}

// A long search stops soon after it is asked to, with the best move of the
// depths it finished, which the progress showed; stopped before it starts,
// it still names a legal point but says it did not choose.
TEST(Levels, StopAndProgress) {
    const TPosicionNivel p = Posicion({{0, 0, 0}, {1, 0, 1}, {0, 3, 0}, {1, 1, 1}, {0, 2, 2}, {1, -1, 2}});
    TJugadorNivel j(NumNiveles);
    const TLimites Largo{.TiempoMs = 600000, .Hilos = 2};
    TControlBusqueda Control;
    auto Futuro = std::async(std::launch::async, [&] { return j.Elegir(p, 1, Largo, &Control); });
    while (Control.Profundidad.load() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Control.Parar.store(true);
    // Far beyond the bound: only a search that ignores the request fails.
    ASSERT_EQ(Futuro.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    const TEleccion e = Futuro.get();
    EXPECT_TRUE(e.Hecha);
    EXPECT_EQ(e.Fila, Control.MejorFila.load());
    EXPECT_EQ(e.Columna, Control.MejorColumna.load());
    EXPECT_GT(Control.Nodos.load(), 0u);
    EXPECT_GT(Control.Total.load(), 1);
    EXPECT_LE(Control.Decididas.load(), Control.Total.load());
    EXPECT_EQ(p.Celdas[e.Fila + Radio][e.Columna + Radio], Vacia);

    TControlBusqueda Antes;
    Antes.Parar.store(true);
    const TEleccion s = j.Elegir(p, 1, Largo, &Antes);
    EXPECT_FALSE(s.Hecha);
    EXPECT_EQ(p.Celdas[s.Fila + Radio][s.Columna + Radio], Vacia);
}

// A full grid has no point to give: no choice, and no crash.
TEST(Levels, AFullGridGivesNoChoice) {
    TPosicionNivel p;
    for (int f = 0; f < Ancho; ++f)
        for (int c = 0; c < Ancho; ++c) p.Celdas[f][c] = static_cast<TFicha>((f / 2 + c) % 2);
    p.Jugada = Ancho * Ancho + 1;
    for (int n = 1; n <= NumNiveles; ++n) {
        TJugadorNivel j(n);
        const TEleccion e = j.Elegir(p, 0, {.Hilos = 2});
        EXPECT_FALSE(e.Hecha) << "level " << n;
    }
}

// Each crossing weight belongs to one pair of a point's two best shapes;
// the pairs a double threat values (two fours, a four and an open three,
// two open threes), and those with less than a two, have none.
TEST(LevelWeights, EachCrossingHasOnePair) {
    using namespace nivel;
    int Veces[NumCruces] = {};
    for (int Mejor = fNada; Mejor <= fCinco; ++Mejor)
        for (int Segunda = fNada; Segunda <= Mejor; ++Segunda) {
            const int c = CruceDe(Mejor, Segunda);
            const bool Doble = (Mejor == fCuatro && Segunda >= fTresAbierto) || Mejor == fCuatroAbierto ||
                               (Mejor == fTresAbierto && Segunda == fTresAbierto);
            if (Segunda < fDos || Mejor == fCinco || Doble) {
                EXPECT_EQ(c, -1) << Mejor << ',' << Segunda;
                continue;
            }
            ASSERT_GE(c, 0) << Mejor << ',' << Segunda;
            ASSERT_LT(c, NumCruces);
            ++Veces[c];
        }
    for (int c = 0; c < NumCruces; ++c) EXPECT_EQ(Veces[c], 1) << c;
}

// The static value reads every weight it is given: with every value
// doubled (the factors in thousandths kept) it doubles, but for the
// rounding of its three scaled terms, along a whole game with captures.
// Weights out of range are refused, and the player keeps its own.
TEST(LevelWeights, TheValueFollowsTheWeightsAndBadOnesAreRefused) {
    using namespace nivel;
    TPesos Doble;
    for (auto& v : Doble.Forma) v *= 2;
    for (auto& v : Doble.Capturas) v *= 2;
    Doble.DosCuatros *= 2;
    Doble.CuatroTres *= 2;
    Doble.DosTreses *= 2;
    for (auto& v : Doble.Cruces) v *= 2;
    Doble.TopeExpuestas *= 2;
    const TValores Valores(Doble);
    TTablero t;
    t.Nueva();
    TJugadorNivel j(3);
    j.Sembrar(1);
    int Comparadas = 0, ConCapturas = 0;
    for (int m = 0; m < 60; ++m) {
        const TFicha Lado = static_cast<TFicha>(m % 2);
        const TPosicionNivel p = DelTablero(t);
        TAnalisis a, b;
        Analizar(TTableroNivel(p), Lado, a);
        Analizar(TTableroNivel(p, Valores), Lado, b);
        EXPECT_NEAR(b.Valor, 2 * static_cast<std::int64_t>(a.Valor), 3) << "move " << m;
        ++Comparadas;
        ConCapturas += p.Capturas[0] + p.Capturas[1] > 0;
        const TEleccion e = j.Elegir(p, Lado, {.Nodos = 300, .Hilos = 1});
        std::int32_t Linea, Hechas;
        t.PonerGema(e.Fila, e.Columna, Lado, Linea, Hechas);
        if (Linea >= 5 || t.Capturas(Lado) >= CapturasGanadoras) break;
    }
    EXPECT_GT(Comparadas, 10);
    EXPECT_GT(ConCapturas, 0) << "the game should reach a capture";

    EXPECT_TRUE(PesosInvalidos(TPesos{}).empty());
    j.FijarPesos(Doble);
    TPesos Mal = Doble;
    Mal.Forma[fTres] = -1;
    EXPECT_THROW(j.FijarPesos(Mal), std::invalid_argument);
    Mal = Doble;
    Mal.OrdenSuyas = 5000;
    EXPECT_THROW(j.FijarPesos(Mal), std::invalid_argument);
    EXPECT_TRUE(j.Pesos() == Doble);
    j.FijarPesos(TPesos{});
    EXPECT_TRUE(j.Pesos() == TPesos{});
}

// The search's board keeps, for every free point, what a gem there would
// make; placing and taking back, captures included, must leave it exactly
// as a board built afresh from the same gems, and the threat search's
// quick pass must list what the full pass lists. Random games in a small
// area capture often.
TEST(Levels, BoardKeepsEveryPointAsIfBuiltAfresh) {
    using namespace nivel;
    auto MismasAmenazas = [](const TTableroNivel& t) {
        for (TFicha Mueve = 0; Mueve < 2; ++Mueve) {
            static TAnalisis Todo, Rapido;
            Analizar(t, Mueve, Todo);
            AnalizarAmenazas(t, Mueve, Rapido);
            for (TFicha s = 0; s < 2; ++s)
                for (const auto Lista : {&TAnalisis::Ganan, &TAnalisis::Cuatros, &TAnalisis::Imparables,
                                         &TAnalisis::Capturan, &TAnalisis::Treses}) {
                    const TListaPuntos &x = (Todo.*Lista)[s], &y = (Rapido.*Lista)[s];
                    if (x.n != y.n) return false;
                    for (int q = 0; q < x.n; ++q)
                        if (x.Punto[q] != y.Punto[q] || Todo.Orden[x.Punto[q]] != Rapido.Orden[y.Punto[q]])
                            return false;
                }
        }
        return true;
    };
    auto Igual = [](const TTableroNivel& x, const TTableroNivel& y) {
        if (x.Hash() != y.Hash() || x.Capturas[0] != y.Capturas[0] || x.Capturas[1] != y.Capturas[1]) return false;
        for (int i = 0; i < Puntos; ++i) {
            if (x.En(i) != y.En(i)) return false;
            if (!x.Libre(i)) continue;
            for (TFicha s = 0; s < 2; ++s) {
                const TInfoPunto &a = x.InfoEn(i, s), &b = y.InfoEn(i, s);
                if (a.Valor != b.Valor || a.Banderas != b.Banderas || a.Capturas != b.Capturas) return false;
            }
        }
        return true;
    };
    auto Foto = [](const TTableroNivel& t) {
        TPosicionNivel p;
        for (int f = -Radio; f <= Radio; ++f)
            for (int c = -Radio; c <= Radio; ++c) p.Celdas[f + Radio][c + Radio] = t.En(Indice(f, c));
        p.Capturas[0] = t.Capturas[0];
        p.Capturas[1] = t.Capturas[1];
        p.Jugada = t.Jugada;
        return p;
    };
    TAleatorioMT Azar;
    Azar.Sembrar(5);
    int Capturas = 0;
    for (int Partida = 0; Partida < 20; ++Partida) {
        TTableroNivel t(Posicion({{0, 0, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 0}}));
        const TTableroNivel Inicio = t;
        int Puestas = 0;
        for (int m = 0; m < 40; ++m) {
            int i;
            do i = Indice(Azar.Aleatorio(7) - 3, Azar.Aleatorio(7) - 3);
            while (!t.Libre(i));
            Capturas += t.Poner(i, static_cast<TFicha>(m % 2));
            ++Puestas;
            // Now and then a few gems are taken back before play goes on.
            if (Azar.Aleatorio(4) == 0)
                for (int k = Azar.Aleatorio(3); k > 0 && Puestas > 0; --k, --Puestas) t.Quitar();
            ASSERT_TRUE(Igual(t, TTableroNivel(Foto(t)))) << "game " << Partida << " move " << m;
            ASSERT_TRUE(MismasAmenazas(t)) << "game " << Partida << " move " << m;
        }
        while (Puestas-- > 0) t.Quitar();
        ASSERT_TRUE(Igual(t, Inicio)) << "game " << Partida;
    }
    EXPECT_GT(Capturas, 20);

    // One gem that takes a pair in each of the eight directions: sixteen
    // gems lifted at once on crossing lines, and all of it put back.
    TPosicionNivel p = Posicion({});
    for (const auto& d : direcciones::Captura)
        for (int k = 1; k <= 3; ++k) p.Celdas[Radio + k * d.df][Radio + k * d.dc] = k < 3 ? 1 : 0;
    TTableroNivel t(p);
    const TTableroNivel Inicio = t;
    EXPECT_EQ(t.Poner(Indice(0, 0), 0), 8);
    EXPECT_TRUE(Igual(t, TTableroNivel(Foto(t))));
    EXPECT_TRUE(MismasAmenazas(t));
    t.Quitar();
    EXPECT_TRUE(Igual(t, Inicio));
    EXPECT_TRUE(MismasAmenazas(t));
}

// The time rules, read on a test's clock: new iterations until half the
// time, the search proper until three quarters, the whole time for the
// checks after it; no time at all means no rule.
TEST(LevelClock, SoftAndHardLimits) {
    test::TRelojDePrueba r;
    TTiempo t(r, 1000);
    struct Paso {
        std::int64_t Ms;
        bool Empezar, Parar;
    };
    for (const Paso& k : {Paso{0, true, false}, Paso{499, true, false}, Paso{500, false, false},
                          Paso{749, false, false}, Paso{750, false, true}}) {
        r.Avanzar(k.Ms - r.Milisegundos());
        EXPECT_EQ(t.PuedeEmpezar(), k.Empezar) << k.Ms << " ms";
        EXPECT_EQ(t.Agotado(), k.Parar) << k.Ms << " ms";
    }
    t.Prorrogar();
    EXPECT_FALSE(t.Agotado());
    r.Avanzar(999 - r.Milisegundos());
    EXPECT_FALSE(t.Agotado());
    r.Avanzar(1);
    EXPECT_TRUE(t.Agotado());

    TTiempo Sin(r, 0);
    r.Avanzar(100000000);
    EXPECT_TRUE(Sin.PuedeEmpezar());
    EXPECT_FALSE(Sin.Agotado());
}

// A search on a clock that moves a millisecond each time it is read: it
// uses the move's time and stops within it, and a node budget takes the
// place of the time. The same clock and limits give the same choice.
TEST(LevelClock, TheSearchKeepsToTheMovesTime) {
    const TPosicionNivel p = Posicion({{0, 0, 0}, {1, 0, 1}, {0, 3, 0}, {1, 1, 1}, {0, 2, 2}, {1, -1, 2}});
    TEleccion Primera;
    for (int Vez = 0; Vez < 2; ++Vez) {
        test::TRelojDePrueba r(1);
        TJugadorNivel j(NumNiveles);
        // 150 ms cut this search short of the depth it reaches by itself.
        const TEleccion e = j.Elegir(p, 1, {.TiempoMs = 150, .Hilos = 1, .Reloj = &r});
        EXPECT_TRUE(e.Hecha);
        EXPECT_GE(r.Milisegundos(), 150 * 3 / 4);
        EXPECT_LE(r.Milisegundos(), 150);
        if (Vez == 0) Primera = e;
        EXPECT_EQ(e.Nodos, Primera.Nodos);
    }
    // With a node budget the time does not apply: a clock that moves a
    // second at each reading changes nothing.
    const test::TRelojDePrueba Lento(1000), Rapido(1);
    TJugadorNivel j(NumNiveles);
    const TEleccion x = j.Elegir(p, 1, {.TiempoMs = 200, .Nodos = 60000, .Hilos = 1, .Reloj = &Lento});
    const TEleccion y = j.Elegir(p, 1, {.TiempoMs = 200, .Nodos = 60000, .Hilos = 1, .Reloj = &Rapido});
    EXPECT_EQ(TCelda(x.Fila, x.Columna), TCelda(y.Fila, y.Columna));
    EXPECT_EQ(x.Nodos, y.Nodos);
    EXPECT_GE(x.Nodos, 60000u);
}

// A forced or proven move is answered without searching on: with a clock
// that never moves and ten minutes to spend, the answer comes all the same.
TEST(LevelClock, ForcedAndProvenMovesAreAnsweredAtOnce) {
    const std::pair<TPosicionNivel, std::pair<std::int32_t, std::int32_t>> Casos[] = {
        {Posicion({{1, 0, 0}, {1, 0, 1}, {1, 0, 2}, {1, 0, 3}, {0, 0, -1}, {0, 2, 2}, {0, -3, 3}}), {0, 4}},
        {Posicion({{0, 0, 1},
                   {0, 0, 2},
                   {0, 0, 3},
                   {0, 1, 4},
                   {0, 2, 4},
                   {0, 3, 4},
                   {1, 0, 0},
                   {1, 4, 4},
                   {1, -3, -3},
                   {1, 5, -5}}),
         {0, 4}},
    };
    for (const auto& [Pos, Punto] : Casos) {
        const test::TRelojDePrueba Parado;
        TJugadorNivel j(NumNiveles);
        TControlBusqueda Control;
        auto Futuro = std::async(std::launch::async, [&] {
            return j.Elegir(Pos, 0, {.TiempoMs = 600000, .Hilos = 1, .Reloj = &Parado}, &Control);
        });
        // Far beyond the bound: only a search that waits for its time fails.
        const bool Pronto = Futuro.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
        Control.Parar.store(true);
        const TEleccion e = Futuro.get();
        EXPECT_TRUE(Pronto);
        EXPECT_TRUE(e.Hecha);
        EXPECT_EQ(std::make_pair(e.Fila, e.Columna), Punto);
    }
}

// Helper threads come from a kept pool; when the system refuses some, or
// all, the player chooses with the ones it has.
TEST(Levels, HelperThreadsTheSystemRefusesLeaveAWorkingPlayer) {
    auto FallaTras = [](int Cuantos) -> TPoolHilos::TArranque {
        auto Arrancados = std::make_shared<int>(0);
        return [Arrancados, Cuantos](std::function<void()> Cuerpo) {
            if ((*Arrancados)++ >= Cuantos)
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            return std::thread(std::move(Cuerpo));
        };
    };
    const TPosicionNivel p = Posicion({{0, 0, 0}, {1, 0, 1}, {0, 3, 0}, {1, 1, 1}, {0, 2, 2}, {1, -1, 2}});
    for (const int Pueden : {0, 1, 3}) {
        TJugadorNivel j(NumNiveles, FallaTras(Pueden));
        for (int Vez = 0; Vez < 2; ++Vez) {
            const TEleccion e = j.Elegir(p, 1, {.Nodos = 20000, .Hilos = 4});
            EXPECT_TRUE(e.Hecha);
            EXPECT_EQ(p.Celdas[e.Fila + Radio][e.Columna + Radio], Vacia);
            EXPECT_EQ(j.AyudantesUsados(), Pueden);
        }
    }
}

}  // namespace
}  // namespace gemora
