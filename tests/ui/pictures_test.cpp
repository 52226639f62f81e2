// The pictures at the screen's pixel ratio: at ratio 1 the board is pixel for
// pixel the one the game has always drawn (a stored rendering), and at higher
// ratios the board, the gems and the small pictures carry the detail of
// pictures drawn at that size, not the blocks of scaled-up 1x pictures.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QTest>
#include <QToolButton>

#include <cmath>

#include "About.h"
#include "gemora_boton.h"
#include "gemora_imagenes.h"
#include "main_window_support.h"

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

TEST(Pictures, BoardAtRatioOneIsTheStoredRendering) {
    TMainForm Form;
    TVigia Vigia;
    JugarPartidaFija(Form);
    ASSERT_EQ(Form.SB_Tablero->ImagenTablero().size(), QSize(961, 961));
    const QImage Hoy = Form.SB_Tablero->ImagenTablero().convertToFormat(QImage::Format_RGB32);
    if (qEnvironmentVariableIsSet("GEMORA_WRITE_REFERENCE")) {
        ASSERT_TRUE(Hoy.save(Referencia));
    }
    const QImage Guardada = QImage(Referencia).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(Guardada.isNull()) << Referencia.toStdString();
    EXPECT_TRUE(Hoy == Guardada);
}

// The device pixels of a point's square in a picture of the board drawn at
// an integer ratio.
QImage CuadroDispositivo(const TMainForm& Form, std::int32_t Fila, std::int32_t Columna) {
    const int r = qRound(Form.SB_Tablero->ImagenTablero().devicePixelRatio());
    const QRect c = Form.SB_Tablero->Cuadro(Fila, Columna);
    return Form.SB_Tablero->ImagenTablero()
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
        ASSERT_EQ(Form.SB_Tablero->ImagenTablero().size(), QSize(961 * r, 961 * r));
        EXPECT_EQ(Form.SB_Tablero->ImagenTablero().devicePixelRatio(), r);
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
    Form.SB_Tablero->PB_Tablero()->repaint();
    EXPECT_TRUE(QTest::qWaitFor([&Form] { return Form.SB_Tablero->ImagenTablero().devicePixelRatio() == 1.0; }));
    EXPECT_TRUE(Form.SB_Tablero->ImagenTablero().convertToFormat(QImage::Format_RGB32) ==
                QImage(Referencia).convertToFormat(QImage::Format_RGB32));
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
        EXPECT_EQ(Form.SB_Tablero->ImagenTablero().size(), QSize(Lado, Lado));
        EXPECT_EQ(Form.SB_Tablero->ImagenTablero().devicePixelRatio(), r);
        // The grid's crossing at the centre of an empty point is black, a
        // gem's middle is yellow.
        const auto Punto = [&](std::int32_t f, std::int32_t c) {
            const QPointF m = QRectF(Form.SB_Tablero->Cuadro(f, c)).center();
            return QColor(Form.SB_Tablero->ImagenTablero().pixel(int(m.x() * r), int(m.y() * r)));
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
        EXPECT_TRUE(Igual(Form.Btn_Nuevo->icon().pixmap(QSize(16, 16), r), Variante("nuevo")));
        EXPECT_TRUE(Igual(Form.Btn_Salir->icon().pixmap(QSize(16, 16), r), Variante("salir")));
        EXPECT_TRUE(Igual(Form.Btn_Forzar->icon().pixmap(QSize(16, 16), r), Variante("forzar")));
        EXPECT_TRUE(
            Igual(Form.Btn_Forzar->icon().pixmap(QSize(16, 16), r, QIcon::Disabled), Variante("forzar_disabled")));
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
    EXPECT_TRUE(Igual(Form.Btn_Nuevo->icon().pixmap(QSize(16, 16), 1), QImage(QStringLiteral(":/pictures/nuevo.png"))));
}

// The opponent editor's glyphs are drawn from lines at every scale: at 1x
// as they always were (stored renderings), larger ones at their own size.
TEST(Pictures, EditorGlyphsAreDrawnAtEveryScale) {
    const struct {
        QIcon Icono;
        const char* Guardado;
    } Glifos[] = {{GlifoAceptar(), "/glifo_aceptar_1x.png"}, {GlifoCancelar(), "/glifo_cancelar_1x.png"}};
    for (const auto& g : Glifos) {
        const QImage Uno = g.Icono.pixmap(QSize(18, 18), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_TRUE(Uno == QImage(QStringLiteral(GEMORA_TEST_DATA_DIR) + QString::fromLatin1(g.Guardado))
                               .convertToFormat(QImage::Format_ARGB32))
            << g.Guardado;
        for (const qreal r : {1.5, 2.0, 3.0}) {
            const QPixmap Grande = g.Icono.pixmap(QSize(18, 18), r);
            EXPECT_EQ(Grande.devicePixelRatio(), r);
            EXPECT_EQ(Grande.width(), qRound(18 * r));
        }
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
    Form.EndForm = &Fin;
    Form.Partida.Clasico().FijarGenerador(&Sorteo);
    TVigia Vigia;
    TAboutBox Acerca;
    Form.show();
    QApplication::processEvents();
    EXPECT_EQ(Form.SB_Tablero->ImagenTablero().devicePixelRatio(), r);
    EXPECT_EQ(Form.SB_Tablero->ImagenTablero().width(), static_cast<int>(std::ceil(961 * r)));
    EXPECT_EQ(Form.imgCaps1->pixmap().devicePixelRatio(), r);
    EXPECT_EQ(Form.imgCaps2->pixmap().devicePixelRatio(), r);
    EXPECT_EQ(Acerca.ProgramIcon->pixmap().devicePixelRatio(), r);
    const QPixmap Cursor = Form.SB_Tablero->viewport()->cursor().pixmap();
    EXPECT_EQ(Cursor.devicePixelRatio(), r);
    EXPECT_EQ(Cursor.width(), qRound(32 * r));
    // The X server takes the hot spot in the picture's own pixels.
    EXPECT_EQ(Form.SB_Tablero->viewport()->cursor().hotSpot(), QPoint(qRound(16 * r), qRound(16 * r)));

    // Enter on the centre, Enter for the computer, four up and four right,
    // Enter: three gems, drawn at the screen's resolution.
    const auto Tecla = [&Form](Qt::Key k, int Veces = 1) {
        for (int i = 0; i < Veces; ++i) QTest::keyClick(Form.SB_Tablero, k);
        EsperarComputadora(Form);
    };
    Tecla(Qt::Key_Return);
    Tecla(Qt::Key_Return);
    Tecla(Qt::Key_Up, 4);
    Tecla(Qt::Key_Right, 4);
    Tecla(Qt::Key_Return);
    EXPECT_EQ(Form.Partida.Tablero().Jugada(), 4);
    EXPECT_EQ(Form.Partida.Tablero().Zona().Ficha(-4, 4), 0);
    if (r == 2.0) {
        EXPECT_LT(Bloques(CuadroDispositivo(Form, -4, 4)), 0.5);
    }
}

}  // namespace
