/*
 * Draws a frame over one board point whenever the paint box emits Paint, while showing, moving and
 * hiding it only ask for that point's square to be repainted.
 */
#include "gemora_marco.h"

#include <QPainter>

#include "gemora_geometria.h"

TMarcoPunto::TMarcoPunto(TGeometriaTablero& Vista_, const gemora::imagenes::TMarco& Estilo_, QObject* Parent)
    : QObject(Parent), Vista(Vista_), Estilo(Estilo_) {
    connect(Vista.PB_Tablero(), &TPaintBox::Paint, this, &TMarcoPunto::Pintar);
}

void TMarcoPunto::Poner(std::int32_t Fila, std::int32_t Columna) {
    // Must run before the point changes, or the old square would keep its frame on screen.
    if (Mostrado) Repintar();
    FilaMarco = Fila;
    ColumnaMarco = Columna;
    Mostrado = true;
    Repintar();
}

void TMarcoPunto::Quitar() {
    if (!Mostrado) return;
    Mostrado = false;
    Repintar();
}

void TMarcoPunto::Pintar(QPainter& Canvas) {
    if (Mostrado)
        gemora::imagenes::DibujarMarco(Canvas, Vista.Cuadro(FilaMarco, ColumnaMarco), Vista.MarcoAEscala(Estilo));
}

void TMarcoPunto::Repintar() { Vista.PB_Tablero()->update(Vista.Cuadro(FilaMarco, ColumnaMarco)); }
