#include "gemora_vista_tablero.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

#include "gemora_imagenes.h"
#include "gemora_reglas.h"
#include "gemora_state.h"
#include "gemora_sugerencia.h"
#include "gemora_teclado.h"

using gemora::TFicha;

namespace {

constexpr std::int32_t R = gemora::Radio;  // 15

bool EnRejilla(std::int32_t Fila, std::int32_t Columna) {
    return Fila >= -R && Fila <= R && Columna >= -R && Columna <= R;
}

// The square's size at a zoom, and the zoom of a size.
int CasillaDe(int Porcentaje) { return qRound(TVistaTablero::CasillaNormal * Porcentaje / 100.0); }
int PorcentajeDe(int Casilla) { return qRound(Casilla * 100.0 / TVistaTablero::CasillaNormal); }

// The next step of zoom above the zoom (Mas) or below it; from between two
// steps, the nearer one on that side.
int Paso(int Porcentaje, bool Mas) {
    const auto& Pasos = TVistaTablero::PasosZoom;
    if (Mas) {
        const auto p = std::upper_bound(std::begin(Pasos), std::end(Pasos), Porcentaje);
        return p == std::end(Pasos) ? TVistaTablero::ZoomMaximo : *p;
    }
    const auto p = std::lower_bound(std::begin(Pasos), std::end(Pasos), Porcentaje);
    return p == std::begin(Pasos) ? TVistaTablero::ZoomMinimo : *(p - 1);
}

// The picture for squares of Casilla board pixels at the ratio. At the
// normal size the variant for the ratio, as it is (the painter scales it to
// the ratio); otherwise the smallest variant drawn at least as large as the
// zoomed square in device pixels (the 4x one above that), scaled down to it.
QImage Cargar(const QString& Nombre, int Casilla, qreal Ratio) {
    if (Casilla == TVistaTablero::CasillaNormal) return gemora::imagenes::Cargar(Nombre, Ratio);
    const qreal Escala = Ratio * Casilla / TVistaTablero::CasillaNormal;
    return gemora::imagenes::Cargar(Nombre, Escala, gemora::imagenes::VarianteMayorTablero);
}

// A zoomed tile, Lado device pixels wide, whose black lines (the grid lines
// and the band's edges, on the 1x tile's rows and columns 0, 15 and 30) stay
// crisp: they are taken out of the drawing before it is scaled smoothly,
// and drawn again on whole device pixels, as wide as at the normal size.
QImage TejaNitida(const QString& Nombre, const QImage& Variante, int Lado, qreal Ratio) {
    constexpr int n = TVistaTablero::CasillaNormal;
    const QImage Uno = QImage(QStringLiteral(":/pictures/") + Nombre).convertToFormat(QImage::Format_RGB32);
    const int Escala = Variante.width() / n;
    if (Uno.width() != n || Escala < 1) return gemora::imagenes::AlTamano(Variante, QSize(Lado, Lado), 1);
    const auto Negro = [&Uno](int x, int y) {
        return x >= 0 && y >= 0 && x < n && y < n && Uno.pixel(x, y) == qRgb(0, 0, 0);
    };
    const auto EnLinea = [](int k) { return k == 0 || k == n / 2 || k == n - 1; };
    const auto DeLinea = [&](int x, int y) { return Negro(x, y) && (EnLinea(x) || EnLinea(y)); };

    // The lines' pixels take the colour beside them, across the line first.
    // Painted in its own pixels.
    QImage Limpia = Variante.convertToFormat(QImage::Format_RGB32);
    Limpia.setDevicePixelRatio(1);
    QPainter Goma(&Limpia);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            if (!DeLinea(x, y)) continue;
            QRgb Color = qRgb(255, 255, 255);
            const int Vecinos[8][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, 1}, {-1, 1}, {1, -1}};
            for (const auto& v : Vecinos) {
                const int vx = x + v[0], vy = y + v[1];
                if (vx >= 0 && vy >= 0 && vx < n && vy < n && !Negro(vx, vy)) {
                    Color = Uno.pixel(vx, vy);
                    break;
                }
            }
            Goma.fillRect(x * Escala, y * Escala, Escala, Escala, QColor(Color));
        }
    Goma.end();
    QImage Teja = Limpia.scaled(Lado, Lado, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    Teja.setDevicePixelRatio(1);

    // Each run of a line from its first pixel to its last; an end on another
    // line meets that line's drawn pixels.
    const int Grosor = std::max(1, static_cast<int>(std::floor(Ratio + 1e-6)));
    // A line's first device pixel: the outer lines on the tile's edges, the
    // grid lines on its middle.
    const auto Linea = [&](int k) {
        if (k == 0) return 0;
        if (k == n - 1) return Lado - Grosor;
        return std::clamp(static_cast<int>(std::floor((k + 0.5) * Lado / n - (Grosor - 1) / 2.0)), 0, Lado - Grosor);
    };
    const auto Desde = [&](int k) { return EnLinea(k) ? Linea(k) : k * Lado / n; };
    const auto Hasta = [&](int k) {
        return EnLinea(k) ? Linea(k) + Grosor : static_cast<int>(std::ceil((k + 1) * double(Lado) / n));
    };
    QPainter Pluma(&Teja);
    for (const int k : {0, n / 2, n - 1})
        for (int i = 0; i < n; ++i) {
            if (Negro(i, k) && (i == 0 || !Negro(i - 1, k))) {  // a row's run starts
                int j = i;
                while (Negro(j + 1, k)) ++j;
                Pluma.fillRect(QRect(Desde(i), Linea(k), Hasta(j) - Desde(i), Grosor), Qt::black);
            }
            if (Negro(k, i) && (i == 0 || !Negro(k, i - 1))) {  // a column's
                int j = i;
                while (Negro(k, j + 1)) ++j;
                Pluma.fillRect(QRect(Linea(k), Desde(i), Grosor, Hasta(j) - Desde(i)), Qt::black);
            }
        }
    Pluma.end();
    Teja.setDevicePixelRatio(Ratio);
    return Teja;
}

