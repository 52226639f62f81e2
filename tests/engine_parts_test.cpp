// The building blocks under the board: colours, point lists, the history,
// the grid and the profile's tables.
#include <gtest/gtest.h>

#include "gemora_ia.h"
#include "gemora_jugador_clasico.h"
#include "gemora_log.h"
#include "gemora_state.h"
#include "gemora_zj.h"
#include "test_support.h"

namespace gemora {
namespace {

// Copies the cells still in the list, in order, so that one comparison checks content, length and
// sequence together.
std::vector<TCelda> Celdas(const TListaEstados& l) {
    std::vector<TCelda> r;
    for (std::size_t i = 0; i < l.Count(); ++i) r.push_back(l[i]);
    return r;
}

TEST(Contrario, MapsSidesAndEmpty) {
    EXPECT_EQ(Contrario(0), 1);
    EXPECT_EQ(Contrario(1), 0);
    EXPECT_EQ(Contrario(Vacia), Vacia);
}

TEST(TListaEstados, AddsWithoutRepeatsAndExtractsOldestFirst) {
    TListaEstados l;
    l.Anadir(1, 2);
    l.Anadir(3, 4);
    l.Anadir(1, 2);  // already there: no change in length or order
    // The mirror of (1, 2) is a different cell: the check for repeats must compare row with row
    // and column with column.
    l.Anadir(2, 1);
    EXPECT_EQ(Celdas(l), (std::vector<TCelda>{{1, 2}, {3, 4}, {2, 1}}));
    EXPECT_TRUE(l.Existe(3, 4));
    EXPECT_FALSE(l.Existe(4, 3));

    std::int32_t f = 0, c = 0;
    EXPECT_TRUE(l.Extraer(f, c));
    EXPECT_EQ(TCelda(f, c), TCelda(1, 2));
    EXPECT_FALSE(l.Existe(1, 2));  // an extracted cell no longer counts
    // Once extracted, a cell can be added again, and it joins at the end instead of regaining its
    // old place.
    l.Anadir(1, 2);
    EXPECT_EQ(Celdas(l), (std::vector<TCelda>{{3, 4}, {2, 1}, {1, 2}}));
    while (l.Extraer(f, c)) {}
    // The loop above left the last extracted cell in f and c; fresh values show whether the
    // failing call writes to them.
    f = 77, c = 88;
    EXPECT_FALSE(l.Extraer(f, c));  // empty: the variables stay as they were
    EXPECT_EQ(TCelda(f, c), TCelda(77, 88));
}

TEST(TListaEstados, AssignCopiesListsAndRefusesOtherKinds) {
    // A persistent object that is not a list, to make Assign meet a type it cannot copy.
    struct Otro : TPersistent {
        void Assign(const TPersistent&) override {}
    } otro;
    TListaEstados a, b;
    a.Anadir(5, 5);
    a.Anadir(6, 6);
    std::int32_t f, c;
    // Extracting (5, 5) before the copy checks that Assign takes only the remaining cells, while
    // (9, 9) checks that it replaces the old content.
    a.Extraer(f, c);
    b.Anadir(9, 9);
    b.Assign(a);
    EXPECT_EQ(Celdas(b), (std::vector<TCelda>{{6, 6}}));
    EXPECT_EQ(Celdas(a), (std::vector<TCelda>{{6, 6}}));

    try {
        b.Assign(otro);
        FAIL() << "no error raised";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Asignacion invalida en TListaEstados");
    }
    // A refused Assign must leave the destination as it was.
    EXPECT_EQ(Celdas(b), (std::vector<TCelda>{{6, 6}}));
}

TEST(TLog, RecordsComeBackNewestFirst) {
    TLog h;
    EXPECT_TRUE(h.Vacio());
    // With no records the answer is false even for 0, so an empty history is not taken for one
    // ending in move 0.
    EXPECT_FALSE(h.UltimoEsDe(0));
    EXPECT_FALSE(h.UltimoEsDe(1));
    h.AnotarPuesta(6, 1, 2, 0);
    h.AnotarPuntos(7, -5, 300);
    EXPECT_TRUE(h.UltimoEsDe(7));
    // Move 6 is still recorded, but only the newest record counts.
    EXPECT_FALSE(h.UltimoEsDe(6));

    TRegistro r;
    h.Sacar(r);
    EXPECT_EQ(r.Jugada, 7);
    EXPECT_EQ(r.Tipo, rgPuntos);
    EXPECT_EQ(r.A, -5);
    EXPECT_EQ(r.B, 300);
    h.Sacar(r);
    EXPECT_EQ(r.Tipo, rgPuesta);
    EXPECT_EQ(r.Ficha, 0);
    EXPECT_TRUE(h.Vacio());
}

TEST(TZonaJuego, ReadsNeverFailAndWritesStayInside) {
    TZonaJuego z;
    // One point just past each side of the grid: coordinates run from -15 to 15, so 16 and -16 are
    // the first ones outside.
    for (auto [f, c] : {std::pair{16, 0}, {0, -16}, {-16, 15}, {15, 16}}) {
        EXPECT_EQ(z.Ficha(f, c), Vacia);
        // An outside point reads as empty yet is not free, so a test for Vacia alone does not tell
        // whether a gem may go there.
        EXPECT_FALSE(z.Libre(f, c));
        try {
            z.PonerFicha(f, c, 0);
            FAIL() << "no error at " << f << "," << c;
        } catch (const EInvalidOperation& e) {
            EXPECT_STREQ(e.what(), "Intento de poner ficha fuera del tablero");
        }
    }
    z.PonerFicha(15, 15, 0);
    z.PonerFicha(-15, -15, 1);
    EXPECT_EQ(z.Ficha(15, 15), 0);
    EXPECT_EQ(z.Ficha(-15, -15), 1);
    EXPECT_FALSE(z.Libre(15, 15));
    EXPECT_TRUE(z.Libre(0, 0));
}

TEST(TZonaJuego, CandidatesAreFreePointsTouchingGemsInRowMajorOrder) {
    TZonaJuego z;
    TListaEstados l;
    l.Anadir(3, 3);
    z.Candidatas(l);  // empty grid: empties the list too
    EXPECT_TRUE(l.Vacia());

    z.PonerFicha(0, 0, 1);
    z.Candidatas(l);
    EXPECT_EQ(Celdas(l), (std::vector<TCelda>{{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}));

    z.Vaciar();
    // Of the three neighbours inside the grid, (14, 15) and (15, 14) lie on the outermost lines,
    // which leaves only (14, 14).
    z.PonerFicha(15, 15, 0);  // the outermost row and column never appear
    z.Candidatas(l);
    EXPECT_EQ(Celdas(l), (std::vector<TCelda>{{14, 14}}));
}

TEST(TIA, GettersAnswerEveryIndex) {
    TIA ia;
    struct Caso {
        std::int32_t n, k, valor;
    };
    // Lengths of five or more win whatever k is, and zero or negative lengths give 0; the lengths
    // between show the default profile's values.
    for (auto [n, k, v] : {Caso{5, 0, VALOR_GANADOR},
                           {5, 2, VALOR_GANADOR},
                           {9, 1, VALOR_GANADOR},
                           {0, 2, 0},
                           {-3, 1, 0},
                           {2, 1, 0},
                           {4, 0, 4500},
                           {4, 2, 400000},
                           {1, 2, 100},
                           {3, 1, 3500}})
        EXPECT_EQ(ia.ValorLinea(n, static_cast<std::uint8_t>(k)), v) << n << "," << k;
    // Plants a value in the table itself: the getter must still answer VALOR_GANADOR for five
    // captures, whatever the slot holds.
    TIAPorDentro::Capturas(ia)[5] = 3;
    EXPECT_EQ(ia.ValorCaptura(0), 0);
    EXPECT_EQ(ia.ValorCaptura(4), 7000);
    EXPECT_EQ(ia.ValorCaptura(5), VALOR_GANADOR);
}

TEST(TIA, SettersKeepTheirBoundsAndDefaultRestoresAll) {
    TIA ia;
    ia.FijarValorLinea(2, 1, 268435455);
    EXPECT_EQ(ia.ValorLinea(2, 1), 268435455);
    ia.FijarValorLinea(2, 1, 268435456);
    // Had the setter clamped instead of ignoring, this -1 would leave 0 and the check below would
    // fail.
    ia.FijarValorLinea(2, 1, -1);
    ia.FijarValorLinea(2, 3, 10);
    ia.FijarValorLinea(5, 0, 10);
    ia.FijarValorLinea(0, 0, 10);
    EXPECT_EQ(ia.ValorLinea(2, 1), 268435455);
    EXPECT_EQ(TIAPorDentro::Lineas(ia)[5][0], VALOR_GANADOR);
    EXPECT_EQ(TIAPorDentro::Lineas(ia)[0][0], 0);

    ia.FijarValorCaptura(0, 5);
    ia.FijarValorCaptura(5, 5);
    // Read from the table, since ValorCaptura(5) answers VALOR_GANADOR in any case and would hide
    // a stray write.
    EXPECT_EQ(TIAPorDentro::Capturas(ia)[5], 7000);
    // Zero is a valid value, unlike the negative one refused above.
    ia.FijarValorCaptura(4, 0);
    EXPECT_EQ(ia.ValorCaptura(4), 0);

    ia.FijarProfundidad(1);
    ia.FijarProfundidad(0);
    EXPECT_EQ(ia.Profundidad, 2);
    ia.FijarProfundidad(1000);
    EXPECT_EQ(ia.Profundidad, 1000);

    ia.Id = "otro";
    // By now a line value, a capture value, the depth and the name all differ from the defaults,
    // so the comparison covers each kind of change.
    ia.PorDefecto();
    const TIA limpio;
    EXPECT_TRUE(test::PerfilesIguales(ia, limpio));
}

TEST(TIA, APlayerAndABoardStartWithTheDefaultProfileAndDepth) {
    TJugadorClasico Jugador;
    EXPECT_EQ(Jugador.Profundidad(), 2);
    EXPECT_EQ(Jugador.Perfil().Id, "Por defecto");
    EXPECT_EQ(Jugador.Perfil().ValorLinea(4, 2), 400000);
    // The depth in use is not the profile's.
    TIA Otro;
    Otro.FijarProfundidad(9);
    Jugador.FijarPerfil(Otro);
    EXPECT_EQ(Jugador.Profundidad(), 2);
    // Puts a default profile back, because the one holding depth 9 would not serve for the
    // comparison with the board's.
    Jugador.FijarPerfil(TIA());
    const TTablero t;
    EXPECT_EQ(t.Perfil().Id, "Por defecto");
    EXPECT_TRUE(test::PerfilesIguales(t.Perfil(), Jugador.Perfil()));
}

}  // namespace
}  // namespace gemora
