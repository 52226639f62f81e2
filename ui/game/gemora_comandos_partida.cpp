/*
 * Carries a game between memory and a file whose name the user picks. Opening reads a temporary
 * record, gives its options to the caller and moves the record into the game; saving has the game
 * describe itself as such a record and writes that. Exceptions from either path are caught here
 * and shown.
 */
#include "gemora_comandos_partida.h"

#include <QFile>
#include <exception>

#include "gemora_error.h"
#include "gemora_game.h"

// Each dialog keeps its own last name: after saving as otra.gpa, opening still proposes
// partida.gpa.
TComandosPartida::TComandosPartida(QWidget* Ventana_)
    : QObject(Ventana_),
      Ventana(Ventana_),
      DialogoAbrir(std::make_unique<TDialogoArchivo>(Ventana_, QStringLiteral("Abrir partida"),
                                                     QStringLiteral("partida.gpa"), QFileDialog::AcceptOpen,
                                                     QStringLiteral("Partidas Gemora (*.gpa)"), QStringLiteral("gpa"))),
      DialogoGuardar(std::make_unique<TDialogoArchivo>(
          Ventana_, QStringLiteral("Guardar partida"), QStringLiteral("partida.gpa"), QFileDialog::AcceptSave,
          QStringLiteral("Partidas Gemora (*.gpa)"), QStringLiteral("gpa"))) {
    DialogoAbrir->setObjectName(QStringLiteral("OpenPartida"));
    DialogoGuardar->setObjectName(QStringLiteral("SavePartida"));
}

// The dialogs are children of the window as well: deleting them here first
// takes them out of its list of children.
TComandosPartida::~TComandosPartida() = default;

bool TComandosPartida::PedirArchivo(TDialogoArchivo& Dialogo, QString& Archivo) { return Dialogo.Ejecutar(Archivo); }

bool TComandosPartida::Abrir(TPartida& Partida, gemora::TOpcionesPartida& Opciones) {
    QString Archivo;
    if (!PedirArchivo(*DialogoAbrir, Archivo)) return false;
    try {
        // Read, checked and replayed whole before the game changes.
        gemora::TPartidaGuardada Leida = gemora::CargarPartida(QFile::encodeName(Archivo).toStdString());
        // Copied first, because the next line moves Leida away and its contents can't be relied on
        // afterwards.
        Opciones = Leida.Opciones;
        Partida.Abrir(std::move(Leida));
    } catch (const std::exception& Error) {
        MostrarError(Ventana, Error);
        return false;
    }
    return true;
}

void TComandosPartida::Guardar(const TPartida& Partida, const gemora::TOpcionesPartida& Opciones) {
    QString Archivo;
    if (!PedirArchivo(*DialogoGuardar, Archivo)) return;
    try {
        // With an empty history and an earlier win, Describir yields that won game, with its own
        // Empieza and the other options from Opciones.
        gemora::GrabarPartida(QFile::encodeName(Archivo).toStdString(), Partida.Describir(Opciones));
    } catch (const std::exception& Error) {
        MostrarError(Ventana, Error);
    }
}
