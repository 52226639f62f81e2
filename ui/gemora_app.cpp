#include "gemora_app.h"

#include <QApplication>
#include <QIcon>

#include "gemora_ajustes.h"
#include "gemora_help.h"
#include "gemora_memoria.h"

void PrepararAplicacion(const QString& ArchivoAyuda) {
    // The title is the application's name rather than an explicit display
    // name, which Qt would append to every window's caption; the display
    // name falls back to it.
    QCoreApplication::setApplicationName(QString::fromUtf8(TituloAplicacion));
    QGuiApplication::setDesktopFileName(QStringLiteral("gemora"));
    THelpForm::SetHelpFile(ArchivoAyuda);
    TContextHelp::Install();

    QIcon Icono;
    Icono.addFile(QStringLiteral(":/pictures/icon32.png"));
    Icono.addFile(QStringLiteral(":/pictures/icon256.png"));
    QApplication::setWindowIcon(Icono);
}

TVentanas::TVentanas() {
    MainForm.SetAboutBox(&AboutBox);
    MainForm.SetEditForm(&EditForm);
    MainForm.SetEndForm(&EndForm);
    // The options, the unfinished game and the statistics kept from earlier
    // runs, in the platform's own places.
    new TMemoria(MainForm, std::make_unique<TAjustes>());
}
