#include "gemora_idioma.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QTranslator* InstalarTraduccionesQt(QCoreApplication& Aplicacion) {
    auto* Traductor = new QTranslator(&Aplicacion);
    // "qt_es" gathers the Spanish catalogues of every Qt module installed.
    if (!Traductor->load(QStringLiteral("qt_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(Traductor)) {
        delete Traductor;
        return nullptr;
    }
    return Traductor;
}
