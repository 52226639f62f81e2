#include "gemora_main.h"

#include <QFont>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>

#include "About.h"
#include "gemora_help.h"
#include "gemora_sound.h"

using gemora::TFicha;

namespace {

constexpr std::int32_t R = gemora::Radio;  // 15
constexpr QRgb RojoMarco = qRgb(255, 0, 0);

QImage CargarCasilla(const QString& Nombre) {
    return QImage(QStringLiteral(":/pictures/") + Nombre).convertToFormat(QImage::Format_RGB32);
}

// A gem picture with its white background made transparent.
QImage CargarGema(const QString& Nombre) {
    QImage Imagen = QImage(QStringLiteral(":/pictures/") + Nombre).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < Imagen.height(); ++y) {
        auto* Linea = reinterpret_cast<QRgb*>(Imagen.scanLine(y));
        for (int x = 0; x < Imagen.width(); ++x)
            if ((Linea[x] & 0x00FFFFFFu) == 0x00FFFFFFu) Linea[x] = qRgba(0, 0, 0, 0);
    }
    // Premultiplied alpha lets the smooth scaling blend the edges properly.
    return Imagen.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

TMainForm::TMainForm(QWidget* Parent) : QMainWindow(Parent) {
    setupUi(this);

    // The paint box covers the whole board at the scroll box's origin, so
    // the scroll range is the board's size; the picture is as large.
    PB_Tablero->setGeometry(0, 0, TamanoTablero, TamanoTablero);
    ImagenTablero = QImage(PB_Tablero->width(), PB_Tablero->height(), QImage::Format_RGB32);
    ImagenTablero.fill(Qt::white);

    Cell7 = CargarCasilla(QStringLiteral("Cell7.png"));
    cell8 = CargarCasilla(QStringLiteral("cell8.png"));
    cell9 = CargarCasilla(QStringLiteral("cell9.png"));
    cell4 = CargarCasilla(QStringLiteral("cell4.png"));
    Cell5 = CargarCasilla(QStringLiteral("Cell5.png"));
    cell6 = CargarCasilla(QStringLiteral("cell6.png"));
    Cell1 = CargarCasilla(QStringLiteral("Cell1.png"));
    cell2 = CargarCasilla(QStringLiteral("cell2.png"));
    cell3 = CargarCasilla(QStringLiteral("cell3.png"));
    CellMark = CargarCasilla(QStringLiteral("CellMark.png"));
    CellCenter = CargarCasilla(QStringLiteral("CellCenter.png"));
    Gema1 = CargarGema(QStringLiteral("Gema1.png"));
    Gema2 = CargarGema(QStringLiteral("Gema2.png"));
    Gemas[0] = &Gema1;  // yellow
    Gemas[1] = &Gema2;  // green

    // Fonts: the window's "System" 13 pixels, the status bar's
    // "MS Sans Serif" 11 pixels (Qt falls back when one is missing).
    QFont Fuente(QStringLiteral("System"));
    Fuente.setPixelSize(13);
    setFont(Fuente);
    QFont FuenteEstado(QStringLiteral("MS Sans Serif"));
    FuenteEstado.setPixelSize(11);
    StatusBar->setFont(FuenteEstado);
    StatusBar->setFixedHeight(18);

    // Status panel 0: 60 pixels, centred, the point under the pointer;
    // panel 1 takes the rest of the bar.
    Panels[0] = new QLabel(QStringLiteral("( 00 , 00 )"), StatusBar);
    Panels[0]->setObjectName(QStringLiteral("Panel0"));
    Panels[0]->setFixedWidth(60);
    Panels[0]->setAlignment(Qt::AlignCenter);
    Panels[1] = new QLabel(StatusBar);
    Panels[1]->setObjectName(QStringLiteral("Panel1"));
    for (QLabel* Panel : Panels) Panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StatusBar->addWidget(Panels[0]);
    StatusBar->addWidget(Panels[1], 1);

    // The board's pop-up menu.
    Menu_Tablero = new QMenu(this);
    Menu_Tablero->setObjectName(QStringLiteral("Menu_Tablero"));
    SetHelpContext(Menu_Tablero, 10);
    Menu_Tablero->addAction(Centrar1);
    Menu_Tablero->addAction(CentrarGema1);
    Menu_Tablero->addAction(Autocentrado);
    Menu_Tablero->addSeparator()->setObjectName(QStringLiteral("N2"));
    Menu_Tablero->addAction(Deshacer1);
    Menu_Tablero->setDefaultAction(Deshacer1);

    connect(PB_Tablero, &TPaintBox::Paint, this, &TMainForm::PB_TableroPaint);
    connect(PB_Tablero, &TPaintBox::MouseMove, this, &TMainForm::PB_TableroMouseMove);
    connect(PB_Tablero, &TPaintBox::Click, this, &TMainForm::PB_TableroClick);
    connect(PB_Tablero, &TPaintBox::PopupRequest, Menu_Tablero, [this](QPoint Donde) { Menu_Tablero->popup(Donde); });
    SB_Tablero->viewport()->installEventFilter(this);
    connect(SB_Tablero, &TScrollBox::Resize, this, &TMainForm::SB_TableroResize);
    connect(Centrar1, &QAction::triggered, this, &TMainForm::Centrar1Click);
    connect(CentrarGema1, &QAction::triggered, this, &TMainForm::CentrarGema1Click);
    // Qt has already inverted the check mark when triggered arrives.
    connect(Autocentrado, &QAction::triggered, this, &TMainForm::AutocentradoClick);

    NuevaPartidaClick();

    // The window's sounds, each waiting for the result of its opening.
    Snd_Aviso = new TSoundSlot(QStringLiteral("Aviso.wav"), this);
    Snd_Aviso->setObjectName(QStringLiteral("Snd_Aviso"));
    Snd_Aviso->SetWait(true);
    Snd_Aviso->Open();
    Snd_Gema = new TSoundSlot(QStringLiteral("Gema.Wav"), this);
    Snd_Gema->setObjectName(QStringLiteral("Snd_Gema"));
    Snd_Gema->SetWait(true);
    Snd_Gema->Open();

    SB_Tablero->setFocus();
    if (const QScreen* Pantalla = screen())
        move(Pantalla->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

TMainForm::~TMainForm() = default;

void TMainForm::NuevaPartidaClick() {
    Tablero.Nueva();
    FilaActual = 0;
    ColumnaActual = 0;
    FilaMarcada = 30000;
    DibujarTablero();
    Centrar1Click();
    PB_Tablero->repaint();
    Deshacer1->setEnabled(false);
}

// ---------------------------------------------------------------------------
// Drawing

QRect TMainForm::Cuadro(std::int32_t Fila, std::int32_t Columna) {
    return QRect((Columna + R) * TamanoCasilla, (Fila + R) * TamanoCasilla, TamanoCasilla, TamanoCasilla);
}

const QImage& TMainForm::ImagenCasilla(std::int32_t Fila, std::int32_t Columna) const {
    if (Fila == -R && Columna == -R) return Cell7;
    if (Fila == -R && Columna == R) return cell9;
    if (Fila == R && Columna == R) return cell3;
    if (Fila == R && Columna == -R) return Cell1;
    if (Fila == -R) return cell8;
    if (Fila == R) return cell2;
    if (Columna == -R) return cell4;
    if (Columna == R) return cell6;
    if ((Fila == -3 || Fila == 3) && (Columna == -3 || Columna == 3)) return CellMark;
    if (Fila == 0 && Columna == 0) return CellCenter;
    return Cell5;
}

void TMainForm::DibujarTablero() {
    QPainter Lienzo(&ImagenTablero);
    for (std::int32_t Fila = -R; Fila <= R; ++Fila)
        for (std::int32_t Columna = -R; Columna <= R; ++Columna)
            Lienzo.drawImage(Cuadro(Fila, Columna).topLeft(), ImagenCasilla(Fila, Columna));
}

void TMainForm::DibujarGema(std::int32_t Fila, std::int32_t Columna, TFicha Lado) {
    if (Lado > 1 || Gemas[Lado] == nullptr) return;
    const QImage& Gema = *Gemas[Lado];
    const QRect Destino = Cuadro(Fila, Columna);
    {
        QPainter Lienzo(&ImagenTablero);
        if (Gema.size() == Destino.size())
            Lienzo.drawImage(Destino.topLeft(), Gema);
        else
            Lienzo.drawImage(Destino.topLeft(),
                             Gema.scaled(Destino.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    PB_Tablero->repaint(Destino);
}

void TMainForm::DibujarCasilla(std::int32_t Fila, std::int32_t Columna) {
    const QRect Destino = Cuadro(Fila, Columna);
    {
        QPainter Lienzo(&ImagenTablero);
        Lienzo.drawImage(Destino.topLeft(), ImagenCasilla(Fila, Columna));
    }
    PB_Tablero->repaint(Destino);
}

void TMainForm::MarcarUltima(std::int32_t Fila, std::int32_t Columna) {
    if (FilaMarcada <= 31) {
        DibujarCasilla(FilaMarcada, ColumnaMarcada);
        if (!Tablero.Zona.Libre(FilaMarcada, ColumnaMarcada))
            DibujarGema(FilaMarcada, ColumnaMarcada, Tablero.Zona.Ficha(FilaMarcada, ColumnaMarcada));
    }
    if (Fila <= 31) {
        const QRect Destino = Cuadro(Fila, Columna);
        {
            // One red pixel on the outermost columns and rows of the square.
            QPainter Lienzo(&ImagenTablero);
            const QColor Rojo = QColor::fromRgb(RojoMarco);
            Lienzo.fillRect(QRect(Destino.left(), Destino.top(), TamanoCasilla, 1), Rojo);
            Lienzo.fillRect(QRect(Destino.left(), Destino.bottom(), TamanoCasilla, 1), Rojo);
            Lienzo.fillRect(QRect(Destino.left(), Destino.top(), 1, TamanoCasilla), Rojo);
            Lienzo.fillRect(QRect(Destino.right(), Destino.top(), 1, TamanoCasilla), Rojo);
        }
        PB_Tablero->repaint(Destino);
    }
}

void TMainForm::PB_TableroPaint(QPainter& Canvas) {
    // Exactly the visible part of the board, whatever region was asked for.
    QRect Visible(0, 0, SB_Tablero->viewport()->width(), SB_Tablero->viewport()->height());
    Visible.translate(SB_Tablero->horizontalScrollBar()->value(), SB_Tablero->verticalScrollBar()->value());
    Visible &= ImagenTablero.rect();
    Canvas.drawImage(Visible.topLeft(), ImagenTablero, Visible);
}

// ---------------------------------------------------------------------------
// Pointer and centring

void TMainForm::PB_TableroMouseMove(Qt::KeyboardModifiers, int X, int Y) {
    // C++ division truncates toward zero, as the board's rule wants; the
    // values are not clamped.
    ColumnaActual = X / TamanoCasilla - R;
    FilaActual = Y / TamanoCasilla - R;
    Panels[0]->setText(QString::asprintf("( %d , %d )", ColumnaActual, FilaActual));
}

void TMainForm::PB_TableroClick() {}

void TMainForm::Centrar1Click() {
    const int h = SB_Tablero->viewport()->height();
    const int w = SB_Tablero->viewport()->width();
    // The scroll bars keep every position within their range.
    SB_Tablero->verticalScrollBar()->setValue((TamanoTablero - h) / 2);
    SB_Tablero->horizontalScrollBar()->setValue((TamanoTablero - w) / 2);
}

void TMainForm::CentrarGema1Click() {
    if (!Deshacer1->isEnabled() || FilaMarcada > 31) return;
    const int h = SB_Tablero->viewport()->height();
    const int w = SB_Tablero->viewport()->width();
    SB_Tablero->verticalScrollBar()->setValue((2 * TamanoCasilla * FilaMarcada + TamanoTablero - h) / 2);
    SB_Tablero->horizontalScrollBar()->setValue((2 * TamanoCasilla * ColumnaMarcada + TamanoTablero - w) / 2);
}

void TMainForm::AutocentradoClick() { CentrarGema1->setEnabled(!Autocentrado->isChecked()); }

void TMainForm::SB_TableroResize() {
    if (Autocentrado->isChecked()) CentrarGema1Click();
}

// ---------------------------------------------------------------------------
// Window events

void TMainForm::ShowHint(const QString& Hint) { Panels[1]->setText(Hint); }

void TMainForm::FormShow() {
    // The client size is known only once the window has been laid out.
    Centrar1Click();
    if (AboutBox != nullptr)
        // After the window itself is on the screen.
        QTimer::singleShot(0, this, [this] { AboutBox->exec(); });
}

bool TMainForm::event(QEvent* Event) {
    if (Event->type() == QEvent::StatusTip) {
        ShowHint(static_cast<QStatusTipEvent*>(Event)->tip());
        return true;
    }
    return QMainWindow::event(Event);
}

bool TMainForm::eventFilter(QObject* Watched, QEvent* Event) {
    // The pop-up menu opens on the right button's release anywhere over the
    // board's area, the paint box included (which reports it itself).
    if (Watched == SB_Tablero->viewport() && Event->type() == QEvent::MouseButtonRelease) {
        auto* Raton = static_cast<QMouseEvent*>(Event);
        if (Raton->button() == Qt::RightButton) {
            Menu_Tablero->popup(Raton->globalPosition().toPoint());
            return true;
        }
    }
    return QMainWindow::eventFilter(Watched, Event);
}

void TMainForm::showEvent(QShowEvent* Event) {
    QMainWindow::showEvent(Event);
    if (!Mostrada) {
        Mostrada = true;
        FormShow();
    }
}
