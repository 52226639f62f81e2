// Playing with the keyboard: the cursor on the board moved by the arrow keys
// and kept in view, Enter and Space doing what a click does on either side's
// turn, the pointer and the cursor sharing the current point, the force
// button's shortcut, and what a screen reader is told.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "gemora_imagenes.h"
#include "gemora_marco.h"
#include "gemora_teclado.h"
#include "main_window_support.h"

using namespace prueba;

namespace {

class Keyboard : public ::testing::Test {
protected:
    Keyboard() {
        Form.SetEndForm(&Fin);
        Form.Clasico().FijarGenerador(&Sorteo);
    }
    // Key presses on the board; a move the computer was asked for is waited for.
    void Pulsar(int Tecla, int Veces = 1) {
        for (int i = 0; i < Veces; ++i) QTest::keyClick(&Form.Tablero(), static_cast<Qt::Key>(Tecla));
        EsperarComputadora(Form);
    }
    std::pair<std::int32_t, std::int32_t> Cursor() const {
        return {Form.Tablero().Teclado()->Fila(), Form.Tablero().Teclado()->Columna()};
    }
    std::pair<std::int32_t, std::int32_t> Actual() const {
        return {Form.Tablero().FilaActual(), Form.Tablero().ColumnaActual()};
    }
    QString Nombre(QWidget* Control) const {
        return QAccessible::queryAccessibleInterface(Control)->text(QAccessible::Name);
    }

