// The board's zoom: its steps and limits, the commands and their keys, the
// geometry of clicks, the keyboard cursor, the frames and the centrings at
// other sizes, fitting to the window, the point under the pointer kept by
// Ctrl + wheel, and the picture at 100 % as it always was.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <vector>

#include "gemora_imagenes.h"
#include "gemora_teclado.h"
#include "main_window_support.h"

using namespace prueba;

namespace {

class Zoom : public ::testing::Test {
protected:
    Zoom() { prueba::Accion(Form, "Humano1")->trigger(); }

    TVistaTablero& Vista() { return Form.Tablero(); }
    int Horizontal() { return Vista().horizontalScrollBar()->value(); }
    int Vertical() { return Vista().verticalScrollBar()->value(); }
    // The point at this viewport position.
    std::pair<std::int32_t, std::int32_t> PuntoEn(QPoint p) {
        return {Vista().FilaEn(Vertical() + p.y()), Vista().ColumnaEn(Horizontal() + p.x())};
    }
    void Mover(QPoint Local) {
        QMouseEvent Evento(QEvent::MouseMove, Local, Vista().PB_Tablero()->mapToGlobal(Local), Qt::NoButton,
                           Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Vista().PB_Tablero(), &Evento);
    }
    void Pulsar(QPoint Local) {
        Mover(Local);
        const QPointF Global = Vista().PB_Tablero()->mapToGlobal(QPointF(Local));
        QMouseEvent Abajo(QEvent::MouseButtonPress, Local, Global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Vista().PB_Tablero(), &Abajo);
        QMouseEvent Arriba(QEvent::MouseButtonRelease, Local, Global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Vista().PB_Tablero(), &Arriba);
    }
    void Rueda(QPoint EnViewport, int Delta, Qt::KeyboardModifiers Teclas) {
        QWidget* v = Vista().viewport();
        QWheelEvent Evento(EnViewport, v->mapToGlobal(EnViewport), QPoint(), QPoint(0, Delta), Qt::NoButton, Teclas,
                           Qt::NoScrollPhase, false);
        QApplication::sendEvent(v, &Evento);
    }
    // The picture's device pixels of a square (the screen's pixel ratio r,
    // a whole number where the tests run).
    int r() { return qRound(Vista().ImagenTablero().devicePixelRatio()); }
    QImage EnImagen(const QRect& c) {
        return Vista().ImagenTablero().copy(c.x() * r(), c.y() * r(), c.width() * r(), c.height() * r());
    }
    gemora::TFicha Ficha(std::int32_t Fila, std::int32_t Columna) {
        return Form.Partida().Tablero().Zona().Ficha(Fila, Columna);
    }

