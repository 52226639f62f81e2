// Texts that fit their controls in the fonts actually in use: the layouts
// give sizes measured in other fonts, and where a font stands in for a
// missing one its texts may be wider.
#pragma once

class QLabel;
class QString;

// The width a label needs to show this text on one line, frame and margins
// included, in the label's font.
int AnchoParaTexto(const QLabel& Etiqueta, const QString& Texto);

// Makes the label's font smaller, a pixel at a time (down to 7 pixels),
// until its text, wrapped at word breaks as the label wraps it, fits the
// label's size whole.
void AjustarLetraAlTamano(QLabel& Etiqueta);
