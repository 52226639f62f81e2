// The computer thinking on its worker: the window stays alive and takes no
// clicks on the board, its progress shows, the commands that would change
// the opponent wait, and "Detener", "&Nueva", "&Deshacer movimiento" and
// closing stop the search at once. "Jugar automáticamente" starts the
// thinking without a click.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include "gemora_sugerencia.h"
#include "main_window_support.h"

using namespace prueba;

namespace {

class Thinking : public ::testing::Test {
protected:
    Thinking() {
        Form.SetEndForm(&Fin);
        // Five gems between two people, then the computer takes side 1,
        // which is to move, with a look-ahead far too deep to end during a
        // test.
        prueba::Accion(Form, "Humano1")->trigger();
        for (const auto& [f, c] : {std::pair{0, 0}, {1, 1}, {3, 3}, {-3, 3}, {4, -3}}) Clic(Form, f, c);
        prueba::Accion(Form, "Computadora1")->trigger();
        Form.Clasico().FijarProfundidad(9);
    }
    // A click that asks the computer for its move, not waited for.
    void EmpezarAPensar() {
        Clic(Form, 12, 12, false);
        ASSERT_TRUE(Form.Partida().Pensando());
    }
    // The stop request ends the search quickly: well within this bound,
    // which only guards against a search that ignores it.
    static constexpr int LimiteMs = 2000;

    gemora::TTablero Antes() const { return Form.Partida().Tablero(); }
    static void MismoTablero(const gemora::TTablero& a, const gemora::TTablero& b) {
        EXPECT_EQ(a.Jugada(), b.Jugada());
        EXPECT_EQ(a.GetPuntos(0), b.GetPuntos(0));
        EXPECT_EQ(a.GetPuntos(1), b.GetPuntos(1));
        EXPECT_EQ(a.Capturas(0), b.Capturas(0));
        EXPECT_EQ(a.Capturas(1), b.Capturas(1));
        EXPECT_EQ(a.Historia().Count(), b.Historia().Count());
        for (std::int32_t f = -15; f <= 15; ++f)
            for (std::int32_t c = -15; c <= 15; ++c) ASSERT_EQ(a.Zona().Ficha(f, c), b.Zona().Ficha(f, c));
    }

