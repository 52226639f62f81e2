#include "gemora_main.h"

#include <QActionGroup>
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPixmap>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>

#include <algorithm>
#include <initializer_list>

#include "About.h"
#include "gemora_edt.h"
#include "gemora_end.h"
#include "gemora_help.h"
#include "gemora_oponente.h"
#include "gemora_sound.h"
#include "gemora_textos.h"

using gemora::TFicha;

const QString TMainForm::TurnoJugador = QStringLiteral("Es el turno del jugador");
const QString TMainForm::TurnoOponente = QStringLiteral("Es el turno del oponente");
const QString TMainForm::Espere = QStringLiteral("ESPERE MIENTRAS LA COMPUTADORA PIENSA SU JUGADA...");

namespace {

constexpr std::int32_t R = gemora::Radio;  // 15
constexpr QRgb RojoMarco = qRgb(255, 0, 0);

// The points around a new gem that a capture may have emptied: distance one
// and two in the eight directions, in the order they are redrawn.
constexpr std::int32_t Alrededor[16][2] = {
    {-1, -1}, {-2, -2}, {-1, 0}, {-2, 0}, {-1, 1}, {-2, 2}, {1, -1}, {2, -2},
    {1, 0},   {2, 0},   {1, 1},  {2, 2},  {0, 1},  {0, 2},  {0, -1}, {0, -2},
};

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

// The menus' style: the application's, except that a disabled item is
// highlighted under the pointer too, so that its hint shows like any other.
class TEstiloMenus : public QProxyStyle {
public:
    int styleHint(StyleHint Pista, const QStyleOption* Opcion, const QWidget* Control,
                  QStyleHintReturn* Retorno) const override {
        if (Pista == SH_Menu_AllowActiveAndDisabled) return 1;
        return QProxyStyle::styleHint(Pista, Opcion, Control, Retorno);
    }
};

// One for the whole run: it outlives every menu.
QStyle* EstiloMenus() {
    static QPointer<TEstiloMenus> Estilo;
    if (Estilo.isNull()) {
        Estilo = new TEstiloMenus;
        Estilo->setParent(qApp);
    }
    return Estilo.data();
}

// Names a menu's separators in their order, as the menus' layout calls them.
void NombrarSeparadores(QMenu* Menu, std::initializer_list<const char*> Nombres) {
    auto Nombre = Nombres.begin();
    for (QAction* Item : Menu->actions())
        if (Item->isSeparator() && Nombre != Nombres.end()) Item->setObjectName(QString::fromLatin1(*Nombre++));
}

}  // namespace

