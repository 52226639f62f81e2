// The board view of the main window: the tiles of the empty board, gems
// drawn over their tile, the last-move frame, the pointer tracking, the two
// centrings and the painting from the off-screen picture.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "gemora_main.h"
#include "gemora_state.h"
#include "gemora_teclado.h"
#include "gemora_vista_tablero.h"
#include "main_window_support.h"

namespace {

// A gem put straight on the game's board, with no move made, to test what
// the view draws.
void PonerFicha(TMainForm& Form, std::int32_t Fila, std::int32_t Columna, gemora::TFicha Ficha) {
    gemora::TTablero t = Form.Partida().Tablero();
    t.PonerFicha(Fila, Columna, Ficha);
    Form.Situar(t, Form.Partida().Turno());
}

constexpr std::int32_t SinMarca = 40000;

QImage Dibujo(const QString& Nombre) {
    return QImage(QStringLiteral(":/pictures/") + Nombre).convertToFormat(QImage::Format_RGB32);
}

QImage Cuadro(const QImage& Tablero, std::int32_t Fila, std::int32_t Columna) {
    return Tablero.copy((Columna + 15) * 31, (Fila + 15) * 31, 31, 31);
}

bool EsRojo(QRgb Pixel) { return (Pixel & 0xFFFFFFu) == 0xFF0000u; }

// A main window that counts the board's clicks.
class Ventana : public TMainForm {
public:
    void PB_TableroClick() override { ++Clicks; }
    int Clicks = 0;
};

void Procesar() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

class BoardView : public ::testing::Test {
protected:
    void Mover(int X, int Y, Qt::MouseButtons Botones = Qt::NoButton) {
        const QPointF Local(X, Y);
        QMouseEvent Evento(QEvent::MouseMove, Local, Form.Tablero().PB_Tablero()->mapToGlobal(Local), Qt::NoButton,
                           Botones, Qt::NoModifier);
        QApplication::sendEvent(Form.Tablero().PB_Tablero(), &Evento);
    }
    void Soltar(int X, int Y, Qt::MouseButton Boton) {
        const QPointF Local(X, Y);
        const QPointF Global = Form.Tablero().PB_Tablero()->mapToGlobal(Local);
        QMouseEvent Pulsar(QEvent::MouseButtonPress, Local, Global, Boton, Boton, Qt::NoModifier);
        QApplication::sendEvent(Form.Tablero().PB_Tablero(), &Pulsar);
        QMouseEvent Soltar(QEvent::MouseButtonRelease, Local, Global, Boton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Form.Tablero().PB_Tablero(), &Soltar);
    }
    // Shows the window with this outer size and waits for its layout.
    void Mostrar(int Ancho, int Alto) {
        Form.show();
        Form.resize(Ancho, Alto);
        Procesar();
    }
    int Vertical() const { return Form.Tablero().verticalScrollBar()->value(); }
    int Horizontal() const { return Form.Tablero().horizontalScrollBar()->value(); }
    int AltoVisible() const { return Form.Tablero().viewport()->height(); }
    int AnchoVisible() const { return Form.Tablero().viewport()->width(); }