    TMainForm Form;
    TEndForm Fin{Form};
    TVigia Vigia;
};

TEST_F(Thinking, TheBoardTakesNoClicksTheOpponentCommandsWaitAndDetenerStops) {
    Form.show();
    const gemora::TTablero Previo = Antes();
    EXPECT_FALSE(prueba::Accion(Form, "Detener")->isEnabled());
    EmpezarAPensar();
    EXPECT_EQ(Form.Panel(1)->text(), TMainForm::Espere);
    EXPECT_TRUE(prueba::Accion(Form, "Detener")->isEnabled());

    // The progress shows the top level's candidates and the time.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Form.ProgresoBusqueda()->maximum() > 0; }, 5000));
    EXPECT_TRUE(Form.ProgresoBusqueda()->isVisible());
    EXPECT_TRUE(Form.ProgresoBusqueda()->text().contains(QStringLiteral(" de ")))
        << Form.ProgresoBusqueda()->text().toStdString();

    // Clicks on the board change nothing; the search goes on.
    Clic(Form, -6, -6, false);
    EXPECT_TRUE(Form.Partida().Pensando());
    MismoTablero(Form.Partida().Tablero(), Previo);

    // What would change the opponent or the kind of game waits.
    for (QAction* Item :
         {prueba::Accion(Form, "Editar1"), prueba::Accion(Form, "Seleccionar1"),
          prueba::Accion(Form, "Oponentepordefecto1"), prueba::Accion(Form, "Humano1"),
          prueba::Accion(Form, "Computadora1"), prueba::Parte<QMenu>(Form, "Colordeloponente1")->menuAction()})
        EXPECT_FALSE(Item->isEnabled()) << Item->objectName().toStdString();
    EXPECT_FALSE(prueba::Parte<QToolButton>(Form, "Btn_Forzar")->isEnabled());
    EXPECT_TRUE(prueba::Accion(Form, "NuevaPartida")->isEnabled());
    EXPECT_TRUE(prueba::Accion(Form, "Deshacer1")->isEnabled());

    QElapsedTimer Reloj;
    Reloj.start();
    prueba::Accion(Form, "Detener")->trigger();
    EXPECT_LT(Reloj.elapsed(), LimiteMs);
    EXPECT_FALSE(Form.Partida().Pensando());
    QApplication::processEvents();
    MismoTablero(Form.Partida().Tablero(), Previo);
    EXPECT_EQ(Form.Partida().Turno(), 1) << "the turn stays with the computer";
    EXPECT_EQ(Form.CursorTablero(), TMainForm::crPensando);
    EXPECT_EQ(Form.Panel(1)->text(), TMainForm::TurnoOponente + TMainForm::ComoPedirJugada);
    EXPECT_FALSE(Form.ProgresoBusqueda()->isVisible());
    EXPECT_FALSE(prueba::Accion(Form, "Detener")->isEnabled());
    for (QAction* Item : {prueba::Accion(Form, "Editar1"), prueba::Accion(Form, "Seleccionar1"),
                          prueba::Accion(Form, "Oponentepordefecto1"), prueba::Accion(Form, "Humano1"),
                          prueba::Accion(Form, "Computadora1")})
        EXPECT_TRUE(Item->isEnabled()) << Item->objectName().toStdString();
    EXPECT_TRUE(prueba::Parte<QToolButton>(Form, "Btn_Forzar")->isEnabled());

    // A click asks again; at a shallow depth the move is made.
    Form.Clasico().FijarProfundidad(2);
    Clic(Form, 12, 12);
    EXPECT_EQ(Form.Partida().Tablero().Jugada(), Previo.Jugada() + 1);
    EXPECT_EQ(Form.Partida().Turno(), 0);
    EXPECT_TRUE(PinturaCoherente(Form));
}

TEST_F(Thinking, EscapeStopsTheSearch) {
    Activar(Form);
    EmpezarAPensar();
    QTest::keyClick(&Form, Qt::Key_Escape);
    EXPECT_FALSE(Form.Partida().Pensando());
    EXPECT_EQ(Form.Partida().Turno(), 1);
}

TEST_F(Thinking, NuevaAndDeshacerStopTheSearchThenDoWhatTheyDo) {
    Form.show();
    const gemora::TTablero Previo = Antes();
    EmpezarAPensar();
    prueba::Accion(Form, "Deshacer1")->trigger();
    EXPECT_FALSE(Form.Partida().Pensando());
    EXPECT_EQ(Form.Partida().Tablero().Jugada(), Previo.Jugada() - 1);
    EXPECT_EQ(Form.Partida().Turno(), 0);
    EXPECT_EQ(Form.Panel(1)->text(), TMainForm::TurnoJugador);
    EXPECT_TRUE(PinturaCoherente(Form));

    Clic(Form, 4, -3);  // the taken-back move again
    EmpezarAPensar();
    prueba::Accion(Form, "NuevaPartida")->trigger();
    EXPECT_FALSE(Form.Partida().Pensando());
    QApplication::processEvents();
    EXPECT_EQ(Form.Partida().Tablero().Jugada(), 1);
    EXPECT_EQ(Form.Partida().Turno(), 0);
    EXPECT_TRUE(prueba::Parte<QMenu>(Form, "Colordeloponente1")->menuAction()->isEnabled());
    EXPECT_TRUE(PinturaCoherente(Form));
}

TEST_F(Thinking, ClosingTheWindowStopsTheSearch) {
    Form.show();
    EmpezarAPensar();
    QElapsedTimer Reloj;
    Reloj.start();
    EXPECT_TRUE(Form.close());
    EXPECT_LT(Reloj.elapsed(), LimiteMs);
    EXPECT_FALSE(Form.Partida().Pensando());
}

// A level's progress also shows the depth it has finished, its best point
// so far and the thousands of positions seen; the bar is wide enough.
TEST_F(Thinking, ALevelsProgressShowsItsDepthBestPointAndPositions) {
    Form.show();
    prueba::Accion(Form, "Experto1")->trigger();
    EmpezarAPensar();
    QString Texto;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            Texto = Form.ProgresoBusqueda()->text();
            return Texto.startsWith(QStringLiteral("prof. "));
        },
        5000))
        << Texto.toStdString();
    static const QRegularExpression Forma(QStringLiteral("^prof\\. \\d+ · \\( -?\\d+ , -?\\d+ \\) · \\d+ k · \\d+ s$"));
    EXPECT_TRUE(Forma.match(Texto).hasMatch()) << Texto.toStdString();
    EXPECT_GE(Form.ProgresoBusqueda()->width(), Form.ProgresoBusqueda()->fontMetrics().horizontalAdvance(Texto));
    prueba::Accion(Form, "Detener")->trigger();
    EXPECT_FALSE(Form.Partida().Pensando());
}

