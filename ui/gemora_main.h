// The main window TMainForm: the tool bar, the board view (SB_Tablero), the
// status bar, the main and pop-up menus, the two sound slots, and the flow
// of a game: new games, moves by click or by the computer, captures,
// warnings, the end of a game and take-backs. The board draws itself; the
// window tells it what changed. Its widgets and menu items come from its
// form, a private member; the memory and the review see the window as a
// TVentanaJuego, and tests find its parts by their object names.
#pragma once

#include <QMainWindow>
#include <QString>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "gemora_game.h"
#include "gemora_table.h"
#include "gemora_ventana_juego.h"
#include "gemora_vista_tablero.h"

class QLabel;
class QMenu;
class QProgressBar;
class TAboutBox;
class TComandosOponente;
class TComandosPartida;
class TEditForm;
class TEndForm;
class TMemoria;
class TRevisionVentana;
class TSoundSlot;

namespace Ui {
class TMainForm;
}

class TMainForm : public QMainWindow, public TVentanaJuego {
    Q_OBJECT
public:
    // The window cannot be made smaller than this, frame included.
    static constexpr int TamanoMinimo = 292;

    // The board's two cursors, by their numbers.
    static constexpr int crGema = TVistaTablero::crGema;          // a person is to move
    static constexpr int crPensando = TVistaTablero::crPensando;  // the computer is to move

    // The texts of status panel 1.
    static const QString BuscandoSugerencia;  // a hint is being searched
    static const QString TurnoJugador;        // "Es el turno del jugador"
    static const QString TurnoOponente;       // "Es el turno del oponente"
    static const QString Espere;              // the computer is searching
    // After the opponent's turn text while the computer waits for a click.
    static const QString ComoPedirJugada;

    // Creates the window: the board view, the menus, a new game, the sounds.
    explicit TMainForm(QWidget* Parent = nullptr);
    ~TMainForm() override;

    // Starts a new game: empty board, counters 0, the starting side from
    // "&Turno inicial", the opponent kind, the cursor and the turn text.
    void NuevaPartidaClick() override;

    // The board's pictures for a screen of this pixel ratio, the tool bar's
    // and the capture pictures' with them.
    void PonerRatio(qreal Ratio);
    // The pop-up commands "&Centrar tablero en el centro", "Centrar en última
    // &gema" and "Autocentrad&o en última gema", and the scroll box's resize.
    void Centrar1Click();
    void CentrarGema1Click();
    void AutocentradoClick();
    void SB_TableroResize();

    // The left button released over the board: one move for the side to
    // move on the current point; on the computer's turn, asks for its
    // choice, which is then played as a click on that point. Ignored while
    // the computer thinks.
    virtual void PB_TableroClick();
    // The force button: the computer chooses the move of the side to move,
    // whichever it is, and the move is played as a click.
    void Btn_ForzarClick();
    // The pop-up command "&Deshacer movimiento": takes back one move,
    // stopping the computer's thinking first.
    void Deshacer1Click();
    // "Detener" (Esc): stops the computer's thinking; the turn stays with
    // it, and a click asks for its move again.
    void DetenerClick() override;
    // "Jugar automáticamente": the computer thinks as soon as its turn
    // comes, without waiting for a click.
    void JugarAutomaticamente1Click();
    // "Sugerir jugada": the computer's search for the person to move, on
    // the worker like its own thinking; its choice blinks on the board for a
    // few seconds, unplayed.
    void Sugerir1Click();
    // The game file commands of "&Partida" (through ComandosPartida): a game
    // opened sets the options of the menus and is drawn whole. Both wait
    // while the computer thinks. "Repetir partida" replays the game, one
    // move a second with the move sound, until its end, "Detener" or any
    // command that changes the game; the board is then the whole game.
    void AbrirPartida1Click();
    void GuardarPartida1Click();
    void RepetirPartida1Click();

    // Status panel 1 shows every hint of the application.
    void ShowHint(const QString& Hint) override;
    // Status panel 1 shows a message of the game; it comes back once a menu
    // that showed its hints there closes.
    void MostrarMensaje(const QString& Texto);

    // The option commands of the menus. The radio and check items are
    // checkable actions: Qt has already set or inverted the check mark when
    // the handler runs from the item, and the handlers that set one set it
    // again, so that calling them directly acts as choosing the item.
    void GemasAmarillas1Click();
    void GemasVerdes1Click();
    void Aleatorio1Click();
    void Perdedor1Click();
    void Humano1Click();
    void Computadora1Click();
    void Amarillo1Click();
    void Verde1Click();
    void Avisarconsonidos1Click();
    void ExitItemClick();