QImage CargarCasilla(const QString& Nombre, int Casilla, qreal Ratio) {
    const QImage Imagen = Cargar(Nombre, Casilla, Ratio).convertToFormat(QImage::Format_RGB32);
    if (Casilla == TVistaTablero::CasillaNormal) return Imagen;
    return TejaNitida(Nombre, Imagen, qRound(Casilla * Ratio), Ratio);
}

// A gem picture with its white background made transparent, made the
// zoomed square's size (at the normal size it is made so when drawn).
QImage CargarGema(const QString& Nombre, int Casilla, qreal Ratio) {
    QImage Imagen = Cargar(Nombre, Casilla, Ratio).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < Imagen.height(); ++y) {
        auto* Linea = reinterpret_cast<QRgb*>(Imagen.scanLine(y));
        for (int x = 0; x < Imagen.width(); ++x)
            if ((Linea[x] & 0x00FFFFFFu) == 0x00FFFFFFu) Linea[x] = qRgba(0, 0, 0, 0);
    }
    // Premultiplied alpha lets the smooth scaling blend the edges properly.
    Imagen = Imagen.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (Casilla == TVistaTablero::CasillaNormal) return Imagen;
    return gemora::imagenes::AlTamano(Imagen, QSize(Casilla, Casilla), Ratio);
}

// A painter on the board's picture; tiles and gems of another pixel ratio
// than the picture's are scaled smoothly to it.
void AjustarPintor(QPainter& Lienzo, const QImage& Destino, const QImage& Fuente) {
    if (Fuente.devicePixelRatio() != Destino.devicePixelRatio()) Lienzo.setRenderHint(QPainter::SmoothPixmapTransform);
}

}  // namespace

