/*
 * Draws the chances as a line over a percentage scale and turns clicks back into move numbers.
 * Mostrar and Seleccionar store what to show and ask for a repaint, and paintEvent draws from
 * that. Area sets the plot rectangle for drawing and clicks alike, and Lugar places points in it.
 * A click just emits JugadaElegida; the ring moves when Seleccionar is called.
 */
#include "gemora_grafico_revision.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <utility>

QColor ColorMarca(gemora::TMarca Marca) {
    switch (Marca) {
        case gemora::TMarca::ErrorGrave: return {0xC0, 0x00, 0x00};
        case gemora::TMarca::Error: return {0xD0, 0x60, 0x00};
        case gemora::TMarca::Imprecision: return {0x90, 0x80, 0x00};
        case gemora::TMarca::Ninguna: break;
    }
    return {0x20, 0x50, 0xA0};
}

TGraficoRevision::TGraficoRevision(QWidget* Parent) : QWidget(Parent) {
    setObjectName(QStringLiteral("GraficoRevision"));
    setMinimumSize(160, 90);
    setToolTip(
        QStringLiteral("Probabilidad de que gane el jugador después de cada jugada. Pulse sobre una jugada "
                       "para verla."));
}

void TGraficoRevision::Mostrar(std::vector<int> Puntos, std::vector<gemora::TMarca> Marcas_) {
    Valores = std::move(Puntos);
    Marcas = std::move(Marcas_);
    // The old choice may lie beyond the new points, so nothing is ringed until the next
    // Seleccionar.
    Elegida = 0;
    update();
}

void TGraficoRevision::Seleccionar(int Jugada) {
    Elegida = Jugada;
    update();
}

QRectF TGraficoRevision::Area() const {
    const int Izquierda = fontMetrics().horizontalAdvance(QStringLiteral("100 %")) + 8;
    // The minimum of 10 keeps the sizes positive in a tiny widget; mousePressEvent divides by this
    // width.
    return QRectF(Izquierda, 8, std::max(10, width() - Izquierda - 14), std::max(10, height() - 16));
}

QPointF TGraficoRevision::Lugar(int k) const {
    const QRectF a = Area();
    // n counts the steps between points, at least 1 so that a lone point does not divide by zero.
    // With 5 values n is 4, so k = 2 lies halfway across, and a value of 750 lies three quarters
    // up.
    const int n = std::max<int>(1, static_cast<int>(Valores.size()) - 1);
    const int v = k >= 0 && k < static_cast<int>(Valores.size()) ? Valores[k] : 500;
    return {a.left() + a.width() * k / n, a.bottom() - a.height() * v / 1000.0};
}

void TGraficoRevision::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF a = Area();
    // The scale: 0, 50 and 100 %, the middle dashed.
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(a);
    p.setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DashLine));
    p.drawLine(QPointF(a.left(), a.center().y()), QPointF(a.right(), a.center().y()));
    p.setPen(palette().color(QPalette::Text));
    for (int v : {0, 50, 100})
        p.drawText(QRectF(0, a.bottom() - a.height() * v / 100 - 8, a.left() - 4, 16),
                   Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1 %").arg(v));
    if (Valores.empty()) return;
    // Side 0's area above its line is shaded.
    QPainterPath Linea;
    Linea.moveTo(Lugar(0));
    for (int k = 1; k < static_cast<int>(Valores.size()); ++k) Linea.lineTo(Lugar(k));
    QPainterPath Zona = Linea;
    // Closes the line down to the 0 % edge, so the fill covers what lies under it.
    Zona.lineTo(QPointF(a.right(), a.bottom()));
    Zona.lineTo(QPointF(a.left(), a.bottom()));
    Zona.closeSubpath();
    p.fillPath(Zona, QColor(0x20, 0x50, 0xA0, 40));
    p.setPen(QPen(ColorMarca(gemora::TMarca::Ninguna), 1.5));
    p.drawPath(Linea);
    for (int k = 1; k < static_cast<int>(Valores.size()); ++k) {
        const gemora::TMarca m = k - 1 < static_cast<int>(Marcas.size()) ? Marcas[k - 1] : gemora::TMarca::Ninguna;
        if (m == gemora::TMarca::Ninguna && k != Elegida) continue;
        p.setPen(Qt::NoPen);
        p.setBrush(ColorMarca(m));
        p.drawEllipse(Lugar(k), 3.5, 3.5);
    }
    if (Elegida > 0 && Elegida < static_cast<int>(Valores.size())) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(palette().color(QPalette::Text), 1.5));
        p.drawEllipse(Lugar(Elegida), 6, 6);
        p.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
        p.drawLine(QPointF(Lugar(Elegida).x(), a.top()), QPointF(Lugar(Elegida).x(), a.bottom()));
    }
}

void TGraficoRevision::mousePressEvent(QMouseEvent* Event) {
    if (Valores.size() < 2 || Event->button() != Qt::LeftButton) return;
    const QRectF a = Area();
    const int n = static_cast<int>(Valores.size()) - 1;
    // Undoes Lugar's horizontal mapping: with n = 4 and a width of 200, a click 130 pixels in
    // gives 2.6, so move 3.
    const int k = static_cast<int>(std::lround((Event->position().x() - a.left()) * n / a.width()));
    // Point 0 is the start, not a move, so clicks near it or in the left margin choose move 1.
    emit JugadaElegida(std::clamp(k, 1, n));
}
