// The game file commands of the menu "&Partida": "Abrir partida..." and
// "Guardar partida...". Their dialogs follow the opponent files' (filter
// "Partidas Gemora" (*.gpa) then "Todos", last file and filter
// remembered); an error goes to the application's error box and changes
// nothing. The main window owns one and gives it its game and the game
// options, which live in its menus.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "gemora_oponente.h"
#include "gemora_partida_file.h"

class TPartida;
class QWidget;

class TComandosPartida : public QObject {
    Q_OBJECT
public:
    explicit TComandosPartida(QWidget* Ventana);
    ~TComandosPartida() override;

    // Asks for a file and opens it into the game. True when a game was
    // opened; Opciones are then the file's options, for the menus.
    bool Abrir(TPartida& Partida, gemora::TOpcionesPartida& Opciones);
    // Asks for a file and writes the game with these options to it.
    void Guardar(const TPartida& Partida, const gemora::TOpcionesPartida& Opciones);

    TDialogoArchivo* OpenPartida() const noexcept { return DialogoAbrir.get(); }
    TDialogoArchivo* SavePartida() const noexcept { return DialogoGuardar.get(); }

protected:
    // Asks the user for a file name; tests replace it to answer without a
    // dialog.
    virtual bool PedirArchivo(TDialogoArchivo& Dialogo, QString& Archivo);

private:
    QWidget* const Ventana;
    std::unique_ptr<TDialogoArchivo> DialogoAbrir;
    std::unique_ptr<TDialogoArchivo> DialogoGuardar;
};
