// The main window TMainForm: for now the board view (the scrollable board,
// its off-screen picture, the last-move frame, the pointer tracking and the
// centring commands), the status bar and the window's sound slots.
#pragma once

#include <QImage>
#include <QMainWindow>
#include <QRect>
#include <QString>

#include <cstdint>

#include "gemora_controls.h"
#include "gemora_table.h"
#include "ui_gemora_main.h"

class QLabel;
class QMenu;
class QPainter;
class TAboutBox;
class TEndForm;
class TSoundSlot;

class TMainForm : public QMainWindow, public Ui::TMainForm {
    Q_OBJECT
public:
    // The board's geometry: 31 x 31 points, 31 pixels apart.
    static constexpr int TamanoCasilla = 31;
    static constexpr int TamanoTablero = gemora::Ancho * TamanoCasilla;  // 961

    explicit TMainForm(QWidget* Parent = nullptr);
    ~TMainForm() override;

    // Starts a new game on the board: empty board and history, current
    // point (0, 0), no frame, the empty board drawn and centred.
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
    // The pop-up commands "&Centrar tablero en el centro", "Centrar en última
    // &gema" and "Autocentrad&o en última gema", and the scroll box's resize.
    void Centrar1Click();
    void CentrarGema1Click();
    void AutocentradoClick();
    void SB_TableroResize();

    // The paint box's events.
    void PB_TableroPaint(QPainter& Canvas);
    void PB_TableroMouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
    // The left button released over the board: plays a move on the current
    // point.
    virtual void PB_TableroClick();

    // Status panel 1 shows every hint of the application.
    void ShowHint(const QString& Hint);

    // The tile of an empty point, by the place of the point on the board.
    const QImage& ImagenCasilla(std::int32_t Fila, std::int32_t Columna) const;
    // The square of a point in the board's pixels.
    static QRect Cuadro(std::int32_t Fila, std::int32_t Columna);

    // Off-screen picture of the whole board (961 x 961, opaque).
    QImage ImagenTablero;
    // The gem picture of each side, pointing at Gema1 or Gema2.
    const QImage* Gemas[2] = {nullptr, nullptr};
    gemora::TTablero Tablero;
    // The point under the pointer as last reported (or the computer's choice).
    std::int32_t FilaActual = 0;
    std::int32_t ColumnaActual = 0;
    // The point with the last-move frame; no frame when the row is above 31.
    std::int32_t FilaMarcada = 30000;
    std::int32_t ColumnaMarcada = 0;
    // The side to move; after a winning move, the winner.
    gemora::TFicha Turno = 0;

    // The pictures of the empty points, named after the keys of a numeric
    // keypad by their place on the board, and the two gems (white is
    // transparent in them).
    QImage Cell7, cell8, cell9, cell4, Cell5, cell6, Cell1, cell2, cell3, CellMark, CellCenter;
    QImage Gema1, Gema2;

    // The status bar's panels: 0 the point under the pointer, 1 the texts.
    QLabel* Panels[2] = {nullptr, nullptr};
    // The board's pop-up menu.
    QMenu* Menu_Tablero = nullptr;
    // Warnings and ordinary moves.
    TSoundSlot* Snd_Aviso = nullptr;
    TSoundSlot* Snd_Gema = nullptr;

    // The dialogs the main window shows; set by the program's start-up.
    TAboutBox* AboutBox = nullptr;
    TEndForm* EndForm = nullptr;

    // The first showing of the window: centres the board, then shows the
    // about box modally.
    void FormShow();

protected:
    bool event(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;

private:
    bool Mostrada = false;
};
