// The board view: the scrollable picture of the 31 x 31 points. It keeps an
// off-screen picture of the whole board at the screen's pixel ratio; every
// change is drawn into it and then on the screen at once, and a repaint is a
// plain copy of the visible part. It tracks the point under the pointer,
// frames the last move, carries the keyboard cursor and the blinking hint,
// keeps the board's accessible texts, and scrolls to the middle or to the
// last move on request. It can be zoomed: its squares are 31 pixels at
// 100 %, and from half that to four times that, or as large as the window
// allows; every picture is then drawn for the zoomed size.
//
// It knows nothing of the window around it: it reads what lies on each
// point through a function it is given, and tells of the pointer, clicks and
// pop-up requests by signals.
#pragma once

#include <QCursor>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "gemora_controls.h"
#include "gemora_geometria.h"
#include "gemora_imagenes.h"
#include "gemora_tema.h"
#include "gemora_types.h"

class QPainter;
class TCursorTeclado;
class TSugerencia;

namespace gemora {
class TListaEstados;
}

class TVistaTablero : public TScrollBox, public TGeometriaTablero {
    Q_OBJECT
public:
    // The board's geometry: 31 x 31 points, TamanoCasilla() pixels apart
    // (31 at 100 %). Every conversion between points and pixels goes through
    // Cuadro, FilaEn and ColumnaEn.
    static constexpr int CasillaNormal = 31;
    int TamanoCasilla() const noexcept override { return Casilla; }
    int TamanoTablero() const noexcept { return gemora::Ancho * Casilla; }  // 961 at 100 %

    // The zoom, in percent of the normal size: the steps of Acercar and
    // Alejar, and its limits.
    static constexpr int PasosZoom[] = {50, 67, 75, 100, 125, 150, 200, 250, 300, 400};
    static constexpr int ZoomMinimo = 50;
    static constexpr int ZoomMaximo = 400;

    // The board's two cursors, by their numbers.
    static constexpr int crGema = 1;      // a person is to move
    static constexpr int crPensando = 2;  // the computer is to move

    // What lies on a point of the grid: a side, or gemora::Vacia.
    using TContenido = std::function<gemora::TFicha(std::int32_t Fila, std::int32_t Columna)>;

    // An empty board, its paint box at the origin, its pictures and cursors
    // at the screen's pixel ratio.
    explicit TVistaTablero(QWidget* Parent = nullptr);
    ~TVistaTablero() override;

    // Where the view reads the board from; an empty board until given, and
    // when given none (its owner goes).
    void FijarContenido(TContenido Contenido);

    // The square of a point in the board's pixels, and the point whose
    // square holds a pixel (not clamped: C++ division truncates toward zero).
    QRect Cuadro(std::int32_t Fila, std::int32_t Columna) const override;
    std::int32_t FilaEn(int Y) const noexcept override;
    std::int32_t ColumnaEn(int X) const noexcept override;
    // A frame's widths made for the zoomed square (as they are at 100 %).
    gemora::imagenes::TMarco MarcoAEscala(const gemora::imagenes::TMarco& Marco) const override;

    // The zoom in percent (of the fitted size while fitting). FijarZoom
    // keeps it within the limits and ends fitting; Acercar and Alejar go to
    // the next step. Each keeps in place the point under the pointer when
    // it is over the board, else the keyboard cursor's point when its frame
    // shows, else the middle of the visible part; ZoomEn keeps the point
    // at this position of the viewport.
    int Zoom() const noexcept { return Porcentaje; }
    void FijarZoom(int Porcentaje);
    void ZoomEn(int Porcentaje, QPoint Ancla);
    void Acercar();
    void Alejar();
    void TamanoNormal() { FijarZoom(100); }
    // Fitting: the squares as large as the scroll box allows without
    // scrolling (within the limits), following its size until the zoom is
    // set otherwise. When even the smallest zoom leaves the board larger
    // than the scroll box, the fitted board scrolls, with the game's gems
    // (or the middle) in view; CabeEntero says whether the whole board can
    // fit at all.
    bool Ajustado() const noexcept { return Ajustar; }
    void FijarAjustado(bool Si);
    bool CabeEntero() const;
    // While the pop-up menu is open, a zoom holds the point where it was
    // opened rather than the one under the pointer; its owner calls this
    // once the menu's command has run.
    void OlvidarAnclaMenu();

