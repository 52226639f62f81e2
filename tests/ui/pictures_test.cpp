// The pictures at the screen's pixel ratio: at ratio 1 the board is the one
// the game has always drawn (a stored rendering, up to the rounding of the
// gems' blending), and at higher ratios the board, the gems and the small
// pictures carry the detail of pictures drawn at that size, not the blocks of
// scaled-up 1x pictures.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>

#include "About.h"
#include "gemora_boton.h"
#include "gemora_imagenes.h"
#include "main_window_support.h"
#include "picture_support.h"

using namespace prueba;

namespace {

// A game between two persons with gems of both sides, a capture, gems on
// the band and the corners, a last-move frame and a take-back.
void JugarPartidaFija(TMainForm& Form) {
    Form.Humano1Click();
    Form.NuevaPartidaClick();
    const std::int32_t Jugadas[][2] = {{0, 0}, {0, 1}, {5, 5}, {0, 2}, {0, 3}, {-15, -15}, {15, 14}, {-3, 3}, {15, 15}};
    for (const auto& j : Jugadas) Clic(Form, j[0], j[1]);
    Form.Deshacer1Click();
}

const QString Referencia = QStringLiteral(GEMORA_TEST_DATA_DIR "/board_1x.png");

// The board against its stored rendering: the tiles and the frame are copied
// and filled as they are, only the six gems' squares are scaled and blended,
// so only their pixels may round otherwise.
constexpr TMargen MargenTablero{8, 6 * 31 * 31};

TEST(Pictures, BoardAtRatioOneIsTheStoredRendering) {
    TMainForm Form;
    TVigia Vigia;
    JugarPartidaFija(Form);
    ASSERT_EQ(Form.Tablero().ImagenTablero().size(), QSize(961, 961));
    const QImage Hoy = Form.Tablero().ImagenTablero().convertToFormat(QImage::Format_RGB32);
    if (qEnvironmentVariableIsSet("GEMORA_WRITE_REFERENCE")) {
        ASSERT_TRUE(Hoy.save(Referencia));
    }
    const QImage Guardada = QImage(Referencia).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(Guardada.isNull()) << Referencia.toStdString();
    EXPECT_TRUE(DibujoComo(Hoy, Guardada, MargenTablero));
}

// The device pixels of a point's square in a picture of the board drawn at
// an integer ratio.
QImage CuadroDispositivo(const TMainForm& Form, std::int32_t Fila, std::int32_t Columna) {
    const int r = qRound(Form.Tablero().ImagenTablero().devicePixelRatio());
    const QRect c = Form.Tablero().Cuadro(Fila, Columna);
    return Form.Tablero()
        .ImagenTablero()
        .copy(c.x() * r, c.y() * r, c.width() * r, c.height() * r)
        .convertToFormat(QImage::Format_RGB32);
}

// The share of the 2 x 2 blocks inside a gem's disc whose four pixels are
// the same: 1 for a 1x picture scaled up, far less for one drawn at the size.
double Bloques(const QImage& Gema) {
    const int n = Gema.width();
    int Iguales = 0;
    int Todos = 0;
    for (int y = 0; y + 1 < n; y += 2)
        for (int x = 0; x + 1 < n; x += 2) {
            const double dx = x + 1 - n / 2.0, dy = y + 1 - n / 2.0;
            if (dx * dx + dy * dy > 0.16 * n * n) continue;
            const QRgb p = Gema.pixel(x, y);
            ++Todos;
            if (Gema.pixel(x + 1, y) == p && Gema.pixel(x, y + 1) == p && Gema.pixel(x + 1, y + 1) == p) ++Iguales;
        }
    return Todos == 0 ? 1.0 : double(Iguales) / Todos;
}

QImage Dibujo(const QString& Nombre) {
    return QImage(QStringLiteral(":/pictures/") + Nombre).convertToFormat(QImage::Format_RGB32);
}

TEST(Pictures, BoardAtIntegerRatiosIsDrawnFromTheLargerPictures) {
    for (const int r : {2, 3}) {
        SCOPED_TRACE(r);
        TMainForm Form;
        TVigia Vigia;
        JugarPartidaFija(Form);
        Form.PonerRatio(r);
        ASSERT_EQ(Form.Tablero().ImagenTablero().size(), QSize(961 * r, 961 * r));
        EXPECT_EQ(Form.Tablero().ImagenTablero().devicePixelRatio(), r);
        const QString Sufijo = QStringLiteral("@%1x.png").arg(r);
        // Empty points: the tiles of that scale, pixel for pixel.
        EXPECT_TRUE(CuadroDispositivo(Form, 5, -5) == Dibujo(QStringLiteral("Cell5") + Sufijo));
        EXPECT_TRUE(CuadroDispositivo(Form, -15, 0) == Dibujo(QStringLiteral("cell8") + Sufijo));
        EXPECT_TRUE(CuadroDispositivo(Form, 3, 3) == Dibujo(QStringLiteral("CellMark") + Sufijo));
        EXPECT_TRUE(CuadroDispositivo(Form, 0, 1) == Dibujo(QStringLiteral("Cell5") + Sufijo)) << "captured";
        // Gems: the detail of the larger gem picture, not blocks.
        for (const auto& [f, c] : {std::pair{0, 0}, {5, 5}, {-15, -15}}) {
            const QImage Gema = CuadroDispositivo(Form, f, c);
            EXPECT_LT(Bloques(Gema), 0.5) << f << "," << c;
        }
        // The last move's frame: one board pixel, r device pixels, red.
        const QImage Marcada = CuadroDispositivo(Form, -3, 3);
        for (int i = 0; i < r; ++i) EXPECT_EQ(QColor(Marcada.pixel(i, 20)), QColor(255, 0, 0)) << i;
        EXPECT_NE(QColor(Marcada.pixel(r, 20)), QColor(255, 0, 0));
    }
}

TEST(Pictures, BoardIsDrawnAnewForTheScreenItIsPaintedOn) {
    TMainForm Form;
    TVigia Vigia;
    JugarPartidaFija(Form);
    Form.PonerRatio(2);  // as on a screen left behind
    Form.show();
    Form.Tablero().PB_Tablero()->repaint();
    EXPECT_TRUE(QTest::qWaitFor([&Form] { return Form.Tablero().ImagenTablero().devicePixelRatio() == 1.0; }));
    EXPECT_TRUE(DibujoComo(Form.Tablero().ImagenTablero(), QImage(Referencia), MargenTablero));
}

TEST(Pictures, ScaledUpOneXGemWouldBeBlocks) {
    // The measure itself: a gem drawn at 1x and doubled is all blocks, the
    // 2x drawing is not.
    const QImage Doble = Dibujo(QStringLiteral("Gema2.png")).scaled(62, 62);
    EXPECT_EQ(Bloques(Doble), 1.0);
    EXPECT_LT(Bloques(Dibujo(QStringLiteral("Gema2@2x.png"))), 0.5);
}

TEST(Pictures, BoardAtFractionalRatiosCoversTheScreensPixels) {
    for (const double r : {1.25, 1.5}) {
        SCOPED_TRACE(r);
        TMainForm Form;
        TVigia Vigia;
        JugarPartidaFija(Form);
        Form.PonerRatio(r);
        const int Lado = static_cast<int>(std::ceil(961 * r));
        EXPECT_EQ(Form.Tablero().ImagenTablero().size(), QSize(Lado, Lado));
        EXPECT_EQ(Form.Tablero().ImagenTablero().devicePixelRatio(), r);
        // The grid's crossing at the centre of an empty point is black, a
        // gem's middle is yellow.
        const auto Punto = [&](std::int32_t f, std::int32_t c) {
            const QPointF m = QRectF(Form.Tablero().Cuadro(f, c)).center();
            return QColor(Form.Tablero().ImagenTablero().pixel(int(m.x() * r), int(m.y() * r)));
        };
        EXPECT_LT(Punto(5, -5).lightness(), 80);
        const QColor Gema = Punto(5, 5);
        EXPECT_GT(Gema.red(), 150);
        EXPECT_LT(Gema.blue(), 120);
    }
}

TEST(Pictures, SmallPicturesComeInEveryScale) {
    TMainForm Form;
    TAboutBox Acerca;
    const auto Igual = [](const QPixmap& a, const QImage& b) {
        return a.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
               b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    for (const int r : {2, 3}) {
        SCOPED_TRACE(r);
        const QString Sufijo = QStringLiteral("@%1x.png").arg(r);
        const auto Variante = [&](const char* Nombre) {
            return QImage(QStringLiteral(":/pictures/") + QString::fromLatin1(Nombre) + Sufijo);
        };
        // The tool bar's glyphs, normal and disabled.
        EXPECT_TRUE(
            Igual(prueba::Parte<QToolButton>(Form, "Btn_Nuevo")->icon().pixmap(QSize(16, 16), r), Variante("nuevo")));
        EXPECT_TRUE(
            Igual(prueba::Parte<QToolButton>(Form, "Btn_Salir")->icon().pixmap(QSize(16, 16), r), Variante("salir")));
        EXPECT_TRUE(
            Igual(prueba::Parte<QToolButton>(Form, "Btn_Forzar")->icon().pixmap(QSize(16, 16), r), Variante("forzar")));
        EXPECT_TRUE(
            Igual(prueba::Parte<QToolButton>(Form, "Btn_Forzar")->icon().pixmap(QSize(16, 16), r, QIcon::Disabled),
                  Variante("forzar_disabled")));
        // The cursors: sharp at the ratio, hot spot still in the middle.
        for (const char* Nombre : {"CUR_GEMA", "CUR_PENSANDO"}) {
            const QPixmap Cursor = gemora::imagenes::Cursor(QString::fromLatin1(Nombre) + QStringLiteral(".png"), r);
            EXPECT_EQ(Cursor.devicePixelRatio(), r);
            EXPECT_TRUE(Igual(Cursor, Variante(Nombre))) << Nombre;
        }
        for (const char* Nombre : {"caps_jugador", "caps_oponente", "about"}) {
            const QImage Grande = Variante(Nombre);
            const QImage Uno(QStringLiteral(":/pictures/") + QString::fromLatin1(Nombre) + QStringLiteral(".png"));
            EXPECT_EQ(Grande.size(), Uno.size() * r) << Nombre;
        }
    }
    // At ratio 1 nothing changes: the 1x files themselves.
    EXPECT_TRUE(Igual(gemora::imagenes::Cursor(QStringLiteral("CUR_GEMA.png"), 1),
                      QImage(QStringLiteral(":/pictures/CUR_GEMA.png"))));
    EXPECT_TRUE(Igual(prueba::Parte<QToolButton>(Form, "Btn_Nuevo")->icon().pixmap(QSize(16, 16), 1),
                      QImage(QStringLiteral(":/pictures/nuevo.png"))));
}

// The editor's glyphs are antialiased lines: only pixels of their edge may
// round otherwise, up to an eighth of all (the edge is some 60 to 85 pixels).
constexpr TMargen MargenGlifo{8, 18 * 18 / 8};

QImage Glifo1x(const QIcon& Icono) { return Icono.pixmap(QSize(18, 18), 1.0).toImage(); }

QImage GlifoGuardado(const char* Nombre) {
    return QImage(QStringLiteral(GEMORA_TEST_DATA_DIR "/") + QString::fromLatin1(Nombre));
}

// The opponent editor's glyphs are drawn from lines at every scale: at 1x
// as they always were (stored renderings), larger ones at their own size.
TEST(Pictures, EditorGlyphsAreDrawnAtEveryScale) {
    const struct {
        QIcon Icono;
        const char* Guardado;
    } Glifos[] = {{GlifoAceptar(), "glifo_aceptar_1x.png"}, {GlifoCancelar(), "glifo_cancelar_1x.png"}};
    for (const auto& g : Glifos) {
        EXPECT_TRUE(DibujoComo(Glifo1x(g.Icono), GlifoGuardado(g.Guardado), MargenGlifo)) << g.Guardado;
        for (const qreal r : {1.5, 2.0, 3.0}) {
            const QPixmap Grande = g.Icono.pixmap(QSize(18, 18), r);
            EXPECT_EQ(Grande.devicePixelRatio(), r);
            EXPECT_EQ(Grande.width(), qRound(18 * r));
        }
    }
}

// The drawing moved by pixels, what is uncovered left transparent.
QImage Movido(const QImage& Dibujo, int dx, int dy) {
    return Dibujo.convertToFormat(QImage::Format_ARGB32_Premultiplied)
        .copy(QRect(-dx, -dy, Dibujo.width(), Dibujo.height()));
}

// Every pixel in another colour, its coverage (alpha) kept.
QImage Coloreado(const QImage& Dibujo, QColor Color) {
    QImage r = Dibujo.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) {
            Color.setAlpha(qAlpha(r.pixel(x, y)));
            r.setPixel(x, y, qPremultiply(Color.rgba()));
        }
    return r;
}

// Pixels of the drawing some levels off on every colour channel, as another
// processor's rounding leaves some pixels: every Paso-th opaque pixel that is
// not white, Cuantos of them.
QImage Redondeado(const QImage& Dibujo, int Niveles, int Cuantos, int Paso = 7) {
    QImage r = Dibujo.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int Visto = 0;
    const auto Mover = [Niveles](int v) { return v + Niveles <= 255 ? v + Niveles : v - Niveles; };
    for (int y = 0; y < r.height() && Cuantos > 0; ++y)
        for (int x = 0; x < r.width() && Cuantos > 0; ++x) {
            const QRgb p = r.pixel(x, y);
            if (qAlpha(p) != 255 || p == 0xFFFFFFFFu || Visto++ % Paso != 0) continue;
            r.setPixel(x, y, qRgb(Mover(qRed(p)), Mover(qGreen(p)), Mover(qBlue(p))));
            --Cuantos;
        }
    return r;
}

// The margins still tell a real change from rounding: a glyph or a gem
// moved by one pixel, or drawn in another colour, plainly or a few levels off
// on all its pixels, differs; a few pixels a few levels off do not.
TEST(Pictures, MarginsStillTellAMovedOrRecolouredDrawing) {
    // The check mark and the board as drawn here, changed in each case, and
    // their stored renderings.
    const QImage Aceptar = Glifo1x(GlifoAceptar());
    const QImage AceptarGuardado = GlifoGuardado("glifo_aceptar_1x.png");
    const QImage TableroGuardado(Referencia);
    ASSERT_FALSE(AceptarGuardado.isNull());
    ASSERT_FALSE(TableroGuardado.isNull());
    TMainForm Form;
    TVigia Vigia;
    JugarPartidaFija(Form);
    const QImage Tablero = Form.Tablero().ImagenTablero().copy();
    // The gem at (5, 5) drawn a pixel to the right, and drawn of the other
    // side.
    const QRect Gema = Form.Tablero().Cuadro(5, 5);
    QImage GemaMovida = Tablero.copy();
    {
        QPainter Pintor(&GemaMovida);
        Pintor.drawImage(Gema.topLeft() + QPoint(1, 0), Tablero.copy(Gema));
    }
    ASSERT_EQ(Form.Partida().Tablero().Zona().Ficha(5, 5), 0);
    Form.Tablero().DibujarGema(5, 5, 1);
    const QImage OtroLado = Form.Tablero().ImagenTablero().copy();

    const struct {
        const char* Caso;
        QImage Hecho;
        bool Parecidos;
    } Glifos[] =
        {
            {"as drawn", Aceptar, true},
            {"7 pixels 3 levels off", Redondeado(Aceptar, 3, 7, 5), true},
            {"7 pixels 8 levels off", Redondeado(Aceptar, 8, 7, 5), true},
            {"1 pixel 9 levels off", Redondeado(Aceptar, 9, 1), false},
            {"moved right", Movido(Aceptar, 1, 0), false},
            {"moved left", Movido(Aceptar, -1, 0), false},
            {"moved down", Movido(Aceptar, 0, 1), false},
            {"moved up", Movido(Aceptar, 0, -1), false},
            {"in red", Coloreado(Aceptar, QColor(0xC0, 0x00, 0x00)), false},
            {"in a darker green", Coloreado(Aceptar, QColor(0x00, 0x70, 0x00)), false},
            {"in a green 4 levels lighter", Coloreado(Aceptar, QColor(0x00, 0x84, 0x00)), false},
        },
      Tableros[] = {
          {"as drawn", Tablero, true},
          {"200 pixels 4 levels off", Redondeado(Tablero, 4, 200), true},
          {"a gem moved right", GemaMovida, false},
          {"a gem of the other side", OtroLado, false},
          {"every pixel but the white 2 levels off", Redondeado(Tablero, 2, 961 * 961, 1), false},
      };
    for (const auto& c : Glifos) {
        const ::testing::AssertionResult r = DibujoComo(c.Hecho, AceptarGuardado, MargenGlifo);
        EXPECT_EQ(bool(r), c.Parecidos) << "glyph " << c.Caso << ": " << r.message();
    }
    for (const auto& c : Tableros) {
        const ::testing::AssertionResult r = DibujoComo(c.Hecho, TableroGuardado, MargenTablero);
        EXPECT_EQ(bool(r), c.Parecidos) << "board " << c.Caso << ": " << r.message();
    }
}

// Run with QT_SCALE_FACTOR=2 by the test command (ui_tests_scale2): the
// whole window follows the screen's ratio, and is played with the keyboard.
TEST(HighDensityScreen, EveryPictureFollowsTheScreensRatio) {
    const qreal r = qApp->devicePixelRatio();
    if (r == 1.0) GTEST_SKIP() << "the screen's ratio is 1 (QT_SCALE_FACTOR not set)";
    TSorteo Sorteo{2, 0};
    TMainForm Form;
    TEndForm Fin(Form);
    Form.SetEndForm(&Fin);
    Form.Clasico().FijarGenerador(&Sorteo);
    TVigia Vigia;
    TAboutBox Acerca;
    Form.show();
    QApplication::processEvents();
    EXPECT_EQ(Form.Tablero().ImagenTablero().devicePixelRatio(), r);
    EXPECT_EQ(Form.Tablero().ImagenTablero().width(), static_cast<int>(std::ceil(961 * r)));
    EXPECT_EQ(prueba::Parte<QLabel>(Form, "imgCaps1")->pixmap().devicePixelRatio(), r);
    EXPECT_EQ(prueba::Parte<QLabel>(Form, "imgCaps2")->pixmap().devicePixelRatio(), r);
    EXPECT_EQ(Acerca.ProgramIcon->pixmap().devicePixelRatio(), r);
    const QPixmap Cursor = Form.Tablero().viewport()->cursor().pixmap();
    EXPECT_EQ(Cursor.devicePixelRatio(), r);
    EXPECT_EQ(Cursor.width(), qRound(32 * r));
    // The X server takes the hot spot in the picture's own pixels.
    EXPECT_EQ(Form.Tablero().viewport()->cursor().hotSpot(), QPoint(qRound(16 * r), qRound(16 * r)));

    // Enter on the centre, Enter for the computer, four up and four right,
    // Enter: three gems, drawn at the screen's resolution.
    const auto Tecla = [&Form](Qt::Key k, int Veces = 1) {
        for (int i = 0; i < Veces; ++i) QTest::keyClick(&Form.Tablero(), k);
        EsperarComputadora(Form);
    };
    Tecla(Qt::Key_Return);
    Tecla(Qt::Key_Return);
    Tecla(Qt::Key_Up, 4);
    Tecla(Qt::Key_Right, 4);
    Tecla(Qt::Key_Return);
    EXPECT_EQ(Form.Partida().Tablero().Jugada(), 4);
    EXPECT_EQ(Form.Partida().Tablero().Zona().Ficha(-4, 4), 0);
    if (r == 2.0) {
        EXPECT_LT(Bloques(CuadroDispositivo(Form, -4, 4)), 0.5);
    }
}

}  // namespace
