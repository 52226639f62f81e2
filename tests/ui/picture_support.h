// Comparing a drawing made by the tests with a stored one. Qt's raster
// engine scales and blends (antialiased lines, smooth scaling, pictures with
// soft edges) through code it chooses for the processor at run time, so the
// same drawing rounds differently on different machines: some of its
// pixels come out a few levels apart. The comparison lets each pixel stray
// by a few levels per channel, and only so many pixels stray at all: a
// shape moved by a pixel or drawn in another colour still shows.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QString>

#include <algorithm>
#include <cstdlib>

namespace prueba {

// How far a drawing may stray from the stored one.
struct TMargen {
    int Canal = 8;          // levels, on any channel of the premultiplied pixels
    qsizetype Pixeles = 0;  // how many pixels may differ at all
};

namespace detalle {

inline QString Hex(QRgb p) { return QStringLiteral("#%1").arg(p, 8, 16, QLatin1Char('0')); }

}  // namespace detalle

// Whether Hecho is Esperado within the margin. Both are read as
// premultiplied ARGB: a nearly transparent pixel's colour counts as little
// as it shows (unpremultiplied, a rounding of its alpha would swing its
// colour far).
inline ::testing::AssertionResult DibujoComo(const QImage& Hecho, const QImage& Esperado, const TMargen& Margen) {
    if (Hecho.isNull() || Esperado.isNull()) return ::testing::AssertionFailure() << "a picture is missing";
    if (Hecho.size() != Esperado.size())
        return ::testing::AssertionFailure() << "size " << Hecho.width() << " x " << Hecho.height() << ", expected "
                                             << Esperado.width() << " x " << Esperado.height();
    const QImage a = Hecho.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = Esperado.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    qsizetype Distintos = 0, Lejos = 0;
    int Mayor = 0;
    QPoint Donde;
    for (int y = 0; y < a.height(); ++y) {
        const auto* Fa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* Fb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (Fa[x] == Fb[x]) continue;
            ++Distintos;
            const int d = std::max({std::abs(qAlpha(Fa[x]) - qAlpha(Fb[x])), std::abs(qRed(Fa[x]) - qRed(Fb[x])),
                                    std::abs(qGreen(Fa[x]) - qGreen(Fb[x])), std::abs(qBlue(Fa[x]) - qBlue(Fb[x]))});
            if (d > Margen.Canal) ++Lejos;
            if (d > Mayor) {
                Mayor = d;
                Donde = QPoint(x, y);
            }
        }
    }
    if (Lejos == 0 && Distintos <= Margen.Pixeles)
        return ::testing::AssertionSuccess() << Distintos << " pixels differ, by at most " << Mayor;
    return ::testing::AssertionFailure() << Distintos << " pixels differ (at most " << Margen.Pixeles << " may), "
                                         << Lejos << " by more than " << Margen.Canal << " levels; the most, " << Mayor
                                         << ", at (" << Donde.x() << ", " << Donde.y()
                                         << "): " << detalle::Hex(a.pixel(Donde)).toStdString() << " against "
                                         << detalle::Hex(b.pixel(Donde)).toStdString();
}

}  // namespace prueba