TMainForm::TMainForm(QWidget* Parent) : QMainWindow(Parent) {
    setupUi(this);

    // Fonts: the window's "System" 13 pixels, the status bar's
    // "MS Sans Serif" 11 pixels (Qt falls back when one is missing).
    QFont Fuente(QStringLiteral("System"));
    Fuente.setPixelSize(13);
    setFont(Fuente);
    QFont FuenteEstado(QStringLiteral("MS Sans Serif"));
    FuenteEstado.setPixelSize(11);
    StatusBar->setFont(FuenteEstado);
    StatusBar->setFixedHeight(18);
    QPalette PaletaEstado = StatusBar->palette();
    PaletaEstado.setColor(QPalette::WindowText, Qt::black);
    StatusBar->setPalette(PaletaEstado);

    // Status panel 0: 60 pixels (wider when the font in use needs it for
    // the widest point, "( -15 , -15 )"), centred, the point under the
    // pointer; panel 1 takes the rest of the bar.
    Panels[0] = new QLabel(QStringLiteral("( 00 , 00 )"), StatusBar);
    Panels[0]->setObjectName(QStringLiteral("Panel0"));
    Panels[0]->setAlignment(Qt::AlignCenter);
    Panels[1] = new QLabel(StatusBar);
    Panels[1]->setObjectName(QStringLiteral("Panel1"));
    for (QLabel* Panel : Panels) {
        Panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        Panel->setTextFormat(Qt::PlainText);
    }
    Panels[0]->setFixedWidth(std::max(60, AnchoParaTexto(*Panels[0], QStringLiteral("( -15 , -15 )"))));
    StatusBar->addWidget(Panels[0]);
    StatusBar->addWidget(Panels[1], 1);

    // The window's client area is 483 x 375 below its menu bar.
    resize(483, 375 + SDIAppMenu->sizeHint().height());

    // The capture counters: purple "System" 13 pixels.
    for (QLabel* Contador : {Caps1, Caps2}) {
        Contador->setFont(Fuente);
        QPalette Paleta = Contador->palette();
        Paleta.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x80));
        Contador->setPalette(Paleta);
    }

    // The menus: the submenus' hints and help context numbers, the names
    // of the separators.
    SetHelpContext(FileMenu->menuAction(), 12);
    SetHelpContext(Turnoinicial1->menuAction(), 4);
    SetHelpContext(Oponentes1->menuAction(), 13);
    SetHelpContext(InteligenciaArtificial1->menuAction(), 14);
    Turnoinicial1->menuAction()->setStatusTip(QStringLiteral("Seleccionar quién empieza."));
    Colordeloponente1->menuAction()->setStatusTip(QStringLiteral("Seleccionar color de la gema del oponente."));
    InteligenciaArtificial1->menuAction()->setStatusTip(QStringLiteral("Opciones del motor de inferencia."));
    NombrarSeparadores(FileMenu, {"N1", "N6"});
    NombrarSeparadores(Oponentes1, {"N9", "N10"});
    NombrarSeparadores(InteligenciaArtificial1, {"N5", "N4"});
    NombrarSeparadores(Help1, {"N7", "N8"});

    // The board's pop-up menu; its default item is drawn in bold.
    Menu_Tablero = new QMenu(this);
    Menu_Tablero->setObjectName(QStringLiteral("Menu_Tablero"));
    SetHelpContext(Menu_Tablero, 10);
    Menu_Tablero->addAction(Centrar1);
    Menu_Tablero->addAction(CentrarGema1);
    Menu_Tablero->addAction(Autocentrado);
    Menu_Tablero->addSeparator()->setObjectName(QStringLiteral("N2"));
    Menu_Tablero->addAction(Deshacer1);
    Menu_Tablero->addSeparator()->setObjectName(QStringLiteral("N3"));
    Menu_Tablero->addAction(AvisarCaptura);
    Menu_Tablero->addAction(Avisar4);
    Menu_Tablero->addAction(Avisar3);
    Menu_Tablero->setDefaultAction(Deshacer1);
    for (QMenu* Menu : {FileMenu, Turnoinicial1, Oponentes1, Colordeloponente1, InteligenciaArtificial1, Help1,
                        Menu_Tablero})
        Menu->setStyle(EstiloMenus());

    // The board's events.
    connect(PB_Tablero, &TPaintBox::Paint, this, &TMainForm::PB_TableroPaint);
    connect(PB_Tablero, &TPaintBox::MouseMove, this, &TMainForm::PB_TableroMouseMove);
    connect(PB_Tablero, &TPaintBox::Click, this, &TMainForm::PB_TableroClick);
    connect(PB_Tablero, &TPaintBox::PopupRequest, Menu_Tablero, [this](QPoint Donde) { Menu_Tablero->popup(Donde); });
    SB_Tablero->viewport()->installEventFilter(this);
    connect(SB_Tablero, &TScrollBox::Resize, this, &TMainForm::SB_TableroResize);

    // The tool bar.
    connect(Btn_Nuevo, &QToolButton::clicked, this, &TMainForm::NuevaPartidaClick);
    connect(Btn_Salir, &QToolButton::clicked, this, &TMainForm::ExitItemClick);
    connect(Btn_Forzar, &QToolButton::clicked, this, &TMainForm::Btn_ForzarClick);

    // The menu items. Qt sets or inverts a checkable item's mark before
    // triggered arrives, and nothing else changes the marks.
    const std::pair<QAction*, void (TMainForm::*)()> Ordenes[] = {
        {NuevaPartida, &TMainForm::NuevaPartidaClick},
        {GemasAmarillas1, &TMainForm::GemasAmarillas1Click},
        {GemasVerdes1, &TMainForm::GemasVerdes1Click},
        {Aleatorio1, &TMainForm::Aleatorio1Click},
        {Perdedor1, &TMainForm::Perdedor1Click},
        {ExitItem, &TMainForm::ExitItemClick},
        {Humano1, &TMainForm::Humano1Click},
        {Computadora1, &TMainForm::Computadora1Click},
        {Amarillo1, &TMainForm::Amarillo1Click},
        {Verde1, &TMainForm::Verde1Click},
        {Seleccionar1, &TMainForm::Seleccionar1Click},
        {Grabaroponenteendisco1, &TMainForm::Grabaroponenteendisco1Click},
        {Oponentepordefecto1, &TMainForm::Oponentepordefecto1Click},
        {Editar1, &TMainForm::Editar1Click},
        {About1, &TMainForm::About1Click},
        {Contenido1, &TMainForm::Contenido1Click},
        {Reglasdeljuego1, &TMainForm::Reglasdeljuego1Click},
        {Objetivodeljuego1, &TMainForm::Objetivodeljuego1Click},
        {Creditos1, &TMainForm::Creditos1Click},
        {Avisarconsonidos1, &TMainForm::Avisarconsonidos1Click},
        {Centrar1, &TMainForm::Centrar1Click},
        {CentrarGema1, &TMainForm::CentrarGema1Click},
        {Autocentrado, &TMainForm::AutocentradoClick},
        {Deshacer1, &TMainForm::Deshacer1Click},
        {AvisarCaptura, &TMainForm::AvisarCapturaClick},
        {Avisar4, &TMainForm::Avisar4Click},
        {Avisar3, &TMainForm::Avisar3Click},
    };
    for (const auto& [Item, Orden] : Ordenes) connect(Item, &QAction::triggered, this, Orden);

    // Window creation proper.
    // 1. The application's hints reach ShowHint through event().
    // 2. The paint box covers the whole board at the scroll box's origin,
    //    so the scroll range is the board's size.
    PB_Tablero->setGeometry(0, 0, TamanoTablero, TamanoTablero);
    // 3. The off-screen picture, as large as the paint box, opaque.
    ImagenTablero = QImage(PB_Tablero->width(), PB_Tablero->height(), QImage::Format_RGB32);
    ImagenTablero.fill(Qt::white);
    // 4. The scroll box fills what the tool bar and the status bar leave:
    //    the window's layout does it.
    // 5. The board's cursors, hot spot in their middle.
    Cursores[crGema] = QCursor(QPixmap(QStringLiteral(":/pictures/CUR_GEMA.png")), 16, 16);
    Cursores[crPensando] = QCursor(QPixmap(QStringLiteral(":/pictures/CUR_PENSANDO.png")), 16, 16);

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
    // 6. The gems: yellow for the player, green for the opponent.
    Gemas[0] = &Gema1;
    Gemas[1] = &Gema2;
    // 7. Tablero is a member, created with the window.
    // 8. The program's random generator, for the opening moves and
    //    "&Aleatorio".
    gemora::Azar().SembrarDelReloj();
    // 9. The frame colour is RojoMarco, used by MarcarUltima.
    // 10. A new game.
    NuevaPartidaClick();
    // 11, 12. The sounds, each waiting for the result of its opening. A
    // slot that fails, now or while loading, disables the sound switch for
    // good.
    Snd_Aviso = new TSoundSlot(QStringLiteral("Aviso.wav"), this);
    Snd_Aviso->setObjectName(QStringLiteral("Snd_Aviso"));
    Snd_Gema = new TSoundSlot(QStringLiteral("Gema.Wav"), this);
    Snd_Gema->setObjectName(QStringLiteral("Snd_Gema"));
    for (TSoundSlot* Sonido : {Snd_Aviso, Snd_Gema}) {
        connect(Sonido, &TSoundSlot::OpenFailed, this, [this] { Avisarconsonidos1->setEnabled(false); });
        Sonido->SetWait(true);
        Sonido->Open();
    }

    FijarTamanoMinimo();
    SB_Tablero->setFocus();
    if (const QScreen* Pantalla = screen())
        move(Pantalla->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

TMainForm::~TMainForm() = default;

void TMainForm::SetEditForm(TEditForm* Editor) {
    EditForm = Editor;
    delete ComandosOponente;
    ComandosOponente = new TComandosOponente(this, EditForm);
}

// ---------------------------------------------------------------------------
// The game

void TMainForm::NuevaPartidaClick() {
    Tablero.Nueva();
    FilaActual = 0;
    ColumnaActual = 0;
    FilaMarcada = 30000;
    DibujarTablero();
    Centrar1Click();
    PB_Tablero->repaint();
    Caps1->setText(QStringLiteral("0"));
    Caps2->setText(QStringLiteral("0"));
    Deshacer1->setEnabled(false);
    Colordeloponente1->menuAction()->setEnabled(true);

    if (GemasAmarillas1->isChecked()) {
        Turno = 0;
    } else if (GemasVerdes1->isChecked()) {
        Turno = 1;
    } else if (Aleatorio1->isChecked()) {
        gemora::TAleatorio& Azar = Generador != nullptr ? *Generador : gemora::Azar();
        Turno = Azar.Aleatorio(100) >= 50 ? 1 : 0;
    } else if (Perdedor1->isChecked()) {
        // After a win Turno holds the winner: the loser starts.
        Turno = gemora::Contrario(Turno);
    }

    EsComputadora[0] = false;
    EsComputadora[1] = !Humano1->isChecked();
    PonerCursorTablero();
    MostrarTurno();
}

void TMainForm::PB_TableroClick() {
    // 1. The computer to move: it chooses the point, after the waiting
    //    text has been painted, since the search blocks the window.
    if (Cursor == crPensando) {
        Panels[1]->setText(Espere);
        Panels[1]->repaint();
        Tablero.ElegirJugada(FilaActual, ColumnaActual, Turno);
    }
    // 2, 3. The third gem inside the central square, or a point that is
    //       not free: refused, nothing else changes.
    if (const char* Motivo = Tablero.Rechazo(FilaActual, ColumnaActual)) {
        Panels[1]->setText(QString::fromUtf8(Motivo));
        return;
    }
    // 4, 5. The gem.
    std::int32_t Linea = 0;
    std::int32_t CapturasHechas = 0;
    Tablero.PonerGema(FilaActual, ColumnaActual, Turno, Linea, CapturasHechas);
    DibujarGema(FilaActual, ColumnaActual, Turno);
    // 6. Captured gems vanish; the counters.
    if (CapturasHechas > 0) {
        for (const auto& Paso : Alrededor) {
            const std::int32_t Fila = FilaActual + Paso[0];
            const std::int32_t Columna = ColumnaActual + Paso[1];
            if (Tablero.Zona.Libre(Fila, Columna)) DibujarCasilla(Fila, Columna);
        }
        MostrarCapturas();
    }
    // 7. The frame moves to the new gem.
    MarcarUltima(FilaActual, ColumnaActual);
    FilaMarcada = FilaActual;
    ColumnaMarcada = ColumnaActual;
    // 8. Auto-centring.
    if (Autocentrado->isChecked()) CentrarGema1Click();
    // 9. At most one warning, or else the move's sound.
    if (Avisar4->isChecked() && Linea == 4)
        Avisar(QStringLiteral("4 en linea"));
    else if (AvisarCaptura->isChecked() && CapturasHechas > 0 && Tablero.Capturas[Turno] == 4)
        Avisar(QStringLiteral("Penúltima captura"));
    else if (Avisar3->isChecked() && Linea == 3)
        Avisar(QStringLiteral("3 en linea"));
    else if (Snd_Gema->Enabled())
        Snd_Gema->Play();
    // 10. A win: the end-of-game dialog names Turno, then a new game.
    if (Linea >= 5 || Tablero.Capturas[Turno] >= 5) {
        CentrarGema1Click();
        if (EndForm != nullptr) EndForm->exec();
        NuevaPartidaClick();
        return;
    }
    // 11. The turn passes.
    Turno = gemora::Contrario(Turno);
    Colordeloponente1->menuAction()->setEnabled(false);
    Deshacer1->setEnabled(true);
    PonerCursorTablero();
    MostrarTurno();
}

void TMainForm::Btn_ForzarClick() {
    Panels[1]->setText(Espere);
    Panels[1]->repaint();
    Tablero.ElegirJugada(FilaActual, ColumnaActual, Turno);
    PB_TableroClick();
}

void TMainForm::Deshacer1Click() {
    // The command is disabled while the history is empty.
    if (Tablero.Historia.Vacio()) return;
    gemora::TListaEstados Cambiadas;
    std::int32_t Fila = gemora::SinPunto;
    std::int32_t Columna = gemora::SinPunto;
    Tablero.DeshacerJugada(Cambiadas, Fila, Columna);
    MarcarUltima(Fila, Columna);
    FilaMarcada = Fila;
    ColumnaMarcada = Columna;
    Turno = gemora::Contrario(Turno);
    if (Tablero.Historia.Vacio()) Deshacer1->setEnabled(false);
    Colordeloponente1->menuAction()->setEnabled(!Deshacer1->isEnabled());
    // The taken-back gem vanishes, the gems it captured come back.
    std::int32_t f = 0;
    std::int32_t c = 0;
    while (!Cambiadas.Extraer(f, c)) {
        const TFicha Ficha = Tablero.Zona.Ficha(f, c);
        if (Ficha == gemora::Vacia)
            DibujarCasilla(f, c);
        else
            DibujarGema(f, c, Ficha);
    }
    MostrarCapturas();
    MostrarTurno();
    PonerCursorTablero();
    if (Autocentrado->isChecked()) CentrarGema1Click();
}

void TMainForm::Avisar(const QString& Texto) {
    // A warning sound that the output refuses disables the slot, and the
    // warning comes as a box instead.
    if (Snd_Aviso->Enabled() && Snd_Aviso->Play()) return;
    QMessageBox Caja(QMessageBox::Information, QStringLiteral("ATENCION"), Texto, QMessageBox::Ok, this);
    Caja.setObjectName(QStringLiteral("Aviso"));
    Caja.exec();
}

void TMainForm::PonerCursorTablero() { FijarCursor(EsComputadora[Turno] ? crPensando : crGema); }

void TMainForm::FijarCursor(int Numero) {
    Cursor = Numero;
    // The scroll box's client area; the paint box shows its parent's cursor.
    SB_Tablero->viewport()->setCursor(Cursores[Numero]);
}

void TMainForm::MostrarTurno() { Panels[1]->setText(Turno == 0 ? TurnoJugador : TurnoOponente); }

void TMainForm::MostrarCapturas() {
    Caps1->setText(QString::asprintf("%d", Tablero.Capturas[0]));
    Caps2->setText(QString::asprintf("%d", Tablero.Capturas[1]));
}

// ---------------------------------------------------------------------------
// Options

void TMainForm::GemasAmarillas1Click() { GemasAmarillas1->setChecked(true); }
void TMainForm::GemasVerdes1Click() { GemasVerdes1->setChecked(true); }
void TMainForm::Aleatorio1Click() { Aleatorio1->setChecked(true); }
void TMainForm::Perdedor1Click() { Perdedor1->setChecked(true); }

void TMainForm::Humano1Click() {
    Humano1->setChecked(true);
    HabilitarInteligencia(Computadora1->isChecked());
    FijarCursor(crGema);
    EsComputadora[1] = false;
}

void TMainForm::Computadora1Click() {
    Computadora1->setChecked(true);
    HabilitarInteligencia(Computadora1->isChecked());
    EsComputadora[1] = true;
    PonerCursorTablero();
}

void TMainForm::HabilitarInteligencia(bool Habilitar) {
    InteligenciaArtificial1->menuAction()->setEnabled(Habilitar);
    for (QAction* Item : InteligenciaArtificial1->actions())
        if (!Item->isSeparator()) Item->setEnabled(Habilitar);
}

void TMainForm::Amarillo1Click() {
    Gemas[0] = &Gema2;
    Gemas[1] = &Gema1;
    Amarillo1->setChecked(true);
}

void TMainForm::Verde1Click() {
    Gemas[0] = &Gema1;
    Gemas[1] = &Gema2;
    Verde1->setChecked(true);
}

// The warnings' marks are inverted by the items themselves.
void TMainForm::AvisarCapturaClick() {}
void TMainForm::Avisar4Click() {}
void TMainForm::Avisar3Click() {}

void TMainForm::Avisarconsonidos1Click() {
    // The mark is inverted by the item itself; a slot that failed to open
    // stays disabled.
    Snd_Aviso->SetEnabled(Avisarconsonidos1->isChecked());
    Snd_Gema->SetEnabled(Avisarconsonidos1->isChecked());
}

void TMainForm::ExitItemClick() { close(); }

// ---------------------------------------------------------------------------
// Opponent, help and about commands

void TMainForm::Seleccionar1Click() {
    if (ComandosOponente != nullptr) ComandosOponente->Seleccionar1Click();
}

void TMainForm::Grabaroponenteendisco1Click() {
    if (ComandosOponente != nullptr) ComandosOponente->Grabaroponenteendisco1Click();
}

void TMainForm::Oponentepordefecto1Click() {
    if (ComandosOponente != nullptr) ComandosOponente->Oponentepordefecto1Click();
}

void TMainForm::Editar1Click() {
    if (ComandosOponente != nullptr) ComandosOponente->Editar1Click();
}

void TMainForm::About1Click() {
    if (AboutBox != nullptr) AboutBox->exec();
}

void TMainForm::Contenido1Click() { THelpForm::Instance().ShowTopic(QStringLiteral("Contenido")); }
void TMainForm::Reglasdeljuego1Click() { THelpForm::Instance().ShowTopic(QStringLiteral("Reglas")); }
void TMainForm::Objetivodeljuego1Click() { THelpForm::Instance().ShowTopic(QStringLiteral("Objetivo")); }
void TMainForm::Creditos1Click() { THelpForm::Instance().ShowTopic(QStringLiteral("Creditos")); }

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

void TMainForm::FijarTamanoMinimo() {
    // The frame's size is the difference between the outer and the inner
    // geometry; none is known before the window is shown, or without a
    // window manager.
    const QSize Marco = frameGeometry().size() - geometry().size();
    setMinimumSize(std::max(0, TamanoMinimo - Marco.width()), std::max(0, TamanoMinimo - Marco.height()));
}

void TMainForm::moveEvent(QMoveEvent* Event) {
    QMainWindow::moveEvent(Event);
    // A window manager reports the frame it adds with the first moves.
    FijarTamanoMinimo();
}

void TMainForm::showEvent(QShowEvent* Event) {
    QMainWindow::showEvent(Event);
    FijarTamanoMinimo();
    if (!Mostrada) {
        Mostrada = true;
        FormShow();
    }
}