    Ventana Form;
};

TEST_F(BoardView, EmptyBoardFollowsTheTileRule) {
    const std::map<std::string, QImage> Casillas = {
        {"Cell7", Dibujo("Cell7.png")},       {"cell8", Dibujo("cell8.png")},           {"cell9", Dibujo("cell9.png")},
        {"cell4", Dibujo("cell4.png")},       {"Cell5", Dibujo("Cell5.png")},           {"cell6", Dibujo("cell6.png")},
        {"Cell1", Dibujo("Cell1.png")},       {"cell2", Dibujo("cell2.png")},           {"cell3", Dibujo("cell3.png")},
        {"CellMark", Dibujo("CellMark.png")}, {"CellCenter", Dibujo("CellCenter.png")},
    };
    // The table below can only tell tiles apart if the pictures differ.
    for (auto a = Casillas.begin(); a != Casillas.end(); ++a) {
        ASSERT_EQ(a->second.size(), QSize(31, 31)) << a->first;
        for (auto b = std::next(a); b != Casillas.end(); ++b)
            ASSERT_NE(a->second, b->second) << a->first << " " << b->first;
    }

    struct Caso {
        std::int32_t Fila, Columna;
        const char* Casilla;
    };
    const Caso Casos[] = {
        {-15, -15, "Cell7"},  {-15, 15, "cell9"},  {15, 15, "cell3"},   {15, -15, "Cell1"},  // corners
        {-15, -14, "cell8"},  {-15, 0, "cell8"},   {-15, 14, "cell8"},                       // top edge
        {15, -14, "cell2"},   {15, 7, "cell2"},    {15, 14, "cell2"},                        // bottom edge
        {-14, -15, "cell4"},  {0, -15, "cell4"},   {14, -15, "cell4"},                       // left edge
        {-14, 15, "cell6"},   {9, 15, "cell6"},    {14, 15, "cell6"},                        // right edge
        {-3, -3, "CellMark"}, {-3, 3, "CellMark"}, {3, -3, "CellMark"}, {3, 3, "CellMark"},  // diamonds
        {0, 0, "CellCenter"},                                                                // star
        {-14, -14, "Cell5"},  {14, 14, "Cell5"},   {0, 1, "Cell5"},     {1, 0, "Cell5"},     // the field
        {3, 0, "Cell5"},      {-3, 2, "Cell5"},    {2, 3, "Cell5"},     {4, 4, "Cell5"},    {-3, -4, "Cell5"},
    };
    ASSERT_EQ(Form.Tablero().ImagenTablero().size(), QSize(961, 961));
    // Tiles are copied as they are, neither scaled nor blended: pixel for
    // pixel on any machine.
    for (const Caso& c : Casos)
        EXPECT_EQ(Cuadro(Form.Tablero().ImagenTablero(), c.Fila, c.Columna), Casillas.at(c.Casilla))
            << "(" << c.Fila << ", " << c.Columna << ") should show " << c.Casilla;
}

TEST_F(BoardView, GemIsStretchedOverItsTileWithWhiteLeftOut) {
    struct Caso {
        std::int32_t Fila, Columna;
        gemora::TFicha Lado;
        const char* Casilla;
    };
    // Edge tiles: their corners are not white, so a white gem background
    // drawn opaque would show.
    const Caso Casos[] = {{-15, -15, 0, "Cell7.png"}, {15, 15, 1, "cell3.png"}, {0, -15, 0, "cell4.png"}};
    for (const Caso& c : Casos) {
        SCOPED_TRACE(testing::Message() << "(" << c.Fila << ", " << c.Columna << ") side " << int(c.Lado));
        const QImage Casilla = Dibujo(c.Casilla);
        Form.Tablero().DibujarGema(c.Fila, c.Columna, c.Lado);
        const QImage Hecho = Cuadro(Form.Tablero().ImagenTablero(), c.Fila, c.Columna);

        // Where the gem is wholly transparent the tile shows as it is, pixel
        // for pixel on any machine.
        bool AlgunoNoBlanco = false;
        for (int Esquina = 0; Esquina < 4; ++Esquina) {
            const int x0 = (Esquina & 1) ? 28 : 0, y0 = (Esquina & 2) ? 28 : 0;
            for (int y = y0; y < y0 + 3; ++y)
                for (int x = x0; x < x0 + 3; ++x) {
                    EXPECT_EQ(Hecho.pixel(x, y), Casilla.pixel(x, y)) << "corner pixel " << x << "," << y;
                    AlgunoNoBlanco |= (Casilla.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu;
                }
        }
        EXPECT_TRUE(AlgunoNoBlanco) << "the tile's corners cannot reveal an opaque background";

        const QColor Centro = QColor::fromRgb(Hecho.pixel(15, 15));
        EXPECT_NE(Hecho.pixel(15, 15), Casilla.pixel(15, 15));
        if (c.Lado == 0)  // Gema1, yellow
            EXPECT_TRUE(Centro.red() > 180 && Centro.green() > 140 && Centro.blue() < 140)
                << Centro.name().toStdString();
        else  // Gema2, green
            EXPECT_TRUE(Centro.green() > Centro.red() + 40 && Centro.green() > Centro.blue() + 40)
                << Centro.name().toStdString();
    }
}

TEST_F(BoardView, LastMoveFrameIsDrawnAndMovedOn) {
    // The square of a gem of side 1 at (2, 5), without any frame, from a
    // second window.
    Ventana Referencia;
    Referencia.Tablero().DibujarGema(2, 5, 1);
    const QImage SoloGema = Referencia.Tablero().ImagenTablero();

    auto ColocarEnmarcada = [this] {
        PonerFicha(Form, 2, 5, 1);
        Form.Tablero().DibujarGema(2, 5, 1);
        Form.Tablero().MarcarUltima(2, 5);
        Form.Tablero().FijarMarcada(2, 5);
    };
    auto Enmarcada = [this](std::int32_t Fila, std::int32_t Columna) {
        const QImage C = Cuadro(Form.Tablero().ImagenTablero(), Fila, Columna);
        for (int i = 0; i <= 30; ++i)
            if (!EsRojo(C.pixel(i, 0)) || !EsRojo(C.pixel(i, 30)) || !EsRojo(C.pixel(0, i)) || !EsRojo(C.pixel(30, i)))
                return false;
        return true;
    };

    ColocarEnmarcada();
    ASSERT_TRUE(Enmarcada(2, 5));
    // Only the outermost pixels: the inside is the gem as drawn.
    EXPECT_EQ(Cuadro(Form.Tablero().ImagenTablero(), 2, 5).copy(1, 1, 29, 29),
              Cuadro(SoloGema, 2, 5).copy(1, 1, 29, 29));
    EXPECT_EQ(Form.Tablero().FilaMarcada(), 2);

    // The frame moves on while the gem stays: the gem is redrawn unframed.
    Form.Tablero().MarcarUltima(-4, 7);
    EXPECT_EQ(Cuadro(Form.Tablero().ImagenTablero(), 2, 5), Cuadro(SoloGema, 2, 5));
    EXPECT_TRUE(Enmarcada(-4, 7));
    EXPECT_EQ(Form.Tablero().FilaMarcada(), 2) << "MarcarUltima leaves the marked point to its caller";
    EXPECT_EQ(Form.Tablero().ColumnaMarcada(), 5);

    // The framed gem was captured: its point is left as an empty tile.
    Form.NuevaPartidaClick();
    ColocarEnmarcada();
    PonerFicha(Form, 2, 5, gemora::Vacia);
    Form.Tablero().MarcarUltima(-4, 7);
    EXPECT_EQ(Cuadro(Form.Tablero().ImagenTablero(), 2, 5), Dibujo("Cell5.png"));
    EXPECT_TRUE(Enmarcada(-4, 7));

    // No frame recorded (a take-back of the first move): nothing is removed.
    Form.NuevaPartidaClick();
    ColocarEnmarcada();
    Form.Tablero().FijarMarcada(SinMarca, SinMarca);
    Form.Tablero().MarcarUltima(-4, 7);
    EXPECT_TRUE(Enmarcada(2, 5));
    EXPECT_TRUE(Enmarcada(-4, 7));

    // No new point: the frame is only removed, nothing else is drawn.
    Form.NuevaPartidaClick();
    ColocarEnmarcada();
    Form.Tablero().MarcarUltima(SinMarca, SinMarca);
    EXPECT_EQ(Form.Tablero().ImagenTablero(), SoloGema);
}

TEST_F(BoardView, PointerGivesThePointAndItsStatusText) {
    EXPECT_TRUE(Form.Tablero().PB_Tablero()->hasMouseTracking());
    EXPECT_EQ(Form.Panel(0)->text(), QStringLiteral("( 00 , 00 )"));

    // Pixel -> coordinate, the same for columns (X) and rows (Y). Outside
    // the board (a button held) the division truncates toward zero.
    const std::pair<int, int> Casos[] = {{0, -15},  {30, -15}, {31, -14}, {464, -1}, {465, 0},   {495, 0},   {496, 1},
                                         {929, 14}, {930, 15}, {960, 15}, {-5, -15}, {-30, -15}, {-31, -16}, {991, 16}};
    for (const auto& [Pixel, Coordenada] : Casos) {
        Mover(Pixel, 480, Qt::LeftButton);
        EXPECT_EQ(Form.Tablero().ColumnaActual(), Coordenada) << "X = " << Pixel;
        EXPECT_EQ(Form.Tablero().FilaActual(), 0) << "X = " << Pixel;
        Mover(480, Pixel);
        EXPECT_EQ(Form.Tablero().FilaActual(), Coordenada) << "Y = " << Pixel;
        EXPECT_EQ(Form.Tablero().ColumnaActual(), 0) << "Y = " << Pixel;
    }

    Mover(470, 10);
    EXPECT_EQ(Form.Panel(0)->text(), QStringLiteral("( 0 , -15 )"));
    Mover((-3 + 15) * 31 + 30, (12 + 15) * 31);  // column -3, row 12
    EXPECT_EQ(Form.Panel(0)->text(), QStringLiteral("( -3 , 12 )"));

    // A new game makes (0, 0) current; the panel waits for the pointer.
    Form.NuevaPartidaClick();
    EXPECT_EQ(Form.Tablero().FilaActual(), 0);
    EXPECT_EQ(Form.Tablero().ColumnaActual(), 0);
    EXPECT_EQ(Form.Panel(0)->text(), QStringLiteral("( -3 , 12 )"));
}

TEST_F(BoardView, ClickIsTheLeftButtonReleasedOverTheBoard) {
    Mostrar(483, 375);
    Soltar(100, 100, Qt::LeftButton);
    EXPECT_EQ(Form.Clicks, 1);
    Soltar(100, 100, Qt::RightButton);
    EXPECT_EQ(Form.Clicks, 1);
    EXPECT_TRUE(Form.Menu_Tablero()->isVisible()) << "the right button opens the board's pop-up menu";
    prueba::CerrarMenu();
    EXPECT_EQ(Form.Menu_Tablero()->defaultAction(), prueba::Accion(Form, "Deshacer1"));
    EXPECT_FALSE(prueba::Accion(Form, "Deshacer1")->isEnabled());
}

TEST_F(BoardView, CentringOnTheMiddle) {
    // Outer sizes: the window at start, a narrow one, and one larger than
    // the board, where both positions clamp to 0.
    const QSize Tamanos[] = {{483, 375}, {320, 700}, {1300, 1150}};
    for (const QSize& Tamano : Tamanos) {
        SCOPED_TRACE(testing::Message() << Tamano.width() << " x " << Tamano.height());
        Mostrar(Tamano.width(), Tamano.height());
        const int h = AltoVisible(), w = AnchoVisible();
        // The paint box fixes the scroll range at the board's size.
        EXPECT_EQ(Form.Tablero().verticalScrollBar()->maximum(), std::max(0, 961 - h));
        EXPECT_EQ(Form.Tablero().horizontalScrollBar()->maximum(), std::max(0, 961 - w));

        Form.Tablero().verticalScrollBar()->setValue(3);
        Form.Tablero().horizontalScrollBar()->setValue(3);
        Form.Centrar1Click();
        if (h >= 961) {
            EXPECT_EQ(Vertical(), 0);
        } else {
            EXPECT_EQ(Vertical(), (961 - h) / 2);
            EXPECT_NEAR(Vertical() + h / 2.0, 480.5, 1.0) << "the board's middle is in the middle of the view";
        }
        if (w >= 961)
            EXPECT_EQ(Horizontal(), 0);
        else
            EXPECT_EQ(Horizontal(), (961 - w) / 2);
    }
}

TEST_F(BoardView, CentringOnTheLastGem) {
    const QSize Tamanos[] = {{483, 375}, {700, 420}, {1300, 1150}};
    struct Marca {
        std::int32_t Fila, Columna;
    };
    const Marca Marcas[] = {{0, 0}, {12, -3}, {-14, 14}, {5, -6}, {15, 15}, {-15, -15}};
    for (const QSize& Tamano : Tamanos) {
        Mostrar(Tamano.width(), Tamano.height());
        const int h = AltoVisible(), w = AnchoVisible();
        const int MaxV = std::max(0, 961 - h), MaxH = std::max(0, 961 - w);

        // Nothing while the take-back command is disabled or without a mark.
        Form.Tablero().FijarMarcada(12, -3);
        prueba::Accion(Form, "Deshacer1")->setEnabled(false);
        Form.Tablero().verticalScrollBar()->setValue(std::min(7, MaxV));
        Form.Tablero().horizontalScrollBar()->setValue(std::min(7, MaxH));
        Form.CentrarGema1Click();
        EXPECT_EQ(Vertical(), std::min(7, MaxV));
        EXPECT_EQ(Horizontal(), std::min(7, MaxH));
        prueba::Accion(Form, "Deshacer1")->setEnabled(true);
        Form.Tablero().FijarMarcada(gemora::SinPunto, Form.Tablero().ColumnaMarcada());
        Form.CentrarGema1Click();
        EXPECT_EQ(Vertical(), std::min(7, MaxV));

        for (const Marca& m : Marcas) {
            SCOPED_TRACE(testing::Message() << Tamano.width() << " x " << Tamano.height() << ", mark (" << m.Fila
                                            << ", " << m.Columna << ")");
            Form.Tablero().FijarMarcada(m.Fila, m.Columna);
            Form.CentrarGema1Click();
            const int V = std::clamp((62 * m.Fila + 961 - h) / 2, 0, MaxV);
            const int H = std::clamp((62 * m.Columna + 961 - w) / 2, 0, MaxH);
            EXPECT_EQ(Vertical(), V);
            EXPECT_EQ(Horizontal(), H);
            if (V > 0 && V < MaxV) {  // not clamped: the point's middle is the view's middle
                EXPECT_NEAR(Vertical() + h / 2.0, (m.Fila + 15) * 31 + 15.5, 1.0);
            }
        }
    }
}

TEST_F(BoardView, AutoCentringFollowsResizes) {
    Mostrar(483, 375);
    prueba::Accion(Form, "Deshacer1")->setEnabled(true);
    Form.Tablero().FijarMarcada(12, -3);

    EXPECT_FALSE(prueba::Accion(Form, "Autocentrado")->isChecked());
    prueba::Accion(Form, "Autocentrado")->trigger();  // the pop-up command
    EXPECT_TRUE(prueba::Accion(Form, "Autocentrado")->isChecked());
    EXPECT_FALSE(prueba::Accion(Form, "CentrarGema1")->isEnabled());

    // Resizing re-centres on the last gem against the new size.
    Mostrar(560, 330);
    int h = AltoVisible(), w = AnchoVisible();
    EXPECT_EQ(Vertical(), std::clamp((62 * 12 + 961 - h) / 2, 0, 961 - h));
    EXPECT_EQ(Horizontal(), std::clamp((62 * -3 + 961 - w) / 2, 0, 961 - w));

    prueba::Accion(Form, "Autocentrado")->trigger();
    EXPECT_FALSE(prueba::Accion(Form, "Autocentrado")->isChecked());
    EXPECT_TRUE(prueba::Accion(Form, "CentrarGema1")->isEnabled());
    Form.Tablero().verticalScrollBar()->setValue(5);
    Form.Tablero().horizontalScrollBar()->setValue(6);
    Mostrar(450, 300);  // smaller: the old positions stay in range
    EXPECT_EQ(Vertical(), 5);
    EXPECT_EQ(Horizontal(), 6);
}

TEST_F(BoardView, PaintingCopiesTheVisiblePartOfThePicture) {
    Mostrar(483, 375);
    Form.Tablero().verticalScrollBar()->setValue(200);
    Form.Tablero().horizontalScrollBar()->setValue(150);
    Procesar();
    Form.Tablero().DibujarGema(-7, -10, 1);  // square (155, 248): in view
    PonerFicha(Form, -7, -10, 1);
    Form.Tablero().MarcarUltima(-7, -10);

    const QRect Visible(Horizontal(), Vertical(), AnchoVisible(), AltoVisible());
    const QImage EnPantalla =
        Form.Tablero().PB_Tablero()->grab(Visible).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(EnPantalla, Form.Tablero().ImagenTablero().copy(Visible));
}

// The view on its own, without a main window: it reads the board only
// through the function it is given and tells of the pointer, clicks and
// pop-up requests by signals.
class BoardViewAlone : public ::testing::Test {
protected:
    BoardViewAlone() {
        Vista.FijarContenido([this](std::int32_t Fila, std::int32_t Columna) {
            ++Lecturas;
            if (Fila < -15 || Fila > 15 || Columna < -15 || Columna > 15) ++FueraDeRejilla;
            const auto Hay = Tablero.find({Fila, Columna});
            return Hay == Tablero.end() ? gemora::Vacia : Hay->second;
        });
    }
    QImage Cuadro(std::int32_t Fila, std::int32_t Columna) const {
        return ::Cuadro(Vista.ImagenTablero(), Fila, Columna);
    }

    std::map<std::pair<std::int32_t, std::int32_t>, gemora::TFicha> Tablero;
    int Lecturas = 0;
    int FueraDeRejilla = 0;
    TVistaTablero Vista;
};

TEST_F(BoardViewAlone, DrawsTheSameBoardAsTheMainWindow) {
    // Both drawn in this run: the window's view after three moves of a
    // game, this one from its own reading of the same points.
    TMainForm Form;
    prueba::Accion(Form, "Humano1")->trigger();
    for (const auto& [f, c] : {std::pair{0, 0}, {4, -7}, {-9, 12}}) {
        Form.Tablero().FijarActual(f, c);
        Form.PB_TableroClick();
    }
    Tablero = {{{0, 0}, 0}, {{4, -7}, 1}, {{-9, 12}, 0}};
    Vista.MostrarTodo(-9, 12);
    EXPECT_EQ(Vista.ImagenTablero(), Form.Tablero().ImagenTablero());
    EXPECT_EQ(Vista.FilaMarcada(), -9);
    EXPECT_EQ(Vista.ColumnaMarcada(), 12);
}

TEST_F(BoardViewAlone, AMoveRedrawsOnlyInsideTheGrid) {
    // A capturing gem in a corner: half of the sixteen points around it
    // are outside the grid, and are neither read nor drawn.
    const QImage Antes = Vista.ImagenTablero();
    Tablero = {{{15, 15}, 1}};
    Lecturas = 0;
    Vista.MostrarJugada(15, 15, 1, 1);
    EXPECT_EQ(FueraDeRejilla, 0);
    EXPECT_GT(Lecturas, 0);
    EXPECT_EQ(Vista.FilaMarcada(), 15);
    EXPECT_EQ(Vista.ColumnaMarcada(), 15);
    // The corner holds the framed gem; the rest of the picture is as before.
    QImage Resto = Vista.ImagenTablero();
    QImage Vacio = Antes;
    for (QImage* Imagen : {&Resto, &Vacio}) {
        QPainter p(Imagen);
        p.fillRect(Vista.Cuadro(15, 15), Qt::black);
    }
    EXPECT_EQ(Resto, Vacio);
    EXPECT_NE(Cuadro(15, 15), ::Cuadro(Antes, 15, 15));
}

TEST_F(BoardViewAlone, ATakeBackRedrawsTheChangedPointsAsTheyNowRead) {
    Tablero = {{{0, 0}, 0}, {{0, 1}, 1}, {{0, 2}, 1}, {{0, 3}, 0}};
    Vista.MostrarTodo(0, 3);
    // The gem at (0, 3) is taken back, the pair it had captured was never
    // drawn away: the list names the points in the order they changed.
    Tablero.erase({0, 3});
    gemora::TListaEstados Cambiadas;
    Cambiadas.Anadir(0, 3);
    Cambiadas.Anadir(0, 1);
    Vista.MostrarDeshecha(Cambiadas, 0, 2);
    EXPECT_EQ(Cuadro(0, 3), Dibujo("Cell5.png")) << "the taken-back gem is gone, frame and all";
    EXPECT_EQ(Vista.FilaMarcada(), 0);
    EXPECT_EQ(Vista.ColumnaMarcada(), 2);
    EXPECT_EQ(Cambiadas.Count(), 2U) << "the list is only read";
    const QImage Marcada = Cuadro(0, 2);
    EXPECT_TRUE(EsRojo(Marcada.pixel(0, 0)) && EsRojo(Marcada.pixel(30, 30)));
}

TEST_F(BoardViewAlone, ReportsThePointerClicksAndPopUpsBySignals) {
    std::vector<std::pair<std::int32_t, std::int32_t>> Puntos;
    int Clicks = 0;
    int Menus = 0;
    QObject::connect(&Vista, &TVistaTablero::PunteroMovido,
                     [&](std::int32_t Fila, std::int32_t Columna) { Puntos.emplace_back(Fila, Columna); });
    QObject::connect(&Vista, &TVistaTablero::Click, [&] { ++Clicks; });
    QObject::connect(&Vista, &TVistaTablero::PopupRequest, [&](QPoint) { ++Menus; });
    Vista.resize(300, 300);
    Vista.show();
    Procesar();

    TPaintBox* Lienzo = Vista.PB_Tablero();
    QMouseEvent Mover(QEvent::MouseMove, QPointF(470, 10), Lienzo->mapToGlobal(QPointF(470, 10)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Lienzo, &Mover);
    ASSERT_EQ(Puntos.size(), 1U);
    EXPECT_EQ(Puntos[0], std::make_pair(-15, 0));
    EXPECT_EQ(Vista.FilaActual(), -15);
    EXPECT_EQ(Vista.ColumnaActual(), 0);
    // The game's own choice is current too, without a report.
    Vista.FijarActual(3, 4);
    EXPECT_EQ(Vista.FilaActual(), 3);
    EXPECT_EQ(Puntos.size(), 1U);

    for (Qt::MouseButton Boton : {Qt::LeftButton, Qt::RightButton}) {
        const QPointF Local(100, 100);
        QMouseEvent Soltar(QEvent::MouseButtonRelease, Local, Lienzo->mapToGlobal(Local), Boton, Qt::NoButton,
                           Qt::NoModifier);
        QApplication::sendEvent(Lienzo, &Soltar);
    }
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(Menus, 1);
    // The keyboard plays through the same click.
    Vista.Teclado()->Jugar();
    EXPECT_EQ(Clicks, 2);
}

TEST_F(BoardViewAlone, WithoutABoardReadsEveryPointAsEmpty) {
    // The view outlives its reading when its owner goes first.
    Tablero = {{{2, 2}, 0}};
    Vista.MostrarTodo(2, 2);
    Vista.FijarContenido(nullptr);
    EXPECT_EQ(Vista.Ficha(2, 2), gemora::Vacia);
    Vista.MarcarUltima(gemora::SinPunto, 0);
    EXPECT_EQ(Cuadro(2, 2), Dibujo("Cell5.png"));
    EXPECT_EQ(Vista.Teclado()->Descripcion(), QStringLiteral("Punto ( 0 , 0 ): libre"));
}

}  // namespace
