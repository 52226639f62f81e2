// The program: Spanish for Qt's texts and formats, the application's title and help file,
// the windows in their order of creation, then the event loop until the
// main window closes.
#include <QApplication>

#include "gemora_app.h"
#include "gemora_datos.h"
#include "gemora_idioma.h"

#ifndef GEMORA_HELP_FILE
#error "GEMORA_HELP_FILE must name the help file's path fixed at build time"
#endif

int main(int argc, char* argv[]) {
    QApplication Aplicacion(argc, argv);
    Q_INIT_RESOURCE(gemora);
    PrepararIdioma(Aplicacion);

    // The help file beside the program (or in the working folder), else
    // where the build said it would be.
    PrepararAplicacion(BuscarAyuda(QStringLiteral(GEMORA_HELP_FILE)));
    TVentanas Ventanas;
    Ventanas.MainForm.show();
    return QApplication::exec();
}
