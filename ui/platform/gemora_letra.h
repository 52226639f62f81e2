// Fonts and text colours of the windows and dialogs: typefaces sized in
// pixels (not points), and text colours given to chosen palette roles.
// Qt takes the nearest font it has when a family is missing.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

#include <initializer_list>

class QWidget;

namespace gemora::letra {

// The style bits of a typeface.
enum Forma { Normal = 0, Negrita = 1, Cursiva = 2 };

// The family at this size in pixels, bold and italic as Forma says.
QFont Letra(const QString& Familia, int Pixeles, int Forma = Normal);

// Gives the control this text colour in each of the palette roles.
void Colorear(QWidget& Control, const QColor& Color,
              std::initializer_list<QPalette::ColorRole> Papeles = {QPalette::WindowText});

// Both at once: the control's typeface and its text colour. Children
// without a font or palette of their own inherit them.
void FijarLetra(QWidget& Control, const QString& Familia, int Pixeles, int Forma, const QColor& Color,
                std::initializer_list<QPalette::ColorRole> Papeles = {QPalette::WindowText});

}  // namespace gemora::letra
