// Where the game keeps what outlives a run: its settings (QSettings in the
// platform's own place, ~/.config/gemora/gemora.conf on Linux) and its data
// folder (the unfinished game, the statistics: ~/.local/share/gemora on
// Linux, where the files of the folder's old name are moved once). Tests
// give both a place of their own. A settings file that cannot be read in
// any way (not readable, not text, cut or malformed) is set aside
// (".ilegible") and gives the defaults; a value of the wrong kind gives its
// default.
#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TAjustes {
public:
    // The platform's own places.
    TAjustes();
    // A settings file and a data folder of their own (for tests).
    TAjustes(const QString& ArchivoAjustes, const QString& CarpetaDatos);
    ~TAjustes();

    // A value, or Defecto when it is missing, unreadable or not of the kind
    // asked for (a check mark is "true" or "false" and nothing else).
    bool Marca(const QString& Clave, bool Defecto) const;
    QString Texto(const QString& Clave, const QString& Defecto = QString()) const;
    QByteArray Datos(const QString& Clave) const;
    // One of Opciones, or Defecto.
    QString Eleccion(const QString& Clave, const QStringList& Opciones, const QString& Defecto) const;

    void Escribir(const QString& Clave, const QVariant& Valor);
    void Quitar(const QString& Clave);
    // Writes what was changed to the file now. Empty when that worked (or
    // there is no file to write), else why not, in Spanish.
    QString Sincronizar();

    // What became of an unreadable settings file found at the start: the
    // file and the name it was set aside as (empty when it could not be
    // renamed: the options then live for the run only). Both empty when
    // the file read well.
    QString Ilegible() const { return ArchivoIlegible; }
    QString Apartado() const { return ArchivoApartado; }

    // The data folder, created on demand; a file in it.
    QString CarpetaDatos() const { return Carpeta; }
    QString EnDatos(const QString& Nombre) const;

    // Moves the files of a data folder used before into Carpeta, once:
    // those that Carpeta already has stay where they are. The old folder
    // goes when it is left empty.
    static void Mudar(const QString& Antigua, const QString& Carpeta);
    // Whether the text could be a settings file this program wrote: UTF-8
    // with no zero byte, ending with a line break, every line empty, a
    // comment, a [section] or a key=value.
    static bool Legible(const QByteArray& Texto);

private:
    void Abrir(const std::function<std::unique_ptr<QSettings>()>& Crear);

    // None when no readable file could be had: the defaults, for the run.
    std::unique_ptr<QSettings> Ajustes;
    QString Carpeta;
    QString ArchivoIlegible, ArchivoApartado;
};
