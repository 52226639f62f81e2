// The game as the windows see it: the engine's game (its rules, its board
// and its players) with what needs Qt around it: the computer's thinking on
// its player's own thread, watched by a timer and reported by signals, the
// computer's own start when it plays by itself, and the replay's clock. The
// windows draw what the game tells them and keep no rule of their own.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <future>
#include <memory>
#include <utility>
#include <vector>

#include "gemora_control.h"
#include "gemora_juego.h"

class TPartida : public QObject {
    Q_OBJECT
public:
    explicit TPartida(QObject* Parent = nullptr);
    // A search still running is stopped and waited for.
    ~TPartida() override;

    using TJugadaHecha = gemora::TJuego::TJugadaHecha;
    static constexpr const char* RechazoTerminada = gemora::TJuego::RechazoTerminada;

    // A new game: empty board, the starting side by the rule, the computer
    // playing side 1 or nobody. A search in progress or a replay is stopped
    // first.
    void Nueva(gemora::TTurnoInicial Regla, bool ContraComputadora);

    // The game as a file keeps it, with these options (Empieza is the
    // game's own). During a replay, the whole game; while a new game has no
    // move yet, the game won last, so that it can still be saved.
    gemora::TPartidaGuardada Describir(const gemora::TOpcionesPartida& Opciones) const;
    // Replaces the game with one read from a file. Stops any thinking or
    // replay first.
    void Abrir(gemora::TPartidaGuardada&& Partida);

    // Replays the game from an empty board, one move every IntervaloRepeticion
    // milliseconds (JugadaRepetida), on a board of its own that Tablero()
    // shows meanwhile; at its end, or when stopped, the game is shown again
    // (RepeticionCambio(false)). Every command that changes the game stops it
    // first. A game with no move yet replays the last game won since the
    // program started, so that a finished game can be looked at again;
    // without either, nothing.
    void Repetir();
    // Whether there is something to replay.
    bool HayRepeticion() const noexcept;
    void DetenerRepeticion();
    bool Repitiendo() const noexcept { return Repeticion != nullptr; }
    // Moves replayed so far, and in all.
    std::size_t PasoRepeticion() const noexcept { return Paso; }
    std::size_t TotalRepeticion() const noexcept;
    static constexpr int IntervaloRepeticion = 1000;
    // Side 1 is played by the computer or by a person from now on.
    void FijarContrincante(bool ContraComputadora);
    // The computer's kind: 0 the classic one, 1 to gemora::NumNiveles a level.
    void FijarNivel(int Nivel) { Motor.FijarNivel(Nivel); }
    // Sets up a position with its side to move (see gemora::TJuego::Situar);
    // stops any thinking or replay first. The window is not redrawn.
    void Situar(const gemora::TTablero& Posicion, gemora::TFicha Turno);

    // Plays the side to move on the point. A refused move changes nothing;
    // a winning move leaves the turn on the winner; any other passes it.
    TJugadaHecha Jugar(std::int32_t Fila, std::int32_t Columna);
    // Takes back the latest move (see gemora::TJuego::Deshacer). A search
    // in progress or a replay is stopped first.
    bool Deshacer(gemora::TListaEstados& Cambiadas, std::int32_t& Fila, std::int32_t& Columna);

    // Starts the choice for the side to move on its player's thread: its
    // own player when the computer plays it, else the computer (the force
    // button). (Fila, Columna) is the point kept when the search records
    // none. Ends with JugadaElegida, unless stopped first. Does nothing
    // while already thinking. When the computer started by itself right
    // after a move, its choice arrives no sooner than PausaRespuesta
    // milliseconds after that move, so that the move is seen and heard
    // first; the search itself starts at once.
    void Pensar(std::int32_t Fila, std::int32_t Columna);
    static constexpr int PausaRespuesta = 500;
    // The computer's search for a person to move, as a hint: it ends with
    // SugerenciaElegida, and the game does not change. A hint should be
    // good: the strongest level gives it, with about a second.
    void Sugerir(std::int32_t Fila, std::int32_t Columna);
    // Whether the thinking under way is a hint.
    bool Sugiriendo() const noexcept { return Pensando() && EsSugerencia; }
    // Stops the thinking, if any, and waits for it (a stopped search
    // returns within a few placements): nothing of it arrives afterwards.
    void Detener();
    bool Pensando() const noexcept { return Futuro.valid(); }