    // The opponent commands of "Inteligencia &Artificial" (through
    // ComandosOponente) and the help and about commands of "&Ayuda".
    void Seleccionar1Click();
    void Grabaroponenteendisco1Click();
    void Oponentepordefecto1Click();
    void Editar1Click();
    void About1Click();
    void Contenido1Click();
    void Reglasdeljuego1Click();
    void Objetivodeljuego1Click();
    void Creditos1Click();

    // The board's cursor, crGema or crPensando, as last set.
    int CursorTablero() const noexcept;

    // The game: the live board, the computer player, the side to move and
    // which sides the computer plays. The board view reads the board from
    // it; everything else changes it through the window's commands.
    const TPartida& Partida() const noexcept override { return Partida_; }
    // The classic computer player, whose setters change its profile, depth
    // and random source while nothing thinks: the opponent editor and
    // commands, the profile kept between runs, and tests that fix its draws.
    gemora::TJugadorClasico& Clasico() noexcept override { return Partida_.Clasico(); }
    // Sets up a position with its side to move, as tests build them (see
    // TPartida::Situar); the window is not redrawn.
    void Situar(const gemora::TTablero& Posicion, gemora::TFicha Turno) { Partida_.Situar(Posicion, Turno); }
    // Opens a game read from a file: its options become the menus', and it
    // is drawn whole.
    void AbrirPartida(gemora::TPartidaGuardada&& Leida) override;
    // The game's options as the menus hold them, for a game file.
    gemora::TOpcionesPartida OpcionesPartida() const override;

    // The status bar's panels: 0 the point under the pointer, 1 the texts.
    const QLabel* Panel(int Numero) const noexcept { return Panels_[Numero]; }
    // The computer's progress, shown while it thinks.
    const QProgressBar* ProgresoBusqueda() const noexcept { return ProgresoBusqueda_; }
    // The board's pop-up menu.
    const QMenu* Menu_Tablero() const noexcept { return Menu_Tablero_; }
    // Warnings and ordinary moves.
    const TSoundSlot* Snd_Aviso() const noexcept { return Snd_Aviso_; }
    const TSoundSlot* Snd_Gema() const noexcept { return Snd_Gema_; }

    // The other windows, given by the program's start-up after this one is
    // made; none in most tests.
    const TAboutBox* AboutBox() const noexcept { return AboutBox_; }
    const TEndForm* EndForm() const noexcept { return EndForm_; }
    const TEditForm* EditForm() const noexcept { return EditForm_; }
    void SetAboutBox(TAboutBox* Ventana) noexcept { AboutBox_ = Ventana; }
    void SetEndForm(TEndForm* Ventana) noexcept { EndForm_ = Ventana; }
    // Gives the window its opponent editor and the opponent commands that
    // show it.
    void SetEditForm(TEditForm* Editor);
    // What the window keeps between runs (options, the unfinished game,
    // statistics) and the list of moves, made over the window; none in
    // most tests.
    const TMemoria* Memoria() const noexcept;
    // The expert's review of the game, its graph and the stepping through
    // the game; made with the window.
    TRevisionVentana* Revision() const noexcept { return Revision_; }
    // Keeps a review with the game, for the moves it reviewed.
    void GuardarRevision(const std::vector<gemora::TJugadaGuardada>& Jugadas,
                         std::vector<gemora::TRevisionJugada> Revision) override {
        Partida_.FijarRevision(Jugadas, std::move(Revision));
    }

    // The opponent commands and the game file commands, owned by the
    // window. Tests replace them with commands that answer the file dialogs
    // themselves; the window takes the new ones and deletes the old.
    const TComandosOponente* ComandosOponente() const noexcept override { return ComandosOponente_; }
    const TComandosPartida* ComandosPartida() const noexcept override { return ComandosPartida_; }
    void SetComandosOponente(TComandosOponente* Comandos);
    void SetComandosPartida(TComandosPartida* Comandos);

    // The first showing of the window: centres the board, then shows the
    // about box modally (unless the kept options say not to) and lets the
    // memory continue the game left unfinished.
    void FormShow();

