/*
 * Finds data files by name, the working directory coming before the share folder next to the
 * executable's own, so the first match wins.
 */
#include "gemora_datos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString CarpetaDatosPrograma() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/gemora"));
}

QStringList CarpetasDeDatos() { return {QDir::currentPath(), CarpetaDatosPrograma()}; }

QString BuscarArchivo(const QString& Nombre, const QStringList& Carpetas) {
    for (const QString& Carpeta : Carpetas) {
        const QFileInfo Info(QDir(Carpeta), Nombre);
        if (Info.isFile()) return Info.absoluteFilePath();
    }
    return {};
}

// Only the file name is searched for; the compiled path returns unchecked when no folder has it.
QString BuscarAyuda(const QString& RutaCompilada) {
    const QString Encontrada = BuscarArchivo(QFileInfo(RutaCompilada).fileName(), CarpetasDeDatos());
    return Encontrada.isEmpty() ? RutaCompilada : Encontrada;
}
