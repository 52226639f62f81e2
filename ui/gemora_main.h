// The main window TMainForm: the tool bar, the scrollable board with its
// off-screen picture, the status bar, the main and pop-up menus, the two
// sound slots, and the flow of a game: new games, moves by click or by the
// computer, captures, warnings, the end of a game and take-backs.
#pragma once

#include <QCursor>
#include <QImage>
#include <QMainWindow>
#include <QRect>
#include <QString>

#include <cstdint>

#include "gemora_controls.h"
#include "gemora_game.h"
#include "gemora_table.h"
#include "ui_gemora_main.h"

class QLabel;
class QMenu;
class QProgressBar;
class QPainter;
class TAboutBox;
class TComandosOponente;
class TComandosPartida;
class TCursorTeclado;
class TSugerencia;
class TEditForm;
class TEndForm;
class TSoundSlot;

class TMainForm : public QMainWindow, public Ui::TMainForm {
    Q_OBJECT
public:
    // The board's geometry: 31 x 31 points, 31 pixels apart.
    static constexpr int TamanoCasilla = 31;
    static constexpr int TamanoTablero = gemora::Ancho * TamanoCasilla;  // 961
    // The window cannot be made smaller than this, frame included.
    static constexpr int TamanoMinimo = 292;

    // The board's two cursors, by their numbers.
    static constexpr int crGema = 1;      // a person is to move
    static constexpr int crPensando = 2;  // the computer is to move

    // The texts of status panel 1.
    static const QString BuscandoSugerencia;  // a hint is being searched
    static const QString TurnoJugador;        // "Es el turno del jugador"
    static const QString TurnoOponente;       // "Es el turno del oponente"
    static const QString Espere;              // the computer is searching

    // Creates the window (FormCreate): board, cursors, a new game, sounds.
    explicit TMainForm(QWidget* Parent = nullptr);
    ~TMainForm() override;

    // Starts a new game: empty board, counters 0, the starting side from
    // "&Turno inicial", the opponent kind, the cursor and the turn text.
    void NuevaPartidaClick();

    // The board view. Callers pass points inside the grid and sides 0 or 1.
    // Paints the empty board into ImagenTablero only.
    void DibujarTablero();
    // Stretches the side's gem picture, transparently, into the point's
    // square: into ImagenTablero, then on the screen at once.
    void DibujarGema(std::int32_t Fila, std::int32_t Columna, gemora::TFicha Lado);
    // Draws the point's empty tile, covering any gem or frame there.
    void DibujarCasilla(std::int32_t Fila, std::int32_t Columna);
    // Takes the frame off (FilaMarcada, ColumnaMarcada), redrawing that point
    // as the board now holds it, and frames (Fila, Columna); a row above 31
    // stands for no point on either side. Leaves FilaMarcada and
    // ColumnaMarcada as they are: the caller stores the new point.
    void MarcarUltima(std::int32_t Fila, std::int32_t Columna);
    // Draws the board and loads its pictures and cursors for a screen of this
    // device pixel ratio (the screen's own at creation, and again whenever
    // the board is painted on a screen of another ratio): ImagenTablero gets
    // the ratio's device pixels and is drawn anew from the board's state.
    void PonerRatio(qreal Ratio);
    // The pop-up commands "&Centrar tablero en el centro", "Centrar en última
    // &gema" and "Autocentrad&o en última gema", and the scroll box's resize.
    void Centrar1Click();
    void CentrarGema1Click();
    void AutocentradoClick();
    void SB_TableroResize();

    // The paint box's events.
    void PB_TableroPaint(QPainter& Canvas);
    void PB_TableroMouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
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
    void DetenerClick();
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
    void ShowHint(const QString& Hint);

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
    void AvisarCapturaClick();
    void Avisar4Click();
    void Avisar3Click();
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
    int CursorTablero() const noexcept { return Cursor; }

