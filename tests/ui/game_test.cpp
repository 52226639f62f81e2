// The flow of a game in the main window, played with mouse events on the
// board: the computer's moves and the force button, refused moves,
// captures, warnings, wins leading into the next game, and take-backs.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QStringList>
#include <QToolButton>

#include <functional>
#include <tuple>
#include <utility>

#include "gemora_sound.h"
#include "main_window_support.h"

using namespace prueba;
using gemora::TFicha;

namespace {

class GameFlow : public ::testing::Test {
protected:
    GameFlow() {
        Form.SetEndForm(&Fin);
        Form.Clasico().FijarGenerador(&Sorteo);
    }
    QString Panel1() const { return Form.Panel(1)->text(); }
    QImage CursorMostrado() const { return Form.Tablero().PB_Tablero()->cursor().pixmap().toImage(); }
    static QImage Dibujo(const char* Nombre) {
        return QPixmap(QStringLiteral(":/pictures/") + QString::fromLatin1(Nombre)).toImage();
    }
    // Places gems directly on a board of the test's own, to build a
    // position that Jugar hands to the game.
    void Colocar(std::initializer_list<std::tuple<std::int32_t, std::int32_t, TFicha>> Gemas) {
        std::int32_t Linea, Hechas;
        for (const auto& [f, c, Lado] : Gemas) Posicion.PonerGema(f, c, Lado, Linea, Hechas);
    }
    // The first point of the list that is free.
    std::pair<std::int32_t, std::int32_t> Libre(std::initializer_list<std::pair<std::int32_t, std::int32_t>> Puntos) {
        for (const auto& p : Puntos)
            if (Form.Partida().Tablero().Zona().Libre(p.first, p.second)) return p;
        ADD_FAILURE() << "no free point";
        return {-15, -15};
    }
    // The point framed as the last move.
    std::pair<std::int32_t, std::int32_t> Marcada() const {
        return {Form.Tablero().FilaMarcada(), Form.Tablero().ColumnaMarcada()};
    }
    // One move by click on a position built on the engine's board: the
    // side to move and its point, and the boxes and dialogs it should show
    // (by Vigia.Tipos()).
    struct Jugada {
        const char* Nombre;
        std::function<void()> Preparar;
        TFicha Lado;
        std::pair<std::int32_t, std::int32_t> Punto;
        std::vector<std::string> Vistos;
    };
    // A new game, the position, then the click, watched from a clean slate.
    void Jugar(const Jugada& j) {
        Form.NuevaPartidaClick();
        Posicion = Form.Partida().Tablero();
        j.Preparar();
        Form.Situar(Posicion, j.Lado);
        Vigia.Vistos.clear();
        Clic(Form, j.Punto.first, j.Punto.second);
    }