    TMainForm Form;
    TVigia Vigia;
};

TEST_F(Zoom, StepsLimitsAndTheSizeThatFollows) {
    // Acercar up to the limit and beyond it, Alejar down to the other.
    const std::vector<int> Arriba = {125, 150, 200, 250, 300, 400, 400};
    const std::vector<int> Abajo = {300, 250, 200, 150, 125, 100, 75, 67, 50, 50};
    EXPECT_EQ(Vista().Zoom(), 100);
    for (const int z : Arriba) {
        prueba::Accion(Form, "Acercar1")->trigger();
        EXPECT_EQ(Vista().Zoom(), z);
    }
    EXPECT_FALSE(prueba::Accion(Form, "Acercar1")->isEnabled());
    EXPECT_TRUE(prueba::Accion(Form, "Alejar1")->isEnabled());
    for (const int z : Abajo) {
        prueba::Accion(Form, "Alejar1")->trigger();
        EXPECT_EQ(Vista().Zoom(), z);
    }
    EXPECT_FALSE(prueba::Accion(Form, "Alejar1")->isEnabled());
    EXPECT_TRUE(prueba::Accion(Form, "Acercar1")->isEnabled());

    // Any zoom is kept within the limits; between two steps the commands go
    // to the nearer step on their side.
    const struct {
        int Pedido, Fijado, Acercado, Alejado;
    } Casos[] = {{20, 50, 67, 50}, {1000, 400, 400, 300}, {110, 110, 125, 100}, {67, 67, 75, 50}};
    for (const auto& c : Casos) {
        SCOPED_TRACE(c.Pedido);
        Vista().FijarZoom(c.Pedido);
        EXPECT_EQ(Vista().Zoom(), c.Fijado);
        prueba::Accion(Form, "Acercar1")->trigger();
        EXPECT_EQ(Vista().Zoom(), c.Acercado);
        Vista().FijarZoom(c.Pedido);
        prueba::Accion(Form, "Alejar1")->trigger();
        EXPECT_EQ(Vista().Zoom(), c.Alejado);
    }
    prueba::Accion(Form, "TamanoNormal1")->trigger();
    EXPECT_EQ(Vista().Zoom(), 100);

    // The square, the paint box and the picture follow the zoom.
    for (const auto& [z, Lado] : {std::pair{50, 16}, {67, 21}, {150, 47}, {400, 124}, {100, 31}}) {
        SCOPED_TRACE(z);
        Vista().FijarZoom(z);
        EXPECT_EQ(Vista().TamanoCasilla(), Lado);
        EXPECT_EQ(Vista().TamanoTablero(), 31 * Lado);
        EXPECT_EQ(Vista().PB_Tablero()->size(), QSize(31 * Lado, 31 * Lado));
        EXPECT_EQ(Vista().ImagenTablero().size(), QSize(31 * Lado * r(), 31 * Lado * r()));
        EXPECT_EQ(Vista().Cuadro(-15, -15), QRect(0, 0, Lado, Lado));
        EXPECT_EQ(Vista().Cuadro(0, 0), QRect(15 * Lado, 15 * Lado, Lado, Lado));
        EXPECT_EQ(Vista().horizontalScrollBar()->maximum(),
                  std::max(0, Vista().TamanoTablero() - Vista().viewport()->width()));
    }
}

TEST_F(Zoom, TheKeysReachTheCommands) {
    Activar(Form);
    QTest::keyClick(&Form.Tablero(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(Vista().Zoom(), 125);
    QTest::keyClick(&Form.Tablero(), Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(&Form.Tablero(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(Vista().Zoom(), 75);
    QTest::keyClick(&Form.Tablero(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(Vista().Zoom(), 100);
}

TEST_F(Zoom, ClicksTheKeyboardCursorAndTheFramesLandOnTheirPointAtEveryZoom) {
    Activar(Form);
    for (const int z : {50, 150, 400}) {
        SCOPED_TRACE(z);
        Form.NuevaPartidaClick();
        Vista().FijarZoom(z);
        const int S = Vista().TamanoCasilla();
        const int D = S * r();  // in device pixels
        // The square's last pixel belongs to it, the next one to the next point.
        const QRect c = Vista().Cuadro(1, -3);
        Mover(c.bottomRight() + QPoint(1, 0));
        EXPECT_EQ(Vista().ColumnaActual(), -2);
        Pulsar(c.bottomRight());
        EXPECT_EQ(Vista().FilaActual(), 1);
        EXPECT_EQ(Vista().ColumnaActual(), -3);
        EXPECT_NE(Ficha(1, -3), gemora::Vacia);
        EXPECT_EQ(Ficha(1, -2), gemora::Vacia);
        // The gem fills its square, the last move's frame lies on its edge.
        const QImage Imagen = EnImagen(c);
        EXPECT_NE(QColor(Imagen.pixel(D / 2, D / 2)), QColor(Qt::white));
        EXPECT_EQ(QColor(Imagen.pixel(0, D / 2)), QColor(255, 0, 0));
        EXPECT_EQ(QColor(Imagen.pixel(D - 1, D / 2)), QColor(255, 0, 0));
        EXPECT_EQ(EnImagen(Vista().Cuadro(1, -2)).pixel(0, D / 2), Vista().ImagenCasilla(1, -2).pixel(0, D / 2))
            << "the next square untouched";

        // The keyboard: from the pointer's point two to the right and one
        // down, the cursor's frame on that square, and Enter plays there.
        for (const Qt::Key k : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down}) QTest::keyClick(&Form.Tablero(), k);
        ASSERT_EQ(std::pair(Vista().Teclado()->Fila(), Vista().Teclado()->Columna()), std::pair(2, -1));
        const QRect k = Vista().Cuadro(2, -1);
        const QRect Visible(Horizontal(), Vertical(), Vista().viewport()->width(), Vista().viewport()->height());
        EXPECT_TRUE(Visible.contains(k)) << "kept in view";
        const QImage Visto = Vista().PB_Tablero()->grab(k).toImage();
        const auto Marco = Vista().MarcoAEscala(gemora::imagenes::MarcoTeclado());
        EXPECT_EQ(QColor(Visto.pixel(Marco.Margen * r(), D / 2)), gemora::imagenes::MarcoTeclado().Color);
        EXPECT_NE(QColor(Visto.pixel((Marco.Margen + Marco.Grosor) * r(), D / 2)),
                  gemora::imagenes::MarcoTeclado().Color);
        QTest::keyClick(&Form.Tablero(), Qt::Key_Return);
        EXPECT_NE(Ficha(2, -1), gemora::Vacia);
        EXPECT_EQ(Vista().FilaMarcada(), 2);

        // Centring on the last gem brings its square's middle to the view's.
        Form.CentrarGema1Click();
        const QPoint Medio(Vista().viewport()->width() / 2, Vista().viewport()->height() / 2);
        EXPECT_EQ(PuntoEn(Medio), std::pair(2, -1));
        Form.Centrar1Click();
        EXPECT_EQ(PuntoEn(Medio), std::pair(0, 0));
    }
}

TEST_F(Zoom, FittingFollowsTheWindowsSize) {
    Activar(Form);
    Form.resize(640, 580);
    QApplication::processEvents();
    prueba::Accion(Form, "AjustarVentana1")->trigger();
    QApplication::processEvents();  // the scroll bars go
    const auto Ajusta = [this] {
        const int Lado = std::min(Vista().viewport()->width(), Vista().viewport()->height());
        EXPECT_LE(Vista().TamanoTablero(), Lado);
        EXPECT_GT(Vista().TamanoTablero() + 31, Lado) << "no larger square fits";
        EXPECT_EQ(Vista().horizontalScrollBar()->maximum(), 0);
        EXPECT_EQ(Vista().verticalScrollBar()->maximum(), 0);
        EXPECT_TRUE(prueba::Accion(Form, "AjustarVentana1")->isChecked());
    };
    Ajusta();
    const int Antes = Vista().TamanoCasilla();
    Form.resize(1000, 900);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Vista().TamanoCasilla() != Antes; }));
    Ajusta();
    EXPECT_GT(Vista().TamanoCasilla(), Antes);
    // A zoom command ends fitting; a smaller window then scrolls.
    const int Ajustado = Vista().Zoom();
    prueba::Accion(Form, "Acercar1")->trigger();
    EXPECT_FALSE(prueba::Accion(Form, "AjustarVentana1")->isChecked());
    EXPECT_GT(Vista().Zoom(), Ajustado);
    const int Casilla = Vista().TamanoCasilla();
    Form.resize(500, 420);
    QApplication::processEvents();
    EXPECT_EQ(Vista().TamanoCasilla(), Casilla);
    EXPECT_GT(Vista().horizontalScrollBar()->maximum(), 0);
}

TEST_F(Zoom, FittingASmallWindowKeepsTheGameInViewAndSaysSo) {
    Activar(Form);
    Form.resize(483, 396);
    QApplication::processEvents();
    Clic(Form, 10, 12);
    Vista().FijarZoom(TVistaTablero::ZoomMinimo);
    const int Menor = Vista().TamanoCasilla();
    prueba::Accion(Form, "Acercar1")->trigger();
    Vista().horizontalScrollBar()->setValue(0);
    Vista().verticalScrollBar()->setValue(0);
    prueba::Accion(Form, "AjustarVentana1")->trigger();
    QApplication::processEvents();
    // The board cannot fit whole: at its smallest, with the gem in view, and
    // the hint says why it scrolls.
    EXPECT_EQ(Vista().TamanoCasilla(), Menor);
    const QRect Gema = Vista().Cuadro(10, 12).translated(-Horizontal(), -Vertical());
    EXPECT_TRUE(Vista().viewport()->rect().contains(Gema.center()));
    EXPECT_TRUE(prueba::Accion(Form, "AjustarVentana1")->statusTip().contains(QStringLiteral("50 %")));
    // A window large enough: the plain hint, and the board in its middle.
    Form.resize(1200, 1100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Vista().CabeEntero(); }));
    EXPECT_EQ(prueba::Accion(Form, "AjustarVentana1")->statusTip(),
              QStringLiteral("Ver el tablero entero, tan grande como la ventana permite."));
    prueba::Accion(Form, "TamanoNormal1")->trigger();
    QApplication::processEvents();
    const QPoint Esquina = Vista().PB_Tablero()->pos();
    EXPECT_NEAR(Esquina.x(), (Vista().viewport()->width() - Vista().TamanoTablero()) / 2, 1);
    EXPECT_NEAR(Esquina.y(), (Vista().viewport()->height() - Vista().TamanoTablero()) / 2, 1);
}

TEST_F(Zoom, ControlWheelKeepsThePointUnderThePointer) {
    Activar(Form);
    Form.resize(600, 480);
    QApplication::processEvents();
    Form.Centrar1Click();
    const QPoint Puntero(70, 90);
    const auto Debajo = PuntoEn(Puntero);
    // Where inside its square the pointer lies, as a share of the square.
    const auto Dentro = [&] {
        return QPointF(double((Horizontal() + Puntero.x()) % Vista().TamanoCasilla()) / Vista().TamanoCasilla(),
                       double((Vertical() + Puntero.y()) % Vista().TamanoCasilla()) / Vista().TamanoCasilla());
    };
    for (const auto& [Delta, z] : {std::pair{120, 125}, {120, 150}, {240, 250}, {-120, 200}, {-360, 100}}) {
        SCOPED_TRACE(z);
        const QPointF Sitio = Dentro();
        Rueda(Puntero, Delta, Qt::ControlModifier);
        EXPECT_EQ(Vista().Zoom(), z);
        EXPECT_EQ(PuntoEn(Puntero), Debajo);
        // Rounded down to the new square's pixels at each step.
        EXPECT_NEAR(Dentro().x(), Sitio.x(), 0.1);
        EXPECT_NEAR(Dentro().y(), Sitio.y(), 0.1);
    }
    // The plain wheel scrolls and leaves the zoom.
    const int Arriba = Vertical();
    Rueda(Puntero, -120, Qt::NoModifier);
    EXPECT_EQ(Vista().Zoom(), 100);
    EXPECT_GT(Vertical(), Arriba);

    // From the pop-up menu, the point it was opened on; forgotten once the
    // menu is gone.
    const QPoint Menu(200, 150);
    const auto Abierto = PuntoEn(Menu);
    emit Vista().PopupRequest(Vista().viewport()->mapToGlobal(Menu));
    prueba::Accion(Form, "Acercar1")->trigger();
    EXPECT_EQ(Vista().Zoom(), 125);
    EXPECT_EQ(PuntoEn(Menu), Abierto);
    CerrarMenu();
    QApplication::processEvents();
    prueba::Accion(Form, "TamanoNormal1")->trigger();

    // A zoom by command holds the pointer's point too.
    QCursor::setPos(Vista().viewport()->mapToGlobal(Puntero));
    if (Vista().viewport()->mapFromGlobal(QCursor::pos()) != Puntero) GTEST_SKIP() << "no pointer to place here";
    const auto Ahora = PuntoEn(Puntero);
    prueba::Accion(Form, "Acercar1")->trigger();
    EXPECT_EQ(Vista().Zoom(), 125);
    EXPECT_EQ(PuntoEn(Puntero), Ahora);
    EXPECT_EQ(std::pair(Vista().FilaActual(), Vista().ColumnaActual()), Ahora) << "the current point follows";
}

TEST_F(Zoom, AtOneHundredPercentThePictureIsAsBefore) {
    // The same game in a window never zoomed, and in this one zoomed in and
    // out with moves made meanwhile (the frame moved, gems captured).
    TMainForm Otra;
    prueba::Accion(Otra, "Humano1")->trigger();
    const auto Jugar = [](TMainForm& Ventana, std::int32_t f, std::int32_t c) {
        Ventana.Tablero().FijarActual(f, c);
        Ventana.PB_TableroClick();
    };
    for (const auto& [f, c] : {std::pair{0, 0}, {0, 1}, {5, 5}, {0, 2}}) {
        Jugar(Form, f, c);
        Jugar(Otra, f, c);
    }
    prueba::Accion(Form, "Acercar1")->trigger();
    Jugar(Form, 0, 3);  // captures (0, 1) and (0, 2)
    Vista().FijarZoom(400);
    Jugar(Form, -15, -15);
    prueba::Accion(Form, "AjustarVentana1")->trigger();
    Jugar(Form, 15, 14);
    Vista().FijarZoom(50);
    prueba::Accion(Form, "TamanoNormal1")->trigger();
    for (const auto& [f, c] : {std::pair{0, 3}, {-15, -15}, {15, 14}}) Jugar(Otra, f, c);
    ASSERT_EQ(Form.Partida().Tablero().Zona().Ficha(0, 1), gemora::Vacia);
    EXPECT_EQ(Vista().ImagenTablero(), Otra.Tablero().ImagenTablero());
    EXPECT_EQ(Vista().MarcoAEscala(gemora::imagenes::MarcoTeclado()).Grosor, gemora::imagenes::MarcoTeclado().Grosor);
}

TEST_F(Zoom, ZoomedPicturesAreDrawnNotEnlargedWithCrispGridLines) {
    // At 400 % a gem has the detail of its 4x drawing: not 2 x 2 blocks of a
    // smaller picture.
    Clic(Form, 0, 1);
    Vista().FijarZoom(400);
    const QImage Gema = Vista().ImagenTablero().copy(Vista().Cuadro(0, 1));
    int Iguales = 0, Todos = 0;
    for (int y = 40; y < 84; y += 2)
        for (int x = 40; x < 84; x += 2, ++Todos)
            if (Gema.pixel(x, y) == Gema.pixel(x + 1, y) && Gema.pixel(x, y) == Gema.pixel(x, y + 1)) ++Iguales;
    EXPECT_LT(Iguales, Todos / 2);
    // At every zoom a plain point is white with one black row and one black
    // column crossing: one device pixel each, nothing grey. An edge point
    // keeps its outer black line and its grid line whole too.
    for (const int z : {50, 67, 125, 150, 250, 400}) {
        SCOPED_TRACE(z);
        Vista().FijarZoom(z);
        const QImage Teja = Vista().ImagenTablero().copy(Vista().Cuadro(5, 5)).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(Teja.width(), Vista().TamanoCasilla());
        int Filas = 0, Columnas = 0, Otros = 0;
        for (int i = 0; i < Teja.width(); ++i) {
            bool Fila = true, Columna = true;
            for (int j = 0; j < Teja.width(); ++j) {
                Fila = Fila && Teja.pixel(j, i) == qRgb(0, 0, 0);
                Columna = Columna && Teja.pixel(i, j) == qRgb(0, 0, 0);
                const QRgb p = Teja.pixel(i, j);
                if (p != qRgb(0, 0, 0) && p != qRgb(255, 255, 255)) ++Otros;
            }
            Filas += Fila;
            Columnas += Columna;
        }
        EXPECT_EQ(Filas, 1);
        EXPECT_EQ(Columnas, 1);
        EXPECT_EQ(Otros, 0);
        const QImage Borde = Vista().ImagenTablero().copy(Vista().Cuadro(-15, 5)).convertToFormat(QImage::Format_RGB32);
        int Negras = 0;
        for (int y = 0; y < Borde.height(); ++y) {
            bool Fila = true;
            for (int x = 0; x < Borde.width(); ++x) Fila = Fila && Borde.pixel(x, y) == qRgb(0, 0, 0);
            Negras += Fila;
        }
        EXPECT_EQ(Negras, 2) << "the band's outer line and the grid line";
    }
}

}  // namespace
