// A frame over one point of the board, painted on the paint box after the
// board's picture is copied, never into the picture: the keyboard cursor is
// one, and any other mark that comes and goes over the board (a blinking
// one, say, shown and hidden by a timer) is another. Each frame repaints
// only its point's square when it moves, shows or hides.
#pragma once

#include <QObject>

#include <cstdint>

#include "gemora_imagenes.h"

class QPainter;
class TGeometriaTablero;

class TMarcoPunto : public QObject {
    Q_OBJECT
public:
    // Paints over the board's paint box, after whatever was connected to its
    // painting before; hidden at first.
    TMarcoPunto(TGeometriaTablero& Vista, const gemora::imagenes::TMarco& Estilo, QObject* Parent);

    // Shows the frame on the point (any earlier point is repainted without it).
    void Poner(std::int32_t Fila, std::int32_t Columna);
    // Hides it; its point is kept.
    void Quitar();

    bool Visible() const noexcept { return Mostrado; }
    std::int32_t Fila() const noexcept { return FilaMarco; }
    std::int32_t Columna() const noexcept { return ColumnaMarco; }

private:
    void Pintar(QPainter& Canvas);
    void Repintar();

    TGeometriaTablero& Vista;
    gemora::imagenes::TMarco Estilo;
    std::int32_t FilaMarco = 0;
    std::int32_t ColumnaMarco = 0;
    bool Mostrado = false;
};