    TSorteo Sorteo;
    gemora::TTablero Posicion;
    TMainForm Form;
    TEndForm Fin{Form};
    TVigia Vigia;
};

TEST_F(GameFlow, TheComputerWaitsForAClickAndPlaysItsOwnChoiceNeverTheClickedPoint) {
    Form.show();
    EXPECT_EQ(Form.CursorTablero(), TMainForm::crGema);
    EXPECT_EQ(CursorMostrado(), Dibujo("CUR_GEMA.png"));
    EXPECT_EQ(Panel1(), QStringLiteral("Es el turno del jugador"));

    // A reference board, given the same moves and the same draws, says what
    // the computer must choose.
    gemora::TTablero Referencia;
    TSorteo SorteoReferencia;
    gemora::TJugadorClasico JugadorReferencia;
    JugadorReferencia.FijarGenerador(&SorteoReferencia);
    Sorteo.Valores = {2, 0};  // move 2: (1, -1); move 3 is the player's
    SorteoReferencia.Valores = Sorteo.Valores;
    std::int32_t Linea, Hechas;
    for (int Ronda = 0; Ronda < 4; ++Ronda) {
        const auto [f, c] = Ronda == 0 ? std::pair{0, 0} : Libre({{-4, 1}, {2, -3}, {-5, 2}, {4, 4}, {-4, -4}});
        SCOPED_TRACE(testing::Message() << "player at (" << f << ", " << c << ")");
        Clic(Form, f, c);
        Referencia.PonerGema(f, c, 0, Linea, Hechas);
        ASSERT_EQ(Form.Partida().Tablero().Zona().Ficha(f, c), 0);
        // Nothing more happens until the board is clicked.
        QApplication::processEvents();
        EXPECT_EQ(Form.Partida().Turno(), 1);
        EXPECT_EQ(Form.CursorTablero(), TMainForm::crPensando);
        EXPECT_EQ(CursorMostrado(), Dibujo("CUR_PENSANDO.png"));
        // The turn text says how to ask for the computer's move.
        EXPECT_EQ(Panel1(), TMainForm::TurnoOponente + TMainForm::ComoPedirJugada);
        EXPECT_EQ(Form.Partida().Tablero().Jugada(), Referencia.Jugada());

        // A click far from every gem: the computer plays its choice there.
        const std::int32_t Fila = 12, Columna = -12;
        const gemora::TEleccion Eleccion = JugadorReferencia.ElegirJugada(Referencia, 1, Fila, Columna);
        const std::int32_t ef = Eleccion.Fila, ec = Eleccion.Columna;
        // While it thinks: the waiting text and the progress, the board as
        // it was.
        const std::int32_t Antes = Form.Partida().Tablero().Jugada();
        Clic(Form, Fila, Columna, false);
        ASSERT_TRUE(Form.Partida().Pensando());
        EXPECT_EQ(Panel1(), TMainForm::Espere);
        EXPECT_TRUE(Form.ProgresoBusqueda()->isVisible());
        EXPECT_EQ(Form.Partida().Tablero().Jugada(), Antes);
        EsperarComputadora(Form);
        EXPECT_FALSE(Form.ProgresoBusqueda()->isVisible());
        EXPECT_EQ(Form.Partida().Tablero().Zona().Ficha(Fila, Columna), gemora::Vacia) << "never the clicked point";
        EXPECT_EQ(Form.Partida().Tablero().Zona().Ficha(ef, ec), 1);
        EXPECT_EQ(Marcada(), std::make_pair(ef, ec));
        Referencia.PonerGema(ef, ec, 1, Linea, Hechas);
        EXPECT_EQ(Form.Partida().Turno(), 0);
        EXPECT_EQ(Form.CursorTablero(), TMainForm::crGema);
        EXPECT_EQ(Panel1(), QStringLiteral("Es el turno del jugador"));
        EXPECT_TRUE(PinturaCoherente(Form));
    }
    EXPECT_GT(Form.Partida().Nodos(), 0u) << "the later moves come from the look-ahead";
}

TEST_F(GameFlow, AComputerChoiceOnATakenPointIsRefusedAndTheNextClickChoosesAgain) {
    Clic(Form, 1, 1);
    Sorteo.Valores = {2, 2, 0, 0};  // (1, 1), taken; then (-1, -1)
    Clic(Form, 5, 5);
    EXPECT_EQ(Panel1(), QString::fromUtf8(gemora::RechazoOcupada));
    EXPECT_EQ(Form.Partida().Turno(), 1);
    EXPECT_EQ(Form.CursorTablero(), TMainForm::crPensando);
    EXPECT_EQ(Form.Partida().Tablero().Jugada(), 2);
    Clic(Form, 5, 5);
    EXPECT_EQ(Form.Partida().Tablero().Zona().Ficha(-1, -1), 1);
    EXPECT_EQ(Form.Partida().Turno(), 0);
}

TEST_F(GameFlow, TheForceButtonPlaysTheComputerChoiceForEitherSide) {
    // The player to move: the computer's choice for side 0 (the centre for
    // a first move), then the computer waits for a click as usual.
    Apuntar(Form, 6, 6);
    Forzar(Form);
    EXPECT_EQ(Form.Partida().Tablero().Zona().Ficha(0, 0), 0);
    EXPECT_EQ(Form.Partida().Tablero().Zona().Ficha(6, 6), gemora::Vacia);
    EXPECT_EQ(Form.Partida().Turno(), 1);
    EXPECT_EQ(Form.CursorTablero(), TMainForm::crPensando);
    EXPECT_EQ(Form.Partida().Tablero().Jugada(), 2);

    // The computer to move: it chooses twice and the second choice is
    // played: (-1, -1) first, then (1, 1).
    Sorteo.Valores = {0, 0, 2, 2};
    Forzar(Form);
    EXPECT_EQ(Form.Partida().Tablero().Zona().Ficha(1, 1), 1);
    EXPECT_EQ(Form.Partida().Tablero().Zona().Ficha(-1, -1), gemora::Vacia);
    EXPECT_EQ(Form.Partida().Turno(), 0);

    // Against a person the force button makes side 1's move once: the
    // look-ahead's choice, as a board with the same moves makes it.
    prueba::Accion(Form, "Humano1")->trigger();
    Clic(Form, 4, 4);
    gemora::TTablero Referencia;
    std::int32_t Linea, Hechas;
    Referencia.PonerGema(0, 0, 0, Linea, Hechas);
    Referencia.PonerGema(1, 1, 1, Linea, Hechas);
    Referencia.PonerGema(4, 4, 0, Linea, Hechas);
    const gemora::TEleccion Eleccion = gemora::TJugadorClasico().ElegirJugada(Referencia, 1, -10, 10);
    const std::int32_t ef = Eleccion.Fila, ec = Eleccion.Columna;
    Apuntar(Form, -10, 10);
    Forzar(Form);
    EXPECT_EQ(Form.Partida().Tablero().Zona().Ficha(ef, ec), 1);
    EXPECT_EQ(Marcada(), std::make_pair(ef, ec));
    EXPECT_EQ(Form.Partida().Turno(), 0);
    EXPECT_TRUE(PinturaCoherente(Form));
}

TEST_F(GameFlow, TheThirdGemInsideTheCentreAndATakenPointAreRefusedWithTheirTexts) {
    const QString Central = QStringLiteral("Movimiento inválido : sitúe su gema fuera del cuadrado central.");
    const QString Ocupada = QStringLiteral("Movimiento inválido : casilla ya ocupada.");
    prueba::Accion(Form, "Humano1")->trigger();
    // Whichever side places the third gem.
    for (QAction* Empieza : {prueba::Accion(Form, "GemasAmarillas1"), prueba::Accion(Form, "GemasVerdes1")}) {
        SCOPED_TRACE(Empieza->text().toStdString());
        Empieza->trigger();
        Form.NuevaPartidaClick();
        const TFicha Tercero = Form.Partida().Turno();
        Clic(Form, 0, 0);
        Clic(Form, 0, 1);
        ASSERT_EQ(Form.Partida().Turno(), Tercero);
        const std::pair<std::int32_t, std::int32_t> Dentro[] = {{-2, -2}, {2, 2}, {-2, 2}, {2, -2}, {1, 0}, {0, -2}};
        for (const auto& [f, c] : Dentro) {
            Form.ShowHint(QString());
            Clic(Form, f, c);
            EXPECT_EQ(Panel1(), Central) << "(" << f << ", " << c << ")";
            EXPECT_EQ(Form.Partida().Tablero().Zona().Ficha(f, c), gemora::Vacia);
            EXPECT_EQ(Form.Partida().Turno(), Tercero);
            EXPECT_EQ(Form.Partida().Tablero().Jugada(), 3);
        }
        // The central rule comes before the taken point.
        Clic(Form, 0, 0);
        EXPECT_EQ(Panel1(), Central);
        Clic(Form, -3, 2);  // row -3: outside the square
        EXPECT_EQ(Form.Partida().Tablero().Zona().Ficha(-3, 2), Tercero);
        // From the fourth gem on the centre is open again; taken points stay
        // refused for either side.
        Clic(Form, 0, 1);
        EXPECT_EQ(Panel1(), Ocupada);
        EXPECT_EQ(Form.Partida().Tablero().Jugada(), 4);
        Clic(Form, 1, 1);
        EXPECT_EQ(Form.Partida().Tablero().Zona().Ficha(1, 1), gemora::Contrario(Tercero));
        Clic(Form, 1, 1);
        EXPECT_EQ(Panel1(), Ocupada);
        EXPECT_EQ(Form.Partida().Turno(), Tercero);
        EXPECT_TRUE(PinturaCoherente(Form));
    }
}

TEST_F(GameFlow, ACaptureRedrawsItsSixteenPointsAndTheCountersAndATakeBackRestoresThem) {
    prueba::Accion(Form, "Humano1")->trigger();
    // 0 (0, 0), 1 (0, 1), 0 (5, 5), 1 (0, 2), then 0 at (0, 3) captures
    // (0, 1) and (0, 2).
    for (const auto& [f, c] : {std::pair{0, 0}, {0, 1}, {5, 5}, {0, 2}}) Clic(Form, f, c);
    EXPECT_EQ(prueba::Parte<QLabel>(Form, "Caps1")->text(), QStringLiteral("0"));

    // Smudge three empty points with a gem the board does not hold: two the
    // capture redraws, (1, 4) and (-2, 5), and one it does not, (1, 5).
    for (const auto& [f, c] : {std::pair{1, 4}, {-2, 5}, {1, 5}}) Form.Tablero().DibujarGema(f, c, 0);
    const QImage Mancha = Form.Tablero().ImagenTablero().copy(Form.Tablero().Cuadro(1, 5));
    ASSERT_NE(Vista(Form, 1, 5), TVista::Vacia);

    Clic(Form, 0, 3);
    EXPECT_EQ(Form.Partida().Tablero().Capturas(0), 1);
    EXPECT_EQ(prueba::Parte<QLabel>(Form, "Caps1")->text(), QStringLiteral("1"));
    EXPECT_EQ(prueba::Parte<QLabel>(Form, "Caps2")->text(), QStringLiteral("0"));
    EXPECT_EQ(Vista(Form, 0, 1), TVista::Vacia);
    EXPECT_EQ(Vista(Form, 0, 2), TVista::Vacia);
    EXPECT_EQ(Vista(Form, 1, 4), TVista::Vacia);
    EXPECT_EQ(Vista(Form, -2, 5), TVista::Vacia);
    EXPECT_EQ(Form.Tablero().ImagenTablero().copy(Form.Tablero().Cuadro(1, 5)), Mancha)
        << "not one of the sixteen points";
    Form.Tablero().DibujarCasilla(1, 5);
    EXPECT_TRUE(PinturaCoherente(Form));
    EXPECT_EQ(Marcada(), std::make_pair(0, 3));

    // The take-back: the capturing gem goes, both captured gems come back in
    // side 1's colour, the counters and the frame go back.
    prueba::Accion(Form, "Deshacer1")->trigger();
    EXPECT_EQ(Vista(Form, 0, 3), TVista::Vacia);
    EXPECT_EQ(Vista(Form, 0, 1), TVista::Verde);
    EXPECT_EQ(Vista(Form, 0, 2), TVista::Verde);
    EXPECT_EQ(prueba::Parte<QLabel>(Form, "Caps1")->text(), QStringLiteral("0"));
    EXPECT_EQ(prueba::Parte<QLabel>(Form, "Caps2")->text(), QStringLiteral("0"));
    EXPECT_EQ(Marcada(), std::make_pair(0, 2));
    EXPECT_EQ(Form.Partida().Turno(), 0);
    EXPECT_EQ(Panel1(), QStringLiteral("Es el turno del jugador"));
    EXPECT_TRUE(PinturaCoherente(Form));
    EXPECT_TRUE(prueba::Accion(Form, "Deshacer1")->isEnabled());
    EXPECT_FALSE(prueba::Parte<QMenu>(Form, "Colordeloponente1")->menuAction()->isEnabled());
}

TEST_F(GameFlow, TakingBackEveryMoveLeavesTheEmptyBoardWithTheFirstMoverToMove) {
    const QImage Vacio = Form.Tablero().ImagenTablero();
    Sorteo.Valores = {2, 0};
    for (int Ronda = 0; Ronda < 3; ++Ronda) {
        const auto [f, c] = Ronda == 0 ? std::pair{0, 0} : Libre({{-3, 4}, {2, 5}, {-5, -5}, {5, -5}});
        Clic(Form, f, c);
        Clic(Form, 14, 14);  // the computer's move
    }
    ASSERT_EQ(Form.Partida().Tablero().Jugada(), 7);
    for (int i = 6; i >= 1; --i) {
        SCOPED_TRACE(testing::Message() << i << " moves left");
        ASSERT_TRUE(prueba::Accion(Form, "Deshacer1")->isEnabled());
        prueba::Accion(Form, "Deshacer1")->trigger();
        EXPECT_EQ(Form.Partida().Turno(), TFicha((i - 1) % 2));
        EXPECT_EQ(Form.CursorTablero(), Form.Partida().Turno() == 1 ? TMainForm::crPensando : TMainForm::crGema);
        EXPECT_EQ(prueba::Parte<QMenu>(Form, "Colordeloponente1")->menuAction()->isEnabled(), i == 1);
        EXPECT_TRUE(PinturaCoherente(Form));
    }
    EXPECT_FALSE(prueba::Accion(Form, "Deshacer1")->isEnabled());
    EXPECT_EQ(Form.Partida().Turno(), 0);
    EXPECT_EQ(Form.Tablero().FilaMarcada(), gemora::SinPunto);
    EXPECT_EQ(Form.Tablero().ImagenTablero(), Vacio);
    EXPECT_EQ(Panel1(), QStringLiteral("Es el turno del jugador"));
}

// Positions built on the engine's board, then one move by click for side 0
// or 1; the warnings as message boxes, since the test has no sounds.
TEST_F(GameFlow, AtMostOneWarningFollowsAMoveInItsOrder) {
    ASSERT_FALSE(Form.Snd_Aviso()->Enabled());
    prueba::Accion(Form, "Humano1")->trigger();
    prueba::Accion(Form, "Avisar3")->trigger();  // on
    const Jugada Casos[] = {
        {"a line of four that also makes the fourth capture",
         [&] {
             Colocar({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {1, 3, 1}, {2, 3, 1}, {3, 3, 0}});
             Posicion.SetCapturas(0, 3);
         },
         0,
         {0, 3},
         {"4 en linea"}},
        {"a line of three that makes the fourth capture",
         [&] {
             Colocar({{0, 0, 1}, {0, 1, 1}, {1, 2, 0}, {2, 2, 0}, {3, 2, 1}, {9, 9, 0}});
             Posicion.SetCapturas(1, 3);
         },
         1,
         {0, 2},
         {"Penúltima captura"}},
        {"a line of three",
         [&] {
             Colocar({{0, 0, 0}, {0, 1, 0}, {9, 9, 1}});
         },
         0,
         {0, 2},
         {"3 en linea"}},
        {"four captures already, none made now",
         [&] {
             Colocar({{0, 0, 0}, {9, 9, 1}, {7, 7, 0}});
             Posicion.SetCapturas(0, 4);
         },
         0,
         {5, 0},
         {}},
        {"a line of two",
         [&] {
             Colocar({{0, 0, 0}, {9, 9, 1}, {7, 7, 1}});
         },
         0,
         {0, 1},
         {}},
    };
    for (const Jugada& c : Casos) {
        SCOPED_TRACE(c.Nombre);
        Jugar(c);
        ASSERT_EQ(Form.Partida().Tablero().Zona().Ficha(c.Punto.first, c.Punto.second), c.Lado);
        EXPECT_EQ(Vigia.Tipos(), c.Vistos);
        for (const TModal& m : Vigia.Vistos) {
            EXPECT_EQ(m.Titulo, QStringLiteral("ATENCION"));
            EXPECT_EQ(m.Icono, QMessageBox::Information);
            EXPECT_EQ(m.Botones, QMessageBox::Ok);
        }
        EXPECT_EQ(Form.Partida().Turno(), gemora::Contrario(c.Lado)) << "the turn passes after the box";
    }

    // Each warning has its switch.
    prueba::Accion(Form, "Avisar4")->trigger();
    prueba::Accion(Form, "AvisarCaptura")->trigger();
    prueba::Accion(Form, "Avisar3")->trigger();
    Jugar(Casos[0]);  // the line of four that makes the fourth capture
    EXPECT_TRUE(Vigia.Vistos.empty());
}

TEST_F(GameFlow, AWinLeadsThroughTheEndDialogIntoANewGame) {
    prueba::Accion(Form, "Humano1")->trigger();
    prueba::Accion(Form, "Perdedor1")->trigger();
    const Jugada Casos[] = {
        {"a line of five",
         [&] {
             Colocar({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}, {9, 9, 1}});
         },
         0,
         {0, 4},
         {"end"}},
        {"a line of six",
         [&] {
             Colocar({{0, 0, 1}, {0, 1, 1}, {0, 2, 1}, {0, 4, 1}, {0, 5, 1}, {9, 9, 0}});
         },
         1,
         {0, 3},
         {"end"}},
        {"the fifth capture, with a line of four warned first",
         [&] {
             Colocar({{0, 0, 1}, {0, 1, 1}, {0, 2, 1}, {1, 3, 0}, {2, 3, 0}, {3, 3, 1}});
             Posicion.SetCapturas(1, 4);
         },
         1,
         {0, 3},
         {"4 en linea", "end"}},
        {"the fifth capture",
         [&] {
             Colocar({{1, 3, 1}, {2, 3, 1}, {3, 3, 0}, {-5, -5, 1}});
             Posicion.SetCapturas(0, 4);
         },
         0,
         {0, 3},
         {"end"}},
    };
    for (const Jugada& c : Casos) {
        SCOPED_TRACE(c.Nombre);
        Jugar(c);
        EXPECT_EQ(Vigia.Tipos(), c.Vistos);
        ASSERT_FALSE(Vigia.Vistos.empty());
        EXPECT_EQ(Vigia.Vistos.back().Texto, c.Lado == 0 ? QStringLiteral("Jugador") : QStringLiteral("Oponente"));
        // The next game: empty, counters 0, the loser to move.
        EXPECT_TRUE(Form.Partida().Tablero().Historia().Vacio());
        EXPECT_EQ(Form.Partida().Tablero().Zona().Ficha(c.Punto.first, c.Punto.second), gemora::Vacia);
        EXPECT_TRUE(PinturaCoherente(Form));
        EXPECT_EQ(prueba::Parte<QLabel>(Form, "Caps1")->text(), QStringLiteral("0"));
        EXPECT_EQ(prueba::Parte<QLabel>(Form, "Caps2")->text(), QStringLiteral("0"));
        EXPECT_EQ(Form.Partida().Turno(), gemora::Contrario(c.Lado));
        EXPECT_FALSE(prueba::Accion(Form, "Deshacer1")->isEnabled());
        EXPECT_TRUE(prueba::Parte<QMenu>(Form, "Colordeloponente1")->menuAction()->isEnabled());
        EXPECT_EQ(Form.Tablero().FilaMarcada(), gemora::SinPunto);
    }
}