    TSorteo Sorteo;
    TMainForm Form;
    TEndForm Fin{Form};
    TVigia Vigia;
};

TEST_F(Keyboard, ArrowsMoveTheCursorOnePointWithinTheGrid) {
    EXPECT_EQ(Cursor(), std::make_pair(0, 0));
    EXPECT_FALSE(Form.Tablero().Teclado()->Visible());
    struct {
        int Tecla;
        int Veces;
        std::pair<std::int32_t, std::int32_t> Punto;  // (row, column)
        const char* Panel;                            // column first
    } const Casos[] = {
        {Qt::Key_Up, 1, {-1, 0}, "( 0 , -1 )"},    {Qt::Key_Right, 3, {-1, 3}, "( 3 , -1 )"},
        {Qt::Key_Down, 20, {15, 3}, "( 3 , 15 )"}, {Qt::Key_Left, 40, {15, -15}, "( -15 , 15 )"},
        {Qt::Key_Home, 1, {0, 0}, "( 0 , 0 )"},
    };
    for (const auto& Caso : Casos) {
        Pulsar(Caso.Tecla, Caso.Veces);
        EXPECT_EQ(Cursor(), Caso.Punto) << Caso.Panel;
        EXPECT_EQ(Actual(), Caso.Punto) << "the current point is the cursor's";
        EXPECT_EQ(Form.Panel(0)->text(), QString::fromLatin1(Caso.Panel));
        EXPECT_TRUE(Form.Tablero().Teclado()->Visible());
    }
}

TEST_F(Keyboard, TheCursorFrameLiesOverThePictureInsideTheLastMoveFrame) {
    Form.show();
    Form.Humano1Click();
    Clic(Form, 2, 2);
    const QImage Antes = Form.Tablero().ImagenTablero().copy();
    Pulsar(Qt::Key_End);  // the last gem
    EXPECT_EQ(Cursor(), std::make_pair(2, 2));
    EXPECT_TRUE(Form.Tablero().ImagenTablero() == Antes) << "the frame is not drawn into the board's picture";
    const QImage Visto = Form.Tablero().PB_Tablero()->grab(Form.Tablero().Cuadro(2, 2)).toImage();
    const QColor Azul = gemora::imagenes::MarcoTeclado().Color;
    EXPECT_EQ(QColor(Visto.pixel(0, 0)), QColor(255, 0, 0)) << "the last move's frame stays outside";
    for (const QPoint p : {QPoint(1, 1), QPoint(2, 15), QPoint(29, 29), QPoint(15, 28)})
        EXPECT_EQ(QColor(Visto.pixel(p)), Azul) << p.x() << "," << p.y();
    EXPECT_NE(QColor(Visto.pixel(15, 15)), Azul) << "the gem shows inside the frame";

    // The pointer hides the frame and hands its point to the next key.
    Apuntar(Form, -4, 6);
    EXPECT_FALSE(Form.Tablero().Teclado()->Visible());
    EXPECT_TRUE(Form.Tablero().PB_Tablero()->grab(Form.Tablero().Cuadro(2, 2)).toImage() ==
                Antes.copy(Form.Tablero().Cuadro(2, 2)));
    Pulsar(Qt::Key_Left);
    EXPECT_EQ(Cursor(), std::make_pair(-4, 5));
}

// Another mark over a point (as a blinking one would be, shown and hidden in
// turn) lies over the keyboard's frame and leaves the picture alone.
TEST_F(Keyboard, OtherMarksOverAPointComeAndGoOverTheCursor) {
    Form.show();
    Pulsar(Qt::Key_Home);
    const gemora::imagenes::TMarco Otro{QColor(0, 160, 0), 3, 3};
    TMarcoPunto Marca(Form.Tablero(), Otro, nullptr);
    const auto Visto = [this](QPoint p) {
        return QColor(Form.Tablero().PB_Tablero()->grab(Form.Tablero().Cuadro(0, 0)).toImage().pixel(p));
    };
    const QColor Azul = gemora::imagenes::MarcoTeclado().Color;
    EXPECT_EQ(Visto({4, 15}), QColor(Form.Tablero().ImagenCasilla(0, 0).pixel(4, 15)));
    for (int Vez = 0; Vez < 3; ++Vez) {
        Marca.Poner(0, 0);
        EXPECT_EQ(Visto({4, 15}), Otro.Color);
        EXPECT_EQ(Visto({1, 15}), Azul);
        Marca.Quitar();
        EXPECT_EQ(Visto({4, 15}), QColor(Form.Tablero().ImagenCasilla(0, 0).pixel(4, 15)));
        EXPECT_EQ(Visto({1, 15}), Azul);
    }
}

TEST_F(Keyboard, EnterSpaceAndReturnPlayAsAClickOnBothSidesTurns) {
    for (const int Tecla : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(Tecla);
        Sorteo.Valores = {2, 0};  // the computer's second move: (1, -1)
        Form.NuevaPartidaClick();
        Pulsar(Qt::Key_Home);
        // The person's turn: a gem on the cursor's point.
        Pulsar(Tecla);
        EXPECT_EQ(Form.Partida().Tablero().Zona().Ficha(0, 0), 0);
        EXPECT_EQ(Form.Partida().Turno(), 1);
        EXPECT_EQ(Form.CursorTablero(), TMainForm::crPensando);
        // The computer's turn: the key asks for its move, played on its own
        // choice, not on the cursor's point, which stays where it was.
        Pulsar(Qt::Key_Down);
        Pulsar(Tecla);
        EXPECT_EQ(Form.Partida().Tablero().Zona().Ficha(1, -1), 1);
        EXPECT_EQ(Form.Partida().Tablero().Zona().Ficha(1, 0), gemora::Vacia);
        EXPECT_EQ(Cursor(), std::make_pair(1, 0));
        EXPECT_EQ(Form.Partida().Turno(), 0);
        // A refused point is refused as a click is: the third gem inside the
        // central square.
        Pulsar(Tecla);
        EXPECT_EQ(Form.Partida().Tablero().Zona().Ficha(1, 0), gemora::Vacia);
        EXPECT_TRUE(Form.Panel(1)->text().startsWith(QStringLiteral("Movimiento inválido : ")));
        // Four up and four right: outside it, the third gem.
        Pulsar(Qt::Key_Up, 4);
        Pulsar(Qt::Key_Right, 4);
        Pulsar(Tecla);
        EXPECT_EQ(Form.Partida().Tablero().Zona().Ficha(-3, 4), 0);
        EXPECT_EQ(Form.Partida().Tablero().Jugada(), 4);
        EXPECT_TRUE(PinturaCoherente(Form));
    }
}

TEST_F(Keyboard, TheBoardScrollsToKeepTheCursorInView) {
    Form.resize(320, 300);
    Form.show();
    QApplication::processEvents();
    const auto EnVista = [this] {
        const QWidget* Vista = Form.Tablero().viewport();
        const QRect Visible(Form.Tablero().horizontalScrollBar()->value(), Form.Tablero().verticalScrollBar()->value(),
                            Vista->width(), Vista->height());
        return Visible.contains(
            Form.Tablero().Cuadro(Form.Tablero().Teclado()->Fila(), Form.Tablero().Teclado()->Columna()));
    };
    for (const auto& [Tecla, Veces] :
         {std::pair{Qt::Key_Right, 15}, {Qt::Key_Down, 15}, {Qt::Key_Left, 30}, {Qt::Key_Up, 30}, {Qt::Key_Home, 1}}) {
        for (int i = 0; i < Veces; ++i) {
            Pulsar(Tecla);
            ASSERT_TRUE(EnVista()) << "(" << Form.Tablero().Teclado()->Fila() << ", "
                                   << Form.Tablero().Teclado()->Columna() << ")";
        }
    }
    EXPECT_EQ(Cursor(), std::make_pair(0, 0));
}

TEST_F(Keyboard, ScreenReadersAreToldThePointAndWhatLiesOnIt) {
    Form.Humano1Click();
    Form.Verde1Click();  // the player's gems yellow
    EXPECT_EQ(Nombre(&Form.Tablero()), QStringLiteral("Punto ( 0 , 0 ): libre"));
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(&Form.Tablero())->text(QAccessible::Description).isEmpty());
    Pulsar(Qt::Key_Space);
    EXPECT_EQ(Nombre(&Form.Tablero()), QStringLiteral("Punto ( 0 , 0 ): gema amarilla del jugador, última jugada"));
    Pulsar(Qt::Key_Right);
    Pulsar(Qt::Key_Space);
    Pulsar(Qt::Key_Left);
    EXPECT_EQ(Nombre(&Form.Tablero()), QStringLiteral("Punto ( 0 , 0 ): gema amarilla del jugador"));
    Pulsar(Qt::Key_Right);
    EXPECT_EQ(Nombre(&Form.Tablero()), QStringLiteral("Punto ( 1 , 0 ): gema verde del oponente, última jugada"));
    EXPECT_EQ(Nombre(prueba::Parte<QToolButton>(Form, "Btn_Forzar")), QStringLiteral("Forzar computadora a mover"));
    EXPECT_EQ(Nombre(prueba::Parte<QToolButton>(Form, "Btn_Nuevo")), QStringLiteral("Nueva partida"));
}

TEST_F(Keyboard, ControlFPressesTheForceButton) {
    Form.show();
    QApplication::setActiveWindow(&Form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    Sorteo.Valores = {2, 0};
    EXPECT_EQ(prueba::Parte<QToolButton>(Form, "Btn_Forzar")->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
    EXPECT_TRUE(prueba::Parte<QToolButton>(Form, "Btn_Forzar")->isVisible());
    EXPECT_TRUE(prueba::Parte<QToolButton>(Form, "Btn_Forzar")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), &Form.Tablero());
    // The button shows itself pressed for a moment, then clicks.
    QTest::keyClick(&Form.Tablero(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return Form.Partida().Tablero().Jugada() == 2; }))
        << "the computer plays the player's move";
    QTest::keyClick(&Form.Tablero(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return Form.Partida().Tablero().Jugada() == 3; }));
    EXPECT_EQ(Form.Partida().Turno(), 0);
}

}  // namespace
