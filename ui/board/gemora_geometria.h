// What the board's marks and keyboard cursor need of the board view: its
// pixels, what lies on a point, and its widget. The view gives itself to
// them through this, so that they never include the view.
#pragma once

#include <QRect>

#include <cstdint>

#include "gemora_controls.h"
#include "gemora_imagenes.h"
#include "gemora_types.h"

class QWidget;

class TGeometriaTablero {
public:
    // The paint box the marks paint over, the square of a point in its
    // pixels, the point whose square holds a pixel, and the square's size.
    virtual TPaintBox* PB_Tablero() const noexcept = 0;
    virtual QRect Cuadro(std::int32_t Fila, std::int32_t Columna) const = 0;
    virtual std::int32_t FilaEn(int Y) const noexcept = 0;
    virtual std::int32_t ColumnaEn(int X) const noexcept = 0;
    virtual int TamanoCasilla() const noexcept = 0;
    // A frame's widths made for the square as it is now drawn.
    virtual gemora::imagenes::TMarco MarcoAEscala(const gemora::imagenes::TMarco& Marco) const = 0;

    // What lies on a point inside the grid, whether that side's gems are
    // the yellow ones, and the point framed as the last move.
    virtual gemora::TFicha Ficha(std::int32_t Fila, std::int32_t Columna) const = 0;
    virtual bool GemaAmarilla(gemora::TFicha Lado) const noexcept = 0;
    virtual std::int32_t FilaMarcada() const noexcept = 0;
    virtual std::int32_t ColumnaMarcada() const noexcept = 0;

    // The view's widget (keys, focus, accessible texts); the pointer's move
    // to a pixel of the paint box, as the mouse reports it; scrolling so
    // that a pixel and a margin around it are in view.
    virtual QWidget& Control() noexcept = 0;
    virtual void PB_TableroMouseMove(Qt::KeyboardModifiers Shift, int X, int Y) = 0;
    virtual void MostrarPixel(int X, int Y, int Margen) = 0;

protected:
    ~TGeometriaTablero() = default;
};
