/*
 * Turns a picture name and a pixel ratio into an image. Cargar finds the stored variant and the
 * other loaders build on it: Dibujo uses it as it comes, while Icono and Cursor can pass it
 * through AlTamano for exact device sizes. Nothing is cached here, so a caller that repaints often
 * should keep the result. The frame functions stand apart: DibujarMarco paints what a TMarco
 * describes.
 */
#include "gemora_imagenes.h"

#include <QFile>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace gemora::imagenes {

int Variante(qreal Ratio, int Mayor) {
    // The negated test also sends a NaN ratio to 1.
    if (!(Ratio > 1.0)) return 1;
    // A ratio a hair above a whole number is that number.
    return std::clamp(static_cast<int>(std::ceil(Ratio - 1e-6)), 1, std::max(1, Mayor));
}

namespace {

QString Ruta(const QString& Nombre, int N) {
    const QString Base = QStringLiteral(":/pictures/") + Nombre;
    if (N == 1) return Base;
    const qsizetype Punto = Base.lastIndexOf(QLatin1Char('.'));
    return Base.left(Punto) + QStringLiteral("@%1x").arg(N) + Base.mid(Punto);
}

}  // namespace

QImage Cargar(const QString& Nombre, qreal Ratio, int Mayor) {
    // A ratio of 2.5 tries 3, then 2; the 1x picture is left to the last line.
    for (int N = Variante(Ratio, Mayor); N > 1; --N) {
        const QString Camino = Ruta(Nombre, N);
        if (!QFile::exists(Camino)) continue;
        QImage Imagen(Camino);
        if (Imagen.isNull()) continue;
        // The variant's own ratio, not the screen's: it keeps the logical size equal to the 1x
        // size.
        Imagen.setDevicePixelRatio(N);
        return Imagen;
    }
    // Comes back null when the 1x picture cannot be read either.
    return QImage(Ruta(Nombre, 1));
}

QPixmap Dibujo(const QString& Nombre, qreal Ratio) { return QPixmap::fromImage(Cargar(Nombre, Ratio)); }

QImage AlTamano(const QImage& Variante, QSize Logico, qreal Ratio) {
    // A width of 25 at ratio 1.25 is 31.25, so 31 device pixels.
    const QSize Dispositivo(qRound(Logico.width() * Ratio), qRound(Logico.height() * Ratio));
    QImage Imagen = Variante.size() == Dispositivo
                        ? Variante
                        : Variante.scaled(Dispositivo, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    Imagen.setDevicePixelRatio(Ratio);
    return Imagen;
}

QIcon Icono(const QString& Nombre, const QString& Desactivado) {
    QIcon Resultado;
    const auto Agregar = [&Resultado](const QString& Cual, QIcon::Mode Modo) {
        // The 1x size is the icon's logical size, whichever variant Cargar returns.
        const QSize Logico = QImage(Ruta(Cual, 1)).size();
        // The drawn scales, and the ratios between them made smoothly from
        // the next larger drawing.
        for (const qreal Ratio : {1.0, 1.25, 1.5, 2.0, 3.0})
            Resultado.addPixmap(QPixmap::fromImage(AlTamano(Cargar(Cual, Ratio), Logico, Ratio)), Modo);
    };
    Agregar(Nombre, QIcon::Normal);
    if (!Desactivado.isEmpty()) Agregar(Desactivado, QIcon::Disabled);
    return Resultado;
}

QPixmap Cursor(const QString& Nombre, qreal Ratio) {
    const QImage Variante = Cargar(Nombre, Ratio);
    if (Variante.devicePixelRatio() == 1.0 && Ratio == 1.0) return QPixmap(QStringLiteral(":/pictures/") + Nombre);
    // A 64 pixel variant of ratio 2 is 32 logical pixels wide.
    const QSize Logico = (QSizeF(Variante.size()) / Variante.devicePixelRatio()).toSize();
    return QPixmap::fromImage(AlTamano(Variante, Logico, Ratio));
}

TMarco MarcoUltima() { return {QColor(255, 0, 0), 1, 0}; }

TMarco MarcoTeclado() { return {QColor(0, 64, 255), 2, 1}; }
TMarco MarcoSugerencia() { return {QColor(255, 128, 0), 3, 0}; }

void DibujarMarco(QPainter& Lienzo, const QRect& Cuadro, const TMarco& Marco) {
    const QRect Borde = Cuadro.adjusted(Marco.Margen, Marco.Margen, -Marco.Margen, -Marco.Margen);
    const int g = Marco.Grosor;
    Lienzo.fillRect(QRect(Borde.left(), Borde.top(), Borde.width(), g), Marco.Color);
    // QRect's bottom and right are the last pixels inside, hence the + 1: with bottom 31 and width
    // 3 the line covers 29 to 31.
    Lienzo.fillRect(QRect(Borde.left(), Borde.bottom() - g + 1, Borde.width(), g), Marco.Color);
    Lienzo.fillRect(QRect(Borde.left(), Borde.top(), g, Borde.height()), Marco.Color);
    Lienzo.fillRect(QRect(Borde.right() - g + 1, Borde.top(), g, Borde.height()), Marco.Color);
}

}  // namespace gemora::imagenes
