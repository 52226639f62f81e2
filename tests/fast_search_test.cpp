// The engine's search against the plain reading of the look-ahead
// (tests/plain): on random games, with profiles at the extremes (all zero,
// values at or near the largest, tiny values, random mixes) and positions
// with captures and runs along the grid's edge, both must choose the same
// point and count the same placements, on one thread and on several, and
// the board must come back as it was.
#include <gtest/gtest.h>

#include <random>
#include <string>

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

TEST(FastSearch, AgreesWithThePlainReadingOnExtremeProfilesCapturesAndEdges) {
    std::mt19937 Azar(2024);
    const int Centros[][2] = {{0, 0}, {15, 3}, {-3, -15}, {14, 14}, {-13, 13}};
    int Capturas = 0, Comprobadas = 0;
    for (int Tipo = 0; Tipo <= 5; ++Tipo) {
        TIA IA;
        PerfilDeTipo(IA, Tipo, Azar);
        for (const auto& Centro : Centros) {
            TTablero t;
            t.Perfil = &IA;
            PartidaAlAzar(t, Azar, 8 + static_cast<int>(Azar() % 14), Centro[0], Centro[1]);
            if (t.Jugada < 4) continue;
            const Foto Antes(t);
            TListaEstados Cands;
            t.Zona.Candidatas(Cands);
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
                    ASSERT_TRUE(t.Buscar(f, c, Side, Prof, nullptr, Hilos));
                    EXPECT_EQ(TCelda(f, c), TCelda(pf, pc)) << Caso;
                    EXPECT_EQ(t.Nodos, Nodos) << Caso;
                    EXPECT_TRUE(Foto(t) == Antes) << Caso;
                    TListaEstados Despues;
                    t.Zona.Candidatas(Despues);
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
// (which no setter stores, but the fields are open) is outside the fast
// path's assumptions and must take the exact path throughout.
TEST(FastSearch, AgreesWithThePlainReadingWhenScoresStartAtTheClamp) {
    std::mt19937 Azar(5);
    TIA IA;
    PerfilDeTipo(IA, 5, Azar);
    for (const std::int32_t P0 : {VALOR_GANADOR - 1, -VALOR_GANADOR, -VALOR_GANADOR + 3, 0}) {
        if (P0 == 0) IA.Baremo[2][1] = -TIA::ValorMaximo;
        for (const std::int32_t P1 : {-VALOR_GANADOR + 1, VALOR_GANADOR - 2, 5}) {
            TTablero t;
            t.Perfil = &IA;
            PartidaAlAzar(t, Azar, 12, 0, 0);
            t.Puntos[0] = P0;
            t.Puntos[1] = P1;
            for (int Prof = 1; Prof <= 3; ++Prof) {
                std::int32_t pf = 7, pc = 7, f = 7, c = 7;
                std::uint64_t Nodos = 0;
                plain::Buscar(t, pf, pc, 0, Prof, Nodos);
                ASSERT_TRUE(t.Buscar(f, c, 0, Prof, nullptr, 2));
                EXPECT_EQ(TCelda(f, c), TCelda(pf, pc)) << P0 << " " << P1 << " depth " << Prof;
                EXPECT_EQ(t.Nodos, Nodos) << P0 << " " << P1 << " depth " << Prof;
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
                    ASSERT_TRUE(t.Buscar(f, c, Side, Prof, nullptr, Hilos));
                    EXPECT_EQ(TCelda(f, c), TCelda(pf, pc)) << Largo << " side " << int(Side) << " depth " << Prof;
                    EXPECT_EQ(t.Nodos, Nodos) << Largo << " side " << int(Side) << " depth " << Prof;
                }
            }
        }
    }
}

}  // namespace
}  // namespace gemora