    // The thinking's progress: top-level candidates decided, out of how
    // many (0 until the search has listed them), and the time it has taken.
    std::int32_t Decididas() const noexcept;
    std::int32_t Total() const noexcept;
    qint64 Milisegundos() const noexcept;
    // A level's search also reports the depth it has finished (0 until
    // then, and always for the classic player), its best point so far
    // (gemora::SinPunto before it has one) and the positions visited.
    std::int32_t ProfundidadAlcanzada() const noexcept;
    std::pair<std::int32_t, std::int32_t> MejorPunto() const noexcept;
    std::uint64_t NodosVistos() const noexcept;

    // Whether the computer starts thinking on its own when its turn comes
    // by a move or a new game ("Jugar automáticamente"); off by default.
    void FijarAutomatico(bool Activo);
    bool Automatico() const noexcept { return JugarSolo; }
    // While held (a warning box is open), the computer does not start
    // thinking by itself; released, it starts if its turn has come.
    void Retener(bool Si);

    // The gems of the winning line of a finished game, from one end to the
    // other: the longest line of the winner through the last move. Empty
    // while the game goes on, and for a win by captures alone.
    std::vector<std::pair<std::int32_t, std::int32_t>> LineaGanadora() const;

    // What the windows read: the board shown (the replay's during a replay),
    // the game, the side to move (after a winning move, the winner), whether
    // the last move won, and whether the computer plays the side to move.
    const gemora::TTablero& Tablero() const noexcept;
    const gemora::TJuego& Juego() const noexcept { return Motor; }
    gemora::TFicha Turno() const noexcept { return Motor.Turno(); }
    bool Terminada() const noexcept { return Motor.Terminada(); }
    bool TurnoDeComputadora() const noexcept { return Motor.TurnoDeComputadora(); }
    // The classic computer player: its profile and depth are changed
    // through its setters, while nothing thinks.
    gemora::TJugadorClasico& Clasico() noexcept { return Motor.Clasico(); }
    const gemora::TJugadorClasico& Clasico() const noexcept { return Motor.Clasico(); }
    // Keeps the expert's review of these moves with the game (see
    // gemora::TJuego::FijarRevision).
    void FijarRevision(const std::vector<gemora::TJugadaGuardada>& Jugadas,
                       std::vector<gemora::TRevisionJugada> Revision) {
        Motor.FijarRevision(Jugadas, std::move(Revision));
    }
    // Placements of the last search that ended with a choice.
    std::uint64_t Nodos() const noexcept { return NodosUltima; }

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
    // The computer could not get a thread of its own: it thinks on the
    // window's, which waits meanwhile. Said once.
    void SinHilo(const QString& Texto);

private:
    // Polled on this thread while the search runs: once its result is in,
    // it is handed on.
    void Sondear();
    void Terminado();
    void Empezar(std::int32_t Fila, std::int32_t Columna, bool Sugerencia);
    // Starts thinking when the computer plays the side to move and the game
    // plays by itself.
    void QuizaPensar();
    void PasoSiguiente();

    gemora::TJuego Motor;
    // The search under way: its control, shared with the player's thread
    // until the future is ready, and its result. Nothing of Qt crosses
    // between the threads.
    std::unique_ptr<gemora::TControlBusqueda> Control;
    std::future<gemora::TEleccion> Futuro;
    bool EsSugerencia = false;
    // The thinking was started by the game itself, and the time since the
    // move it answers.
    bool PorSiSolo = false;
    bool Pausada = false;
    QElapsedTimer DesdeJugada;
    bool HiloAvisado = false;
    std::uint64_t NodosUltima = 0;
    QTimer Sondeo;
    QTimer Arranque;
    QTimer RelojProgreso;
    QElapsedTimer Cronometro;
    bool JugarSolo = false;
    bool Retenida = false;

    // The replay: the game described, and the board it is replayed on,
    // scored move by move with the profile of that move.
    struct TRepeticion {
        gemora::TPartidaGuardada Partida;
        gemora::TTablero Tablero;
        gemora::TIA Perfil;
    };
    std::unique_ptr<TRepeticion> Repeticion;
    std::size_t Paso = 0;
    QTimer RelojRepeticion;
};
