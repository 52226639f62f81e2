#include "gemora_ajustes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QVariant>

#include <cerrno>

#include "gemora_archivo.h"

namespace {

// The data folder's name before it followed the program's own lower-case
// name, under the same parent.
const QString CarpetaAntigua = QStringLiteral("Gemora Para Windows");

std::unique_ptr<QSettings> Nativos() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("gemora"),
                                       QStringLiteral("gemora"));
}

// The file's bytes, or false when it exists and cannot be read.
bool LeerTodo(const QString& Archivo, QByteArray& Texto) {
    QFile f(Archivo);
    if (!f.exists()) return true;
    if (!f.open(QIODevice::ReadOnly)) return false;
    Texto = f.readAll();
    return f.error() == QFileDevice::NoError;
}

}  // namespace

TAjustes::TAjustes() {
    Abrir(Nativos);
    const QString Datos = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    Carpeta = QDir(Datos).filePath(QStringLiteral("gemora"));
    Mudar(QDir(Datos).filePath(CarpetaAntigua), Carpeta);
}

TAjustes::TAjustes(const QString& ArchivoAjustes, const QString& CarpetaDatos) : Carpeta(CarpetaDatos) {
    Abrir([&ArchivoAjustes] { return std::make_unique<QSettings>(ArchivoAjustes, QSettings::IniFormat); });
}

TAjustes::~TAjustes() { Sincronizar(); }

void TAjustes::Abrir(const std::function<std::unique_ptr<QSettings>()>& Crear) {
    // A file that cannot be read in any way is set aside under another
    // name, where the player may still mend it, and the game starts a new
    // one: its values are the defaults.
    Ajustes = Crear();
    const QString Archivo = Ajustes->fileName();
    QByteArray Texto;
    const bool Leido = LeerTodo(Archivo, Texto);
    if (Ajustes->status() == QSettings::NoError && Leido && Legible(Texto)) return;
    Ajustes.reset();
    ArchivoIlegible = Archivo;
    // One set aside earlier is kept too.
    QString Aparte = Archivo + QStringLiteral(".ilegible");
    for (int n = 2; QFileInfo::exists(Aparte); ++n) Aparte = Archivo + QStringLiteral(".%1.ilegible").arg(n);
    if (!QFile::rename(Archivo, Aparte)) return;
    ArchivoApartado = Aparte;
    Ajustes = Crear();
    if (Ajustes->status() != QSettings::NoError) Ajustes.reset();
}

bool TAjustes::Legible(const QByteArray& Texto) {
    if (Texto.isEmpty()) return true;
    if (Texto.contains('\0') || !Texto.endsWith('\n')) return false;
    QStringDecoder Utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString Lineas = Utf8.decode(Texto);
    if (Utf8.hasError()) return false;
    for (const QStringView Linea : QStringView(Lineas).split(u'\n')) {
        const QStringView l = Linea.trimmed();
        if (l.isEmpty() || l.startsWith(u';') || l.startsWith(u'#')) continue;
        if (l.startsWith(u'[')) {
            if (!l.endsWith(u']') || l.size() < 3) return false;
            continue;
        }
        if (l.indexOf(u'=') <= 0) return false;
    }
    return true;
}

void TAjustes::Mudar(const QString& Antigua, const QString& Carpeta) {
    QDir Vieja(Antigua);
    if (Antigua == Carpeta || !Vieja.exists()) return;
    QDir().mkpath(Carpeta);
    const QDir Nueva(Carpeta);
    for (const QString& Nombre : Vieja.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (!QFileInfo::exists(Nueva.filePath(Nombre))) QFile::rename(Vieja.filePath(Nombre), Nueva.filePath(Nombre));
    // Kept while anything is left in it.
    QDir().rmdir(Antigua);
}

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

QString TAjustes::Sincronizar() {
    if (!Ajustes) return {};
    Ajustes->sync();
    if (Ajustes->status() == QSettings::NoError) return {};
    // QSettings does not say why: the file itself, then its folder, are
    // tried as the system would.
    const QFileInfo Archivo(Ajustes->fileName());
    std::string Causa;
    if (Archivo.exists() && !Archivo.isWritable())
        Causa = gemora::CausaDeError(EACCES);
    else
        Causa = gemora::CausaDeEscritura(QFile::encodeName(Archivo.absolutePath()).toStdString());
    return Causa.empty() ? QStringLiteral("no se pudo escribir el archivo") : QString::fromStdString(Causa);
}

QString TAjustes::EnDatos(const QString& Nombre) const {
    QDir().mkpath(Carpeta);
    return QDir(Carpeta).filePath(Nombre);
}
