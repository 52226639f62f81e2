// The program's start-up: the application's title and help file, then the
// windows in their order of creation, then the event loop until the main
// window closes.
#include <QApplication>
#include <QIcon>

#include "About.h"
#include "gemora_end.h"
#include "gemora_help.h"
#include "gemora_main.h"

#ifndef GEMORA_HELP_FILE
#error "GEMORA_HELP_FILE must name the help file's absolute path"
#endif

int main(int argc, char* argv[]) {
    QApplication Aplicacion(argc, argv);
    Q_INIT_RESOURCE(gemora);

    QApplication::setApplicationName(QStringLiteral("gemora"));
    QApplication::setApplicationDisplayName(QStringLiteral("Gemora Para Windows"));
    THelpForm::SetHelpFile(QStringLiteral(GEMORA_HELP_FILE));
    TContextHelp::Install();

    QIcon Icono;
    Icono.addFile(QStringLiteral(":/pictures/icon32.png"));
    Icono.addFile(QStringLiteral(":/pictures/icon256.png"));
    QApplication::setWindowIcon(Icono);

    // Created in this order, destroyed in the reverse one: the dialogs are
    // children of the main window and go before it.
    TMainForm MainForm;
    TAboutBox AboutBox(&MainForm);
    TEndForm EndForm(MainForm);
    MainForm.AboutBox = &AboutBox;
    MainForm.EndForm = &EndForm;

    MainForm.show();
    return QApplication::exec();
}
