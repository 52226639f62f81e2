// Where the game finds its data files (sounds and help): first in the
// working folder, then in the data folder beside the program
// (../share/gemora from the folder of the executable), which is where both
// the build and an installation into any prefix put them.
#pragma once

#include <QString>
#include <QStringList>

// The folders searched, in order: the working folder, then the data folder
// beside the program.
QStringList CarpetasDeDatos();

// The data folder beside the program, whether or not it exists.
QString CarpetaDatosPrograma();

// The first of the folders that holds a file of this name, as an absolute
// path; empty when none does.
QString BuscarArchivo(const QString& Nombre, const QStringList& Carpetas);

// The help file: looked for by its name in CarpetasDeDatos(), else the path
// fixed when the program was built.
QString BuscarAyuda(const QString& RutaCompilada);
