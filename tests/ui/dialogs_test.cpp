// The about box and the end-of-game dialog: their ways out, their window
// decorations, the winner text and their silent working without sounds.
#include <gtest/gtest.h>

#include <QTest>

#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <functional>

#include "About.h"
#include "gemora_edt.h"
#include "gemora_end.h"
#include "gemora_main.h"
#include "gemora_sound.h"

namespace {

void Tecla(QWidget* Destino, int Codigo) {
    QKeyEvent Pulsar(QEvent::KeyPress, Codigo, Qt::NoModifier);
    QApplication::sendEvent(Destino, &Pulsar);
    QKeyEvent Soltar(QEvent::KeyRelease, Codigo, Qt::NoModifier);
    QApplication::sendEvent(Destino, &Soltar);
}

// The end-of-game dialog over a main window, as the game shows it.
class EndForm : public ::testing::Test {
protected:
    TMainForm Principal;
    TEndForm Fin{Principal};
};

TEST_F(EndForm, NamesTheWinnerItIsHandedOnEveryShowing) {
    EXPECT_EQ(Fin.Lb_Ganador->text(), QStringLiteral("Jugador"));
    const std::pair<gemora::TFicha, const char*> Casos[] = {{1, "Oponente"}, {0, "Jugador"}, {1, "Oponente"}};
    for (const auto& [Lado, Ganador] : Casos) {
        // In the colour of the winner's gems: here the opponent's are yellow.
        Fin.FijarGanador(Lado, Lado == 1);
        Fin.open();
        EXPECT_EQ(Fin.Lb_Ganador->text(), QString::fromUtf8(Ganador)) << "winner " << int(Lado);
        EXPECT_EQ(Fin.Lb_Ganador->palette().color(QPalette::WindowText),
                  Lado == 1 ? TEndForm::Amarillo : TEndForm::Verde);
        Fin.Btn_Ok->click();
        EXPECT_FALSE(Fin.isVisible());
    }
    // No "fin.wav" in the tests' working directory: the winner is shown
    // silently.
    EXPECT_FALSE(Fin.Snd_Fin->Enabled());
}

TEST_F(EndForm, ClosesByButtonEnterEscAndCloseBox) {
    struct Forma {
        const char* Nombre;
        std::function<void()> Cerrar;
        int Resultado;
    };
    const Forma Formas[] = {
        {"button", [&] { Fin.Btn_Ok->click(); }, QDialog::Accepted},
        {"Enter", [&] { Tecla(&Fin, Qt::Key_Return); }, QDialog::Accepted},
        {"Enter on the button", [&] { Tecla(Fin.Btn_Ok, Qt::Key_Enter); }, QDialog::Accepted},
        {"Esc", [&] { Tecla(&Fin, Qt::Key_Escape); }, QDialog::Accepted},
        {"close box", [&] { Fin.close(); }, QDialog::Rejected},
    };
    for (const Forma& f : Formas) {
        Fin.setResult(-1);
        Fin.open();
        ASSERT_TRUE(Fin.isVisible()) << f.Nombre;
        f.Cerrar();
        EXPECT_FALSE(Fin.isVisible()) << f.Nombre;
        EXPECT_EQ(Fin.result(), f.Resultado) << f.Nombre;
    }
    EXPECT_TRUE(Fin.Btn_Ok->isDefault());
}

TEST_F(EndForm, IsAToolWindowWithOnlyACloseBox) {
    const Qt::WindowFlags Banderas = Fin.windowFlags();
    EXPECT_EQ(Fin.windowType(), Qt::Tool);
    EXPECT_TRUE(Banderas.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(Banderas.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(Banderas.testFlag(Qt::WindowMaximizeButtonHint));
    // 156 x 97, wider where the title needs it.
    EXPECT_EQ(Fin.height(), 97);
    EXPECT_GE(Fin.width(), 156);
    EXPECT_GE(Fin.width(), QFontMetrics(QApplication::font()).horizontalAdvance(Fin.windowTitle()) + 60);
    EXPECT_EQ(Fin.Btn_Ok->geometry().right(), Fin.width() - 7);
    EXPECT_EQ(Fin.windowTitle(), QStringLiteral("Fin del juego"));
}

TEST_F(EndForm, OkButtonHasItsCheckMarkAndGreyForm) {
    const QIcon Icono = Fin.Btn_Ok->icon();
    const auto Imagen = [](const QPixmap& P) { return P.toImage().convertToFormat(QImage::Format_ARGB32); };
    EXPECT_EQ(Imagen(Icono.pixmap(QSize(20, 20), QIcon::Normal)), Imagen(QPixmap(QStringLiteral(":/pictures/ok.png"))));
    EXPECT_EQ(Imagen(Icono.pixmap(QSize(20, 20), QIcon::Disabled)),
              Imagen(QPixmap(QStringLiteral(":/pictures/ok_disabled.png"))));
}

TEST(AboutBox, ClosesByTheTitleButtonEscAndTheCloseBox) {
    TAboutBox Acerca;
    const Qt::WindowFlags Banderas = Acerca.windowFlags();
    EXPECT_TRUE(Banderas.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(Banderas.testFlag(Qt::WindowMinMaxButtonsHint));
    struct Forma {
        const char* Nombre;
        std::function<void()> Cerrar;
        int Resultado;
    };
    const Forma Formas[] = {
        {"title button", [&] { Acerca.Btn_Ok->click(); }, QDialog::Accepted},
        {"Esc", [&] { Tecla(Acerca.focusWidget(), Qt::Key_Escape); }, QDialog::Rejected},
        {"close box or Alt+F4", [&] { Acerca.close(); }, QDialog::Rejected},
    };
    // Every showing works the same, silently without "logo.wav".
    for (const Forma& f : Formas) {
        Acerca.setResult(-1);
        Acerca.open();
        ASSERT_TRUE(Acerca.isVisible()) << f.Nombre;
        f.Cerrar();
        EXPECT_FALSE(Acerca.isVisible()) << f.Nombre;
        EXPECT_EQ(Acerca.result(), f.Resultado) << f.Nombre;
    }
    EXPECT_FALSE(Acerca.Snd_Logo->Enabled());
}

// The title button holds the focus on every showing, so Enter and Space on
// it close the box, as the pointer does.
TEST(AboutBox, TheKeyboardPressesTheTitleButton) {
    for (const int Codigo : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(Codigo);
        TAboutBox Acerca;
        for (int Vez = 0; Vez < 2; ++Vez) {
            Acerca.open();
            ASSERT_EQ(Acerca.focusWidget(), Acerca.Btn_Ok);
            Tecla(Acerca.focusWidget(), Codigo);
            // The button shows itself pressed for a moment, then clicks.
            EXPECT_TRUE(QTest::qWaitFor([&Acerca] { return !Acerca.isVisible(); }));
            EXPECT_EQ(Acerca.result(), QDialog::Accepted);
        }
    }
}

// The credits' yellow heading can be read: against its own background it
// has at least the contrast that ordinary text needs (4.5 : 1).
TEST(AboutBox, TheCreditsHeadingCanBeRead) {
    const auto Luminancia = [](const QColor& c) {
        const auto Canal = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * Canal(c.redF()) + 0.7152 * Canal(c.greenF()) + 0.0722 * Canal(c.blueF());
    };
    TAboutBox Acerca;
    const QColor Texto = Acerca.Label2->palette().color(QPalette::WindowText);
    const QColor Fondo = Acerca.Label2->palette().color(QPalette::Window);
    EXPECT_EQ(Texto, QColor(255, 255, 0));
    EXPECT_TRUE(Acerca.Label2->autoFillBackground());
    const double a = Luminancia(Texto) + 0.05, b = Luminancia(Fondo) + 0.05;
    EXPECT_GE(std::max(a, b) / std::min(a, b), 4.5);
}

TEST(AboutBox, ShowsTheEmbeddedPicture) {
    TAboutBox Acerca;
    EXPECT_EQ(Acerca.size(), QSize(411, 323));
    EXPECT_EQ(Acerca.ProgramIcon->pixmap().size(), QSize(406, 254));
    EXPECT_EQ(Acerca.Btn_Ok->text(), QStringLiteral("GEMORA"));
}

}  // namespace

// Where a window manager minimises a modal dialog anyway, the dialog comes
// straight back with the main window, so that the game never disappears.
TEST(Dialogs, AMinimisedDialogComesBackWithTheMainWindow) {
    TMainForm Principal;
    TAboutBox Acerca(&Principal);
    TEditForm Editor(Principal.Clasico(), &Principal);
    TEndForm Fin(Principal);
    Principal.show();
    for (QDialog* Dialogo :
         {static_cast<QDialog*>(&Acerca), static_cast<QDialog*>(&Editor), static_cast<QDialog*>(&Fin)}) {
        SCOPED_TRACE(Dialogo->windowTitle().toStdString());
        Dialogo->open();
        Principal.setWindowState(Qt::WindowMinimized);
        Dialogo->setWindowState(Qt::WindowMinimized);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Dialogo->isMinimized() && !Principal.isMinimized(); }, 2000));
        EXPECT_TRUE(Dialogo->isVisible());
        Dialogo->done(QDialog::Accepted);
    }
}
