// The about box TAboutBox: the game's picture, its title button and the
// credits. It has no close box: the title button "GEMORA" is the only way
// out, with the pointer or with Enter or Space (it holds the focus). Every
// showing plays "logo.wav".
#pragma once

#include <QDialog>

#include "ui_About.h"

class TSoundSlot;

class TAboutBox : public QDialog, public Ui::TAboutBox {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* Parent = nullptr);

    // The title button: closes the box.
    void Btn_OkClick();

    TSoundSlot* Snd_Logo = nullptr;

public slots:
    // Esc and every request to close the window other than the title
    // button are refused.
    void reject() override;

protected:
    void showEvent(QShowEvent* Event) override;
    // Enter presses the title button; Space does so by itself.
    void keyPressEvent(QKeyEvent* Event) override;
};