    // Drawing. Callers pass points inside the grid and sides 0 or 1.
    // Paints the empty board into ImagenTablero only.
    void DibujarTablero();
    // Stretches the side's gem picture, transparently, into the point's
    // square: into ImagenTablero, then on the screen at once.
    void DibujarGema(std::int32_t Fila, std::int32_t Columna, gemora::TFicha Lado);
    // Draws the point's empty tile, covering any gem or frame there.
    void DibujarCasilla(std::int32_t Fila, std::int32_t Columna);
    // Takes the frame off (FilaMarcada, ColumnaMarcada), redrawing that point
    // as the board now holds it, and frames (Fila, Columna); a row above 31
    // stands for no point on either side. Leaves the marked point as it is:
    // the caller stores the new one (FijarMarcada).
    void MarcarUltima(std::int32_t Fila, std::int32_t Columna);
    void FijarMarcada(std::int32_t Fila, std::int32_t Columna) noexcept;

    // What the board shows after each change of the game:
    // a new game: the empty board, centred, no frame, (0, 0) current;
    void Nueva();
    // the board emptied without centring (a replay starts);
    void Vaciar();
    // the whole board as it stands, framed on (Fila, Columna);
    void MostrarTodo(std::int32_t Fila, std::int32_t Columna);
    // a gem placed: the gem, the gems it captured gone, the frame on it;
    void MostrarJugada(std::int32_t Fila, std::int32_t Columna, gemora::TFicha Lado, int CapturasHechas);
    // a move taken back: the frame on the restored last move, then every
    // point of Cambiadas, in its order, as it now reads.
    void MostrarDeshecha(const gemora::TListaEstados& Cambiadas, std::int32_t Fila, std::int32_t Columna);
    // The board changed, or the turn: the keyboard cursor's accessible text
    // follows it, and a hint made for the board as it was goes.
    void TableroCambiado();

    // Draws the board and loads its pictures and cursors for a screen of this
    // device pixel ratio (the screen's own at creation, and again whenever
    // the board is painted on a screen of another ratio): ImagenTablero gets
    // the ratio's device pixels and is drawn anew from the board's state.
    void PonerRatio(qreal Ratio);

    // The colours of the sides: the opponent yellow (the player green), or
    // the other way round as at the start.
    void FijarColores(bool OponenteAmarillo);

    // Scrolling: the board's middle, or the marked point (nothing without
    // one), to the middle of the visible part, as far as the range allows.
    void Centrar();
    void CentrarMarcada();
    // The middle of the game's gems to the middle of the visible part; the
    // board's middle while it is empty.
    void CentrarJuego();

    // The paint box's events.
    void PB_TableroPaint(QPainter& Canvas);
    void PB_TableroMouseMove(Qt::KeyboardModifiers Shift, int X, int Y) override;

    // The current point: under the pointer as last reported, or set by the
    // game (the computer's choice), which leaves the status text alone.
    std::int32_t FilaActual() const noexcept { return FilaActual_; }
    std::int32_t ColumnaActual() const noexcept { return ColumnaActual_; }
    void FijarActual(std::int32_t Fila, std::int32_t Columna) noexcept;

    // The board's cursor, crGema or crPensando, as last set.
    void FijarCursor(int Numero);
    int CursorTablero() const noexcept { return Cursor; }

    // The winning line of a finished game, marked over its gems from one
    // end to the other until the next game begins (or the game changes);
    // none when empty.
    void MarcarGanadora(std::vector<std::pair<std::int32_t, std::int32_t>> Linea);
    const std::vector<std::pair<std::int32_t, std::int32_t>>& Ganadora() const noexcept { return LineaGanadora; }

    // The hint's blinking frame on a point, and its end.
    void MostrarSugerencia(std::int32_t Fila, std::int32_t Columna);
    void OcultarSugerencia();

