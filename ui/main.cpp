// The program: the application's title and help file, the windows in their
// order of creation, then the event loop until the main window closes.
#include <QApplication>

#include "gemora_app.h"

#ifndef GEMORA_HELP_FILE
#error "GEMORA_HELP_FILE must name the help file's absolute path"
#endif

int main(int argc, char* argv[]) {
    QApplication Aplicacion(argc, argv);
    Q_INIT_RESOURCE(gemora);

    PrepararAplicacion(QStringLiteral(GEMORA_HELP_FILE));
    TVentanas Ventanas;
    Ventanas.MainForm.show();
    return QApplication::exec();
}
