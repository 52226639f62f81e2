// Playing as a person plays: a warning box holds the game while it is open,
// a click plays under the pointer whatever set the current point before, a
// won game shows its winning line, and the status bar says how to ask the
// waiting computer for its move.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QMessageBox>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <utility>
#include <vector>

#include "gemora_estadisticas_form.h"
#include "gemora_sound.h"
#include "gemora_teclado.h"
#include "main_window_support.h"

using namespace prueba;

namespace {

// The left button pressed and released over the point, with no move of the
// mouse before.
void SoloClic(TMainForm& Form, std::int32_t Fila, std::int32_t Columna) {
    const QPointF Local = Centro(Fila, Columna);
    const QPointF Global = Form.Tablero().PB_Tablero()->mapToGlobal(Local);
    QMouseEvent Pulsar(QEvent::MouseButtonPress, Local, Global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form.Tablero().PB_Tablero(), &Pulsar);
    QMouseEvent Soltar(QEvent::MouseButtonRelease, Local, Global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Form.Tablero().PB_Tablero(), &Soltar);
}

gemora::TTablero Posicion(std::initializer_list<std::tuple<std::int32_t, std::int32_t, gemora::TFicha>> Gemas) {
    gemora::TTablero t;
    std::int32_t Linea, Hechas;
    for (const auto& [f, c, Lado] : Gemas) t.PonerGema(f, c, Lado, Linea, Hechas);
    return t;
}

TEST(WarningBox, WhileItIsOpenNothingElseIsPlayedAndTheGameIsUpToDate) {
    // Sounds off (no sound files here): the warning comes as a box. The
    // computer plays by itself.
    TMainForm Form;
    ASSERT_FALSE(Form.Snd_Aviso()->Enabled());
    prueba::Accion(Form, "Avisar3")->setChecked(true);
    prueba::Accion(Form, "JugarAutomaticamente1")->trigger();
    Form.Situar(Posicion({{0, 0, 0}, {5, 5, 1}, {0, 1, 0}, {5, 7, 1}}), 0);
    int Cambios = 0;
    QObject::connect(&Form.Avisos(), &TAvisosVentana::PartidaCambiada, [&] { ++Cambios; });

    int Cajas = 0;
    QTimer Reloj;
    QObject::connect(&Reloj, &QTimer::timeout, [&] {
        auto* Caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (Caja == nullptr || Cajas++ > 0) return;
        EXPECT_EQ(Caja->text(), QStringLiteral("3 en linea"));
        // Longer than the computer would wait before answering.
        QTest::qWait(3 * TPartida::PausaRespuesta);
        EXPECT_FALSE(Form.Partida().Pensando());
        EXPECT_EQ(Form.Partida().Tablero().Jugada(), 6) << "only the player's move";
        EXPECT_EQ(Cambios, 1) << "the list and the game kept know of it";
        EXPECT_EQ(Form.Panel(1)->text(), TMainForm::TurnoOponente);
        EXPECT_EQ(QApplication::activeModalWidget(), Caja) << "no second box";
        Caja->done(QMessageBox::Ok);
    });
    Reloj.start(5);
    Clic(Form, 0, 2, false);
    EXPECT_EQ(Cajas, 1);
    // Closed, the computer answers.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Form.Partida().Tablero().Jugada() == 7; }, 20000));
    EsperarComputadora(Form);
}

TEST(Click, PlaysUnderThePointerWhateverSetTheCurrentPointBefore) {
    TMainForm Form;
    TVigia Vigia;
    // The computer's choice becomes the current point; the next click, with
    // the mouse not moved since, plays where it is made.
    Clic(Form, 0, 0);
    SoloClic(Form, 0, 0);
    EsperarComputadora(Form);
    ASSERT_EQ(Form.Partida().Tablero().Jugada(), 3);
    ASSERT_EQ(Form.Partida().Turno(), 0);
    SoloClic(Form, 6, -4);
    EXPECT_EQ(Form.Partida().Tablero().Zona().Ficha(6, -4), 0);

    // Arrow keys move the keyboard cursor two points away; the click still
    // plays under the pointer.
    prueba::Accion(Form, "Humano1")->trigger();
    Apuntar(Form, -5, 5);
    QTest::keyClick(&Form.Tablero(), Qt::Key_Right);
    QTest::keyClick(&Form.Tablero(), Qt::Key_Right);
    ASSERT_EQ(Form.Tablero().Teclado()->Columna(), 7);
    SoloClic(Form, -5, 5);
    EXPECT_EQ(Form.Partida().Tablero().Zona().Ficha(-5, 5), 1);
    EXPECT_EQ(Form.Partida().Tablero().Zona().Ficha(-5, 7), gemora::Vacia);
    EXPECT_EQ(Form.Panel(0)->text(), QStringLiteral("( 5 , -5 )"));
}

TEST(WinningLine, IsMarkedFromEndToEndUntilTheNextGameBegins) {
    TMainForm Form;
    TEndForm Fin{Form};
    Form.SetEndForm(&Fin);
    prueba::Accion(Form, "Humano1")->trigger();
    Form.Situar(Posicion({{0, -2, 1}, {0, 1, 1}, {0, 2, 1}, {0, 3, 1}, {0, 4, 1}, {9, 9, 0}, {8, 8, 0}, {7, 7, 0}}), 1);
    std::vector<std::pair<std::int32_t, std::int32_t>> Marcada;
    QColor EnMedio;
    QObject::connect(&Form.Avisos(), &TAvisosVentana::PartidaGanada, [&] {
        Marcada = Form.Tablero().Ganadora();
        const QPoint p = Centro(0, 2).toPoint();
        EnMedio = Form.Tablero().PB_Tablero()->grab(QRect(p, QSize(1, 1))).toImage().pixelColor(0, 0);
    });
    TVigia Vigia;
    Clic(Form, 0, 0);  // (0, 0) joins (0, 1) ... (0, 4); (0, -2) stays apart
    const std::vector<std::pair<std::int32_t, std::int32_t>> Cinco = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}};
    EXPECT_EQ(Marcada, Cinco);
    // The line is drawn over the middle gem: red over its green.
    EXPECT_GT(EnMedio.red(), EnMedio.green()) << EnMedio.name().toStdString();
    ASSERT_EQ(Vigia.Tipos(), std::vector<std::string>{"end"});
    EXPECT_TRUE(Form.Tablero().Ganadora().empty()) << "the next game has begun";
}

