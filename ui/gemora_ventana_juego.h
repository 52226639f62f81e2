// What the memory of earlier runs and the review of a game see of the main
// window: the game, the board view, the menu items they work with (by name),
// the window itself for their panels, status bar widgets and geometry, and
// the window's notices. They include this, never the window's own header.
#pragma once

#include <QMainWindow>
#include <QObject>
#include <QString>

#include <vector>

#include "gemora_partida_file.h"

class QAction;
class TComandosOponente;
class TComandosPartida;
class TPartida;
class TVistaTablero;

namespace gemora {
class TJugadorClasico;
}

// The window's notices, each once the window shows what it tells of.
class TAvisosVentana : public QObject {
    Q_OBJECT
signals:
    // After every change of the game shown: a new game, a move, a
    // take-back, a game opened, the end of a replay.
    void PartidaCambiada();
    // A replay started or showed one more move.
    void RepeticionAvanzada();
    // The last move won; the turn holds the winner. Before the end-of-game
    // dialog.
    void PartidaGanada();
    // The game in progress is about to be replaced by a new one, or has
    // just been replaced by one opened.
    void PartidaDejada();
    // The window is closing.
    void Cerrando();
};

class TVentanaJuego {
public:
    // The menu items the memory and the review work with.
    enum class TItemMenu {
        ContinuarPartida,
        ListaJugadas,
        Estadisticas,
        ContinuarAlIniciar,
        MostrarPresentacion,
        AnalizarPartida,
        VolverPartida,
        MostrarValoracion,
        Editar,
        Deshacer,
        Sugerir,
        RepetirPartida,
    };
    virtual QAction& Item(TItemMenu Item) const = 0;
    // A checkable item of the window's menus by its object name; none when
    // there is no such item.
    virtual QAction* ItemMarcable(const QString& Nombre) const = 0;

    virtual QMainWindow& Ventana() noexcept = 0;
    virtual const TAvisosVentana& Avisos() const noexcept = 0;
    virtual TVistaTablero& Tablero() noexcept = 0;
    // The force button is off while a move of the game is shown.
    virtual void HabilitarForzar(bool Habilitar) = 0;

    // The game and the commands that change it (see TMainForm).
    virtual const TPartida& Partida() const noexcept = 0;
    virtual gemora::TJugadorClasico& Clasico() noexcept = 0;
    virtual gemora::TOpcionesPartida OpcionesPartida() const = 0;
    virtual void NuevaPartidaClick() = 0;
    virtual void DetenerClick() = 0;
    virtual void AbrirPartida(gemora::TPartidaGuardada&& Leida) = 0;
    virtual void GuardarRevision(const std::vector<gemora::TJugadaGuardada>& Jugadas,
                                 std::vector<gemora::TRevisionJugada> Revision) = 0;
    virtual void ShowHint(const QString& Hint) = 0;
    // The profile's and the game files' commands, with their file dialogs.
    virtual const TComandosOponente* ComandosOponente() const noexcept = 0;
    virtual const TComandosPartida* ComandosPartida() const noexcept = 0;

protected:
    ~TVentanaJuego() = default;
};
