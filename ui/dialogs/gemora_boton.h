// A push button that draws its caption above its glyph, as the opponent
// editor's OK and Cancel buttons are drawn, and the two glyphs they carry.
#pragma once

#include <QIcon>
#include <QPushButton>

class TBotonGlifo : public QPushButton {
    Q_OBJECT
public:
    explicit TBotonGlifo(QWidget* Parent = nullptr);

protected:
    void paintEvent(QPaintEvent* Event) override;
};

// A red cross, the glyph of a Cancel button (18 x 18 pixels).
QIcon GlifoCancelar();
// A green check mark, the glyph of an OK button (18 x 18 pixels).
QIcon GlifoAceptar();
