#include "gemora_main.h"

#include <QActionGroup>
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "About.h"
#include "gemora_comandos_partida.h"
#include "gemora_edt.h"
#include "gemora_end.h"
#include "gemora_help.h"
#include "gemora_imagenes.h"
#include "gemora_letra.h"
#include "gemora_oponente.h"
#include "gemora_sound.h"
#include "gemora_sugerencia.h"
#include "gemora_teclado.h"
#include "gemora_textos.h"

using gemora::TFicha;

const QString TMainForm::TurnoJugador = QStringLiteral("Es el turno del jugador");
const QString TMainForm::TurnoOponente = QStringLiteral("Es el turno del oponente");
const QString TMainForm::BuscandoSugerencia = QStringLiteral("La computadora busca una jugada para sugerirle...");
const QString TMainForm::Espere = QStringLiteral("ESPERE MIENTRAS LA COMPUTADORA PIENSA SU JUGADA...");

namespace {

constexpr std::int32_t R = gemora::Radio;  // 15

// The points around a new gem that a capture may have emptied: distance one
// and two in the eight directions, in the order they are redrawn.
constexpr std::int32_t Alrededor[16][2] = {
    {-1, -1}, {-2, -2}, {-1, 0}, {-2, 0}, {-1, 1}, {-2, 2}, {1, -1}, {2, -2},
    {1, 0},   {2, 0},   {1, 1},  {2, 2},  {0, 1},  {0, 2},  {0, -1}, {0, -2},
};

QImage CargarCasilla(const QString& Nombre, qreal Ratio) {
    return gemora::imagenes::Cargar(Nombre, Ratio).convertToFormat(QImage::Format_RGB32);
}

// A gem picture with its white background made transparent.
QImage CargarGema(const QString& Nombre, qreal Ratio) {
    QImage Imagen = gemora::imagenes::Cargar(Nombre, Ratio).convertToFormat(QImage::Format_ARGB32);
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
    CrearBarraEstado();
    ConectarPartida();
    // The window's client area is 483 x 375 below its menu bar.
    resize(483, 375 + SDIAppMenu->sizeHint().height());
    CrearMenus();
    ConectarOrdenes();
    // The paint box covers the whole board at the scroll box's origin, so the
    // scroll range is the board's size; the window's layout makes the scroll
    // box fill what the tool bar and the status bar leave.
    PB_Tablero->setGeometry(0, 0, TamanoTablero, TamanoTablero);
    // The off-screen picture, as large as the paint box and opaque, and the
    // board's cursors and pictures, all at the screen's pixel ratio.
    PonerRatio(devicePixelRatioF());
    // The gems: yellow for the player, green for the opponent.
    Gemas[0] = &Gema1;
    Gemas[1] = &Gema2;
    NuevaPartidaClick();
    CrearSonidos();
    // The keyboard's cursor on the board, which holds the focus.
    Teclado = new TCursorTeclado(*this);
    Sugerencia = new TSugerencia(PB_Tablero, this);
    connect(&Partida, &TPartida::SugerenciaElegida, this, [this](int Fila, int Columna) {
        Sugerencia->Mostrar(Fila, Columna);
        Panels[1]->setText(QStringLiteral("Sugerencia de la computadora: ( %1 , %2 )").arg(Columna).arg(Fila));
    });
    Colocar();
}

void TMainForm::CrearBarraEstado() {
    // Fonts: the window's "System" 13 pixels, the status bar's
    // "MS Sans Serif" 11 pixels (Qt falls back when one is missing).
    using gemora::letra::FijarLetra;
    setFont(gemora::letra::Letra(QStringLiteral("System"), 13));
    // The capture counters: purple "System" 13 pixels.
    for (QLabel* Contador : {Caps1, Caps2})
        FijarLetra(*Contador, QStringLiteral("System"), 13, gemora::letra::Normal, QColor(0x80, 0x00, 0x80));
    FijarLetra(*StatusBar, QStringLiteral("MS Sans Serif"), 11, gemora::letra::Normal, Qt::black);
    StatusBar->setFixedHeight(18);

    // Status panel 0: 60 pixels (wider when the font in use needs it for
    // the widest point, "( -15 , -15 )"), centred, the point under the
    // pointer; panel 1 takes the rest of the bar.
    Panels[0] = new QLabel(QStringLiteral("( 00 , 00 )"), StatusBar);
    Panels[0]->setObjectName(QStringLiteral("Panel0"));
    Panels[0]->setAlignment(Qt::AlignCenter);
    Panels[1] = new QLabel(StatusBar);
    Panels[1]->setObjectName(QStringLiteral("Panel1"));
    // A long text is cut at the right rather than widening the window.
    Panels[1]->setMinimumWidth(1);
    for (QLabel* Panel : Panels) {
        Panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        Panel->setTextFormat(Qt::PlainText);
    }
    Panels[0]->setFixedWidth(std::max(60, AnchoParaTexto(*Panels[0], QStringLiteral("( -15 , -15 )"))));
    StatusBar->addWidget(Panels[0]);
    StatusBar->addWidget(Panels[1], 1);
    // Beside the waiting text while the computer thinks: candidates decided
    // out of the total, and the seconds taken.
    ProgresoBusqueda = new QProgressBar(StatusBar);
    ProgresoBusqueda->setObjectName(QStringLiteral("ProgresoBusqueda"));
    ProgresoBusqueda->setFixedWidth(120);
    ProgresoBusqueda->setTextVisible(true);
    ProgresoBusqueda->setAlignment(Qt::AlignCenter);
    ProgresoBusqueda->hide();
    StatusBar->addPermanentWidget(ProgresoBusqueda);
}

void TMainForm::ConectarPartida() {
    // The game tells the window when the computer thinks, how far it is, and
    // what it chose.
    connect(&Partida, &TPartida::PensandoCambio, this, &TMainForm::AlPensar);
    connect(&Partida, &TPartida::Progreso, this, &TMainForm::AlProgresar);
    connect(&Partida, &TPartida::JugadaElegida, this, &TMainForm::JugarEleccion);
    connect(&Partida, &TPartida::DebePensar, this, [this] {
        EleccionForzada = false;
        Partida.Pensar(FilaActual, ColumnaActual);
    });
    connect(&Partida, &TPartida::RepeticionCambio, this, &TMainForm::AlRepetir);
    connect(&Partida, &TPartida::JugadaRepetida, this, &TMainForm::DibujarJugadaRepetida);
    ComandosPartida = new TComandosPartida(this, Partida);
}

void TMainForm::CrearMenus() {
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
    Menu_Tablero->addAction(Detener);
    Menu_Tablero->addAction(Sugerir1);
    Menu_Tablero->addSeparator()->setObjectName(QStringLiteral("N3"));
    Menu_Tablero->addAction(AvisarCaptura);
    Menu_Tablero->addAction(Avisar4);
    Menu_Tablero->addAction(Avisar3);
    Menu_Tablero->setDefaultAction(Deshacer1);
    for (QMenu* Menu :
         {FileMenu, Turnoinicial1, Oponentes1, Colordeloponente1, InteligenciaArtificial1, Help1, Menu_Tablero})
        Menu->setStyle(EstiloMenus());
}

void TMainForm::ConectarOrdenes() {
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
        {AbrirPartida1, &TMainForm::AbrirPartida1Click},
        {GuardarPartida1, &TMainForm::GuardarPartida1Click},
        {RepetirPartida1, &TMainForm::RepetirPartida1Click},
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
        {Detener, &TMainForm::DetenerClick},
        {Sugerir1, &TMainForm::Sugerir1Click},
        {JugarAutomaticamente1, &TMainForm::JugarAutomaticamente1Click},
        {AvisarCaptura, &TMainForm::AvisarCapturaClick},
        {Avisar4, &TMainForm::Avisar4Click},
        {Avisar3, &TMainForm::Avisar3Click},
    };
    for (const auto& [Item, Orden] : Ordenes) connect(Item, &QAction::triggered, this, Orden);
}

