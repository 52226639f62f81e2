// The program's start-up: the application's title, help file and icon, and
// its four windows, created once in their order and living until the end.
#pragma once

#include <QString>

#include "About.h"
#include "gemora_edt.h"
#include "gemora_end.h"
#include "gemora_main.h"

// The application's title, which is also the error box's caption.
inline constexpr char TituloAplicacion[] = "Gemora Para Windows";

// Sets the application's title and help file (an absolute path), its icon
// and the F1 key's context help.
void PrepararAplicacion(const QString& ArchivoAyuda);

// The windows, created in the order of their members: the main window, which
// thereby is the application's main window, the about box, the opponent
// editor and the end-of-game dialog; destroyed in the reverse order. The
// main window is given the other three, and the memory of earlier runs.
// Showing it shows the about box modally (unless the kept option says not
// to).
struct TVentanas {
    TVentanas();

    TMainForm MainForm;
    TAboutBox AboutBox{&MainForm};
    TEditForm EditForm{MainForm.Clasico(), &MainForm};
    TEndForm EndForm{MainForm};
};
