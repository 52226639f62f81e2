// The game file commands and the replay in the main window: a game saved,
// a new one started, the saved one opened, taken back and played on; the
// engine program and the window reading each other's files; the options a
// file sets in the menus; refused files; the replay and what stops it.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QKeySequence>
#include <QMenu>
#include <QTemporaryDir>

#include <fstream>
#include <iterator>
#include <string>

#include "gemora_comandos_partida.h"
#include "gemora_protocol.h"
#include "main_window_support.h"

using namespace prueba;

namespace {

// The game file commands with the file dialogs answered by the test.
class TComandosFijos : public TComandosPartida {
public:
    using TComandosPartida::TComandosPartida;
    QString Archivo;
    QStringList Preguntados;

protected:
    bool PedirArchivo(TDialogoArchivo& Dialogo, QString& Elegido) override {
        Preguntados << Dialogo.objectName();
        Elegido = Archivo;
        return true;
    }
};

std::string Leer(const QString& p) {
    std::ifstream f(QFile::encodeName(p).toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// Every part of two boards' state: grid, move number, last move, scores,
// captures and every history record.
::testing::AssertionResult MismoTablero(const gemora::TTablero& a, const gemora::TTablero& b) {
    for (std::int32_t f = -15; f <= 15; ++f)
        for (std::int32_t c = -15; c <= 15; ++c)
            if (a.Zona().Ficha(f, c) != b.Zona().Ficha(f, c))
                return ::testing::AssertionFailure() << "grid differs at " << f << " " << c;
    if (a.Jugada() != b.Jugada() || a.UltimaFila() != b.UltimaFila() || a.UltimaColumna() != b.UltimaColumna())
        return ::testing::AssertionFailure() << "move number or last move";
    for (int s = 0; s < 2; ++s)
        if (a.GetPuntos(s) != b.GetPuntos(s) || a.Capturas(s) != b.Capturas(s))
            return ::testing::AssertionFailure() << "scores or captures of side " << s;
    if (a.Historia().Count() != b.Historia().Count()) return ::testing::AssertionFailure() << "history length";
    for (std::size_t i = 0; i < a.Historia().Count(); ++i) {
        const gemora::TRegistro &x = a.Historia()[i], &y = b.Historia()[i];
        if (x.Jugada != y.Jugada || x.Tipo != y.Tipo || x.A != y.A || x.B != y.B ||
            ((x.Tipo == gemora::rgPuesta || x.Tipo == gemora::rgQuitada) && x.Ficha != y.Ficha))
            return ::testing::AssertionFailure() << "history record " << i;
    }
    return ::testing::AssertionSuccess();
}

class GameFiles : public ::testing::Test {
protected:
    GameFiles() {
        Form.SetEndForm(&Fin);
        Form.Clasico().FijarGenerador(&Sorteo);
        Comandos = new TComandosFijos(&Form);
        Form.SetComandosPartida(Comandos);
    }
    QString Ruta(const char* Nombre) const { return Carpeta.filePath(QString::fromLatin1(Nombre)); }
    void Guardar(const QString& Archivo) {
        Comandos->Archivo = Archivo;
        prueba::Accion(Form, "GuardarPartida1")->trigger();
    }
    void Abrir(const QString& Archivo) {
        Comandos->Archivo = Archivo;
        prueba::Accion(Form, "AbrirPartida1")->trigger();
    }
    // Five moves between two people, the last capturing (0,1) and (0,2);
    // then the computer takes side 1, which is to move.
    void JugarConCaptura() {
        prueba::Accion(Form, "Humano1")->trigger();
        for (const auto& [f, c] : {std::pair{0, 0}, {0, 1}, {3, 0}, {0, 2}, {0, 3}}) Clic(Form, f, c);
        prueba::Accion(Form, "Computadora1")->trigger();
        ASSERT_EQ(Form.Partida().Tablero().Capturas(0), 1);
    }

    QTemporaryDir Carpeta;
    TSorteo Sorteo;
    TMainForm Form;
    TEndForm Fin{Form};
    TVigia Vigia;
    TComandosFijos* Comandos = nullptr;
};

TEST_F(GameFiles, TheMenuItemsAndTheirDialogs) {
    const QList<QAction*> Items = prueba::Parte<QMenu>(Form, "FileMenu")->actions();
    ASSERT_GE(Items.size(), 5);
    EXPECT_EQ(Items[0], prueba::Accion(Form, "NuevaPartida"));
    EXPECT_EQ(Items[1], prueba::Accion(Form, "AbrirPartida1"));
    EXPECT_EQ(Items[2], prueba::Accion(Form, "ContinuarPartida1"));
    EXPECT_EQ(Items[3], prueba::Accion(Form, "GuardarPartida1"));
    EXPECT_EQ(Items[4], prueba::Accion(Form, "RepetirPartida1"));
    EXPECT_EQ(prueba::Accion(Form, "AbrirPartida1")->text(), QStringLiteral("Abrir partida..."));
    EXPECT_EQ(prueba::Accion(Form, "GuardarPartida1")->text(), QStringLiteral("Guardar partida..."));
    EXPECT_EQ(prueba::Accion(Form, "RepetirPartida1")->text(), QStringLiteral("Repetir partida"));
    EXPECT_EQ(prueba::Accion(Form, "AbrirPartida1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_EQ(prueba::Accion(Form, "GuardarPartida1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    // Nothing to replay on an empty board.
    EXPECT_FALSE(prueba::Accion(Form, "RepetirPartida1")->isEnabled());
    EXPECT_FALSE(prueba::Accion(Form, "Detener")->isEnabled());

    // The real dialogs: the game files' filter, then "Todos".
    TComandosPartida Reales(&Form);
    for (TDialogoArchivo* d : {Reales.OpenPartida(), Reales.SavePartida()}) {
        EXPECT_EQ(d->nameFilters(),
                  QStringList({QStringLiteral("Partidas Gemora (*.gpa)"), QStringLiteral("Todos (*)")}));
        EXPECT_EQ(d->defaultSuffix(), QStringLiteral("gpa"));
    }
    EXPECT_EQ(Reales.OpenPartida()->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(Reales.SavePartida()->acceptMode(), QFileDialog::AcceptSave);

    Guardar(Ruta("a.gpa"));
    Abrir(Ruta("a.gpa"));
    EXPECT_EQ(Comandos->Preguntados, QStringList({QStringLiteral("SavePartida"), QStringLiteral("OpenPartida")}));
}

TEST_F(GameFiles, SavedMidGameOpenedAfterANewGameTakenBackTwiceAndPlayedOn) {
    JugarConCaptura();
    Clic(Form, 5, 5);  // the computer moves
    ASSERT_EQ(Form.Partida().Tablero().Jugada(), 7);
    // The profile changes in the middle of the game.
    {
        gemora::TIA Perfil = Form.Partida().Clasico().Perfil();
        Perfil.FijarValorCaptura(1, 9);
        Form.Clasico().FijarPerfil(Perfil);
    }
    Clic(Form, -6, 6);
    Clic(Form, 5, 5);
    const gemora::TTablero Guardado = Form.Partida().Tablero();
    const gemora::TFicha Turno = Form.Partida().Turno();
    Guardar(Ruta("mitad.gpa"));
    ASSERT_TRUE(Vigia.Vistos.empty());

    prueba::Accion(Form, "NuevaPartida")->trigger();
    ASSERT_TRUE(Form.Partida().Tablero().Historia().Vacio());
    Form.Clasico().FijarPerfil(gemora::TIA());

    Abrir(Ruta("mitad.gpa"));
    ASSERT_TRUE(Vigia.Vistos.empty());
    EXPECT_TRUE(MismoTablero(Form.Partida().Tablero(), Guardado));
    EXPECT_EQ(Form.Partida().Turno(), Turno);
    EXPECT_EQ(Form.Partida().Clasico().Perfil().ValorCaptura(1), 9);
    EXPECT_TRUE(PinturaCoherente(Form));
    EXPECT_EQ(Form.Tablero().FilaMarcada(), Guardado.UltimaFila());
    EXPECT_EQ(Form.Tablero().ColumnaMarcada(), Guardado.UltimaColumna());
    EXPECT_EQ(prueba::Parte<QLabel>(Form, "Caps1")->text(), QStringLiteral("1"));
    EXPECT_TRUE(prueba::Accion(Form, "Deshacer1")->isEnabled());
    EXPECT_EQ(Form.CursorTablero(), TMainForm::crGema);

    // Two moves back: the board the engine program gets from the same file
    // after two take-backs.
    prueba::Accion(Form, "Deshacer1")->trigger();
    prueba::Accion(Form, "Deshacer1")->trigger();
    gemora::Protocolo Motor;
    ASSERT_EQ(Motor.Ejecutar("loadgame " + QFile::encodeName(Ruta("mitad.gpa")).toStdString()), "=\n\n");
    Motor.Ejecutar("undo");
    Motor.Ejecutar("undo");
    EXPECT_TRUE(MismoTablero(Form.Partida().Tablero(), Motor.Tablero()));
    EXPECT_TRUE(PinturaCoherente(Form));
    EXPECT_EQ(Form.Partida().Turno(), 0);

    // And on: the player's move, the computer's answer.
    const std::int32_t Antes = Form.Partida().Tablero().Jugada();
    Clic(Form, -7, -7);
    Clic(Form, 5, 5);
    EXPECT_EQ(Form.Partida().Tablero().Jugada(), Antes + 2);
    EXPECT_TRUE(PinturaCoherente(Form));

    // Everything taken back: the empty board.
    while (prueba::Accion(Form, "Deshacer1")->isEnabled()) prueba::Accion(Form, "Deshacer1")->trigger();
    EXPECT_EQ(Form.Partida().Tablero().Jugada(), 1);
    EXPECT_EQ(Form.Partida().Turno(), 0);
}

TEST_F(GameFiles, TheEngineProgramAndTheWindowReadEachOthersFiles) {
    JugarConCaptura();
    Clic(Form, 5, 5);
    Clic(Form, -6, 6);
    Guardar(Ruta("ventana.gpa"));

    gemora::Protocolo Motor;
    const std::string Ventana = QFile::encodeName(Ruta("ventana.gpa")).toStdString();
    ASSERT_EQ(Motor.Ejecutar("loadgame " + Ventana), "=\n\n");
    EXPECT_TRUE(MismoTablero(Form.Partida().Tablero(), Motor.Tablero()));
    // The engine program plays on for side 1 and saves; the window opens it.
    ASSERT_EQ(Motor.Ejecutar("play 1 -14 14").substr(0, 1), "=");
    ASSERT_EQ(Motor.Ejecutar("savegame " + Ventana + ".motor"), "=\n\n");
    prueba::Accion(Form, "NuevaPartida")->trigger();
    Abrir(Ruta("ventana.gpa.motor"));
    EXPECT_TRUE(MismoTablero(Form.Partida().Tablero(), Motor.Tablero()));
    EXPECT_EQ(Form.Partida().Turno(), 0);
    EXPECT_TRUE(PinturaCoherente(Form));
    // Written again by the window, the file is the engine program's.
    Guardar(Ruta("otra.gpa"));
    EXPECT_EQ(Leer(Ruta("otra.gpa")), Leer(Ruta("ventana.gpa.motor")));
    EXPECT_TRUE(Vigia.Vistos.empty());
}

TEST_F(GameFiles, AFileSetsTheOptionsOfTheMenus) {
    prueba::Accion(Form, "Humano1")->trigger();
    prueba::Accion(Form, "Amarillo1")->trigger();
    prueba::Accion(Form, "Perdedor1")->trigger();
    prueba::Accion(Form, "NuevaPartida")->trigger();
    Clic(Form, 0, 0);
    Guardar(Ruta("opciones.gpa"));
    EXPECT_NE(
        Leer(Ruta("opciones.gpa")).find("contrincante persona\ncolor-oponente amarillo\nturno-inicial perdedor\n"),
        std::string::npos);

    prueba::Accion(Form, "Computadora1")->trigger();
    prueba::Accion(Form, "GemasAmarillas1")->trigger();
    prueba::Accion(Form, "NuevaPartida")->trigger();
    prueba::Accion(Form, "Verde1")->trigger();
    Abrir(Ruta("opciones.gpa"));
    EXPECT_TRUE(prueba::Accion(Form, "Humano1")->isChecked());
    EXPECT_TRUE(prueba::Accion(Form, "Amarillo1")->isChecked());
    EXPECT_TRUE(prueba::Accion(Form, "Perdedor1")->isChecked());
    EXPECT_FALSE(Form.Partida().Juego().Jugador(1).Piensa());
    EXPECT_FALSE(prueba::Parte<QMenu>(Form, "InteligenciaArtificial1")->menuAction()->isEnabled());
    EXPECT_EQ(Form.Tablero().Gemas(0), &Form.Tablero().Gema2());
    EXPECT_TRUE(PinturaCoherente(Form));
    // A person plays side 1 now: a click places the gem of the side to
    // move, whichever it is.
    const gemora::TFicha Turno = Form.Partida().Turno();
    Clic(Form, 7, 7);
    EXPECT_EQ(Form.Partida().Tablero().Zona().Ficha(7, 7), Turno);
}

TEST_F(GameFiles, ARefusedFileShowsWhyAndChangesNothing) {
    JugarConCaptura();
    const gemora::TTablero Antes = Form.Partida().Tablero();
    const QString Malo = Ruta("mala.gpa");
    {
        std::ofstream f(QFile::encodeName(Malo).toStdString());
        f << "gemora-partida 3\n";
    }
    Abrir(Malo);
    ASSERT_EQ(Vigia.Vistos.size(), 1u);
    EXPECT_EQ(Vigia.Vistos[0].Texto, QStringLiteral("El archivo ") + Malo +
                                         QStringLiteral(" no es una partida válida: línea 1: es de la versión 3 y "
                                                        "este programa lee las versiones 1 y 2."));
    EXPECT_TRUE(MismoTablero(Form.Partida().Tablero(), Antes));
    EXPECT_TRUE(PinturaCoherente(Form));
    // Saving into a folder that does not exist.
    Guardar(Ruta("no/hay.gpa"));
    ASSERT_EQ(Vigia.Vistos.size(), 2u);
    EXPECT_TRUE(Vigia.Vistos[1].Texto.startsWith(QStringLiteral("No se puede crear el archivo ")));
}

TEST_F(GameFiles, AWonGameOpensFinished) {
    gemora::Protocolo Motor;
    for (const char* l : {"play 0 0 3", "play 1 10 10", "play 0 0 4", "play 1 10 11", "play 0 0 5", "play 1 10 12",
                          "play 0 0 6", "play 1 11 10", "play 0 0 7"})
        Motor.Ejecutar(l);
    const std::string f = QFile::encodeName(Ruta("ganada.gpa")).toStdString();
    ASSERT_EQ(Motor.Ejecutar("savegame " + f), "=\n\n");
    Abrir(Ruta("ganada.gpa"));
    EXPECT_TRUE(Form.Partida().Terminada());
    EXPECT_EQ(Form.Panel(1)->text(), QStringLiteral("Partida terminada: ha ganado el jugador"));
    // No move until one is taken back; no end-of-game dialog either.
    Clic(Form, -8, -8);
    EXPECT_EQ(Form.Partida().Tablero().Zona().Ficha(-8, -8), gemora::Vacia);
    EXPECT_EQ(Form.Panel(1)->text(), QString::fromUtf8(TPartida::RechazoTerminada));
    prueba::Accion(Form, "Deshacer1")->trigger();
    EXPECT_FALSE(Form.Partida().Terminada());
    EXPECT_EQ(Form.Partida().Turno(), 0);
    Clic(Form, -8, -8);
    EXPECT_EQ(Form.Partida().Tablero().Zona().Ficha(-8, -8), 0);
    EXPECT_TRUE(Vigia.Vistos.empty());
}

TEST_F(GameFiles, TheReplayShowsOneMoveAtATimeAndStops) {
    JugarConCaptura();
    const gemora::TTablero Entera = Form.Partida().Tablero();
    ASSERT_TRUE(prueba::Accion(Form, "RepetirPartida1")->isEnabled());

    // Started: the empty board, Detener available.
    prueba::Accion(Form, "RepetirPartida1")->trigger();
    EXPECT_TRUE(Form.Partida().Repitiendo());
    EXPECT_TRUE(prueba::Accion(Form, "Detener")->isEnabled());
    EXPECT_TRUE(Form.Partida().Tablero().Historia().Vacio());
    EXPECT_TRUE(PinturaCoherente(Form));
    EXPECT_EQ(Form.Panel(1)->text(), QStringLiteral("Repitiendo la partida: jugada 0 de 5"));
    // One move after about a second, drawn with its frame.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Form.Partida().PasoRepeticion() == 1; }, 3000));
    EXPECT_EQ(Form.Partida().Tablero().Zona().Ficha(0, 0), 0);
    EXPECT_EQ(Form.Tablero().FilaMarcada(), 0);
    EXPECT_TRUE(PinturaCoherente(Form));
    EXPECT_EQ(Form.Panel(1)->text(), QStringLiteral("Repitiendo la partida: jugada 1 de 5"));
    // Detener: the whole game again.
    prueba::Accion(Form, "Detener")->trigger();
    EXPECT_FALSE(Form.Partida().Repitiendo());
    EXPECT_FALSE(prueba::Accion(Form, "Detener")->isEnabled());
    EXPECT_TRUE(MismoTablero(Form.Partida().Tablero(), Entera));
    EXPECT_TRUE(PinturaCoherente(Form));
    EXPECT_EQ(Form.Panel(1)->text(), TMainForm::TurnoOponente + TMainForm::ComoPedirJugada);
    EXPECT_EQ(&Form.Partida().Tablero().Perfil(), &Form.Partida().Clasico().Perfil());

    // To its end: every move, the captures included, then the whole game.
    prueba::Accion(Form, "RepetirPartida1")->trigger();
    std::size_t Visto = 0;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Every move drawn as it comes.
            if (Form.Partida().PasoRepeticion() > Visto) {
                Visto = Form.Partida().PasoRepeticion();
                EXPECT_TRUE(PinturaCoherente(Form)) << "move " << Visto;
            }
            return !Form.Partida().Repitiendo();
        },
        8000));
    EXPECT_EQ(Visto, 4u);  // the fifth ends the replay
    EXPECT_TRUE(MismoTablero(Form.Partida().Tablero(), Entera));
    EXPECT_TRUE(prueba::Accion(Form, "Deshacer1")->isEnabled());
}

// A game won in the window gives way to the next one at once; until that one
// has a move, "Repetir partida" replays the game won, then shows the empty
// board again.
TEST_F(GameFiles, TheLastGameWonCanBeReplayedAndSavedBeforeTheNextOneStarts) {
    prueba::Accion(Form, "Humano1")->trigger();
    EXPECT_FALSE(prueba::Accion(Form, "RepetirPartida1")->isEnabled());
    for (const auto& [f, c] : {std::pair{0, 3}, {5, 5}, {1, 3}, {5, 6}, {2, 3}, {5, 7}, {3, 3}, {5, 8}, {4, 3}})
        Clic(Form, f, c);
    ASSERT_FALSE(Vigia.Vistos.empty());
    ASSERT_EQ(Vigia.Tipos().back(), "end");
    ASSERT_TRUE(Form.Partida().Tablero().Historia().Vacio()) << "the next game has started";
    ASSERT_TRUE(prueba::Accion(Form, "RepetirPartida1")->isEnabled());

    prueba::Accion(Form, "RepetirPartida1")->trigger();
    ASSERT_TRUE(Form.Partida().Repitiendo());
    EXPECT_EQ(Form.Panel(1)->text(), QStringLiteral("Repitiendo la partida: jugada 0 de 9"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return Form.Partida().PasoRepeticion() == 2; }, 4000));
    EXPECT_EQ(Form.Partida().Tablero().Zona().Ficha(0, 3), 0);
    EXPECT_EQ(Form.Partida().Tablero().Zona().Ficha(5, 5), 1);
    EXPECT_TRUE(PinturaCoherente(Form));
    prueba::Accion(Form, "Detener")->trigger();
    EXPECT_TRUE(Form.Partida().Tablero().Historia().Vacio());
    EXPECT_TRUE(PinturaCoherente(Form));

    // It can be saved too, whole, and opens finished.
    Guardar(Ruta("ganada.gpa"));
    {
        const gemora::TPartidaGuardada g = gemora::CargarPartida(QFile::encodeName(Ruta("ganada.gpa")).toStdString());
        EXPECT_EQ(g.Jugadas.size(), 9u);
        EXPECT_TRUE(g.Terminada);
        EXPECT_EQ(g.Turno, 0);
        EXPECT_FALSE(g.Opciones.ContraComputadora) << "the options in effect are written";
    }

    // Once the new game has a move, that game is the one replayed and saved.
    Clic(Form, -6, -6);
    prueba::Accion(Form, "RepetirPartida1")->trigger();
    EXPECT_EQ(Form.Partida().TotalRepeticion(), 1u);
    prueba::Accion(Form, "Detener")->trigger();
    Guardar(Ruta("nueva.gpa"));
    EXPECT_EQ(gemora::CargarPartida(QFile::encodeName(Ruta("nueva.gpa")).toStdString()).Jugadas.size(), 1u);
}

TEST_F(GameFiles, WhileTheComputerThinksTheGameFilesWait) {
    JugarConCaptura();
    // A look-ahead far too deep to end during the test.
    Form.Clasico().FijarProfundidad(9);
    Activar(Form);
    Clic(Form, 12, 12, false);
    ASSERT_TRUE(Form.Partida().Pensando());
    for (QAction* a : {prueba::Accion(Form, "AbrirPartida1"), prueba::Accion(Form, "GuardarPartida1"),
                       prueba::Accion(Form, "RepetirPartida1")})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    // Their shortcuts and direct calls do nothing either.
    QTest::keyClick(&Form, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(&Form, Qt::Key_O, Qt::ControlModifier);
    Form.GuardarPartida1Click();
    Form.AbrirPartida1Click();
    Form.RepetirPartida1Click();
    EXPECT_TRUE(Comandos->Preguntados.isEmpty());
    EXPECT_FALSE(Form.Partida().Repitiendo());
    EXPECT_TRUE(Form.Partida().Pensando());

    prueba::Accion(Form, "Detener")->trigger();
    EXPECT_FALSE(Form.Partida().Pensando());
    for (QAction* a : {prueba::Accion(Form, "AbrirPartida1"), prueba::Accion(Form, "GuardarPartida1"),
                       prueba::Accion(Form, "RepetirPartida1")})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    QTest::keyClick(&Form, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Comandos->Preguntados, QStringList({QStringLiteral("SavePartida")}));
}

TEST_F(GameFiles, CommandsThatChangeTheGameInterruptTheReplay) {
    JugarConCaptura();
    const gemora::TTablero Entera = Form.Partida().Tablero();

    // A take-back: the whole game, less its last move.
    prueba::Accion(Form, "RepetirPartida1")->trigger();
    prueba::Accion(Form, "Deshacer1")->trigger();
    EXPECT_FALSE(Form.Partida().Repitiendo());
    EXPECT_EQ(Form.Partida().Tablero().Jugada(), Entera.Jugada() - 1);
    EXPECT_TRUE(PinturaCoherente(Form));

    // A click on the board stops it and plays nothing.
    prueba::Accion(Form, "RepetirPartida1")->trigger();
    Clic(Form, -9, -9);
    EXPECT_FALSE(Form.Partida().Repitiendo());
    EXPECT_EQ(Form.Partida().Tablero().Zona().Ficha(-9, -9), gemora::Vacia);
    EXPECT_TRUE(PinturaCoherente(Form));

    // Saving during a replay saves the whole game.
    prueba::Accion(Form, "RepetirPartida1")->trigger();
    Guardar(Ruta("repitiendo.gpa"));
    EXPECT_TRUE(Form.Partida().Repitiendo());
    gemora::Protocolo Motor;
    ASSERT_EQ(Motor.Ejecutar("loadgame " + QFile::encodeName(Ruta("repitiendo.gpa")).toStdString()), "=\n\n");
    EXPECT_EQ(Motor.Tablero().Jugada(), Entera.Jugada() - 1);

    // A new game.
    prueba::Accion(Form, "NuevaPartida")->trigger();
    EXPECT_FALSE(Form.Partida().Repitiendo());
    EXPECT_TRUE(Form.Partida().Tablero().Historia().Vacio());
    EXPECT_TRUE(PinturaCoherente(Form));
}

}  // namespace
