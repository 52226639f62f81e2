// The engine's search against the plain reading of the look-ahead
// (tests/plain): on random games, with profiles at the extremes (all zero,
// values at or near the largest, tiny values, random mixes) and positions
// with captures and runs along the grid's edge, both must choose the same
// point and count the same placements, on one thread and on several, and
// the board must come back as it was.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "plain_search.h"
#include "test_support.h"

namespace gemora {
namespace {

using test::Foto;

// The profile kinds the fast path's assumptions are checked against.
void PerfilDeTipo(TIA& IA, int Tipo, std::mt19937& Azar) {
    for (int n = 1; n <= 4; ++n) {
        for (int k = 0; k <= 2; ++k) {
            std::int32_t v = 0;
            switch (Tipo) {
                case 0: v = 0; break;
                case 1: v = TIA::ValorMaximo; break;
                case 2: v = TIA::ValorMaximo - static_cast<std::int32_t>(Azar() % 16); break;
                case 3: v = static_cast<std::int32_t>(Azar() % 3); break;
                default: v = test::ValorAlAzar(Azar); break;
            }
            IA.FijarValorLinea(n, k, v);
        }
        IA.FijarValorCaptura(n, Tipo == 0   ? 0
                                : Tipo == 3 ? static_cast<std::int32_t>(Azar() % 3)
                                            : test::ValorAlAzar(Azar));
    }
}

// A random game: gems dropped in a small window round a centre, so that
// runs and captures come often; some games are played against the grid's
// edge or corner.
void PartidaAlAzar(TTablero& t, std::mt19937& Azar, int Movimientos, int CentroF, int CentroC) {
    t.Nueva();
    std::int32_t l, h;
    for (int i = 0; i < Movimientos; ++i) {
        const int f = std::clamp(CentroF + static_cast<int>(Azar() % 7) - 3, -Radio, Radio);
        const int c = std::clamp(CentroC + static_cast<int>(Azar() % 7) - 3, -Radio, Radio);
        t.PonerGema(f, c, static_cast<TFicha>(i % 2), l, h);
    }
}

// Every free point within two of a gem, for both sides: the scores the
// search computes for a gem there (PuntosTras) must be those the game's own
// placement leaves, with the board unchanged. Returns the pairs captured.
int CompararPuntuaciones(TTablero& t, const std::string& Caso) {
    const Foto Antes(t);
    int Capturas = 0;
    for (int f = -Radio; f <= Radio; ++f)
        for (int c = -Radio; c <= Radio; ++c) {
            bool Cerca = false;
            for (int df = -2; df <= 2; ++df)
                for (int dc = -2; dc <= 2; ++dc) Cerca = Cerca || t.Zona().Ficha(f + df, c + dc) < Vacia;
            if (!Cerca || !t.Zona().Libre(f, c)) continue;
            for (const TFicha Lado : {0, 1}) {
                std::int32_t q[2], l, h;
                PuntosTras(t, f, c, Lado, q);
                t.PonerGema(f, c, Lado, l, h);
                Capturas += h;
                const std::int32_t Puestos[2] = {t.GetPuntos(0), t.GetPuntos(1)};
                t.Deshacer();
                if (q[0] != Puestos[0] || q[1] != Puestos[1]) {
                    ADD_FAILURE() << Caso << " at " << f << "," << c << " side " << int(Lado) << ": " << q[0] << ","
                                  << q[1] << " instead of " << Puestos[0] << "," << Puestos[1];
                    return Capturas;
                }
            }
        }
    EXPECT_TRUE(Foto(t) == Antes) << Caso;
    return Capturas;
}

// Random games under every profile kind, with scores as played and at the
// bounds: captures of one pair and of several, runs of five and longer.
TEST(FastSearch, EveryGemIsScoredAsTheGamePlacesIt) {
    std::mt19937 Azar(77);
    int Capturas = 0;
    for (int Tipo = 0; Tipo <= 5; ++Tipo) {
        TIA IA;
        PerfilDeTipo(IA, Tipo, Azar);
        for (int Partida = 0; Partida < 7; ++Partida) {
            TTablero t;
            t.FijarPerfil(&IA);
            if (Partida < 6) {
                PartidaAlAzar(t, Azar, 10 + 4 * Partida, Partida == 5 ? 14 : 0, 0);
            } else {  // runs of five of either side, ends free, closed and at the border
                for (int k = -2; k <= 2; ++k) {
                    t.PonerFicha(0, k, 0);
                    t.PonerFicha(2, k, 1);
                    t.PonerFicha(k - 11, 15, 0);
                    t.PonerFicha(k + 5, -4, 1);
                }
                t.PonerFicha(0, 3, 1);
                t.PonerFicha(8, -4, 0);
            }
            const std::int32_t Jugados[2] = {t.GetPuntos(0), t.GetPuntos(1)};
            const std::int32_t Puntos[][2] = {
                {Jugados[0], Jugados[1]}, {-VALOR_GANADOR, VALOR_GANADOR}, {VALOR_GANADOR - 1, -VALOR_GANADOR + 1}};
            for (const auto& p : Puntos) {
                t.SetPuntos(0, p[0]);
                t.SetPuntos(1, p[1]);
                Capturas += CompararPuntuaciones(t, "profile kind " + std::to_string(Tipo) + " game " +
                                                        std::to_string(Partida) + " scores " + std::to_string(p[0]) +
                                                        "," + std::to_string(p[1]));
            }
        }
    }
    EXPECT_GT(Capturas, 50);
}

// A level skips every clamp only when no gem can take a score past a bound:
// each board puts the largest possible sum next to the centre (eight runs
// of one, each worth v = 1000, the only value of the profile), and the
// scores sweep past the edge where that sum reaches a bound.
TEST(FastSearch, TheNoClampLevelsEndExactlyAtTheBounds) {
    TIA IA;
    for (int n = 1; n <= 4; ++n) {
        for (int k = 0; k <= 2; ++k) IA.FijarValorLinea(n, k, 0);
        IA.FijarValorCaptura(n, 0);
    }
    constexpr std::int32_t v = 1000;
    IA.FijarValorLinea(1, 1, v);
    // The eight neighbours of (0, 0) hold Junto, and the points beyond them
    // Lejos (2 for none): side 0's own runs closed by side 1, side 1's runs
    // closed by side 0, and side 1's runs with a free end.
    const TFicha Tableros[][2] = {{0, 1}, {1, 0}, {1, Vacia}};
    std::vector<std::int32_t> Puntos;
    for (int k = 6; k <= 10; ++k) {
        Puntos.push_back(-VALOR_GANADOR + k * v);
        Puntos.push_back(-VALOR_GANADOR + k * v - 1);
        Puntos.push_back(VALOR_GANADOR - k * v);
        Puntos.push_back(VALOR_GANADOR - k * v + 1);
    }
    for (const auto& b : Tableros) {
        TTablero t;
        t.FijarPerfil(&IA);
        for (int df = -1; df <= 1; ++df)
            for (int dc = -1; dc <= 1; ++dc) {
                if (df == 0 && dc == 0) continue;
                t.PonerFicha(df, dc, b[0]);
                if (b[1] != Vacia) t.PonerFicha(2 * df, 2 * dc, b[1]);
            }
        for (const std::int32_t p0 : Puntos)
            for (const std::int32_t p1 : {p0, std::int32_t{0}}) {
                t.SetPuntos(0, p0);
                t.SetPuntos(1, p1);
                CompararPuntuaciones(t, "board " + std::to_string(b[0]) + std::to_string(b[1]) + " scores " +
                                            std::to_string(p0) + "," + std::to_string(p1));
                t.SetPuntos(0, p1);
                t.SetPuntos(1, p0);
                CompararPuntuaciones(t, "board " + std::to_string(b[0]) + std::to_string(b[1]) + " scores " +
                                            std::to_string(p1) + "," + std::to_string(p0));
            }
    }
}

TEST(FastSearch, AgreesWithThePlainReadingOnExtremeProfilesCapturesAndEdges) {
    std::mt19937 Azar(2024);
    const int Centros[][2] = {{0, 0}, {15, 3}, {-3, -15}, {14, 14}, {-13, 13}};
    int Capturas = 0, Comprobadas = 0;
    for (int Tipo = 0; Tipo <= 5; ++Tipo) {
        TIA IA;
        PerfilDeTipo(IA, Tipo, Azar);
        for (const auto& Centro : Centros) {
            TTablero t;
            t.FijarPerfil(&IA);
            PartidaAlAzar(t, Azar, 8 + static_cast<int>(Azar() % 14), Centro[0], Centro[1]);
            if (t.Jugada() < 4) continue;
            const Foto Antes(t);
            TListaEstados Cands;
            t.Zona().Candidatas(Cands);
            for (std::size_t i = 0; i < Cands.Count(); ++i) {  // the top level's captures
                for (TFicha Lado : {0, 1}) {
                    std::int32_t l, h;
                    t.PonerGema(Cands[i].Fila, Cands[i].Columna, Lado, l, h);
                    Capturas += h;
                    t.Deshacer();
                }
            }
            for (int Prof = 1; Prof <= 3; ++Prof) {
                const TFicha Side = static_cast<TFicha>(Azar() % 2);
                std::int32_t pf = 7, pc = 7;
                std::uint64_t Nodos = 0;
                plain::Buscar(t, pf, pc, Side, Prof, Nodos);
                for (std::int32_t Hilos : {1, 3}) {
                    const std::string Caso = "profile kind " + std::to_string(Tipo) + " centre " +
                                             std::to_string(Centro[0]) + "," + std::to_string(Centro[1]) + " depth " +
                                             std::to_string(Prof) + " threads " + std::to_string(Hilos);
                    std::int32_t f = 7, c = 7;
                    const TBusquedaHecha Hecho = BuscarClasica(t, f, c, Side, Prof, nullptr, Hilos);
                    ASSERT_TRUE(Hecho);
                    EXPECT_EQ(TCelda(f, c), TCelda(pf, pc)) << Caso;
                    EXPECT_EQ(Hecho.Nodos, Nodos) << Caso;
                    EXPECT_TRUE(Foto(t) == Antes) << Caso;
                    TListaEstados Despues;
                    t.Zona().Candidatas(Despues);
                    ASSERT_EQ(Despues.Count(), Cands.Count()) << Caso;
                    for (std::size_t i = 0; i < Cands.Count(); ++i) ASSERT_EQ(Despues[i], Cands[i]) << Caso;
                    ++Comprobadas;
                }
            }
        }
    }
    EXPECT_GT(Capturas, 10);  // the searches meet captures
    EXPECT_GE(Comprobadas, 150);
}

// Scores already at the clamp: the no-clamp test must fail and the exact
// path take over, on both sides of zero. A profile holding a negative value
// (which no setter stores, planted from inside) is outside the fast
// path's assumptions and must take the exact path throughout.
TEST(FastSearch, AgreesWithThePlainReadingWhenScoresStartAtTheClamp) {
    std::mt19937 Azar(5);
    TIA IA;
    PerfilDeTipo(IA, 5, Azar);
    for (const std::int32_t P0 : {VALOR_GANADOR - 1, -VALOR_GANADOR, -VALOR_GANADOR + 3, 0}) {
        if (P0 == 0) TIAPorDentro::Lineas(IA)[2][1] = -TIA::ValorMaximo;
        for (const std::int32_t P1 : {-VALOR_GANADOR + 1, VALOR_GANADOR - 2, 5}) {
            TTablero t;
            t.FijarPerfil(&IA);
            PartidaAlAzar(t, Azar, 12, 0, 0);
            t.SetPuntos(0, P0);
            t.SetPuntos(1, P1);
            for (int Prof = 1; Prof <= 3; ++Prof) {
                std::int32_t pf = 7, pc = 7, f = 7, c = 7;
                std::uint64_t Nodos = 0;
                plain::Buscar(t, pf, pc, 0, Prof, Nodos);
                const TBusquedaHecha Hecho = BuscarClasica(t, f, c, 0, Prof, nullptr, 2);
                ASSERT_TRUE(Hecho);
                EXPECT_EQ(TCelda(f, c), TCelda(pf, pc)) << P0 << " " << P1 << " depth " << Prof;
                EXPECT_EQ(Hecho.Nodos, Nodos) << P0 << " " << P1 << " depth " << Prof;
            }
        }
    }
}

// Runs longer than the eight points one load reads: a line of nine gems
// whose far end is free, and the search placing at either end of it, or
// next to its middle, for either side.
TEST(FastSearch, AgreesWithThePlainReadingNextToRunsLongerThanEight) {
    for (const int Largo : {7, 8, 9, 12}) {
        TTablero t;
        std::int32_t l, h;
        for (int c = 0; c < Largo; ++c) {
            t.PonerGema(0, c - 4, 1, l, h);
            t.PonerGema(5 + c % 3, c - 4, 0, l, h);
        }
        t.PonerGema(2, -10, 0, l, h);
        for (TFicha Side : {0, 1}) {
            for (int Prof = 1; Prof <= 3; ++Prof) {
                std::int32_t pf = 7, pc = 7, f = 7, c = 7;
                std::uint64_t Nodos = 0;
                plain::Buscar(t, pf, pc, Side, Prof, Nodos);
                for (std::int32_t Hilos : {1, 2}) {
                    const TBusquedaHecha Hecho = BuscarClasica(t, f, c, Side, Prof, nullptr, Hilos);
                    ASSERT_TRUE(Hecho);
                    EXPECT_EQ(TCelda(f, c), TCelda(pf, pc)) << Largo << " side " << int(Side) << " depth " << Prof;
                    EXPECT_EQ(Hecho.Nodos, Nodos) << Largo << " side " << int(Side) << " depth " << Prof;
                }
            }
        }
    }
}

}  // namespace
}  // namespace gemora
