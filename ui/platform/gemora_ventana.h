// Dialogs that cannot be minimised. Some window managers (openbox among
// them) give every dialog a minimise button whatever the dialog asks for,
// and minimising a modal dialog there hides the whole game with no visible
// way back. A dialog given this guard comes back at once, with the window
// it belongs to.
#pragma once

class QDialog;

// Installs the guard on the dialog for its whole life.
void NuncaMinimizada(QDialog& Dialogo);
