// The keyboard on the board: a cursor of its own, framed inside the point's
// square (so that it shows beside the red frame of the last move), moved one
// point by the arrow keys, with Enter or Space doing on its point what a
// click does. The cursor and the pointer share the point a click uses: the
// cursor makes its point the current one and shows it in the status bar, and
// a mouse move over the board brings the cursor to the pointer's point and
// hides its frame until the next key.
//
// It also keeps the board's accessible name telling the cursor's point and
// what lies on it, for screen readers.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>

class TGeometriaTablero;
class TMarcoPunto;

class TCursorTeclado : public QObject {
    Q_OBJECT
public:
    // Reads the keys of the board view and paints over its paint box; lives
    // as long as the view, which owns it.
    explicit TCursorTeclado(TGeometriaTablero& Vista);

    // The keys: the arrows move one point, Home goes to the centre, End to
    // the last gem, Enter and Space play on the point.
    std::int32_t Fila() const noexcept { return FilaCursor; }
    std::int32_t Columna() const noexcept { return ColumnaCursor; }
    // Whether the frame shows: after a key, until the pointer moves.
    bool Visible() const noexcept;

    // Puts the cursor on the point (kept inside the grid), shows it, scrolls
    // the board to keep it in view and makes it the current point.
    void Mover(std::int32_t Fila, std::int32_t Columna);
    // What a click on the cursor's point does: the current point is set to
    // it and the board's click runs, the computer's move on its turn included.
    void Jugar();
    // What a screen reader says of the cursor's point, e.g.
    // "Punto ( 3 , -2 ): gema verde del oponente, última jugada".
    QString Descripcion() const;
    // Gives the board's accessible name the cursor's point anew; the keys
    // do it themselves, a move that ends later (the computer's) calls it.
    void Anunciar();

protected:
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;

private:
    void SeguirPuntero(int X, int Y);

    TGeometriaTablero& Vista;
    // The cursor's frame over the board.
    TMarcoPunto* Marco = nullptr;
    std::int32_t FilaCursor = 0;
    std::int32_t ColumnaCursor = 0;
};