TEST(TurnText, SaysHowToAskTheWaitingComputerForItsMove) {
    TMainForm Form;
    TVigia Vigia;
    Clic(Form, 0, 0);
    EXPECT_EQ(Form.Panel(1)->text(), TMainForm::TurnoOponente + TMainForm::ComoPedirJugada);
    EXPECT_TRUE(Form.Panel(1)->text().contains(QStringLiteral("Ctrl+F")));
    // Playing by itself, the computer needs no asking.
    prueba::Accion(Form, "Deshacer1")->trigger();
    prueba::Accion(Form, "JugarAutomaticamente1")->trigger();
    Clic(Form, 0, 0, false);
    EXPECT_EQ(Form.Panel(1)->text(), TMainForm::TurnoOponente);
    // Stopped, it waits for a click again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Form.Partida().Pensando(); }, 5000));
    prueba::Accion(Form, "Detener")->trigger();
    EXPECT_EQ(Form.Panel(1)->text(), TMainForm::TurnoOponente + TMainForm::ComoPedirJugada);
}

TEST(StatusBar, TheGamesMessageComesBackAfterAMenu) {
    TMainForm Form;
    Activar(Form);
    const QString Turno = Form.Panel(1)->text();
    ASSERT_EQ(Turno, TMainForm::TurnoJugador);
    prueba::Parte<QMenuBar>(Form, "SDIAppMenu")->setActiveAction(prueba::Parte<QMenu>(Form, "FileMenu")->menuAction());
    ASSERT_TRUE(QTest::qWaitFor([&] { return prueba::Parte<QMenu>(Form, "FileMenu")->isVisible(); }, 1000));
    prueba::Parte<QMenu>(Form, "FileMenu")->setActiveAction(prueba::Accion(Form, "NuevaPartida"));
    EXPECT_EQ(Form.Panel(1)->text(), QStringLiteral("Comenzar una nueva partida."));
    prueba::Parte<QMenu>(Form, "FileMenu")->hide();
    prueba::Parte<QMenuBar>(Form, "SDIAppMenu")->setActiveAction(nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Form.Panel(1)->text() == Turno; }, 1000))
        << Form.Panel(1)->text().toStdString();
}

TEST(Statistics, ListsTheLevelsInTheirOrderAndShowsEveryRow) {
    gemora::TEstadisticas Cuentas;
    for (const char* Nivel : {"Normal", "Experto", "Fácil", "Principiante", "Difícil"})
        Cuentas.Anotar(std::string("nivel:") + Nivel, std::string("Nivel ") + Nivel, gemora::TResultado::Ganada);
    Cuentas.Anotar("persona", "Persona", gemora::TResultado::Perdida);
    Cuentas.Anotar("clasico::2", "Computadora (profundidad 2)", gemora::TResultado::Abandonada);
    TEstadisticasForm Tabla;
    Tabla.Mostrar(Cuentas);
    Tabla.show();
    QApplication::processEvents();
    QStringList Nombres;
    for (int f = 0; f < Tabla.Tabla()->rowCount(); ++f) Nombres << Tabla.Tabla()->item(f, 0)->text();
    EXPECT_EQ(Nombres, QStringList({"Computadora (profundidad 2)", "Nivel Principiante", "Nivel Fácil", "Nivel Normal",
                                    "Nivel Difícil", "Nivel Experto", "Persona"}));
    // The last row whole, with no need to scroll.
    const QRect Ultima = Tabla.Tabla()->visualItemRect(Tabla.Tabla()->item(Tabla.Tabla()->rowCount() - 1, 0));
    EXPECT_LE(Ultima.bottom(), Tabla.Tabla()->viewport()->height());
    EXPECT_EQ(Tabla.Tabla()->verticalScrollBar()->maximum(), 0);
}

}  // namespace
