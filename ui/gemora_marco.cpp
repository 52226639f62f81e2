/*
 * Keeps a frame on one cell of a paint box: changes request a repaint, and the box's paint signal
 * draws it.
 */
#include "gemora_marco.h"

#include <QPainter>

#include "gemora_controls.h"
#include "gemora_main.h"

TMarcoPunto::TMarcoPunto(TPaintBox* Lienzo_, const gemora::imagenes::TMarco& Estilo_, QObject* Parent)
    : QObject(Parent), Lienzo(Lienzo_), Estilo(Estilo_) {
    connect(Lienzo, &TPaintBox::Paint, this, &TMarcoPunto::Pintar);
}

void TMarcoPunto::Poner(std::int32_t Fila, std::int32_t Columna) {
    // Repintar reads the stored position, so the old cell must be requested before that is
    // overwritten.
    if (Mostrado) Repintar();
    FilaMarco = Fila;
    ColumnaMarco = Columna;
    Mostrado = true;
    Repintar();
}

void TMarcoPunto::Quitar() {
    if (!Mostrado) return;
    Mostrado = false;
    // The position is still stored, so this erases the right cell.
    Repintar();
}

void TMarcoPunto::Pintar(QPainter& Canvas) {
    if (Mostrado) gemora::imagenes::DibujarMarco(Canvas, TMainForm::Cuadro(FilaMarco, ColumnaMarco), Estilo);
}

void TMarcoPunto::Repintar() { Lienzo->update(TMainForm::Cuadro(FilaMarco, ColumnaMarco)); }
