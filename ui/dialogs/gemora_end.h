// The end-of-game dialog TEndForm: names the winner it was last handed on
// every showing and plays "fin.wav". Its OK button is both the
// default and the cancel button: Enter and Esc press it.
#pragma once

#include <QColor>
#include <QDialog>

#include "gemora_types.h"

#include "ui_gemora_end.h"

class TSoundSlot;

class TEndForm : public QDialog, public Ui::TEndForm {
    Q_OBJECT
public:
    // A tool window of the main window, centred on the screen.
    explicit TEndForm(QWidget& MainForm);

    // The side that won (0 the player, 1 the opponent), named at the next
    // showing in the colour of its gems: green, or a dark yellow that can be
    // read on the dialog.
    void FijarGanador(gemora::TFicha Lado, bool GemasAmarillas = false) {
        Ganador = Lado;
        Amarillas = GemasAmarillas;
    }
    static const QColor Verde;
    static const QColor Amarillo;

    TSoundSlot* Snd_Fin = nullptr;

protected:
    void showEvent(QShowEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    gemora::TFicha Ganador = 0;
    bool Amarillas = false;
};