TEST_F(GameFlow, TheStartingSideFollowsTurnoInicial) {
    // The game in progress is not changed by the choice.
    prueba::Accion(Form, "GemasVerdes1")->trigger();
    EXPECT_EQ(Form.Partida().Turno(), 0);
    EXPECT_EQ(Form.CursorTablero(), TMainForm::crGema);

    TSorteo Azar;
    Form.Clasico().FijarGenerador(&Azar);
    struct Caso {
        QAction* Item;
        std::int32_t Sorteo;  // for "&Aleatorio"
        TFicha Antes;         // Turno before the new game, for "&Perdedor"
        TFicha Empieza;
    };
    const Caso Casos[] = {
        {prueba::Accion(Form, "GemasAmarillas1"), 0, 1, 0}, {prueba::Accion(Form, "GemasVerdes1"), 0, 0, 1},
        {prueba::Accion(Form, "Aleatorio1"), 0, 1, 0},      {prueba::Accion(Form, "Aleatorio1"), 49, 1, 0},
        {prueba::Accion(Form, "Aleatorio1"), 50, 0, 1},     {prueba::Accion(Form, "Aleatorio1"), 99, 0, 1},
        {prueba::Accion(Form, "Perdedor1"), 0, 0, 1},       {prueba::Accion(Form, "Perdedor1"), 0, 1, 0},
    };
    for (const Caso& c : Casos) {
        SCOPED_TRACE(testing::Message() << c.Item->text().toStdString() << " draw " << c.Sorteo << " before "
                                        << int(c.Antes));
        c.Item->trigger();
        Azar.Valores = {c.Sorteo};
        Form.Situar(Form.Partida().Tablero(), c.Antes);
        prueba::Accion(Form, "NuevaPartida")->trigger();
        EXPECT_EQ(Form.Partida().Turno(), c.Empieza);
        EXPECT_EQ(Panel1(), c.Empieza == 0 ? QStringLiteral("Es el turno del jugador")
                                           : TMainForm::TurnoOponente + TMainForm::ComoPedirJugada);
        EXPECT_EQ(Form.CursorTablero(), c.Empieza == 1 ? TMainForm::crPensando : TMainForm::crGema);
        EXPECT_EQ(Azar.Valores.empty(), c.Item == prueba::Accion(Form, "Aleatorio1"))
            << "a draw only for \"&Aleatorio\"";
    }
}

}  // namespace