TVistaTablero::TVistaTablero(QWidget* Parent)
    : TScrollBox(Parent), Contenido([](std::int32_t, std::int32_t) { return gemora::Vacia; }) {
    // The paint box covers the whole board at the scroll box's origin, so the
    // scroll range is the board's size.
    Lienzo = new TPaintBox;
    Lienzo->setObjectName(QStringLiteral("PB_Tablero"));
    Lienzo->setGeometry(0, 0, TamanoTablero(), TamanoTablero());
    setWidget(Lienzo);
    // A board smaller than the scroll box (a maximised window) sits in its
    // middle.
    setAlignment(Qt::AlignCenter);
    // The off-screen picture, as large as the paint box and opaque, and the
    // board's cursors and pictures, all at the screen's pixel ratio.
    PonerRatio(devicePixelRatioF());

    connect(Lienzo, &TPaintBox::Paint, this, &TVistaTablero::PB_TableroPaint);
    connect(Lienzo, &TPaintBox::MouseMove, this, &TVistaTablero::PB_TableroMouseMove);
    connect(Lienzo, &TPaintBox::Click, this, &TVistaTablero::Click);
    connect(Lienzo, &TPaintBox::PopupRequest, this, &TVistaTablero::PopupRequest);
    // A zoom chosen from the pop-up menu holds the point it was opened on.
    connect(this, &TVistaTablero::PopupRequest, this, [this](QPoint Donde) { AnclaMenu = Donde; });
    // Connected before any owner's handler, so that a fitted board has its
    // new size when the owner centres it.
    connect(this, &TScrollBox::Resize, this, [this] {
        if (Ajustar) CambiarCasilla(CasillaAjustada(), QPoint(viewport()->width() / 2, viewport()->height() / 2));
    });
    viewport()->installEventFilter(this);
    // Made after the view's own painting is connected, so that their frames
    // lie over the copied picture.
    Teclado_ = new TCursorTeclado(*this);
    Sugerencia_ = new TSugerencia(*this, this);
}

TVistaTablero::~TVistaTablero() = default;

void TVistaTablero::FijarContenido(TContenido Nuevo) {
    Contenido = std::move(Nuevo);
    TableroCambiado();
}

TFicha TVistaTablero::Ficha(std::int32_t Fila, std::int32_t Columna) const {
    return EnRejilla(Fila, Columna) && Contenido ? Contenido(Fila, Columna) : gemora::Vacia;
}

// ---------------------------------------------------------------------------
// Geometry

QRect TVistaTablero::Cuadro(std::int32_t Fila, std::int32_t Columna) const {
    return QRect((Columna + R) * Casilla, (Fila + R) * Casilla, Casilla, Casilla);
}

std::int32_t TVistaTablero::FilaEn(int Y) const noexcept { return Y / Casilla - R; }
std::int32_t TVistaTablero::ColumnaEn(int X) const noexcept { return X / Casilla - R; }

gemora::imagenes::TMarco TVistaTablero::MarcoAEscala(const gemora::imagenes::TMarco& Marco) const {
    if (Casilla == CasillaNormal) return Marco;
    const auto AEscala = [this](int Pixeles) {
        return Pixeles == 0 ? 0 : std::max(1, qRound(Pixeles * Casilla / double(CasillaNormal)));
    };
    return {Marco.Color, AEscala(Marco.Grosor), AEscala(Marco.Margen)};
}

const QImage& TVistaTablero::ImagenCasilla(std::int32_t Fila, std::int32_t Columna) const {
    return Casillas[static_cast<std::size_t>(gemora::tema::CasillaDe(Fila, Columna))];
}

// ---------------------------------------------------------------------------
// Pictures at the screen's ratio

void TVistaTablero::PonerRatio(qreal Ratio) {
    if (Ratio <= 0) Ratio = 1;
    Ratio_ = Ratio;
    // The board's cursors, hot spot in their middle: the pixel (16, 16) of
    // the 1x picture, given in the larger picture's own pixels, as the X
    // server takes it.
    const int Punto = qRound(16 * Ratio);
    Cursores[crGema] = QCursor(gemora::imagenes::Cursor(QStringLiteral("CUR_GEMA.png"), Ratio), Punto, Punto);
    Cursores[crPensando] = QCursor(gemora::imagenes::Cursor(QStringLiteral("CUR_PENSANDO.png"), Ratio), Punto, Punto);
    viewport()->setCursor(Cursores[Cursor]);
    CargarImagenes();
    emit RatioCambiado(Ratio);
}

void TVistaTablero::CargarImagenes() {
    const qreal Ratio = Ratio_;
    using gemora::tema::TPieza;
    for (int Pieza = 0; Pieza < gemora::tema::NumPiezas; ++Pieza)
        if (Pieza != static_cast<int>(TPieza::GemaAmarilla) && Pieza != static_cast<int>(TPieza::GemaVerde))
            Casillas[static_cast<std::size_t>(Pieza)] =
                CargarCasilla(Tema.Imagen(static_cast<TPieza>(Pieza)), Casilla, Ratio);
    Gema1_ = CargarGema(Tema.Imagen(TPieza::GemaAmarilla), Casilla, Ratio);
    Gema2_ = CargarGema(Tema.Imagen(TPieza::GemaVerde), Casilla, Ratio);

    // The picture covers the paint box in device pixels.
    const QSize Dispositivo(static_cast<int>(std::ceil(Lienzo->width() * Ratio - 1e-6)),
                            static_cast<int>(std::ceil(Lienzo->height() * Ratio - 1e-6)));
    Imagen = QImage(Dispositivo, QImage::Format_RGB32);
    Imagen.setDevicePixelRatio(Ratio);
    Imagen.fill(Qt::white);
    Redibujar();
    Lienzo->update();
}

