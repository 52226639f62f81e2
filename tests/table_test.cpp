// Placing gems (captures, incremental scores, history) and taking them back.
#include <gtest/gtest.h>

#include <random>

#include "test_support.h"

namespace gemora {
namespace {

using test::Foto;
using test::Movimiento;
using test::Poner;
using test::PonerTodos;
using test::Resultado;

class Placing : public test::EngineTest {};

// Five placements with the default tables, the last one capturing a pair:
// every output and score, and the records the capture leaves.
TEST_F(Placing, FivePlacementsEndingInACaptureScoreAndRecord) {
    struct Paso {
        Movimiento m;
        std::int32_t Linea, Capturas, P0, P1;
    };
    const Paso Pasos[] = {
        {{0, 0, 0}, 1, 0, 400, 0},   {{1, 0, 1}, 1, 0, 350, 350},  {{0, 3, 0}, 1, 0, 750, 350},
        {{1, 0, 2}, 2, 0, 750, 600}, {{0, 0, 3}, 1, 1, 8150, 650},
    };
    for (const auto& p : Pasos) {
        const Resultado r = Poner(Tablero, p.m);
        SCOPED_TRACE(testing::Message() << "move " << Tablero.Jugada() - 1);
        EXPECT_EQ(r.Linea, p.Linea);
        EXPECT_EQ(r.Capturas, p.Capturas);
        EXPECT_EQ(Tablero.GetPuntos(0), p.P0);
        EXPECT_EQ(Tablero.GetPuntos(1), p.P1);
    }
    EXPECT_EQ(Tablero.Capturas(0), 1);
    EXPECT_EQ(Tablero.Capturas(1), 0);
    EXPECT_EQ(Tablero.Jugada(), 6);
    EXPECT_EQ(Tablero.UltimaFila(), 0);
    EXPECT_EQ(Tablero.UltimaColumna(), 3);
    EXPECT_EQ(Tablero.Zona().Ficha(0, 1), Vacia);
    EXPECT_EQ(Tablero.Zona().Ficha(0, 2), Vacia);

    // The six records of move 5, oldest first.
    struct R {
        TTipoRegistro Tipo;
        std::int32_t A, B;
        TFicha Ficha;
    };
    const R Esperados[] = {{rgUltima, 0, 2, Vacia}, {rgPuntos, 750, 600, Vacia}, {rgCapturas, 0, 0, Vacia},
                           {rgQuitada, 0, 2, 1},    {rgQuitada, 0, 1, 1},        {rgPuesta, 0, 3, 0}};
    ASSERT_EQ(Tablero.Historia().Count(), 4u * 4 + 6);
    for (std::size_t i = 0; i < 6; ++i) {
        const TRegistro& g = Tablero.Historia()[16 + i];
        EXPECT_EQ(g.Jugada, 5);
        EXPECT_EQ(g.Tipo, Esperados[i].Tipo);
        EXPECT_EQ(g.A, Esperados[i].A);
        EXPECT_EQ(g.B, Esperados[i].B);
        if (g.Tipo == rgPuesta || g.Tipo == rgQuitada) {
            EXPECT_EQ(g.Ficha, Esperados[i].Ficha);
        }
    }

    // Any later placement by side 0 adds the capture value again.
    Poner(Tablero, {0, -10, -10});
    EXPECT_EQ(Tablero.GetPuntos(0), 8150 + 400 + 7000);
}

TEST_F(Placing, TakingBackACaptureRestoresTheBoardAsItWas) {
    PonerTodos(Tablero, {{0, 0, 0}, {1, 0, 1}, {0, 3, 0}, {1, 0, 2}});
    const Foto Antes(Tablero);
    Poner(Tablero, {0, 0, 3});

    TListaEstados Cambiadas;
    Cambiadas.Anadir(9, 9);
    std::int32_t f = 1, c = 1;
    Tablero.DeshacerJugada(Cambiadas, f, c);
    EXPECT_EQ(Foto(Tablero), Antes);
    EXPECT_EQ(Tablero.Zona().Ficha(0, 1), 1);
    EXPECT_EQ(Tablero.Zona().Ficha(0, 2), 1);
    EXPECT_EQ(Tablero.GetPuntos(0), 750);
    EXPECT_EQ(Tablero.GetPuntos(1), 600);
    EXPECT_EQ(Tablero.Jugada(), 5);
    ASSERT_EQ(Cambiadas.Count(), 3u);
    EXPECT_EQ(Cambiadas[0], TCelda(0, 3));
    EXPECT_EQ(Cambiadas[1], TCelda(0, 1));
    EXPECT_EQ(Cambiadas[2], TCelda(0, 2));
    EXPECT_EQ(f, 0);
    EXPECT_EQ(c, 2);
}

TEST_F(Placing, TakingBackOnANewGameAndTheFirstMove) {
    TListaEstados Cambiadas;
    Cambiadas.Anadir(4, 4);
    std::int32_t f = 7, c = 8;
    Tablero.Deshacer();
    Tablero.DeshacerJugada(Cambiadas, f, c);
    EXPECT_EQ(Tablero.Jugada(), 1);
    EXPECT_EQ(Cambiadas.Count(), 1u);  // untouched
    EXPECT_EQ(f, 7);
    EXPECT_EQ(c, 8);

    const Foto Nueva(Tablero);
    Poner(Tablero, {1, 0, 0});
    // The first gem's records: the last move before it is none.
    ASSERT_EQ(Tablero.Historia().Count(), 4u);
    EXPECT_EQ(Tablero.Historia()[0].Tipo, rgUltima);
    EXPECT_EQ(Tablero.Historia()[0].A, SinPunto);
    EXPECT_EQ(Tablero.Historia()[0].B, SinPunto);
    EXPECT_EQ(Tablero.Historia()[3].Tipo, rgPuesta);
    EXPECT_EQ(Tablero.Historia()[3].Ficha, 1);
    Tablero.DeshacerJugada(Cambiadas, f, c);
    EXPECT_EQ(Foto(Tablero), Nueva);
    EXPECT_EQ(f, SinPunto);
    EXPECT_EQ(c, SinPunto);
    ASSERT_EQ(Cambiadas.Count(), 1u);
    EXPECT_EQ(Cambiadas[0], TCelda(0, 0));
}

TEST_F(Placing, RefusedPointsChangeNothing) {
    Poner(Tablero, {0, 0, 0});
    const Foto Antes(Tablero);
    for (Movimiento m : {Movimiento{1, 0, 0}, {0, 16, 0}, {1, 0, -16}, {0, -2147483647 - 1, 2147483647}}) {
        const Resultado r = Poner(Tablero, m);
        EXPECT_EQ(r.Linea, 0);
        EXPECT_EQ(r.Capturas, 0);
        EXPECT_EQ(Foto(Tablero), Antes);
    }
}

// Positions built from moves, then one last move with its expected outputs.
struct CasoCaptura {
    const char* Nombre;
    std::vector<Movimiento> Antes;
    Movimiento Ultimo;
    std::int32_t Linea, Capturas;
    std::vector<TCelda> Vaciadas;  // points the last move must have emptied
};

TEST_F(Placing, CapturesAndLines) {
    const CasoCaptura Casos[] = {
        {"three enemies are not captured", {{0, 0, 0}, {1, 0, 1}, {1, 0, 2}, {1, 0, 3}}, {0, 0, 4}, 1, 0, {}},
        {"a pair against the edge is not captured", {{1, 0, 14}, {1, 0, 15}}, {0, 0, 13}, 1, 0, {}},
        {"a gem on the outermost column closes a pair",
         {{0, 0, 12}, {1, 0, 13}, {1, 0, 14}},
         {0, 0, 15},
         1,
         1,
         {{0, 13}, {0, 14}}},
        {"two pairs in two directions",
         {{0, 0, 0}, {1, 0, 1}, {1, 0, 2}, {0, 3, 3}, {1, 1, 1}, {1, 2, 2}},
         {0, 0, 3},
         1,
         1,
         {{0, 2}, {0, 1}}},
        {"a pair on each diagonal and column",
         {{0, -3, 0}, {1, -2, 0}, {1, -1, 0}, {0, 3, 3}, {1, 2, 2}, {1, 1, 1}},
         {0, 0, 0},
         1,
         2,
         {{-1, 0}, {-2, 0}, {1, 1}, {2, 2}}},
        {"filling the gap of two and three makes six",
         {{0, 0, -2}, {0, 0, -1}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}},
         {0, 0, 0},
         6,
         0,
         {}},
    };
    for (const auto& k : Casos) {
        SCOPED_TRACE(k.Nombre);
        Tablero.Nueva();
        for (const auto& m : k.Antes) Poner(Tablero, m);
        const std::int32_t Antes0 = Tablero.Capturas(k.Ultimo.Lado);
        const Resultado r = Poner(Tablero, k.Ultimo);
        EXPECT_EQ(r.Linea, k.Linea);
        EXPECT_EQ(r.Capturas, k.Capturas);
        EXPECT_EQ(Tablero.Capturas(k.Ultimo.Lado), Antes0 + k.Capturas);
        for (const auto& p : k.Vaciadas) EXPECT_EQ(Tablero.Zona().Ficha(p.Fila, p.Columna), Vacia);
        if (k.Linea >= 5) {
            EXPECT_EQ(Tablero.GetPuntos(k.Ultimo.Lado), VALOR_GANADOR);
        }
    }
}

TEST_F(Placing, CaptureValueIsLookedUpForTheNewTotal) {
    IA.FijarValorCaptura(1, 10);
    IA.FijarValorCaptura(2, 20);
    IA.FijarValorCaptura(3, 30000);
    // Side 0 captures two pairs at once: total 2, then a third pair: total 3.
    PonerTodos(Tablero, {{0, -3, 0}, {1, -2, 0}, {1, -1, 0}, {0, 3, 3}, {1, 2, 2}, {1, 1, 1}});
    const std::int32_t Antes = Tablero.GetPuntos(0);
    Poner(Tablero, {0, 0, 0});
    EXPECT_EQ(Tablero.Capturas(0), 2);
    // The lines through (0,0) and the re-scoring are the same with any
    // capture table: compare with a board that captured nothing of value.
    const std::int32_t ConDos = Tablero.GetPuntos(0);
    Tablero.Deshacer();
    EXPECT_EQ(Tablero.GetPuntos(0), Antes);
    IA.FijarValorCaptura(2, 0);
    Poner(Tablero, {0, 0, 0});
    EXPECT_EQ(ConDos - Tablero.GetPuntos(0), 20);
}

TEST_F(Placing, OutsideCountsOpenInLinesButClosedInRescoring) {
    PonerTodos(Tablero, {{0, 0, 0}, {0, 1, 0}});
    EXPECT_EQ(Tablero.GetPuntos(0), 1000);
    Poner(Tablero, {1, -1, 0});
    EXPECT_EQ(Tablero.GetPuntos(0), 600);

    Tablero.Nueva();
    PonerTodos(Tablero, {{0, 14, 0}, {0, 15, 0}});
    EXPECT_EQ(Tablero.GetPuntos(0), 1000);
    Poner(Tablero, {1, 13, 0});
    EXPECT_EQ(Tablero.GetPuntos(0), 1000);
}

TEST_F(Placing, ScoresClampAtEveryUpdateWithoutWrapping) {
    Tablero.SetPuntos(0, std::int64_t{VALOR_GANADOR} + VALOR_GANADOR);
    EXPECT_EQ(Tablero.GetPuntos(0), VALOR_GANADOR);
    Tablero.SetPuntos(1, -3000000000LL);
    EXPECT_EQ(Tablero.GetPuntos(1), -VALOR_GANADOR);

    // A score already at the bound plus a line of five (2^31 in all) stays at
    // the bound instead of wrapping to a loss.
    Tablero.Nueva();
    PonerTodos(Tablero, {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 4}});
    EXPECT_EQ(Tablero.GetPuntos(0), VALOR_GANADOR);
    Poner(Tablero, {0, 0, 5});
    EXPECT_EQ(Tablero.GetPuntos(0), VALOR_GANADOR);

