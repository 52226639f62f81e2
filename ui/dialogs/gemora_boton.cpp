#include "gemora_boton.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

constexpr int LadoGlifo = 18;
constexpr int EspacioGlifo = 2;  // between the caption and the glyph

// The glyph drawn by Pintar (in the 18 x 18 glyph's own pixels) at every
// scale a screen may need, so that it is sharp at any pixel ratio; Qt picks
// the one for the button's screen.
template <typename TPintar>
QIcon EnTodasLasEscalas(TPintar Pintar) {
    QIcon Icono;
    for (const qreal Escala : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        const int Lado = qRound(LadoGlifo * Escala);
        QPixmap Glifo(Lado, Lado);
        Glifo.setDevicePixelRatio(Escala);
        Glifo.fill(Qt::transparent);
        QPainter Pintor(&Glifo);
        Pintor.setRenderHint(QPainter::Antialiasing);
        Pintar(Pintor);
        Pintor.end();
        Icono.addPixmap(Glifo);
    }
    return Icono;
}

}  // namespace

TBotonGlifo::TBotonGlifo(QWidget* Parent) : QPushButton(Parent) { setIconSize(QSize(LadoGlifo, LadoGlifo)); }

void TBotonGlifo::paintEvent(QPaintEvent*) {
    QStylePainter Pintor(this);
    QStyleOptionButton Opcion;
    initStyleOption(&Opcion);
    const QString Texto = Opcion.text;
    const QIcon Icono = Opcion.icon;

    // The style draws the bevel, the default frame and the focus rectangle;
    // the caption and the glyph are placed here, one above the other.
    Opcion.text.clear();
    Opcion.icon = QIcon();
    Pintor.drawControl(QStyle::CE_PushButton, Opcion);

    QRect Contenido = style()->subElementRect(QStyle::SE_PushButtonContents, &Opcion, this);
    if (isDown() || isChecked())
        Contenido.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &Opcion, this),
                            style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &Opcion, this));

    const QPixmap Glifo =
        Icono.isNull() ? QPixmap()
                       : Icono.pixmap(iconSize(), devicePixelRatio(), isEnabled() ? QIcon::Normal : QIcon::Disabled);
    const int AltoTexto = fontMetrics().height();
    const int AltoGlifo = Glifo.isNull() ? 0 : iconSize().height();
    const int Alto = AltoTexto + (AltoGlifo > 0 ? EspacioGlifo + AltoGlifo : 0);
    const int Arriba = Contenido.top() + (Contenido.height() - Alto) / 2;

    Pintor.drawItemText(QRect(Contenido.left(), Arriba, Contenido.width(), AltoTexto),
                        Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(), isEnabled(), Texto,
                        QPalette::ButtonText);
    if (AltoGlifo > 0)
        Pintor.drawItemPixmap(QRect(Contenido.left(), Arriba + AltoTexto + EspacioGlifo, Contenido.width(), AltoGlifo),
                              Qt::AlignCenter, Glifo);
}

QIcon GlifoCancelar() {
    return EnTodasLasEscalas([](QPainter& Pintor) {
        Pintor.setPen(QPen(QColor(0xC0, 0x00, 0x00), 3.2, Qt::SolidLine, Qt::RoundCap));
        Pintor.drawLine(QPointF(4, 4), QPointF(14, 14));
        Pintor.drawLine(QPointF(14, 4), QPointF(4, 14));
    });
}

QIcon GlifoAceptar() {
    return EnTodasLasEscalas([](QPainter& Pintor) {
        Pintor.setPen(QPen(QColor(0x00, 0x80, 0x00), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath Marca;
        Marca.moveTo(3, 9.5);
        Marca.lineTo(7.5, 14);
        Marca.lineTo(15, 4);
        Pintor.drawPath(Marca);
    });
}
