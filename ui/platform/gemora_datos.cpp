/*
 * Looks for data files by name through an ordered list of folders, where the first match wins, so
 * a file in the working folder hides one installed beside the program. The help file alone has a
 * further fallback, its built-in path.
 */
#include "gemora_datos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

namespace {
// Where each data file was found, for anyone wondering why a sound or the
// help is missing: QT_LOGGING_RULES="gemora.datos.debug=true". Silent
// otherwise.
Q_LOGGING_CATEGORY(lcDatos, "gemora.datos", QtWarningMsg)
}  // namespace

QString CarpetaDatosPrograma() {
    // The application object must exist by now. cleanPath folds the "..": /opt/g/bin gives
    // /opt/g/share/gemora.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/gemora"));
}

QStringList CarpetasDeDatos() { return {QDir::currentPath(), CarpetaDatosPrograma()}; }

QString BuscarArchivo(const QString& Nombre, const QStringList& Carpetas) {
    for (const QString& Carpeta : Carpetas) {
        const QFileInfo Info(QDir(Carpeta), Nombre);
        // A folder of the same name does not count as found.
        if (Info.isFile()) {
            qCDebug(lcDatos, "%s: %s", qPrintable(Nombre), qPrintable(Info.absoluteFilePath()));
            return Info.absoluteFilePath();
        }
    }
    qCDebug(lcDatos, "%s: not found in %s", qPrintable(Nombre), qPrintable(Carpetas.join(QStringLiteral(", "))));
    return {};
}

QString BuscarAyuda(const QString& RutaCompilada) {
    const QString Encontrada = BuscarArchivo(QFileInfo(RutaCompilada).fileName(), CarpetasDeDatos());
    if (!Encontrada.isEmpty()) return Encontrada;
    qCDebug(lcDatos, "%s: %s (fixed at build time)", qPrintable(QFileInfo(RutaCompilada).fileName()),
            qPrintable(RutaCompilada));
    // Returned without checking that it exists, so the result alone does not prove there is a help
    // file.
    return RutaCompilada;
}
