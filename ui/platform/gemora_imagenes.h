// The game's pictures at a screen's pixel ratio, and frames on the board's
// points.
//
// Every picture is stored in the resources at 1x ("name.png") and drawn by
// the picture generator from the same source at 2x and 3x ("name@2x.png",
// "name@3x.png"; the board's tiles and gems also "name@4x.png"). A screen of
// ratio r uses the smallest variant of at least r, ratios above the largest
// variant that one; at ratio 1 the 1x picture is used untouched,
// so the game looks exactly as it always has.
#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

namespace gemora::imagenes {

// The largest variant of every picture, and of the board's tiles and gems,
// which are also drawn at 4x for the zoomed board.
constexpr int VarianteMayor = 3;
constexpr int VarianteMayorTablero = 4;

// The variant drawn for a pixel ratio: 1 up to Mayor.
int Variante(qreal Ratio, int Mayor = VarianteMayor);

// The picture ":/pictures/<Nombre>" in the variant for Ratio, with that
// variant's pixel ratio (its size in the board's pixels is the 1x size).
// A missing variant falls back to the next smaller one.
QImage Cargar(const QString& Nombre, qreal Ratio, int Mayor = VarianteMayor);

// The picture made exactly Logico x Ratio device pixels (rounded), smoothly
// scaled from the variant for Ratio when that is not already its size, with
// the pixel ratio Ratio. At ratio 1 a picture of the right size comes back
// untouched.
QImage AlTamano(const QImage& Variante, QSize Logico, qreal Ratio);

// An icon holding every variant of a picture, and of its disabled form when
// one is given, so that it is sharp at any ratio (Qt picks the variant by
// the size it needs).
QIcon Icono(const QString& Nombre, const QString& Desactivado = QString());

// The picture for a label at the ratio: the variant for it, or the 1x
// picture at ratio 1.
QPixmap Dibujo(const QString& Nombre, qreal Ratio);

// A cursor from one of the cursor pictures, sharp at the ratio: its hot spot
// is given in the 1x picture's pixels.
QPixmap Cursor(const QString& Nombre, qreal Ratio);

// How a frame on a point looks: its colour, its width and how far inside
// the point's square it starts, both in board pixels. The last move's frame
// is one red pixel on the square's outermost pixels; the keyboard cursor's
// frame lies inside it, so both show on the same point.
struct TMarco {
    QColor Color;
    int Grosor = 1;
    int Margen = 0;
};

// The frame of the last move, the keyboard cursor's frame, and the blinking
// frame of the computer's suggestion (on an empty point, so it may cover the
// whole square's edge).
TMarco MarcoUltima();
TMarco MarcoTeclado();
TMarco MarcoSugerencia();

// Draws a frame on the square Cuadro (board pixels) with any painter: into
// the board's picture (the last move's) or over the paint box (the marks of
// TMarcoPunto, such as the keyboard cursor's). Lines are whole board pixels,
// which the painter's pixel ratio turns into whole device pixels at integer
// ratios.
void DibujarMarco(QPainter& Lienzo, const QRect& Cuadro, const TMarco& Marco);

}  // namespace gemora::imagenes
