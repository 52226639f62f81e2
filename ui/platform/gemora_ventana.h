// Dialogs that cannot be minimised. Some window managers (openbox among
// them) give every dialog a minimise button whatever the dialog asks for,
// and minimising a modal dialog there hides the whole game with no visible
// way back. A dialog given this guard comes back at once, with the window
// it belongs to.
#pragma once

class QDialog;
class QMessageBox;
class QWidget;

// Installs the guard on the dialog for its whole life.
void NuncaMinimizada(QDialog& Dialogo);

// The width a window needs for the window manager to show its whole title:
// the title in a bold font as large as the application's, beside room for
// the title bar's icon and buttons.
int AnchoParaTitulo(const QWidget& Ventana);
// Widens a message box to that width at least (a short text makes it so
// narrow that its title is cut).
void AnchoParaTitulo(QMessageBox& Caja);
