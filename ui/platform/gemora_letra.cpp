/*
 * Builds fonts sized in pixels and applies them, with a text colour, to a widget.
 */
#include "gemora_letra.h"

#include <QWidget>

namespace gemora::letra {

QFont Letra(const QString& Familia, int Pixeles, int Forma) {
    QFont Resultado(Familia);
    Resultado.setPixelSize(Pixeles);
    Resultado.setBold((Forma & Negrita) != 0);
    Resultado.setItalic((Forma & Cursiva) != 0);
    return Resultado;
}

void Colorear(QWidget& Control, const QColor& Color, std::initializer_list<QPalette::ColorRole> Papeles) {
    // Works on a copy of the palette, so roles not listed keep their colours. Setting a role
    // without a group colours the disabled and inactive states too.
    QPalette Paleta = Control.palette();
    for (const QPalette::ColorRole Papel : Papeles) Paleta.setColor(Papel, Color);
    Control.setPalette(Paleta);
}

void FijarLetra(QWidget& Control, const QString& Familia, int Pixeles, int Forma, const QColor& Color,
                std::initializer_list<QPalette::ColorRole> Papeles) {
    Control.setFont(Letra(Familia, Pixeles, Forma));
    Colorear(Control, Color, Papeles);
}

}  // namespace gemora::letra