// ---------------------------------------------------------------------------
// Zoom

int TVistaTablero::CasillaAjustada() const {
    // The viewport without scroll bars, as the whole board leaves it.
    const QSize Espacio = maximumViewportSize();
    const int Lado = std::min(Espacio.width(), Espacio.height());
    return std::clamp(Lado / gemora::Ancho, CasillaDe(ZoomMinimo), CasillaDe(ZoomMaximo));
}

void TVistaTablero::OlvidarAnclaMenu() { AnclaMenu.reset(); }

QPoint TVistaTablero::AnclaActual() const {
    if (AnclaMenu) return viewport()->mapFromGlobal(*AnclaMenu);
    const QPoint Puntero = viewport()->mapFromGlobal(QCursor::pos());
    if (isVisible() && viewport()->rect().contains(Puntero)) return Puntero;
    if (Teclado_ != nullptr && Teclado_->Visible())
        return Lienzo->mapTo(viewport(), Cuadro(Teclado_->Fila(), Teclado_->Columna()).center());
    return QPoint(viewport()->width() / 2, viewport()->height() / 2);
}

void TVistaTablero::FijarZoom(int Nuevo) { ZoomEn(Nuevo, AnclaActual()); }

void TVistaTablero::ZoomEn(int Nuevo, QPoint Ancla) {
    Porcentaje = std::clamp(Nuevo, ZoomMinimo, ZoomMaximo);
    Ajustar = false;
    CambiarCasilla(CasillaDe(Porcentaje), Ancla);
}

void TVistaTablero::Acercar() { FijarZoom(Paso(Porcentaje, true)); }

void TVistaTablero::Alejar() { FijarZoom(Paso(Porcentaje, false)); }

void TVistaTablero::FijarAjustado(bool Si) {
    if (Si == Ajustar) return;
    Ajustar = Si;
    if (Ajustar) {
        CambiarCasilla(CasillaAjustada(), QPoint(viewport()->width() / 2, viewport()->height() / 2));
        // Too small a window for the whole board: the game stays in view
        // rather than wherever the larger board's scroll position fell.
        if (!CabeEntero()) CentrarJuego();
    } else {
        emit ZoomCambiado();
    }
}

bool TVistaTablero::CabeEntero() const {
    const QSize Espacio = maximumViewportSize();
    return std::min(Espacio.width(), Espacio.height()) >= gemora::Ancho * CasillaDe(ZoomMinimo);
}

void TVistaTablero::CambiarCasilla(int Nueva, QPoint Ancla) {
    if (Ajustar) Porcentaje = PorcentajeDe(Nueva);
    if (Nueva != Casilla) {
        // The board's point under the anchor, in squares: it is brought back
        // under the anchor, inside the same square (rounded down).
        const QPoint Antes = Lienzo->mapFrom(viewport(), Ancla);
        const double x = double(Antes.x()) / Casilla;
        const double y = double(Antes.y()) / Casilla;
        Casilla = Nueva;
        Lienzo->resize(TamanoTablero(), TamanoTablero());
        // A hidden scroll box hears of the resize only when shown: its
        // scroll ranges are brought up to date now.
        if (Lienzo->testAttribute(Qt::WA_PendingResizeEvent)) {
            QResizeEvent Cambio(Lienzo->size(), Lienzo->size());
            QCoreApplication::sendEvent(Lienzo, &Cambio);
        }
        CargarImagenes();
        horizontalScrollBar()->setValue(static_cast<int>(std::floor(x * Casilla)) - Ancla.x());
        verticalScrollBar()->setValue(static_cast<int>(std::floor(y * Casilla)) - Ancla.y());
        // The pointer now lies over the same point, or another when the
        // scroll range held the board: the current point follows it.
        const QPoint Puntero = viewport()->mapFromGlobal(QCursor::pos());
        if (isVisible() && viewport()->rect().contains(Puntero)) {
            const QPoint EnLienzo = Lienzo->mapFrom(viewport(), Puntero);
            PB_TableroMouseMove(Qt::NoModifier, EnLienzo.x(), EnLienzo.y());
        }
    }
    emit ZoomCambiado();
}