// Playing by itself, the computer answers a person's move and opens a game
// it starts, with no click; a take-back leaves it waiting for a click, so
// that more moves can be taken back.
TEST(AutoPlay, TheComputerMovesWhenItsTurnComesWithoutAClick) {
    TMainForm Form;
    TVigia Vigia;
    EXPECT_FALSE(prueba::Accion(Form, "JugarAutomaticamente1")->isChecked());
    prueba::Accion(Form, "JugarAutomaticamente1")->trigger();
    ASSERT_TRUE(Form.Partida().Automatico());

    Clic(Form, 0, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Form.Partida().Tablero().Jugada() == 3; }, 10000));
    EXPECT_EQ(Form.Partida().Turno(), 0);

    prueba::Accion(Form, "Deshacer1")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(Form.Partida().Turno(), 1);
    EXPECT_FALSE(Form.Partida().Pensando()) << "a take-back waits for a click";

    // The computer starts the next game.
    prueba::Accion(Form, "GemasVerdes1")->trigger();
    prueba::Accion(Form, "NuevaPartida")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Form.Partida().Tablero().Jugada() == 2; }, 10000));
    EXPECT_EQ(Form.Partida().Tablero().Zona().Ficha(0, 0), 1);

    // Switched on while the computer is to move, it starts at once.
    prueba::Accion(Form, "JugarAutomaticamente1")->trigger();
    Clic(Form, 5, 5);
    ASSERT_EQ(Form.Partida().Turno(), 1);
    EXPECT_FALSE(Form.Partida().Pensando());
    prueba::Accion(Form, "JugarAutomaticamente1")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Form.Partida().Tablero().Jugada() == 4; }, 10000));
    EXPECT_TRUE(PinturaCoherente(Form));
}

// Playing by itself, the computer's gem follows the person's no sooner than
// half a second later, though its search (an opening move here) is done at
// once; asked by a click, it plays as soon as it has chosen.
TEST(AutoPlay, TheComputersAnswerWaitsUntilThePersonsMoveHasBeenSeen) {
    TMainForm Form;
    TVigia Vigia;
    prueba::Accion(Form, "JugarAutomaticamente1")->trigger();
    QElapsedTimer Reloj;
    Clic(Form, 0, 0);
    Reloj.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Form.Partida().Tablero().Jugada() == 3; }, 10000));
    EXPECT_GE(Reloj.elapsed(), TPartida::PausaRespuesta - 20);
    EXPECT_TRUE(PinturaCoherente(Form));
}

// "Sugerir jugada": the strongest level's choice for the person to move
// blinks on its point for a few seconds; nothing is played. It waits while
// the computer is to move.
TEST(Hint, MarksTheStrongestLevelsChoiceForThePersonWithoutChangingTheGame) {
    TMainForm Form;
    TVigia Vigia;
    // Between two people: side 0 gets four in a row, open at both ends, and
    // side 1 gems far off; then the computer takes side 1.
    prueba::Accion(Form, "Humano1")->trigger();
    for (const auto& [f, c] : {std::pair{0, 0}, {5, 5}, {0, 3}, {6, -6}, {0, 1}, {-6, 6}, {0, 2}, {-6, -6}})
        Clic(Form, f, c);
    prueba::Accion(Form, "Computadora1")->trigger();
    ASSERT_EQ(Form.Partida().Turno(), 0);
    ASSERT_TRUE(prueba::Accion(Form, "Sugerir1")->isEnabled());

    const gemora::TTablero Antes = Form.Partida().Tablero();
    Apuntar(Form, -9, 9);
    prueba::Accion(Form, "Sugerir1")->trigger();
    EXPECT_TRUE(Form.Partida().Sugiriendo());
    EXPECT_EQ(Form.Panel(1)->text(), TMainForm::BuscandoSugerencia);
    EsperarComputadora(Form);
    ASSERT_TRUE(Form.Tablero().Sugerencia()->Activa());
    const auto Punto = std::make_pair(Form.Tablero().Sugerencia()->Fila(), Form.Tablero().Sugerencia()->Columna());
    EXPECT_TRUE(Punto == std::make_pair(0, 4) || Punto == std::make_pair(0, -1))
        << "the five at hand: " << Punto.first << ' ' << Punto.second;
    EXPECT_EQ(Form.Partida().Tablero().Jugada(), Antes.Jugada());
    EXPECT_EQ(Form.Partida().Tablero().Zona().Ficha(Punto.first, Punto.second), gemora::Vacia);
    EXPECT_EQ(Form.Partida().Turno(), 0);
    EXPECT_TRUE(PinturaCoherente(Form));
    // It blinks for a while, then goes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Form.Tablero().Sugerencia()->Activa(); }, TSugerencia::Duracion + 2000));

    // A move takes a suggestion still blinking off.
    prueba::Accion(Form, "Sugerir1")->trigger();
    EsperarComputadora(Form);
    ASSERT_TRUE(Form.Tablero().Sugerencia()->Activa());
    Clic(Form, -9, 9);
    EXPECT_FALSE(Form.Tablero().Sugerencia()->Activa());
    EXPECT_FALSE(prueba::Accion(Form, "Sugerir1")->isEnabled()) << "the computer is to move";
}

}  // namespace