void TMainForm::CrearSonidos() {
    // The sounds, each waiting for the result of its opening. A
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
}

void TMainForm::Colocar() {
    FijarTamanoMinimo();
    SB_Tablero->setFocus();
    if (const QScreen* Pantalla = screen())
        move(Pantalla->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

TMainForm::~TMainForm() {
    // The game outlives nothing of the window: its last signals would reach
    // a window half destroyed.
    disconnect(&Partida, nullptr, this, nullptr);
    Partida.Detener();
}

void TMainForm::closeEvent(QCloseEvent* Event) {
    Partida.Detener();
    QMainWindow::closeEvent(Event);
}

void TMainForm::SetEditForm(TEditForm* Editor) {
    EditForm = Editor;
    delete ComandosOponente;
    ComandosOponente = new TComandosOponente(this, EditForm, Partida.Computadora);
}

// ---------------------------------------------------------------------------
// The game

void TMainForm::NuevaPartidaClick() {
    TFicha Inicial = 0;
    if (GemasVerdes1->isChecked()) {
        Inicial = 1;
    } else if (Aleatorio1->isChecked()) {
        Inicial = Partida.Computadora.Azar().Aleatorio(100) >= 50 ? 1 : 0;
    } else if (Perdedor1->isChecked()) {
        // After a win Turno holds the winner: the loser starts.
        Inicial = gemora::Contrario(Partida.Turno);
    }
    // Stops any thinking first; when the computer starts and plays by
    // itself, its thinking begins once this game is on the screen.
    Partida.Nueva(Inicial, !Humano1->isChecked());

    FilaActual = 0;
    ColumnaActual = 0;
    FilaMarcada = gemora::SinPunto;
    DibujarTablero();
    Centrar1Click();
    PB_Tablero->repaint();
    Caps1->setText(QStringLiteral("0"));
    Caps2->setText(QStringLiteral("0"));
    Deshacer1->setEnabled(false);
    ActualizarComandos();
    PonerCursorTablero();
    MostrarTurno();
}

void TMainForm::PB_TableroClick() {
    // While the computer thinks the board takes no clicks; a click stops a
    // replay.
    if (Partida.Pensando()) return;
    if (Partida.Repitiendo()) {
        Partida.DetenerRepeticion();
        return;
    }
    // The computer to move: a click asks for its choice, which arrives
    // through JugarEleccion and is played like a click on that point.
    if (Partida.TurnoDeComputadora()) {
        EleccionForzada = false;
        Partida.Pensar(FilaActual, ColumnaActual);
        return;
    }
    JugarPuntoActual();
}

void TMainForm::JugarEleccion(int Fila, int Columna) {
    FilaActual = Fila;
    ColumnaActual = Columna;
    // A forced choice goes through the click handler, which on the
    // computer's turn asks for its choice once more and plays that one.
    if (std::exchange(EleccionForzada, false))
        PB_TableroClick();
    else
        JugarPuntoActual();
}

void TMainForm::JugarPuntoActual() {
    // A refused move (the third gem inside the central square, or a point
    // that is not free) shows why and changes nothing else.
    const TFicha Lado = Partida.Turno;
    const TPartida::TJugadaHecha Hecha = Partida.Jugar(FilaActual, ColumnaActual);
    if (Hecha.Rechazo != nullptr) {
        Panels[1]->setText(QString::fromUtf8(Hecha.Rechazo));
        return;
    }
    DibujarGema(FilaActual, ColumnaActual, Lado);
    // Captured gems vanish; the counters.
    if (Hecha.CapturasHechas > 0) {
        BorrarCapturadas(FilaActual, ColumnaActual);
        MostrarCapturas();
    }
    // The frame moves to the new gem.
    MarcarUltima(FilaActual, ColumnaActual);
    FilaMarcada = FilaActual;
    ColumnaMarcada = ColumnaActual;
    if (Autocentrado->isChecked()) CentrarGema1Click();
    // At most one warning, or else the move's sound.
    if (Avisar4->isChecked() && Hecha.Linea == 4)
        Avisar(QStringLiteral("4 en linea"));
    else if (AvisarCaptura->isChecked() && Hecha.CapturasHechas > 0 && Partida.Tablero.Capturas(Lado) == 4)
        Avisar(QStringLiteral("Penúltima captura"));
    else if (Avisar3->isChecked() && Hecha.Linea == 3)
        Avisar(QStringLiteral("3 en linea"));
    else if (Snd_Gema->Enabled())
        Snd_Gema->Play();
    // A win: the end-of-game dialog names the winner, then a new game.
    if (Hecha.Ganadora) {
        CentrarGema1Click();
        if (EndForm != nullptr) {
            // After a win Turno holds the winner.
            EndForm->FijarGanador(Partida.Turno);
            EndForm->exec();
        }
        NuevaPartidaClick();
        return;
    }
    // The turn has passed.
    Deshacer1->setEnabled(true);
    ActualizarComandos();
    PonerCursorTablero();
    MostrarTurno();
}

void TMainForm::Btn_ForzarClick() {
    // The computer chooses for the side to move, whichever it is; its
    // choice is played as a click.
    if (Partida.Pensando()) return;
    EleccionForzada = true;
    Partida.Pensar(FilaActual, ColumnaActual);
}

void TMainForm::DetenerClick() {
    // The turn stays with the computer: a click asks for its move again.
    Partida.Detener();
    Partida.DetenerRepeticion();
}

void TMainForm::JugarAutomaticamente1Click() { Partida.FijarAutomatico(JugarAutomaticamente1->isChecked()); }

void TMainForm::Sugerir1Click() {
    if (!Sugerir1->isEnabled()) return;
    Sugerencia->Ocultar();
    Partida.Sugerir(FilaActual, ColumnaActual);
}

void TMainForm::AlPensar(bool Pensando) {
    Detener->setEnabled(Pensando);
    ActualizarComandos();
    if (Pensando) {
        Panels[1]->setText(Partida.Sugiriendo() ? BuscandoSugerencia : Espere);
        ProgresoBusqueda->setRange(0, 0);
        ProgresoBusqueda->setFormat(QString());
        ProgresoBusqueda->show();
    } else {
        ProgresoBusqueda->hide();
        MostrarTurno();
    }
}

void TMainForm::AlProgresar(int Decididas, int Total, qint64 Milisegundos) {
    // Busy until the top level has listed its candidates, then a bar.
    ProgresoBusqueda->setRange(0, Total > 0 ? Total : 0);
    if (Total > 0) ProgresoBusqueda->setValue(Decididas);
    ProgresoBusqueda->setFormat(
        QStringLiteral("%1 de %2 · %3 s").arg(Decididas).arg(Total).arg(static_cast<int>(Milisegundos / 1000)));
}

void TMainForm::ActualizarComandos() {
    const bool Libre = !Partida.Pensando();
    // The commands that change the opponent or the kind of game wait until
    // the computer has moved.
    HabilitarInteligencia(Computadora1->isChecked());
    for (QAction* Item : {Seleccionar1, Oponentepordefecto1, Editar1}) Item->setEnabled(Item->isEnabled() && Libre);
    Humano1->setEnabled(Libre);
    Computadora1->setEnabled(Libre);
    // The opponent's colour is chosen before the first move.
    Colordeloponente1->menuAction()->setEnabled(Libre && Partida.Tablero.Historia().Vacio());
    Btn_Forzar->setEnabled(Libre);
    // The game files wait for the computer's move too; a replay shows the
    // whole game's commands.
    AbrirPartida1->setEnabled(Libre);
    GuardarPartida1->setEnabled(Libre);
    RepetirPartida1->setEnabled(Libre && (Partida.Repitiendo() || Partida.HayRepeticion()));
    Detener->setEnabled(!Libre || Partida.Repitiendo());
    // A hint is for a person to move in a game that goes on.
    Sugerir1->setEnabled(Libre && !Partida.Repitiendo() && !Partida.Terminada && !Partida.TurnoDeComputadora());
}

void TMainForm::Deshacer1Click() {
    // The command is disabled while the history is empty. A search in
    // progress is stopped first.
    gemora::TListaEstados Cambiadas;
    std::int32_t Fila = gemora::SinPunto;
    std::int32_t Columna = gemora::SinPunto;
    if (!Partida.Deshacer(Cambiadas, Fila, Columna)) return;
    MarcarUltima(Fila, Columna);
    FilaMarcada = Fila;
    ColumnaMarcada = Columna;
    if (Partida.Tablero.Historia().Vacio()) Deshacer1->setEnabled(false);
    ActualizarComandos();
    // The taken-back gem vanishes, the gems it captured come back.
    std::int32_t f = 0;
    std::int32_t c = 0;
    while (!Cambiadas.Extraer(f, c)) {
        const TFicha Ficha = Partida.Tablero.Zona().Ficha(f, c);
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

void TMainForm::PonerCursorTablero() { FijarCursor(Partida.TurnoDeComputadora() ? crPensando : crGema); }

void TMainForm::FijarCursor(int Numero) {
    Cursor = Numero;
    // The scroll box's client area; the paint box shows its parent's cursor.
    SB_Tablero->viewport()->setCursor(Cursores[Numero]);
}

void TMainForm::MostrarTurno() {
    if (Partida.Terminada)
        Panels[1]->setText(Partida.Turno == 0 ? QStringLiteral("Partida terminada: ha ganado el jugador")
                                              : QStringLiteral("Partida terminada: ha ganado el oponente"));
    else
        Panels[1]->setText(Partida.Turno == 0 ? TurnoJugador : TurnoOponente);
    // Every change of the board ends here: what a screen reader says of the
    // keyboard cursor's point follows it, and a suggestion made for the
    // board as it was goes.
    if (Teclado != nullptr) Teclado->Anunciar();
    if (Sugerencia != nullptr) Sugerencia->Ocultar();
}

void TMainForm::MostrarCapturas() {
    Caps1->setText(QString::asprintf("%d", Partida.Tablero.Capturas(0)));
    Caps2->setText(QString::asprintf("%d", Partida.Tablero.Capturas(1)));
}

// ---------------------------------------------------------------------------
// Options

void TMainForm::GemasAmarillas1Click() { GemasAmarillas1->setChecked(true); }
void TMainForm::GemasVerdes1Click() { GemasVerdes1->setChecked(true); }
void TMainForm::Aleatorio1Click() { Aleatorio1->setChecked(true); }
void TMainForm::Perdedor1Click() { Perdedor1->setChecked(true); }

void TMainForm::Humano1Click() {
    Humano1->setChecked(true);
    Partida.FijarContrincante(false);
    ActualizarComandos();
    FijarCursor(crGema);
}

void TMainForm::Computadora1Click() {
    Computadora1->setChecked(true);
    Partida.FijarContrincante(true);
    ActualizarComandos();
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

void TMainForm::PonerRatio(qreal Ratio) {
    if (Ratio <= 0) Ratio = 1;
    // The board's cursors, hot spot in their middle: the pixel (16, 16) of
    // the 1x picture, given in the larger picture's own pixels, as the X
    // server takes it.
    const int Punto = qRound(16 * Ratio);
    Cursores[crGema] = QCursor(gemora::imagenes::Cursor(QStringLiteral("CUR_GEMA.png"), Ratio), Punto, Punto);
    Cursores[crPensando] = QCursor(gemora::imagenes::Cursor(QStringLiteral("CUR_PENSANDO.png"), Ratio), Punto, Punto);
    SB_Tablero->viewport()->setCursor(Cursores[Cursor]);

    Cell7 = CargarCasilla(QStringLiteral("Cell7.png"), Ratio);
    cell8 = CargarCasilla(QStringLiteral("cell8.png"), Ratio);
    cell9 = CargarCasilla(QStringLiteral("cell9.png"), Ratio);
    cell4 = CargarCasilla(QStringLiteral("cell4.png"), Ratio);
    Cell5 = CargarCasilla(QStringLiteral("Cell5.png"), Ratio);
    cell6 = CargarCasilla(QStringLiteral("cell6.png"), Ratio);
    Cell1 = CargarCasilla(QStringLiteral("Cell1.png"), Ratio);
    cell2 = CargarCasilla(QStringLiteral("cell2.png"), Ratio);
    cell3 = CargarCasilla(QStringLiteral("cell3.png"), Ratio);
    CellMark = CargarCasilla(QStringLiteral("CellMark.png"), Ratio);
    CellCenter = CargarCasilla(QStringLiteral("CellCenter.png"), Ratio);
    Gema1 = CargarGema(QStringLiteral("Gema1.png"), Ratio);
    Gema2 = CargarGema(QStringLiteral("Gema2.png"), Ratio);
    // The tool bar's glyphs and the capture pictures.
    Btn_Nuevo->setIcon(gemora::imagenes::Icono(QStringLiteral("nuevo.png")));
    Btn_Salir->setIcon(gemora::imagenes::Icono(QStringLiteral("salir.png")));
    Btn_Forzar->setIcon(gemora::imagenes::Icono(QStringLiteral("forzar.png"), QStringLiteral("forzar_disabled.png")));
    imgCaps1->setPixmap(gemora::imagenes::Dibujo(QStringLiteral("caps_jugador.png"), Ratio));
    imgCaps2->setPixmap(gemora::imagenes::Dibujo(QStringLiteral("caps_oponente.png"), Ratio));

    // The picture covers the paint box in device pixels.
    const QSize Dispositivo(static_cast<int>(std::ceil(PB_Tablero->width() * Ratio - 1e-6)),
                            static_cast<int>(std::ceil(PB_Tablero->height() * Ratio - 1e-6)));
    ImagenTablero = QImage(Dispositivo, QImage::Format_RGB32);
    ImagenTablero.setDevicePixelRatio(Ratio);
    ImagenTablero.fill(Qt::white);
    // The board as it stands (empty at creation): tiles, gems, the frame.
    DibujarTablero();
    for (std::int32_t Fila = -R; Fila <= R; ++Fila)
        for (std::int32_t Columna = -R; Columna <= R; ++Columna)
            if (!Partida.Tablero.Zona().Libre(Fila, Columna))
                DibujarGema(Fila, Columna, Partida.Tablero.Zona().Ficha(Fila, Columna));
    if (gemora::EsPunto(FilaMarcada)) {
        const std::int32_t Marcada = FilaMarcada;
        FilaMarcada = gemora::SinPunto;
        MarcarUltima(Marcada, ColumnaMarcada);
        FilaMarcada = Marcada;
    }
    PB_Tablero->update();
}

namespace {

// A painter on the board's picture; tiles and gems of another pixel ratio
// than the picture's are scaled smoothly to it.
void AjustarPintor(QPainter& Lienzo, const QImage& Destino, const QImage& Fuente) {
    if (Fuente.devicePixelRatio() != Destino.devicePixelRatio()) Lienzo.setRenderHint(QPainter::SmoothPixmapTransform);
}

}  // namespace

void TMainForm::DibujarTablero() {
    QPainter Lienzo(&ImagenTablero);
    AjustarPintor(Lienzo, ImagenTablero, Cell5);
    for (std::int32_t Fila = -R; Fila <= R; ++Fila)
        for (std::int32_t Columna = -R; Columna <= R; ++Columna)
            Lienzo.drawImage(Cuadro(Fila, Columna).topLeft(), ImagenCasilla(Fila, Columna));
}

void TMainForm::DibujarGema(std::int32_t Fila, std::int32_t Columna, TFicha Lado) {
    if (Lado > 1 || Gemas[Lado] == nullptr) return;
    const QRect Destino = Cuadro(Fila, Columna);
    {
        // The gem made the square's size in device pixels, then laid on it.
        const QImage Gema = gemora::imagenes::AlTamano(*Gemas[Lado], Destino.size(), ImagenTablero.devicePixelRatio());
        QPainter Lienzo(&ImagenTablero);
        AjustarPintor(Lienzo, ImagenTablero, Gema);
        Lienzo.drawImage(QRectF(Destino), Gema);
    }
    PB_Tablero->repaint(Destino);
}

void TMainForm::DibujarCasilla(std::int32_t Fila, std::int32_t Columna) {
    const QRect Destino = Cuadro(Fila, Columna);
    {
        QPainter Lienzo(&ImagenTablero);
        AjustarPintor(Lienzo, ImagenTablero, Cell5);
        Lienzo.drawImage(Destino.topLeft(), ImagenCasilla(Fila, Columna));
    }
    PB_Tablero->repaint(Destino);
}

void TMainForm::MarcarUltima(std::int32_t Fila, std::int32_t Columna) {
    if (gemora::EsPunto(FilaMarcada)) {
        DibujarCasilla(FilaMarcada, ColumnaMarcada);
        if (!Partida.Tablero.Zona().Libre(FilaMarcada, ColumnaMarcada))
            DibujarGema(FilaMarcada, ColumnaMarcada, Partida.Tablero.Zona().Ficha(FilaMarcada, ColumnaMarcada));
    }
    if (gemora::EsPunto(Fila)) {
        const QRect Destino = Cuadro(Fila, Columna);
        {
            // One red pixel on the outermost columns and rows of the square.
            QPainter Lienzo(&ImagenTablero);
            gemora::imagenes::DibujarMarco(Lienzo, Destino, gemora::imagenes::MarcoUltima());
        }
        PB_Tablero->repaint(Destino);
    }
}

void TMainForm::PB_TableroPaint(QPainter& Canvas) {
    // A screen of another pixel ratio (the window moved, or the screen's
    // scale changed): the board is drawn anew for it right after this
    // painting, which shows the picture as it is meanwhile.
    if (!qFuzzyCompare(PB_Tablero->devicePixelRatioF(), ImagenTablero.devicePixelRatio()))
        QTimer::singleShot(0, this, [this] {
            const qreal Ratio = PB_Tablero->devicePixelRatioF();
            if (!qFuzzyCompare(Ratio, ImagenTablero.devicePixelRatio())) PonerRatio(Ratio);
        });
    // Exactly the visible part of the board, whatever region was asked for.
    QRect Visible(0, 0, SB_Tablero->viewport()->width(), SB_Tablero->viewport()->height());
    Visible.translate(SB_Tablero->horizontalScrollBar()->value(), SB_Tablero->verticalScrollBar()->value());
    Visible &= QRect(0, 0, TamanoTablero, TamanoTablero);
    const qreal r = ImagenTablero.devicePixelRatio();
    const QRectF Fuente(Visible.x() * r, Visible.y() * r, Visible.width() * r, Visible.height() * r);
    Canvas.drawImage(QRectF(Visible), ImagenTablero, Fuente);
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
    if (!Deshacer1->isEnabled() || !gemora::EsPunto(FilaMarcada)) return;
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

// ---------------------------------------------------------------------------
// Game files and the replay

gemora::TOpcionesPartida TMainForm::OpcionesPartida() const {
    gemora::TOpcionesPartida o;
    o.ContraComputadora = !Humano1->isChecked();
    o.OponenteAmarillo = Amarillo1->isChecked();
    o.TurnoInicial = GemasVerdes1->isChecked() ? gemora::TTurnoInicial::Oponente
                     : Aleatorio1->isChecked() ? gemora::TTurnoInicial::Aleatorio
                     : Perdedor1->isChecked()  ? gemora::TTurnoInicial::Perdedor
                                               : gemora::TTurnoInicial::Jugador;
    return o;
}

void TMainForm::AbrirPartida1Click() {
    gemora::TOpcionesPartida o;
    if (Partida.Pensando() || ComandosPartida == nullptr || !ComandosPartida->Abrir(o)) return;
    // The file's options become the menus' (the game already follows them).
    (o.ContraComputadora ? Computadora1 : Humano1)->setChecked(true);
    if (o.OponenteAmarillo)
        Amarillo1Click();
    else
        Verde1Click();
    QAction* const Turnos[] = {GemasAmarillas1, GemasVerdes1, Aleatorio1, Perdedor1};
    Turnos[static_cast<int>(o.TurnoInicial) & 3]->setChecked(true);
    MostrarPartida();
}

void TMainForm::GuardarPartida1Click() {
    if (Partida.Pensando() || ComandosPartida == nullptr) return;
    ComandosPartida->Guardar(OpcionesPartida());
}

void TMainForm::RepetirPartida1Click() {
    if (Partida.Pensando()) return;
    Partida.Repetir();
}

void TMainForm::MostrarPartida() {
    const gemora::TTablero& t = Partida.Tablero;
    DibujarTablero();
    for (std::int32_t f = -gemora::Radio; f <= gemora::Radio; ++f)
        for (std::int32_t c = -gemora::Radio; c <= gemora::Radio; ++c)
            if (t.Zona().Ficha(f, c) != gemora::Vacia) DibujarGema(f, c, t.Zona().Ficha(f, c));
    FilaMarcada = gemora::SinPunto;
    MarcarUltima(t.UltimaFila(), t.UltimaColumna());
    FilaMarcada = t.UltimaFila();
    ColumnaMarcada = t.UltimaColumna();
    PB_Tablero->update();
    MostrarCapturas();
    Deshacer1->setEnabled(!t.Historia().Vacio());
    ActualizarComandos();
    PonerCursorTablero();
    MostrarTurno();
    if (!gemora::EsPunto(FilaMarcada))
        Centrar1Click();
    else
        CentrarGema1Click();
}

void TMainForm::AlRepetir(bool Repitiendo) {
    if (!Repitiendo) {
        MostrarPartida();
        return;
    }
    DibujarTablero();
    FilaMarcada = gemora::SinPunto;
    PB_Tablero->update();
    MostrarCapturas();
    ActualizarComandos();
    Panels[1]->setText(QStringLiteral("Repitiendo la partida: jugada 0 de %1").arg(Partida.TotalRepeticion()));
}

void TMainForm::DibujarJugadaRepetida(int Fila, int Columna, int Lado, int CapturasHechas) {
    DibujarGema(Fila, Columna, static_cast<TFicha>(Lado));
    if (CapturasHechas > 0) BorrarCapturadas(Fila, Columna);
    MostrarCapturas();
    MarcarUltima(Fila, Columna);
    FilaMarcada = Fila;
    ColumnaMarcada = Columna;
    if (Snd_Gema != nullptr && Snd_Gema->Enabled()) Snd_Gema->Play();
    Panels[1]->setText(QStringLiteral("Repitiendo la partida: jugada %1 de %2")
                           .arg(Partida.PasoRepeticion())
                           .arg(Partida.TotalRepeticion()));
}

void TMainForm::BorrarCapturadas(std::int32_t Fila, std::int32_t Columna) {
    for (const auto& Paso : Alrededor) {
        const std::int32_t f = Fila + Paso[0];
        const std::int32_t c = Columna + Paso[1];
        if (Partida.Tablero.Zona().Libre(f, c)) DibujarCasilla(f, c);
    }
}