    // The clamp applies to each update in turn. Side 0 stands at the bound
    // with a line of five; its capture then empties (1,0), reopening two of
    // its runs of one, each of which gives back more than it regains under
    // this profile: 2 x 100000 off the bound. Clamping once at the end would
    // have left the score at the bound.
    IA.FijarValorLinea(1, 1, 100000);
    IA.FijarValorLinea(1, 2, 0);
    IA.FijarValorCaptura(1, 0);
    Tablero.Nueva();
    PonerTodos(Tablero, {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 4}, {1, 1, 0}, {1, 2, 0}});
    ASSERT_EQ(Tablero.GetPuntos(0), VALOR_GANADOR);
    const Resultado r = Poner(Tablero, {0, 3, 0});
    EXPECT_EQ(r.Capturas, 1);
    EXPECT_EQ(Tablero.GetPuntos(0), VALOR_GANADOR - 200000);
}

// Long random games, clustered so that captures and lines happen, under
// profiles near the value bounds: taking every move back restores every
// intermediate state exactly, whichever take-back is used.
TEST_F(Placing, RandomGamesTakeBackToEveryEarlierState) {
    std::mt19937 Azar(20261215);
    int Capturas = 0, Topes = 0;
    for (int Partida = 0; Partida < 60; ++Partida) {
        test::PerfilAlAzar(IA, Azar);
        Tablero.Nueva();
        std::vector<Foto> Fotos{Foto(Tablero)};
        const int Radio = 2 + Partida % 6;  // small clusters capture often
        for (int i = 0; i < 160; ++i) {
            const TFicha Lado = static_cast<TFicha>(Azar() % 2);
            const std::int32_t f = static_cast<std::int32_t>(Azar() % (2 * Radio + 1)) - Radio;
            const std::int32_t c = static_cast<std::int32_t>(Azar() % (2 * Radio + 1)) - Radio + (Partida % 3) * 6;
            const std::size_t Registros = Tablero.Historia().Count();
            const Resultado r = Poner(Tablero, {Lado, f, c});
            if (r.Linea == 0) {
                EXPECT_EQ(Foto(Tablero), Fotos.back());
                continue;
            }
            EXPECT_EQ(Tablero.Historia().Count(), Registros + 4 + 2 * static_cast<std::size_t>(r.Capturas));
            Capturas += r.Capturas;
            for (TFicha s : {0, 1}) {
                EXPECT_LE(Tablero.GetPuntos(s), VALOR_GANADOR);
                EXPECT_GE(Tablero.GetPuntos(s), -VALOR_GANADOR);
                Topes += std::abs(Tablero.GetPuntos(s)) == VALOR_GANADOR;
            }
            Fotos.emplace_back(Tablero);
            if (Azar() % 7 == 0)
                IA.FijarValorLinea(1 + Azar() % 4, Azar() % 3, test::ValorAlAzar(Azar));  // profile edits mid-game
        }
        TListaEstados Cambiadas;
        std::int32_t uf, uc;
        while (Fotos.size() > 1) {
            Fotos.pop_back();
            if (Azar() % 2)
                Tablero.Deshacer();
            else
                Tablero.DeshacerJugada(Cambiadas, uf, uc);
            ASSERT_EQ(Foto(Tablero), Fotos.back()) << "game " << Partida;
        }
        EXPECT_TRUE(Tablero.Historia().Vacio());
        EXPECT_EQ(Tablero.Jugada(), 1);
    }
    // The games must really have exercised captures and the clamp.
    EXPECT_GT(Capturas, 100);
    EXPECT_GT(Topes, 20);
}

