// Helpers for the main window's tests: playing by mouse events on the board,
// reading what the board picture shows, fixed random draws, and a watcher
// that closes (and records) every modal dialog and message box.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "About.h"
#include "form_parts.h"
#include "gemora_edt.h"
#include "gemora_end.h"
#include "gemora_main.h"
#include "gemora_random.h"

namespace prueba {

// The middle pixel of a point's square on the paint box.
inline QPointF Centro(std::int32_t Fila, std::int32_t Columna) {
    return QPointF((Columna + 15) * 31 + 15, (Fila + 15) * 31 + 15);
}

// The pointer moves over the point, as the player's mouse does.
inline void Apuntar(TMainForm& Form, std::int32_t Fila, std::int32_t Columna) {
    const QPointF Local = Centro(Fila, Columna);
    QMouseEvent Evento(QEvent::MouseMove, Local, Form.Tablero().PB_Tablero()->mapToGlobal(Local), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Form.Tablero().PB_Tablero(), &Evento);
}

// Shows the window and makes it the active one, so that its shortcuts work.
inline void Activar(QWidget& Ventana) {
    Ventana.show();
    QApplication::setActiveWindow(&Ventana);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Ventana));
}

// Waits until the computer has finished thinking: its choice, if any, has
// then been played.
inline void EsperarComputadora(TMainForm& Form) {
    EXPECT_TRUE(QTest::qWaitFor([&Form] { return !Form.Partida().Pensando(); }, 60000)) << "still thinking";
}

// The pointer moves over the point and the left button is pressed and
// released there; then, when the click asked the computer for its move, the
// move is waited for (unless Esperar is false).
inline void Clic(TMainForm& Form, std::int32_t Fila, std::int32_t Columna, bool Esperar = true) {
    Apuntar(Form, Fila, Columna);
    const QPointF Local = Centro(Fila, Columna);
    const QPointF Global = Form.Tablero().PB_Tablero()->mapToGlobal(Local);
    QMouseEvent Pulsar(QEvent::MouseButtonPress, Local, Global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form.Tablero().PB_Tablero(), &Pulsar);
    QMouseEvent Soltar(QEvent::MouseButtonRelease, Local, Global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Form.Tablero().PB_Tablero(), &Soltar);
    if (Esperar) EsperarComputadora(Form);
}

// Closes the pop-up menu that is open, as the Escape key does.
inline void CerrarMenu() {
    QWidget* Menu = QApplication::activePopupWidget();
    ASSERT_NE(Menu, nullptr) << "no pop-up menu is open";
    QTest::keyClick(Menu, Qt::Key_Escape);
    EXPECT_FALSE(Menu->isVisible());
}

// The force button, and its move waited for.
inline void Forzar(TMainForm& Form) {
    prueba::Parte<QToolButton>(Form, "Btn_Forzar")->click();
    EsperarComputadora(Form);
}

// What the board picture shows on a point: an empty tile, a yellow gem or a
// green gem (or something else, a fault).
enum class TVista { Vacia, Amarilla, Verde, Otra };

inline TVista Vista(const TMainForm& Form, std::int32_t Fila, std::int32_t Columna) {
    const QImage Cuadro = Form.Tablero().ImagenTablero().copy(Form.Tablero().Cuadro(Fila, Columna));
    // The inside only: a last-move frame covers the outermost pixels.
    const QRect Dentro(1, 1, 29, 29);
    if (Cuadro.copy(Dentro) == Form.Tablero().ImagenCasilla(Fila, Columna).copy(Dentro)) return TVista::Vacia;
    const QColor c = QColor::fromRgb(Cuadro.pixel(15, 15));
    if (c.green() > c.red() + 40 && c.green() > c.blue() + 40) return TVista::Verde;
    if (c.red() > 180 && c.green() > 140 && c.blue() < 140) return TVista::Amarilla;
    return TVista::Otra;
}

inline const char* Nombre(TVista v) {
    switch (v) {
        case TVista::Vacia: return "empty";
        case TVista::Amarilla: return "yellow";
        case TVista::Verde: return "green";
        default: return "other";
    }
}