    // The parts of the window the memory, the review and tests work with:
    // the board view, the named menu items, the window and its notices.
    TVistaTablero& Tablero() noexcept override;
    const TVistaTablero& Tablero() const noexcept;
    QAction& Item(TItemMenu Item) const override;
    QAction* ItemMarcable(const QString& Nombre) const override;
    QMainWindow& Ventana() noexcept override { return *this; }
    const TAvisosVentana& Avisos() const noexcept override { return Avisos_; }
    void HabilitarForzar(bool Habilitar) override;

protected:
    bool event(QEvent* Event) override;
    // Closing stops the computer's thinking at once.
    void closeEvent(QCloseEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void moveEvent(QMoveEvent* Event) override;

private:
    // The parts of the window's creation, in their order: the fonts, the
    // status bar and the capture counters; the game's signals; the menus'
    // hints, help numbers and the board's pop-up menu; the commands of the
    // board, the tool bar and the menus; the sounds; the size, the focus and
    // the place on the screen.
    void CrearBarraEstado();
    void ConectarPartida();
    void CrearMenus();
    void CrearNiveles();
    void ConectarOrdenes();
    void ConectarTablero();
    void CrearSonidos();
    void Colocar();
    // The move of the side to move on the board's current point, with
    // everything the window shows of it: the gem, captures, the frame,
    // warnings or sound, the end of the game or the turn passing.
    void JugarPuntoActual();
    // The computer's choice arrives: played as a click on that point.
    void JugarEleccion(int Fila, int Columna);
    // The game's thinking starts or ends; its progress.
    void AlPensar(bool Pensando);
    void AlProgresar(int Decididas, int Total, qint64 Milisegundos);
    // Enables the commands by the game's state: those that change the
    // opponent or the kind of game wait while the computer thinks.
    void ActualizarComandos();
    // A warning after a move: the warning sound, or a message box captioned
    // "ATENCION" with an information icon when that sound is off.
    void Avisar(const QString& Texto);
    // Sets the board's cursor by the rule: thinking while the computer
    // plays the side to move.
    void PonerCursorTablero();
    // The turn text of the side to move.
    void MostrarTurno();
    void MostrarCapturas();
    // Enables the submenu "Inteligencia &Artificial" and its commands, whose
    // shortcut keys would otherwise still work.
    void HabilitarInteligencia(bool Habilitar);
    // "&Nivel": the classic computer (0) or a level plays.
    void NivelClick(int Nivel);
    // The level that plays side 1, as the turn text names it; empty for the
    // classic computer and for a person.
    QString NombreNivel() const;
    // The minimum size, once the frame's size is known.
    void FijarTamanoMinimo();
    // What follows every change of the game, in one place: the counters,
    // the take-back command, the commands, the cursor and the turn text.
    void MostrarEstado();
    // Draws the whole game as the board holds it, then MostrarEstado and
    // the centring.
    void MostrarPartida();
    // The replay starts or ends; one of its moves.
    void AlRepetir(bool Repitiendo);
    void DibujarJugadaRepetida(int Fila, int Columna, int Lado, int CapturasHechas);
    // The tool bar's glyphs and the capture pictures at a pixel ratio.
    void PonerImagenes(qreal Ratio);

    // A game just opened into the model: its options become the menus', and
    // it is drawn whole.
    void MostrarAbierta(const gemora::TOpcionesPartida& Opciones);

    // The window's widgets and menu items, as the form lays them out.
    std::unique_ptr<Ui::TMainForm> Forma;
    TAvisosVentana Avisos_;
    TPartida Partida_;
    // The items of "&Nivel" by level, 0 the classic opponent.
    std::vector<QAction*> Niveles;
    QLabel* Panels_[2] = {nullptr, nullptr};
    QProgressBar* ProgresoBusqueda_ = nullptr;
    QMenu* Menu_Tablero_ = nullptr;
    TSoundSlot* Snd_Aviso_ = nullptr;
    TSoundSlot* Snd_Gema_ = nullptr;
    TAboutBox* AboutBox_ = nullptr;
    TEndForm* EndForm_ = nullptr;
    TEditForm* EditForm_ = nullptr;
    // Made by SetEditForm.
    TComandosOponente* ComandosOponente_ = nullptr;
    TComandosPartida* ComandosPartida_ = nullptr;
    TRevisionVentana* Revision_ = nullptr;

    // The progress bar's width for the classic player's text.
    static constexpr int AnchoProgreso = 120;
    // The thinking under way was asked for by the force button.
    bool EleccionForzada = false;
    bool Mostrada = false;
    // The last message of the game in status panel 1.
    QString Mensaje;
};
