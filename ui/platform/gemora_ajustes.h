// Where the game keeps what outlives a run: its settings (QSettings in the
// platform's own place, ~/.config/gemora/gemora.conf on Linux) and its data
// folder (the unfinished game, the statistics). Tests give both a place of
// their own. A settings file that cannot be read or is malformed is set
// aside (".ilegible") and gives the defaults; a value of the wrong kind
// gives its default.
#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>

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
    // Writes what was changed to the file now.
    void Sincronizar();

    // The data folder, created on demand; a file in it.
    QString CarpetaDatos() const { return Carpeta; }
    QString EnDatos(const QString& Nombre) const;

private:
    // None when no readable file could be had: the defaults, for the run.
    std::unique_ptr<QSettings> Ajustes;
    QString Carpeta;
};
