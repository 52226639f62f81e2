// The computer's move choice: opening rules and the look-ahead.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <random>
#include <set>

#include "test_support.h"

namespace gemora {
namespace {

using test::Foto;
using test::PonerTodos;

// Hands out scripted draws, and counts them.
class DrawsFijos : public TAleatorio {
public:
    explicit DrawsFijos(std::initializer_list<std::int32_t> d) : Pendientes(d) {}
    std::int32_t Aleatorio(std::int32_t n) override {
        EXPECT_EQ(n, 3);
        EXPECT_FALSE(Pendientes.empty());
        const std::int32_t v = Pendientes.front();
        Pendientes.pop_front();
        return v;
    }
    std::deque<std::int32_t> Pendientes;
};

class Search : public test::EngineTest {
protected:
    TCelda Elegir(TFicha Side, TCelda Inicial = {7, 7}) {
        TCelda p = Inicial;
        EXPECT_TRUE(Hecho = ElegirClasica(Tablero, p.Fila, p.Columna, Side, ProfundidadMaxima, Jugador().Azar()));
        return p;
    }
    // A mid-game position with captures and open lines on both sides.
    void MedioJuego() {
        PonerTodos(Tablero, {{0, 0, 0},
                             {1, 1, 1},
                             {0, 3, 3},
                             {1, 1, 0},
                             {0, 2, 0},
                             {1, 0, 1},
                             {0, -1, 1},
                             {1, -1, 0},
                             {0, 2, 2},
                             {1, 2, 1},
                             {0, 3, 1},
                             {1, -2, -1}});
    }
};

TEST_F(Search, OpeningRulesUseTheirDrawsAndIgnoreTheBoard) {
    // Move 1: the centre, whatever the side.
    EXPECT_EQ(Elegir(0), TCelda(0, 0));
    EXPECT_EQ(Elegir(1), TCelda(0, 0));
    EXPECT_EQ(Hecho.Nodos, 0u);

    // Move 2: draws (1,1) -> (0,0) and (0,1) -> (-1,0) are drawn again; (2,0)
    // gives (1,-1), even with a gem already there.
    PonerTodos(Tablero, {{1, 1, -1}});
    DrawsFijos d2{1, 1, 0, 1, 2, 0};
    Jugador().FijarGenerador(&d2);
    EXPECT_EQ(Elegir(0), TCelda(1, -1));
    EXPECT_TRUE(d2.Pendientes.empty());

    // Move 3: (1,1) -> (0,0) is drawn again; (0,2) gives (-3,3); (1,2) gives
    // (0,3), outside the central square.
    PonerTodos(Tablero, {{0, 5, 5}});
    DrawsFijos d3{1, 1, 0, 2};
    Jugador().FijarGenerador(&d3);
    EXPECT_EQ(Elegir(1), TCelda(-3, 3));
    DrawsFijos d3b{1, 2};
    Jugador().FijarGenerador(&d3b);
    EXPECT_EQ(Elegir(1), TCelda(0, 3));
    EXPECT_EQ(Hecho.Nodos, 0u);
}

TEST_F(Search, OpeningPointsAreTheExpectedSetsInEqualShares) {
    TAleatorioMT Mt;
    Mt.Sembrar(99);
    Jugador().FijarGenerador(&Mt);
    auto Cuenta = [&](int Jugada) {
        std::map<std::pair<int, int>, int> Veces;
        Tablero.FijarJugada(Jugada);
        for (int i = 0; i < 8000; ++i) {
            const TCelda p = Elegir(0);
            ++Veces[{p.Fila, p.Columna}];
        }
        return Veces;
    };
    const auto Dos = Cuenta(2);
    ASSERT_EQ(Dos.size(), 4u);
    for (auto [p, n] : Dos) {
        EXPECT_TRUE(std::abs(p.first) == 1 && std::abs(p.second) == 1);
        EXPECT_NEAR(n, 2000, 200);
    }
    const auto Tres = Cuenta(3);
    ASSERT_EQ(Tres.size(), 8u);
    for (auto [p, n] : Tres) {
        EXPECT_TRUE((p.first == 0 || std::abs(p.first) == 3) && (p.second == 0 || std::abs(p.second) == 3));
        EXPECT_NE(p, std::make_pair(0, 0));
        EXPECT_NEAR(n, 1000, 150);
    }
}

// An independent reading of the one- and two-level choice, without cuts:
// at depth 2 the reply level's cut is exact, so the choice must agree.
TCelda Oraculo(TTablero& t, TFicha Side, int Profundidad, TCelda Inicial) {
    const TFicha Rival = Contrario(Side);
    auto Valor = [&] { return std::int64_t{t.GetPuntos(Side)} - t.GetPuntos(Rival); };
    TListaEstados Cands;
    t.Zona().Candidatas(Cands);
    std::int64_t Mejor = -VALOR_GANADOR;
    TCelda Elegida = Inicial;
    std::int32_t l, h;
    for (std::size_t i = 0; i < Cands.Count(); ++i) {
        const TCelda a = Cands[i];
        t.PonerGema(a.Fila, a.Columna, Side, l, h);
        if (t.GetPuntos(Side) >= VALOR_GANADOR) {
            t.Deshacer();
            return a;
        }
        std::int64_t v = Valor();
        if (Profundidad >= 2) {
            TListaEstados Respuestas;
            t.Zona().Candidatas(Respuestas);
            std::int64_t Min = VALOR_GANADOR;
            for (std::size_t j = 0; j < Respuestas.Count(); ++j) {
                t.PonerGema(Respuestas[j].Fila, Respuestas[j].Columna, Rival, l, h);
                Min = std::min(Min, Valor());
                t.Deshacer();
            }
            if (Min < VALOR_GANADOR) v = Min;
        }
        t.Deshacer();
        if (v > Mejor) {
            Mejor = v;
            Elegida = a;
        }
    }
    return Elegida;
}

TEST_F(Search, OneAndTwoLevelChoicesAgreeWithAPlainReadingOnRandomGames) {
    std::mt19937 Azar(7);
    for (int Partida = 0; Partida < 12; ++Partida) {
        Tablero.Nueva();
        const int Movimientos = 4 + Partida * 2;
        for (int i = 0; i < Movimientos; ++i) {
            std::int32_t l, h;
            Tablero.PonerGema(static_cast<int>(Azar() % 7) - 3, static_cast<int>(Azar() % 7) - 3,
                              static_cast<TFicha>(i % 2), l, h);
        }
        if (Tablero.Jugada() < 4) continue;
        for (int Prof : {1, 2}) {
            ProfundidadMaxima = Prof;
            for (TFicha Side : {0, 1}) {
                const Foto Antes(Tablero);
                const TCelda Esperada = Oraculo(Tablero, Side, Prof, {7, 7});
                EXPECT_EQ(Elegir(Side), Esperada) << "game " << Partida << " depth " << Prof;
                EXPECT_EQ(Foto(Tablero), Antes);
            }
        }
    }
}

TEST_F(Search, TiesGoToTheFirstCandidate) {
    // Two far-apart single gems of the opponent: at depth 1 the points around
    // the first one come first in row-major order.
    PonerTodos(Tablero, {{1, -8, -8}, {1, 8, 8}, {1, -8, 8}});
    ProfundidadMaxima = 1;
    const TCelda p = Elegir(0);
    TListaEstados c;
    Tablero.Zona().Candidatas(c);
    // Every candidate next to a lone gem scores alike; the first wins.
    EXPECT_EQ(p, c[0]);
}

TEST_F(Search, TheFirstImmediateWinIsTakenWithoutSearchingAReply) {
    // Side 0's open four on row 0 wins at (0,-1) and (0,4). The candidates of
    // row -1 come first in order and are judged, but the first winning
    // candidate, (0,-1), is taken at once at every depth.
    PonerTodos(Tablero, {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {1, 2, 2}});
    for (int Prof : {1, 2, 3}) {
        ProfundidadMaxima = Prof;
        const Foto Antes(Tablero);
        EXPECT_EQ(Elegir(0), TCelda(0, -1)) << "depth " << Prof;
        EXPECT_EQ(Foto(Tablero), Antes);
    }
    // A diagonal four whose winning end (0,0) is the very first candidate:
    // exactly one gem is placed, whatever the depth.
    Tablero.Nueva();
    PonerTodos(Tablero, {{0, 1, 1}, {0, 2, 2}, {0, 3, 3}, {0, 4, 4}});
    for (int Prof : {1, 2, 3}) {
        ProfundidadMaxima = Prof;
        EXPECT_EQ(Elegir(0), TCelda(0, 0));
        EXPECT_EQ(Hecho.Nodos, 1u);
    }
}

TEST_F(Search, DepthsBelowOneSearchOneLevel) {
    MedioJuego();
    ProfundidadMaxima = 1;
    const TCelda Uno = Elegir(1);
    const auto NodosUno = Hecho.Nodos;
    for (int Prof : {0, -5}) {
        ProfundidadMaxima = Prof;
        EXPECT_EQ(Elegir(1), Uno);
        EXPECT_EQ(Hecho.Nodos, NodosUno);
    }
}

TEST_F(Search, TheBoardIsUnchangedAfterAChoice) {
    MedioJuego();
    for (int Prof : {1, 2, 3}) {
        ProfundidadMaxima = Prof;
        for (TFicha Side : {0, 1}) {
            const Foto Antes(Tablero);
            Elegir(Side);
            EXPECT_EQ(Foto(Tablero), Antes) << "depth " << Prof;
            EXPECT_GT(Hecho.Nodos, 0u);
        }
    }
}

TEST_F(Search, NoValueBeatsALossAndTheCallersPointIsKept) {
    // An all-zero profile and two open fours of the opponent: whatever side 0
    // plays, side 1 completes five, so every top-level value is the loss.
    for (int n = 1; n <= 4; ++n) {
        IA.FijarValorCaptura(n, 0);
        for (int k = 0; k <= 2; ++k) IA.FijarValorLinea(n, k, 0);
    }
    PonerTodos(Tablero, {{1, 0, 0}, {1, 0, 1}, {1, 0, 2}, {1, 0, 3}, {1, 8, 0}, {1, 8, 1}, {1, 8, 2}, {1, 8, 3}});
    ProfundidadMaxima = 2;
    const Foto Antes(Tablero);
    EXPECT_EQ(Elegir(0, {12, -12}), TCelda(12, -12));
    EXPECT_EQ(Foto(Tablero), Antes);
}

TEST_F(Search, AReplyLevelWithoutCandidatesPlacesNoReply) {
    // Every point of rows and columns -14..14 holds a gem but (0,0): after
    // the top level places it there, the reply level has no candidate.
    for (int f = -14; f <= 14; ++f)
        for (int c = -14; c <= 14; ++c)
            if (f != 0 || c != 0) Tablero.PonerFicha(f, c, static_cast<TFicha>((f * 7 + c * 3 + 1000) % 2));
    Tablero.FijarJugada(900);
    for (int Prof : {2, 3}) {
        ProfundidadMaxima = Prof;
        const Foto Antes(Tablero);
        EXPECT_EQ(Elegir(0), TCelda(0, 0));
        EXPECT_EQ(Hecho.Nodos, 1u);
        EXPECT_EQ(Foto(Tablero), Antes);
    }
}

}  // namespace
}  // namespace gemora
