// The end-of-game dialog TEndForm: names the winner from the main window's
// Turno on every showing and plays "fin.wav". Its OK button is both the
// default and the cancel button: Enter and Esc press it.
#pragma once

#include <QDialog>

#include "ui_gemora_end.h"

class TMainForm;
class TSoundSlot;

class TEndForm : public QDialog, public Ui::TEndForm {
    Q_OBJECT
public:
    // The dialog reads the main window's Turno when it is shown.
    explicit TEndForm(TMainForm& MainForm);

    TSoundSlot* Snd_Fin = nullptr;

protected:
    void showEvent(QShowEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    const TMainForm& Principal;
};
