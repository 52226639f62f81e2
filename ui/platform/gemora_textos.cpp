#include "gemora_textos.h"

#include <QFontMetrics>
#include <QLabel>
#include <QString>

namespace {

// The space around the text inside the label: its frame and margins.
int Bordes(const QLabel& Etiqueta) {
    const int Margen = Etiqueta.margin() + (Etiqueta.indent() > 0 ? Etiqueta.indent() : 0);
    return 2 * (Etiqueta.frameWidth() + Margen);
}

}  // namespace

int AnchoParaTexto(const QLabel& Etiqueta, const QString& Texto) {
    // A little room besides, as a label's own size hint has.
    return QFontMetrics(Etiqueta.font()).horizontalAdvance(Texto) + Bordes(Etiqueta) + 4;
}

void AjustarLetraAlTamano(QLabel& Etiqueta) {
    QFont Letra = Etiqueta.font();
    const int Ancho = Etiqueta.width() - Bordes(Etiqueta);
    const int Alto = Etiqueta.height() - Bordes(Etiqueta);
    const int Banderas = Qt::TextWordWrap | int(Etiqueta.alignment());
    for (int Pixeles = Letra.pixelSize(); Pixeles > 7; --Pixeles) {
        Letra.setPixelSize(Pixeles);
        const QRect Necesita = QFontMetrics(Letra).boundingRect(QRect(0, 0, Ancho, 10000), Banderas, Etiqueta.text());
        if (Necesita.width() <= Ancho && Necesita.height() <= Alto) break;
    }
    Etiqueta.setFont(Letra);
}