    // The tile of an empty point, by the place of the point on the board.
    const QImage& ImagenCasilla(std::int32_t Fila, std::int32_t Columna) const;
    // What lies on a point inside the grid.
    gemora::TFicha Ficha(std::int32_t Fila, std::int32_t Columna) const override;

    // Off-screen picture of the whole board: 961 x 961 board pixels, opaque,
    // with the device pixels and the pixel ratio of the screen.
    const QImage& ImagenTablero() const noexcept { return Imagen; }
    // The gem picture of each side, pointing at Gema1 or Gema2.
    const QImage* Gemas(gemora::TFicha Lado) const noexcept { return Lado <= 1 ? Gemas_[Lado] : nullptr; }
    const QImage& Gema1() const noexcept { return Gema1_; }
    const QImage& Gema2() const noexcept { return Gema2_; }
    bool GemaAmarilla(gemora::TFicha Lado) const noexcept override { return Gemas(Lado) == &Gema1_; }
    // The point with the last-move frame; no frame when the row is above 31.
    std::int32_t FilaMarcada() const noexcept override { return FilaMarcada_; }
    std::int32_t ColumnaMarcada() const noexcept override { return ColumnaMarcada_; }

    TPaintBox* PB_Tablero() const noexcept override { return Lienzo; }
    QWidget& Control() noexcept override { return *this; }
    void MostrarPixel(int X, int Y, int Margen) override { ensureVisible(X, Y, Margen, Margen); }
    TCursorTeclado* Teclado() const noexcept { return Teclado_; }
    TSugerencia* Sugerencia() const noexcept { return Sugerencia_; }

signals:
    // The pointer moved over the board to this point.
    void PunteroMovido(std::int32_t Fila, std::int32_t Columna);
    // The left button released over the board, or its key on the keyboard.
    void Click();
    // The right button released over the board's area, at this screen
    // position.
    void PopupRequest(QPoint GlobalPos);
    // The pictures were loaded anew for this pixel ratio.
    void RatioCambiado(qreal Ratio);
    // The zoom or fitting changed.
    void ZoomCambiado();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    // Ctrl + wheel zooms at the pointer; the plain wheel scrolls.
    void wheelEvent(QWheelEvent* Event) override;

private:
    // The squares made Nueva pixels wide, keeping the point at Ancla
    // (viewport pixels) in place; the pictures are loaded for that size.
    void CambiarCasilla(int Nueva, QPoint Ancla);
    // Where a zoom by command holds still (see FijarZoom).
    QPoint AnclaActual() const;
    // The tiles and gems for the square's size at the picture's ratio, and
    // the whole picture drawn anew.
    void CargarImagenes();
    // The square's size that fits the scroll box.
    int CasillaAjustada() const;
    // Redraws the points around a gem that are free now: its captures.
    void BorrarCapturadas(std::int32_t Fila, std::int32_t Columna);
    // The board as it stands: tiles, gems, the frame.
    void Redibujar();

    TContenido Contenido;
    TPaintBox* Lienzo = nullptr;
    TCursorTeclado* Teclado_ = nullptr;
    TSugerencia* Sugerencia_ = nullptr;

    QImage Imagen;
    qreal Ratio_ = 1;
    int Casilla = CasillaNormal;
    int Porcentaje = 100;
    bool Ajustar = false;
    int RuedaAcumulada = 0;
    std::optional<QPoint> AnclaMenu;
    // The theme's pictures of the empty points and the two gems, in the
    // variant for the board's pixel ratio.
    const gemora::tema::TTema& Tema = gemora::tema::Clasico();
    std::array<QImage, gemora::tema::NumPiezas> Casillas;
    QImage Gema1_, Gema2_;
    const QImage* Gemas_[2] = {&Gema1_, &Gema2_};

    std::vector<std::pair<std::int32_t, std::int32_t>> LineaGanadora;

    std::int32_t FilaActual_ = 0;
    std::int32_t ColumnaActual_ = 0;
    std::int32_t FilaMarcada_ = gemora::SinPunto;
    std::int32_t ColumnaMarcada_ = 0;

    QCursor Cursores[3];
    int Cursor = crGema;
};
