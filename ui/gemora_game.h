// The game between the engine and the windows: the live board, the computer
// player (its profile IA and its depth ProfundidadMaxima), the side to move,
// which sides the computer plays, the rules of a move (refusal, placing, the
// win test, the turn passing) and the computer's thinking, which runs on a
// worker thread so that the windows stay alive. The windows draw what the
// game tells them and keep no rule of their own.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "gemora_control.h"
#include "gemora_jugador.h"
#include "gemora_partida_file.h"
#include "gemora_table.h"

class TPartida : public QObject {
    Q_OBJECT
public:
    explicit TPartida(QObject* Parent = nullptr);
    // A search still running is stopped and waited for.
    ~TPartida() override;

    // What a move did.
    struct TJugadaHecha {
        const char* Rechazo = nullptr;  // why the rules refused it; nothing changed then
        std::int32_t Linea = 0;         // the longest line through the new gem
        std::int32_t CapturasHechas = 0;
        bool Ganadora = false;  // the side to move (Turno) has won
    };

    // The text of a move refused because the game is over (a finished game
    // opened from a file): a move must be taken back first.
    static constexpr const char* RechazoTerminada = "Movimiento inválido : la partida ha terminado.";

    // A new game: empty board, Inicial to move, the computer playing side 1
    // or nobody. A search in progress or a replay is stopped first.
    void Nueva(gemora::TFicha Inicial, bool ContraComputadora);

    // The game as a file keeps it, with these options (Empieza is the
    // game's own). During a replay, the whole game.
    gemora::TPartidaGuardada Describir(const gemora::TOpcionesPartida& Opciones) const;
    // Replaces the game with one read from a file: board, profile, depth,
    // side to move, whether the computer plays side 1. Stops any thinking
    // or replay first.
    void Abrir(gemora::TPartidaGuardada&& Partida);

    // Replays the game from an empty board, one move every IntervaloRepeticion
    // milliseconds (JugadaRepetida), on the live board; at its end, or when
    // stopped, the board is the whole game again (RepeticionCambio(false)).
    // Every command that changes the game stops it first. A game with no
    // move yet replays the last game won since the program started, so that
    // a finished game can be looked at again; without either, nothing.
    void Repetir();
    // Whether there is something to replay.
    bool HayRepeticion() const noexcept { return !Tablero.Historia().Vacio() || UltimaGanada != nullptr; }
    void DetenerRepeticion();
    bool Repitiendo() const noexcept { return Repeticion != nullptr; }
    // Moves replayed so far, and in all.
    std::size_t PasoRepeticion() const noexcept { return Paso; }
    std::size_t TotalRepeticion() const noexcept;
    static constexpr int IntervaloRepeticion = 1000;
    // Side 1 is played by the computer or by a person from now on.
    void FijarContrincante(bool ContraComputadora);

    bool TurnoDeComputadora() const noexcept { return EsComputadora[Turno]; }

    // Plays side Turno on the point. A refused move changes nothing; a
    // winning move leaves Turno on the winner; any other passes the turn.
    TJugadaHecha Jugar(std::int32_t Fila, std::int32_t Columna);
    // Takes back the latest move: the points whose content changed and the
    // restored last move, as the board reports them; the turn goes back to
    // the side that made the move. False on an empty history. A search in
    // progress or a replay is stopped first.
    bool Deshacer(gemora::TListaEstados& Cambiadas, std::int32_t& Fila, std::int32_t& Columna);

    // Starts the computer's choice for the side to move, on a worker, from
    // a copy of the board. (Fila, Columna) is the point kept when the search
    // records none. Ends with JugadaElegida, unless stopped first. Does
    // nothing while already thinking.
    void Pensar(std::int32_t Fila, std::int32_t Columna);
    // The same search for a person to move, as a hint: it ends with
    // SugerenciaElegida, and the game does not change.
    void Sugerir(std::int32_t Fila, std::int32_t Columna);
    // Whether the thinking under way is a hint.
    bool Sugiriendo() const noexcept { return Pensando() && EsSugerencia; }
    // Stops the thinking, if any, and waits for the worker (a stopped search
    // returns within a few placements): nothing of it arrives afterwards.
    void Detener();
    bool Pensando() const noexcept { return Hilo.joinable(); }

    // The thinking's progress: top-level candidates decided, out of how
    // many (0 until the search has listed them), and the time it has taken.
    std::int32_t Decididas() const noexcept;
    std::int32_t Total() const noexcept;
    qint64 Milisegundos() const noexcept;

    // Whether the computer starts thinking on its own when its turn comes
    // by a move or a new game ("Jugar automáticamente"); off by default.
    void FijarAutomatico(bool Activo);
    bool Automatico() const noexcept { return JugarSolo; }

    // The live board; it scores with the computer player's profile.
    gemora::TTablero Tablero;
    gemora::TJugador Computadora;
    // The side to move; after a winning move, the winner.
    gemora::TFicha Turno = 0;
    // Whether each side is played by the computer; side 0 never is.
    bool EsComputadora[2] = {false, true};
    // The side that started the game.
    gemora::TFicha Empieza = 0;
    // The last move won: no move is played until one is taken back.
    bool Terminada = false;
    // The profile that scored each move of the board, oldest first.
    std::vector<gemora::TIA> Perfiles;
    // Placements of the last search that ended with a choice.
    std::uint64_t Nodos = 0;

signals:
    void PensandoCambio(bool Pensando);
    // A few times a second while thinking.
    void Progreso(int Decididas, int Total, qint64 Milisegundos);
    // The computer's choice for the side to move; the game has not played
    // it yet (the window plays it as a click on that point).
    void JugadaElegida(int Fila, int Columna);
    // The computer's suggestion for the person to move; nothing is played.
    void SugerenciaElegida(int Fila, int Columna);
    // Playing by itself, the computer's turn has come: the window starts
    // the thinking (Pensar) with the point a click would use.
    void DebePensar();
    // A replay starts (the board is empty now) or ends (the board is the
    // whole game again).
    void RepeticionCambio(bool Repitiendo);
    // A move of the replay has been placed.
    void JugadaRepetida(int Fila, int Columna, int Lado, int CapturasHechas);

private:
    // Polled on this thread while the worker runs: once the worker has
    // finished, it is joined and its choice handed on.
    void Sondear();
    void Terminado();
    void Empezar(std::int32_t Fila, std::int32_t Columna, bool Sugerencia);
    // Starts thinking when the computer plays the side to move and the game
    // plays by itself.
    void QuizaPensar();
    void PasoSiguiente();

    // The worker and what it shares with this thread: the search's control,
    // and its result, which is read only after the worker has been joined.
    // Nothing of Qt crosses between the threads.
    std::thread Hilo;
    std::unique_ptr<gemora::TControlBusqueda> Control;
    std::atomic<bool> Listo{false};
    gemora::TEleccion Resultado;
    bool EsSugerencia = false;
    QTimer Sondeo;
    QTimer Arranque;
    QTimer RelojProgreso;
    QElapsedTimer Cronometro;
    bool JugarSolo = false;

    // The replay: the game as it was, restored at the end, and the profile
    // that scores the move being replayed.
    struct TRepeticion {
        gemora::TPartidaGuardada Partida;
        gemora::TTablero Final;
        gemora::TIA Perfil;
    };
    std::unique_ptr<TRepeticion> Repeticion;
    // The last game won, kept when the next one starts.
    std::unique_ptr<gemora::TPartidaGuardada> UltimaGanada;
    std::size_t Paso = 0;
    QTimer RelojRepeticion;
};