void TVistaTablero::wheelEvent(QWheelEvent* Event) {
    if (!(Event->modifiers() & Qt::ControlModifier)) {
        RuedaAcumulada = 0;
        TScrollBox::wheelEvent(Event);
        return;
    }
    // One step of zoom per notch (120); finer wheels add up to one.
    RuedaAcumulada += Event->angleDelta().y();
    const QPoint Ancla = viewport()->mapFromGlobal(Event->globalPosition().toPoint());
    while (RuedaAcumulada >= 120 || RuedaAcumulada <= -120) {
        const bool Mas = RuedaAcumulada > 0;
        RuedaAcumulada += Mas ? -120 : 120;
        ZoomEn(Paso(Porcentaje, Mas), Ancla);
    }
    Event->accept();
}

// ---------------------------------------------------------------------------
// Drawing

void TVistaTablero::DibujarTablero() {
    QPainter Pintor(&Imagen);
    AjustarPintor(Pintor, Imagen, Casillas[static_cast<std::size_t>(gemora::tema::TPieza::Casilla5)]);
    for (std::int32_t Fila = -R; Fila <= R; ++Fila)
        for (std::int32_t Columna = -R; Columna <= R; ++Columna)
            Pintor.drawImage(Cuadro(Fila, Columna).topLeft(), ImagenCasilla(Fila, Columna));
}

void TVistaTablero::DibujarGema(std::int32_t Fila, std::int32_t Columna, TFicha Lado) {
    if (Lado > 1 || Gemas_[Lado] == nullptr) return;
    const QRect Destino = Cuadro(Fila, Columna);
    {
        // The gem made the square's size in device pixels, then laid on it.
        const QImage Gema = gemora::imagenes::AlTamano(*Gemas_[Lado], Destino.size(), Imagen.devicePixelRatio());
        QPainter Pintor(&Imagen);
        AjustarPintor(Pintor, Imagen, Gema);
        Pintor.drawImage(QRectF(Destino), Gema);
    }
    Lienzo->repaint(Destino);
}

void TVistaTablero::DibujarCasilla(std::int32_t Fila, std::int32_t Columna) {
    const QRect Destino = Cuadro(Fila, Columna);
    {
        QPainter Pintor(&Imagen);
        AjustarPintor(Pintor, Imagen, Casillas[static_cast<std::size_t>(gemora::tema::TPieza::Casilla5)]);
        Pintor.drawImage(Destino.topLeft(), ImagenCasilla(Fila, Columna));
    }
    Lienzo->repaint(Destino);
}

void TVistaTablero::MarcarUltima(std::int32_t Fila, std::int32_t Columna) {
    if (gemora::EsPunto(FilaMarcada_)) {
        DibujarCasilla(FilaMarcada_, ColumnaMarcada_);
        const TFicha Hay = Ficha(FilaMarcada_, ColumnaMarcada_);
        if (Hay != gemora::Vacia) DibujarGema(FilaMarcada_, ColumnaMarcada_, Hay);
    }
    if (gemora::EsPunto(Fila)) {
        const QRect Destino = Cuadro(Fila, Columna);
        {
            // One red pixel on the outermost columns and rows of the square.
            QPainter Pintor(&Imagen);
            gemora::imagenes::DibujarMarco(Pintor, Destino, MarcoAEscala(gemora::imagenes::MarcoUltima()));
        }
        Lienzo->repaint(Destino);
    }
}

void TVistaTablero::FijarMarcada(std::int32_t Fila, std::int32_t Columna) noexcept {
    FilaMarcada_ = Fila;
    ColumnaMarcada_ = Columna;
}

