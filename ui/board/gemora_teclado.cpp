#include "gemora_teclado.h"

#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

#include "gemora_geometria.h"
#include "gemora_imagenes.h"
#include "gemora_marco.h"

namespace {

constexpr std::int32_t R = gemora::Radio;  // 15

const QString DescripcionTablero = QStringLiteral(
    "Tablero de 31 por 31 puntos. Las flechas mueven el cursor un punto; Inicio lo lleva al centro y Fin a la "
    "última gema; Intro o Espacio juegan en el punto del cursor, o piden su jugada a la computadora cuando le toca.");

}  // namespace

TCursorTeclado::TCursorTeclado(TGeometriaTablero& Vista_) : QObject(&Vista_.Control()), Vista(Vista_) {
    setObjectName(QStringLiteral("CursorTeclado"));
    Vista.Control().installEventFilter(this);
    // Made after the view's own painting is connected, so the frame lies
    // over the copied picture.
    Marco = new TMarcoPunto(Vista, gemora::imagenes::MarcoTeclado(), this);
    connect(Vista.PB_Tablero(), &TPaintBox::MouseMove, this,
            [this](Qt::KeyboardModifiers, int X, int Y) { SeguirPuntero(X, Y); });
    Vista.Control().setAccessibleDescription(DescripcionTablero);
    Anunciar();
}

bool TCursorTeclado::Visible() const noexcept { return Marco->Visible(); }

void TCursorTeclado::Mover(std::int32_t Fila, std::int32_t Columna) {
    FilaCursor = std::clamp(Fila, -R, R);
    ColumnaCursor = std::clamp(Columna, -R, R);
    Marco->Poner(FilaCursor, ColumnaCursor);
    // The current point and the status bar's coordinates, as a pointer over
    // the middle of the point would set them.
    const QPoint Medio = Vista.Cuadro(FilaCursor, ColumnaCursor).center();
    Vista.PB_TableroMouseMove(Qt::NoModifier, Medio.x(), Medio.y());
    // The whole square and a point's width around it stay in view.
    const int Margen = Vista.TamanoCasilla() + Vista.TamanoCasilla() / 2;
    Vista.MostrarPixel(Medio.x(), Medio.y(), Margen);
    Anunciar();
}

void TCursorTeclado::Jugar() {
    Mover(FilaCursor, ColumnaCursor);
    // The same road as a click with the pointer on the point.
    emit Vista.PB_Tablero()->Click();
    Anunciar();
}

QString TCursorTeclado::Descripcion() const {
    QString Que;
    const gemora::TFicha Ficha = Vista.Ficha(FilaCursor, ColumnaCursor);
    if (Ficha == gemora::Vacia) {
        Que = QStringLiteral("libre");
    } else {
        const bool Amarilla = Vista.GemaAmarilla(Ficha);
        Que = QStringLiteral("gema %1 del %2")
                  .arg(Amarilla ? QStringLiteral("amarilla") : QStringLiteral("verde"),
                       Ficha == 0 ? QStringLiteral("jugador") : QStringLiteral("oponente"));
    }
    if (gemora::EsPunto(Vista.FilaMarcada()) && Vista.FilaMarcada() == FilaCursor &&
        Vista.ColumnaMarcada() == ColumnaCursor)
        Que += QStringLiteral(", última jugada");
    return QString::asprintf("Punto ( %d , %d ): ", ColumnaCursor, FilaCursor) + Que;
}

bool TCursorTeclado::eventFilter(QObject* Objeto, QEvent* Evento) {
    if (Objeto == &Vista.Control() && Evento->type() == QEvent::FocusIn) Anunciar();
    if (Objeto != &Vista.Control() || Evento->type() != QEvent::KeyPress) return QObject::eventFilter(Objeto, Evento);
    const auto* Tecla = static_cast<QKeyEvent*>(Evento);
    // Keys with Ctrl, Alt or Meta belong to the menus.
    if (Tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    switch (Tecla->key()) {
        case Qt::Key_Left: Mover(FilaCursor, ColumnaCursor - 1); return true;
        case Qt::Key_Right: Mover(FilaCursor, ColumnaCursor + 1); return true;
        case Qt::Key_Up: Mover(FilaCursor - 1, ColumnaCursor); return true;
        case Qt::Key_Down: Mover(FilaCursor + 1, ColumnaCursor); return true;
        case Qt::Key_Home: Mover(0, 0); return true;
        case Qt::Key_End:
            if (gemora::EsPunto(Vista.FilaMarcada())) Mover(Vista.FilaMarcada(), Vista.ColumnaMarcada());
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (!Tecla->isAutoRepeat()) Jugar();
            return true;
        default: return false;
    }
}

void TCursorTeclado::SeguirPuntero(int X, int Y) {
    Marco->Quitar();
    // The pointer's point, kept inside the grid, is where the next arrow key
    // starts from.
    FilaCursor = std::clamp(Vista.FilaEn(Y), -R, R);
    ColumnaCursor = std::clamp(Vista.ColumnaEn(X), -R, R);
}

void TCursorTeclado::Anunciar() { Vista.Control().setAccessibleName(Descripcion()); }
