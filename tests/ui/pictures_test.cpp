// The pictures at the screen's pixel ratio: at ratio 1 the board is pixel for
// pixel the one the game has always drawn (a stored rendering), and at higher
// ratios the board, the gems and the small pictures carry the detail of
// pictures drawn at that size, not the blocks of scaled-up 1x pictures.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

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
    ASSERT_EQ(Form.ImagenTablero.size(), QSize(961, 961));
    const QImage Hoy = Form.ImagenTablero.convertToFormat(QImage::Format_RGB32);
    if (qEnvironmentVariableIsSet("GEMORA_WRITE_REFERENCE")) {
        ASSERT_TRUE(Hoy.save(Referencia));
    }
    const QImage Guardada = QImage(Referencia).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(Guardada.isNull()) << Referencia.toStdString();
    EXPECT_TRUE(Hoy == Guardada);
}

}  // namespace
