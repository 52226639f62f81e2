/*
 * Paints a push button with its caption above its glyph, and supplies two ready glyphs, a red
 * cross and a green tick. The style first draws the button with caption and icon removed, then
 * both are placed as one centred block inside the contents rectangle the style reports. The glyphs
 * are drawn in code on a transparent square whose side is also the button's icon size, so their
 * coordinates run from 0 to 18.
 */
#include "gemora_boton.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

constexpr int LadoGlifo = 18;
constexpr int EspacioGlifo = 2;  // between the caption and the glyph

QPixmap NuevoGlifo() {
    QPixmap Glifo(LadoGlifo, LadoGlifo);
    Glifo.fill(Qt::transparent);
    return Glifo;
}

}  // namespace

TBotonGlifo::TBotonGlifo(QWidget* Parent) : QPushButton(Parent) {
    setIconSize(QSize(LadoGlifo, LadoGlifo));
}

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
    // The style shifts only a caption it draws itself, so the pressed or checked offset is applied
    // here by hand.
    if (isDown() || isChecked())
        Contenido.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &Opcion, this),
                            style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &Opcion, this));

    const QPixmap Glifo = Icono.isNull() ? QPixmap()
                                         : Icono.pixmap(iconSize(), devicePixelRatio(),
                                                        isEnabled() ? QIcon::Normal : QIcon::Disabled);
    const int AltoTexto = fontMetrics().height();
    // Taken from the icon size, in logical pixels: at a pixel ratio of 2 the pixmap itself can be
    // 36 pixels high yet fill 18 here.
    const int AltoGlifo = Glifo.isNull() ? 0 : iconSize().height();
    const int Alto = AltoTexto + (AltoGlifo > 0 ? EspacioGlifo + AltoGlifo : 0);
    // With a 13 pixel font and an 18 pixel glyph the block is 13 + 2 + 18 = 33 high; in contents
    // 41 high it starts 4 below the top.
    const int Arriba = Contenido.top() + (Contenido.height() - Alto) / 2;

    Pintor.drawItemText(QRect(Contenido.left(), Arriba, Contenido.width(), AltoTexto),
                        Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(), isEnabled(), Texto,
                        QPalette::ButtonText);
    if (AltoGlifo > 0)
        Pintor.drawItemPixmap(
            QRect(Contenido.left(), Arriba + AltoTexto + EspacioGlifo, Contenido.width(), AltoGlifo),
            Qt::AlignCenter, Glifo);
}

QIcon GlifoCancelar() {
    QPixmap Glifo = NuevoGlifo();
    QPainter Pintor(&Glifo);
    Pintor.setRenderHint(QPainter::Antialiasing);
    Pintor.setPen(QPen(QColor(0xC0, 0x00, 0x00), 3.2, Qt::SolidLine, Qt::RoundCap));
    Pintor.drawLine(QPointF(4, 4), QPointF(14, 14));
    Pintor.drawLine(QPointF(14, 4), QPointF(4, 14));
    Pintor.end();
    return QIcon(Glifo);
}

QIcon GlifoAceptar() {
    QPixmap Glifo = NuevoGlifo();
    QPainter Pintor(&Glifo);
    Pintor.setRenderHint(QPainter::Antialiasing);
    // The tick is a single path, so its corner at (7.5, 14) needs the round join.
    Pintor.setPen(QPen(QColor(0x00, 0x80, 0x00), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath Marca;
    Marca.moveTo(3, 9.5);
    Marca.lineTo(7.5, 14);
    Marca.lineTo(15, 4);
    Pintor.drawPath(Marca);
    Pintor.end();
    return QIcon(Glifo);
}