    // The tile of an empty point, by the place of the point on the board.
    const QImage& ImagenCasilla(std::int32_t Fila, std::int32_t Columna) const;
    // The square of a point in the board's pixels.
    static QRect Cuadro(std::int32_t Fila, std::int32_t Columna);

    // Off-screen picture of the whole board: 961 x 961 board pixels, opaque,
    // with the device pixels and the pixel ratio of the screen.
    QImage ImagenTablero;
    // The gem picture of each side, pointing at Gema1 or Gema2.
    const QImage* Gemas[2] = {nullptr, nullptr};
    // The game: the live board, the computer player, the side to move and
    // which sides the computer plays.
    TPartida Partida;
    // The point under the pointer as last reported (or the computer's choice).
    std::int32_t FilaActual = 0;
    std::int32_t ColumnaActual = 0;
    // The point with the last-move frame; no frame when the row is above 31.
    std::int32_t FilaMarcada = gemora::SinPunto;
    std::int32_t ColumnaMarcada = 0;

    // The pictures of the empty points, named after the keys of a numeric
    // keypad by their place on the board, and the two gems (white is
    // transparent in them), in the variant for the board's pixel ratio.
    QImage Cell7, cell8, cell9, cell4, Cell5, cell6, Cell1, cell2, cell3, CellMark, CellCenter;
    QImage Gema1, Gema2;

    // The keyboard's cursor on the board.
    TCursorTeclado* Teclado = nullptr;

    // The status bar's panels: 0 the point under the pointer, 1 the texts.
    QLabel* Panels[2] = {nullptr, nullptr};
    // The suggestion's blinking frame.
    TSugerencia* Sugerencia = nullptr;
    // The computer's progress, shown while it thinks.
    QProgressBar* ProgresoBusqueda = nullptr;
    // The board's pop-up menu.
    QMenu* Menu_Tablero = nullptr;
    // Warnings and ordinary moves.
    TSoundSlot* Snd_Aviso = nullptr;
    TSoundSlot* Snd_Gema = nullptr;

    // The other windows, created by the program's start-up after this one.
    TAboutBox* AboutBox = nullptr;
    TEndForm* EndForm = nullptr;
    TEditForm* EditForm = nullptr;
    // The opponent commands, owned by the window; made by SetEditForm.
    TComandosOponente* ComandosOponente = nullptr;
    // The game file commands, owned by the window (tests may replace them).
    TComandosPartida* ComandosPartida = nullptr;

    // Gives the window its opponent editor and the opponent commands that
    // show it.
    void SetEditForm(TEditForm* Editor);

    // The first showing of the window: centres the board, then shows the
    // about box modally.
    void FormShow();

protected:
    bool event(QEvent* Event) override;
    // Closing stops the computer's thinking at once.
    void closeEvent(QCloseEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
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
    void ConectarOrdenes();
    void CrearSonidos();
    void Colocar();
    // The move of the side to move on (FilaActual, ColumnaActual), with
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
    void FijarCursor(int Numero);
    // The turn text of the side to move.
    void MostrarTurno();
    void MostrarCapturas();
    // Enables the submenu "Inteligencia &Artificial" and its commands, whose
    // shortcut keys would otherwise still work.
    void HabilitarInteligencia(bool Habilitar);
    // The minimum size, once the frame's size is known.
    void FijarTamanoMinimo();
    // The game's options as the menus hold them, for a game file.
    gemora::TOpcionesPartida OpcionesPartida() const;
    // Draws the whole game as the board holds it: gems, frame, counters,
    // commands, cursor and turn text.
    void MostrarPartida();
    // The replay starts or ends; one of its moves.
    void AlRepetir(bool Repitiendo);
    void DibujarJugadaRepetida(int Fila, int Columna, int Lado, int CapturasHechas);
    // Redraws the points around a gem that are free now: its captures.
    void BorrarCapturadas(std::int32_t Fila, std::int32_t Columna);

    // The thinking under way was asked for by the force button.
    bool EleccionForzada = false;
    QCursor Cursores[3];
    int Cursor = crGema;
    bool Mostrada = false;
};
