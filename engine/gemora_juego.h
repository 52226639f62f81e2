// The rules of one game, in one place for the windows and the engine
// program: the board, the side to move, who plays each side, the starting
// side of a new game, the acceptance of a move, the win, the finished game,
// take-back, the profile that scored each move, and the game files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gemora_ia.h"
#include "gemora_jugador.h"
#include "gemora_jugador_clasico.h"
#include "gemora_nivel.h"
#include "gemora_partida_file.h"
#include "gemora_reglas.h"
#include "gemora_table.h"
#include "gemora_types.h"

namespace gemora {

// The game on Tablero as a file keeps it, with the profile and depth of the
// classic player Jugador (DescribirPartida in gemora_partida_file.h).
inline TPartidaGuardada DescribirPartida(const TTablero& Tablero, const std::vector<TIA>& Perfiles,
                                         const TJugadorClasico& Jugador, const TOpcionesPartida& Opciones) {
    return DescribirPartida(Tablero, Perfiles, Jugador.Perfil(), Jugador.Profundidad(), Opciones);
}

// The warnings a move can give, at most one: the first that applies and is
// switched on, in this order.
enum class TAviso : std::uint8_t { Ninguno, Cuatro, PenultimaCaptura, Tres };
struct TAvisosActivos {
    bool Captura = true, Cuatro = true, Tres = true;
};
// The warning's text, as the window shows it.
const char* TextoAviso(TAviso Aviso) noexcept;

class TJuego {
public:
    TJuego();
    TJuego(const TJuego&) = delete;
    TJuego& operator=(const TJuego&) = delete;

    // What a move did.
    struct TJugadaHecha {
        const char* Rechazo = nullptr;  // why the rules refused it; nothing changed then
        TFicha Lado = 0;                // the side that moved
        std::int32_t Linea = 0;         // the longest line through the new gem
        std::int32_t CapturasHechas = 0;
        bool Ganadora = false;
        TAviso Aviso = TAviso::Ninguno;  // with every warning switched on
    };
    // The text of a move refused because the game is over (a finished game
    // opened from a file): a move must be taken back first.
    static constexpr const char* RechazoTerminada = "Movimiento inválido : la partida ha terminado.";

    // A new game: empty board, the computer playing side 1 or nobody, and
    // the side to move by the rule: side 0, side 1, a draw from the
    // computer's generator, or the loser of the game just won. When none
    // was won that rule starts the side not to move now (side 1 in a game
    // nobody has played).
    void Nueva(TTurnoInicial Regla, bool ContraComputadora);
    // Empties the board and the profiles of its moves, and nothing else (the
    // engine program's "clear_board").
    void Vaciar() noexcept;
    // Sets up a position: the board (its history becomes the game's moves,
    // each scored, as far as the game knows, with the profile now in use)
    // and the side to move. For analysis and tests; the game is not over.
    void Situar(const TTablero& Posicion, TFicha Turno);
    // Side 1 is played by the computer or by a person from now on.
    void FijarContrincante(bool ContraComputadora) noexcept;

    // The side to move plays on the point. A refused move changes nothing; a
    // winning move leaves the turn on the winner; any other passes it.
    TJugadaHecha Jugar(std::int32_t Fila, std::int32_t Columna);
    // Either side plays, whatever the turn, with the acceptance rules alone
    // (the engine program's "play"); the turn and the end are the caller's.
    TJugadaHecha Colocar(TFicha Lado, std::int32_t Fila, std::int32_t Columna);
    // Takes back the latest move: the points whose content changed and the
    // restored last move, as the board reports them; the side that made the
    // move is to move again. False on an empty history.
    bool Deshacer(TListaEstados& Cambiadas, std::int32_t& Fila, std::int32_t& Columna);
    // The warning a move gives with these warnings switched on.
    static TAviso Aviso(const TJugadaHecha& Hecha, std::int32_t CapturasDelLado, TAvisosActivos Activos) noexcept;

    // The game as a file keeps it, with these options (Empieza is the
    // game's own).
    TPartidaGuardada Describir(const TOpcionesPartida& Opciones) const;
    // Replaces the game with one read from a file: board, profile, depth,
    // side to move, whether the computer plays side 1.
    void Abrir(TPartidaGuardada&& Partida);
    // Writes the game, whole or not at all; raises EArchivoPartida.
    void Grabar(const std::string& Archivo, const TOpcionesPartida& Opciones) const;
    // The last game won, kept when the next one starts; nullptr before.
    const TPartidaGuardada* UltimaGanada() const noexcept { return Ganada.get(); }
    // The expert's review of a game, kept with the moves it reviewed: a
    // game described later carries it for the moves it still shares with
    // them, from the first on (the last game won too). A game opened brings
    // its own.
    void FijarRevision(const std::vector<TJugadaGuardada>& Jugadas, std::vector<TRevisionJugada> Revision);
    std::vector<TRevisionJugada> RevisionDe(const std::vector<TJugadaGuardada>& Jugadas) const;

    const TTablero& Tablero() const noexcept { return Tab; }
    TFicha Turno() const noexcept { return Lado; }
    TFicha Empieza() const noexcept { return Primero; }
    bool Terminada() const noexcept { return Fin; }
    // The profile that scored each move of the board, oldest first.
    const std::vector<TIA>& Perfiles() const noexcept { return PerfilesJugadas; }

    // Who plays each side, and whether the side to move waits for a player's
    // choice rather than a click.
    TJugador& Jugador(TFicha Lado) noexcept { return *Jugadores[Lado & 1]; }
    const TJugador& Jugador(TFicha Lado) const noexcept { return *Jugadores[Lado & 1]; }
    bool TurnoDeComputadora() const noexcept { return Jugador(Lado).Piensa(); }
    // The classic computer, whose profile scores the board and whose depth
    // is in use, whoever plays side 1.
    TJugadorClasico& Clasico() noexcept { return *ElClasico; }
    const TJugadorClasico& Clasico() const noexcept { return *ElClasico; }
    // The computer's kind: 0 the classic one, 1 to NumNiveles a level (the
    // level player's own). The computer in use plays side 1 against a
    // person and answers the force button.
    int Nivel() const noexcept;
    void FijarNivel(int Nivel);
    TJugador& Computadora() noexcept;
    // The level player, whichever level is in use.
    TJugadorNivel& JugadorNivel() noexcept { return *Niveles; }
    // The player a hint asks: the strongest level, with TiempoConsejoMs.
    TJugadorNivel& Consejero();
    static constexpr std::int32_t TiempoConsejoMs = 1000;
    // The limits of a hint on Hilos threads.
    static TLimites LimitesConsejo(std::int32_t Hilos) noexcept {
        return {.TiempoMs = TiempoConsejoMs, .Hilos = Hilos};
    }

private:
    std::unique_ptr<TJugadorClasico> ElClasico;
    std::unique_ptr<TJugadorNivel> Niveles;
    std::unique_ptr<TJugadorNivel> Consejo;
    bool ConNivel = false;       // the computer in use is the level player
    bool ConComputadora = true;  // side 1 is played by the computer in use
    TPersona Persona;
    TJugador* Jugadores[2];
    TTablero Tab;
    TFicha Lado = 0;
    TFicha Primero = 0;
    bool Fin = false;
    std::vector<TIA> PerfilesJugadas;
    std::unique_ptr<TPartidaGuardada> Ganada;
    std::vector<TJugadaGuardada> Revisadas;  // without their profiles
    std::vector<TRevisionJugada> Revisiones;
};

}  // namespace gemora
