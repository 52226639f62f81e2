#include "gemora_ajustes.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QVariant>

namespace {

// A file that cannot be read or is malformed is set aside under another
// name, where the player may still mend it, and the game starts a new one:
// its values are the defaults.
template <class... TArgs>
std::unique_ptr<QSettings> Abrir(TArgs... Args) {
    auto Ajustes = std::make_unique<QSettings>(Args...);
    if (Ajustes->status() == QSettings::NoError) return Ajustes;
    const QString Archivo = Ajustes->fileName();
    Ajustes.reset();
    QFile::remove(Archivo + QStringLiteral(".ilegible"));
    if (!QFile::rename(Archivo, Archivo + QStringLiteral(".ilegible"))) return nullptr;
    Ajustes = std::make_unique<QSettings>(Args...);
    return Ajustes->status() == QSettings::NoError ? std::move(Ajustes) : nullptr;
}

}  // namespace

TAjustes::TAjustes()
    : Ajustes(Abrir(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("gemora"), QStringLiteral("gemora"))),
      Carpeta(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)) {}

TAjustes::TAjustes(const QString& ArchivoAjustes, const QString& CarpetaDatos)
    : Ajustes(Abrir(ArchivoAjustes, QSettings::IniFormat)), Carpeta(CarpetaDatos) {}

TAjustes::~TAjustes() { Sincronizar(); }

bool TAjustes::Marca(const QString& Clave, bool Defecto) const {
    if (!Ajustes) return Defecto;
    const QString Valor = Ajustes->value(Clave).toString();
    if (Valor == QLatin1String("true")) return true;
    if (Valor == QLatin1String("false")) return false;
    return Defecto;
}

QString TAjustes::Texto(const QString& Clave, const QString& Defecto) const {
    if (!Ajustes) return Defecto;
    const QVariant Valor = Ajustes->value(Clave);
    return Valor.canConvert<QString>() && Valor.isValid() ? Valor.toString() : Defecto;
}

QByteArray TAjustes::Datos(const QString& Clave) const {
    if (!Ajustes) return {};
    return Ajustes->value(Clave).toByteArray();
}

QString TAjustes::Eleccion(const QString& Clave, const QStringList& Opciones, const QString& Defecto) const {
    const QString Valor = Texto(Clave, Defecto);
    return Opciones.contains(Valor) ? Valor : Defecto;
}

void TAjustes::Escribir(const QString& Clave, const QVariant& Valor) {
    // Without a readable file the options live for the run only.
    if (Ajustes) Ajustes->setValue(Clave, Valor);
}

void TAjustes::Quitar(const QString& Clave) {
    if (Ajustes) Ajustes->remove(Clave);
}

void TAjustes::Sincronizar() {
    if (Ajustes) Ajustes->sync();
}

QString TAjustes::EnDatos(const QString& Nombre) const {
    QDir().mkpath(Carpeta);
    return QDir(Carpeta).filePath(Nombre);
}