void TVistaTablero::Redibujar() {
    DibujarTablero();
    for (std::int32_t Fila = -R; Fila <= R; ++Fila)
        for (std::int32_t Columna = -R; Columna <= R; ++Columna) {
            const TFicha Hay = Ficha(Fila, Columna);
            if (Hay != gemora::Vacia) DibujarGema(Fila, Columna, Hay);
        }
    if (gemora::EsPunto(FilaMarcada_)) {
        const std::int32_t Marcada = std::exchange(FilaMarcada_, gemora::SinPunto);
        MarcarUltima(Marcada, ColumnaMarcada_);
        FilaMarcada_ = Marcada;
    }
}

void TVistaTablero::BorrarCapturadas(std::int32_t Fila, std::int32_t Columna) {
    // The points the rules let a placement there capture: those now empty
    // lost their gems.
    for (const auto& [f, c] : gemora::reglas::AlcanceCaptura(Fila, Columna))
        if (EnRejilla(f, c) && Ficha(f, c) == gemora::Vacia) DibujarCasilla(f, c);
}

// ---------------------------------------------------------------------------
// The board after each change of the game

void TVistaTablero::MarcarGanadora(std::vector<std::pair<std::int32_t, std::int32_t>> Linea) {
    if (Linea == LineaGanadora) return;
    LineaGanadora = std::move(Linea);
    Lienzo->update();
}

void TVistaTablero::Nueva() {
    MarcarGanadora({});
    FilaActual_ = 0;
    ColumnaActual_ = 0;
    FilaMarcada_ = gemora::SinPunto;
    DibujarTablero();
    Centrar();
    Lienzo->repaint();
}

void TVistaTablero::Vaciar() {
    MarcarGanadora({});
    DibujarTablero();
    FilaMarcada_ = gemora::SinPunto;
    Lienzo->update();
}

void TVistaTablero::MostrarTodo(std::int32_t Fila, std::int32_t Columna) {
    FilaMarcada_ = Fila;
    ColumnaMarcada_ = Columna;
    Redibujar();
    Lienzo->update();
}

void TVistaTablero::MostrarJugada(std::int32_t Fila, std::int32_t Columna, TFicha Lado, int CapturasHechas) {
    DibujarGema(Fila, Columna, Lado);
    // Captured gems vanish.
    if (CapturasHechas > 0) BorrarCapturadas(Fila, Columna);
    // The frame moves to the new gem.
    MarcarUltima(Fila, Columna);
    FijarMarcada(Fila, Columna);
}

void TVistaTablero::MostrarDeshecha(const gemora::TListaEstados& Cambiadas, std::int32_t Fila, std::int32_t Columna) {
    MarcarUltima(Fila, Columna);
    FijarMarcada(Fila, Columna);
    // The taken-back gem vanishes, the gems it captured come back: each
    // changed point from first to last, as it now reads.
    for (std::size_t i = 0; i < Cambiadas.Count(); ++i) {
        const std::int32_t f = Cambiadas[i].Fila;
        const std::int32_t c = Cambiadas[i].Columna;
        const TFicha Hay = Ficha(f, c);
        if (Hay == gemora::Vacia)
            DibujarCasilla(f, c);
        else
            DibujarGema(f, c, Hay);
    }
}

void TVistaTablero::TableroCambiado() {
    if (Teclado_ != nullptr) Teclado_->Anunciar();
    if (Sugerencia_ != nullptr) Sugerencia_->Ocultar();
}

void TVistaTablero::FijarColores(bool OponenteAmarillo) {
    Gemas_[0] = OponenteAmarillo ? &Gema2_ : &Gema1_;
    Gemas_[1] = OponenteAmarillo ? &Gema1_ : &Gema2_;
}

void TVistaTablero::MostrarSugerencia(std::int32_t Fila, std::int32_t Columna) { Sugerencia_->Mostrar(Fila, Columna); }

void TVistaTablero::OcultarSugerencia() { Sugerencia_->Ocultar(); }

// ---------------------------------------------------------------------------
// Painting, the pointer and scrolling

