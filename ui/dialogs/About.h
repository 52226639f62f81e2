// The about box TAboutBox: the game's picture, its title button and the
// credits. The title button "GEMORA" closes it, with the pointer or with
// Enter or Space (it holds the focus), and so do Esc, the close box and the
// window manager's close (Alt+F4). Every showing plays "logo.wav".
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

protected:
    void showEvent(QShowEvent* Event) override;
    // Enter presses the title button; Space does so by itself.
    void keyPressEvent(QKeyEvent* Event) override;
};