// Every point of the picture shows what the board holds, side 0 in the
// colour of Gemas[0] and side 1 in that of Gemas[1].
inline ::testing::AssertionResult PinturaCoherente(const TMainForm& Form) {
    const auto ColorDe = [&Form](gemora::TFicha Lado) {
        return Form.Tablero().Gemas(Lado) == &Form.Tablero().Gema1() ? TVista::Amarilla : TVista::Verde;
    };
    for (std::int32_t f = -15; f <= 15; ++f)
        for (std::int32_t c = -15; c <= 15; ++c) {
            const gemora::TFicha Ficha = Form.Partida().Tablero().Zona().Ficha(f, c);
            const TVista Esperada = Ficha == gemora::Vacia ? TVista::Vacia : ColorDe(Ficha);
            const TVista Vista_ = Vista(Form, f, c);
            if (Vista_ != Esperada)
                return ::testing::AssertionFailure() << "(" << f << ", " << c << ") shows " << Nombre(Vista_)
                                                     << ", the board holds " << Nombre(Esperada);
        }
    return ::testing::AssertionSuccess();
}

// Random draws given in advance; 0 once they run out.
class TSorteo : public gemora::TAleatorio {
public:
    TSorteo() = default;
    TSorteo(std::initializer_list<std::int32_t> v) : Valores(v) {}
    std::int32_t Aleatorio(std::int32_t n) override {
        if (Valores.empty()) return 0;
        const std::int32_t v = Valores.front();
        Valores.pop_front();
        return v % n;
    }
    std::deque<std::int32_t> Valores;
};

// What a modal window showed when the watcher closed it.
struct TModal {
    std::string Tipo;  // "box", "end", "about", "editor", or the class name
    QString Titulo;
    QString Texto;  // the box's text, or the winner named by the end dialog
    QMessageBox::Icon Icono = QMessageBox::NoIcon;
    QMessageBox::StandardButtons Botones;
};

// Closes every modal window that opens while it lives: message boxes with
// OK, the end-of-game dialog and the about box with their buttons, the
// opponent editor through AlEditor (Cancel when not set).
class TVigia {
public:
    TVigia() {
        QObject::connect(&Reloj, &QTimer::timeout, [this] { Revisar(); });
        Reloj.start(5);
    }
    std::function<void(TEditForm&)> AlEditor;
    std::vector<TModal> Vistos;

    std::vector<std::string> Tipos() const {
        std::vector<std::string> t;
        for (const TModal& m : Vistos) t.push_back(m.Tipo == "box" ? m.Texto.toStdString() : m.Tipo);
        return t;
    }

private:
    void Revisar() {
        QWidget* Modal = QApplication::activeModalWidget();
        if (Modal == nullptr || !Modal->isVisible()) return;
        TModal m;
        m.Titulo = Modal->windowTitle();
        if (auto* Caja = qobject_cast<QMessageBox*>(Modal)) {
            m.Tipo = "box";
            m.Texto = Caja->text();
            m.Icono = Caja->icon();
            m.Botones = Caja->standardButtons();
            Vistos.push_back(m);
            Caja->done(QMessageBox::Ok);
        } else if (auto* Fin = qobject_cast<TEndForm*>(Modal)) {
            m.Tipo = "end";
            m.Texto = Fin->Lb_Ganador->text();
            Vistos.push_back(m);
            Fin->Btn_Ok->click();
        } else if (auto* Acerca = qobject_cast<TAboutBox*>(Modal)) {
            m.Tipo = "about";
            Vistos.push_back(m);
            Acerca->Btn_Ok->click();
        } else if (auto* Editor = qobject_cast<TEditForm*>(Modal)) {
            m.Tipo = "editor";
            Vistos.push_back(m);
            if (AlEditor)
                AlEditor(*Editor);
            else
                Editor->reject();
        } else if (auto* Dialogo = qobject_cast<QDialog*>(Modal)) {
            m.Tipo = Modal->metaObject()->className();
            Vistos.push_back(m);
            Dialogo->reject();
        }
    }
    QTimer Reloj;
};

}  // namespace prueba