void TVistaTablero::PB_TableroPaint(QPainter& Canvas) {
    // A screen of another pixel ratio (the window moved, or the screen's
    // scale changed): the board is drawn anew for it right after this
    // painting, which shows the picture as it is meanwhile.
    if (!qFuzzyCompare(Lienzo->devicePixelRatioF(), Imagen.devicePixelRatio()))
        QTimer::singleShot(0, this, [this] {
            const qreal Ratio = Lienzo->devicePixelRatioF();
            if (!qFuzzyCompare(Ratio, Imagen.devicePixelRatio())) PonerRatio(Ratio);
        });
    // Exactly the visible part of the board, whatever region was asked for.
    QRect Visible(0, 0, viewport()->width(), viewport()->height());
    Visible.translate(horizontalScrollBar()->value(), verticalScrollBar()->value());
    Visible &= QRect(0, 0, TamanoTablero(), TamanoTablero());
    const qreal r = Imagen.devicePixelRatio();
    const QRectF Fuente(Visible.x() * r, Visible.y() * r, Visible.width() * r, Visible.height() * r);
    Canvas.drawImage(QRectF(Visible), Imagen, Fuente);
    // The winning line, over its gems and under the frames painted later.
    if (LineaGanadora.size() >= 2) {
        const auto Medio = [this](const std::pair<std::int32_t, std::int32_t>& p) {
            return QRectF(Cuadro(p.first, p.second)).center();
        };
        Canvas.setRenderHint(QPainter::Antialiasing);
        Canvas.setPen(QPen(QColor(200, 0, 0, 170), std::max(3, Casilla / 4), Qt::SolidLine, Qt::RoundCap));
        Canvas.drawLine(Medio(LineaGanadora.front()), Medio(LineaGanadora.back()));
        Canvas.setRenderHint(QPainter::Antialiasing, false);
        Canvas.setPen(Qt::NoPen);
    }
}

void TVistaTablero::PB_TableroMouseMove(Qt::KeyboardModifiers, int X, int Y) {
    // The values are not clamped.
    ColumnaActual_ = ColumnaEn(X);
    FilaActual_ = FilaEn(Y);
    emit PunteroMovido(FilaActual_, ColumnaActual_);
}

void TVistaTablero::FijarActual(std::int32_t Fila, std::int32_t Columna) noexcept {
    FilaActual_ = Fila;
    ColumnaActual_ = Columna;
}

void TVistaTablero::FijarCursor(int Numero) {
    Cursor = Numero;
    // The scroll box's client area; the paint box shows its parent's cursor.
    viewport()->setCursor(Cursores[Numero]);
}

void TVistaTablero::Centrar() {
    const int h = viewport()->height();
    const int w = viewport()->width();
    // The scroll bars keep every position within their range.
    verticalScrollBar()->setValue((TamanoTablero() - h) / 2);
    horizontalScrollBar()->setValue((TamanoTablero() - w) / 2);
}

void TVistaTablero::CentrarJuego() {
    std::int32_t Arriba = R, Abajo = -R, Izquierda = R, Derecha = -R;
    for (std::int32_t Fila = -R; Fila <= R; ++Fila)
        for (std::int32_t Columna = -R; Columna <= R; ++Columna)
            if (Ficha(Fila, Columna) != gemora::Vacia) {
                Arriba = std::min(Arriba, Fila);
                Abajo = std::max(Abajo, Fila);
                Izquierda = std::min(Izquierda, Columna);
                Derecha = std::max(Derecha, Columna);
            }
    if (Arriba > Abajo) {
        Centrar();
        return;
    }
    const QPoint Medio = (Cuadro(Arriba, Izquierda).center() + Cuadro(Abajo, Derecha).center()) / 2;
    horizontalScrollBar()->setValue(Medio.x() - viewport()->width() / 2);
    verticalScrollBar()->setValue(Medio.y() - viewport()->height() / 2);
}

void TVistaTablero::CentrarMarcada() {
    if (!gemora::EsPunto(FilaMarcada_)) return;
    const int h = viewport()->height();
    const int w = viewport()->width();
    verticalScrollBar()->setValue((2 * Casilla * FilaMarcada_ + TamanoTablero() - h) / 2);
    horizontalScrollBar()->setValue((2 * Casilla * ColumnaMarcada_ + TamanoTablero() - w) / 2);
}

bool TVistaTablero::eventFilter(QObject* Watched, QEvent* Event) {
    // The pop-up menu opens on the right button's release anywhere over the
    // board's area, the paint box included (which reports it itself).
    if (Watched == viewport() && Event->type() == QEvent::MouseButtonRelease) {
        auto* Raton = static_cast<QMouseEvent*>(Event);
        if (Raton->button() == Qt::RightButton) {
            emit PopupRequest(Raton->globalPosition().toPoint());
            return true;
        }
    }
    return TScrollBox::eventFilter(Watched, Event);
}