TEST_F(Placing, TwoTakeBacksRestoreThePositionBeforeAMoveAndItsReply) {
    PonerTodos(Tablero, {{0, 0, 0}, {1, 1, 1}, {0, 0, 1}});
    const Foto Antes(Tablero);
    PonerTodos(Tablero, {{1, 0, 2}, {0, 2, 2}});
    Tablero.Deshacer();
    Tablero.Deshacer();
    EXPECT_EQ(Foto(Tablero), Antes);
}

TEST_F(Placing, RefusalRules) {
    EXPECT_EQ(Tablero.Rechazo(0, 0), nullptr);
    PonerTodos(Tablero, {{0, 0, 0}, {1, 1, 1}});
    EXPECT_STREQ(Tablero.Rechazo(0, 0), RechazoCuadradoCentral);  // the central square comes first
    EXPECT_STREQ(Tablero.Rechazo(2, -2), RechazoCuadradoCentral);
    EXPECT_STREQ(Tablero.Rechazo(-2, 1), RechazoCuadradoCentral);
    EXPECT_EQ(Tablero.Rechazo(3, 0), nullptr);
    EXPECT_EQ(Tablero.Rechazo(0, -3), nullptr);
    EXPECT_STREQ(Tablero.Rechazo(16, 0), RechazoOcupada);
    Poner(Tablero, {0, 3, 0});
    EXPECT_EQ(Tablero.Rechazo(1, 0), nullptr);  // from the fourth gem on the centre is open again
    EXPECT_STREQ(Tablero.Rechazo(1, 1), RechazoOcupada);
}

}  // namespace
}  // namespace gemora
