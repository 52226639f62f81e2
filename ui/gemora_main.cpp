#include "gemora_main.h"

#include <QActionGroup>
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QProxyStyle>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "About.h"
#include "gemora_comandos_partida.h"
#include "gemora_edt.h"
#include "gemora_end.h"
#include "gemora_help.h"
#include "gemora_imagenes.h"
#include "gemora_letra.h"
#include "gemora_memoria.h"
#include "gemora_nivel.h"
#include "gemora_oponente.h"
#include "gemora_revision_ventana.h"
#include "gemora_sound.h"
#include "gemora_textos.h"
#include "gemora_ventana.h"

using gemora::TFicha;

const QString TMainForm::TurnoJugador = QStringLiteral("Es el turno del jugador");
const QString TMainForm::TurnoOponente = QStringLiteral("Es el turno del oponente");
const QString TMainForm::BuscandoSugerencia = QStringLiteral("La computadora busca una jugada para sugerirle...");
const QString TMainForm::Espere = QStringLiteral("ESPERE MIENTRAS LA COMPUTADORA PIENSA SU JUGADA...");
const QString TMainForm::ComoPedirJugada = QStringLiteral(": clic en el tablero, Forzar o Ctrl+F");

namespace {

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

// The letters and digits of a name, accents taken off.
QString NombreSinAcentos(const QString& Nombre) {
    QString Simple;
    for (const QChar Letra : Nombre.normalized(QString::NormalizationForm_D))
        if (Letra.isLetterOrNumber() && Letra.unicode() < 128) Simple += Letra;
    return Simple;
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
    // The board view made its pictures at the screen's pixel ratio; the tool
    // bar's follow it. The window's layout makes the view fill what the tool
    // bar and the status bar leave.
    PonerImagenes(devicePixelRatioF());
    NuevaPartidaClick();
    CrearSonidos();
    Revision_ = new TRevisionVentana(*this);
    connect(&Partida_, &TPartida::SugerenciaElegida, this, [this](int Fila, int Columna) {
        SB_Tablero->MostrarSugerencia(Fila, Columna);
        MostrarMensaje(QStringLiteral("Sugerencia de la computadora: ( %1 , %2 )").arg(Columna).arg(Fila));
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

    // Status panel 0: 60 pixels (wider when the font in use needs it for
    // the widest point, "( -15 , -15 )"), centred, the point under the
    // pointer; panel 1 takes the rest of the bar.
    Panels_[0] = new QLabel(QStringLiteral("( 00 , 00 )"), StatusBar);
    Panels_[0]->setObjectName(QStringLiteral("Panel0"));
    Panels_[0]->setAlignment(Qt::AlignCenter);
    Panels_[1] = new QLabel(StatusBar);
    Panels_[1]->setObjectName(QStringLiteral("Panel1"));
    // A long text is cut at the right rather than widening the window.
    Panels_[1]->setMinimumWidth(1);
    for (QLabel* Panel : Panels_) {
        Panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        Panel->setTextFormat(Qt::PlainText);
    }
    Panels_[0]->setFixedWidth(std::max(60, AnchoParaTexto(*Panels_[0], QStringLiteral("( -15 , -15 )"))));
    StatusBar->addWidget(Panels_[0]);
    StatusBar->addWidget(Panels_[1], 1);
    // 18 pixels, or as high as the font in use needs for its descenders
    // (the underscore of a file's name) inside the panels' frames and the
    // bar's own margins.
    StatusBar->setFixedHeight(
        std::max(18, QFontMetrics(Panels_[1]->font()).height() + 2 * Panels_[1]->frameWidth() + 8));
    // Beside the waiting text while the computer thinks: candidates decided
    // out of the total, and the seconds taken.
    ProgresoBusqueda_ = new QProgressBar(StatusBar);
    ProgresoBusqueda_->setObjectName(QStringLiteral("ProgresoBusqueda"));
    ProgresoBusqueda_->setFixedWidth(AnchoProgreso);
    ProgresoBusqueda_->setTextVisible(true);
    ProgresoBusqueda_->setAlignment(Qt::AlignCenter);
    ProgresoBusqueda_->hide();
    StatusBar->addPermanentWidget(ProgresoBusqueda_);
}

void TMainForm::ConectarPartida() {
    // The game tells the window when the computer thinks, how far it is, and
    // what it chose.
    connect(&Partida_, &TPartida::PensandoCambio, this, &TMainForm::AlPensar);
    connect(&Partida_, &TPartida::Progreso, this, &TMainForm::AlProgresar);
    connect(&Partida_, &TPartida::JugadaElegida, this, &TMainForm::JugarEleccion);
    connect(&Partida_, &TPartida::DebePensar, this, [this] {
        EleccionForzada = false;
        Partida_.Pensar(SB_Tablero->FilaActual(), SB_Tablero->ColumnaActual());
    });
    connect(&Partida_, &TPartida::RepeticionCambio, this, &TMainForm::AlRepetir);
    connect(&Partida_, &TPartida::SinHilo, this, &TMainForm::ShowHint);
    connect(&Partida_, &TPartida::JugadaRepetida, this, &TMainForm::DibujarJugadaRepetida);
    ComandosPartida_ = new TComandosPartida(this);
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
    Nivel1->menuAction()->setStatusTip(QStringLiteral("Elegir el oponente de la computadora: el clásico o un nivel."));
    SetHelpContext(Nivel1->menuAction(), 13);
    CrearNiveles();
    // The profile commands' own hints, which say so while a level plays.
    for (QAction* Item : {Seleccionar1, Grabaroponenteendisco1, Oponentepordefecto1, Editar1})
        Item->setProperty("PistaPerfil", Item->statusTip());
    NombrarSeparadores(FileMenu, {"N1", "N6"});
    NombrarSeparadores(Oponentes1, {"N9", "N10"});
    NombrarSeparadores(InteligenciaArtificial1, {"N5", "N4"});
    NombrarSeparadores(Help1, {"N7", "N8"});

    // The board's pop-up menu; its default item is drawn in bold.
    Menu_Tablero_ = new QMenu(this);
    Menu_Tablero_->setObjectName(QStringLiteral("Menu_Tablero"));
    SetHelpContext(Menu_Tablero_, 10);
    Menu_Tablero_->addAction(Centrar1);
    Menu_Tablero_->addAction(CentrarGema1);
    Menu_Tablero_->addAction(Autocentrado);
    Menu_Tablero_->addSeparator()->setObjectName(QStringLiteral("NZoom"));
    Menu_Tablero_->addActions({Acercar1, Alejar1, TamanoNormal1, AjustarVentana1});
    Menu_Tablero_->addSeparator()->setObjectName(QStringLiteral("N2"));
    Menu_Tablero_->addAction(Deshacer1);
    Menu_Tablero_->addAction(Detener);
    Menu_Tablero_->addAction(Sugerir1);
    Menu_Tablero_->addSeparator()->setObjectName(QStringLiteral("N3"));
    Menu_Tablero_->addAction(AvisarCaptura);
    Menu_Tablero_->addAction(Avisar4);
    Menu_Tablero_->addAction(Avisar3);
    Menu_Tablero_->setDefaultAction(Deshacer1);
    for (QMenu* Menu : {FileMenu, Turnoinicial1, Oponentes1, Colordeloponente1, InteligenciaArtificial1, Ver1, Help1,
                        Menu_Tablero_}) {
        Menu->setStyle(EstiloMenus());
        // A menu's hints leave status panel 1 empty when it closes: the
        // game's message comes back, unless a command has set another.
        connect(Menu, &QMenu::aboutToHide, this, [this] {
            QTimer::singleShot(0, this, [this] {
                if (Panels_[1]->text().isEmpty() && QApplication::activePopupWidget() == nullptr)
                    Panels_[1]->setText(Mensaje);
            });
        });
    }
}

void TMainForm::CrearNiveles() {
    // "&Nivel": the classic opponent, then every level of the engine's
    // table in its order, radio items of one group. A level's item is named
    // after it without accents ("Difícil": Dificil1), which is also the
    // key its mark is kept under.
    Niveles = {Clasico1};
    for (int n = 1; n <= gemora::NumNiveles; ++n) {
        const QString Nombre = QString::fromUtf8(gemora::Nivel(n).Nombre);
        auto* Item = new QAction(QStringLiteral("&") + Nombre, GrupoNivel);
        Item->setObjectName(NombreSinAcentos(Nombre) + QStringLiteral("1"));
        Item->setCheckable(true);
        Item->setStatusTip(QString::fromUtf8(gemora::Nivel(n).Descripcion));
        Nivel1->addAction(Item);
        Niveles.push_back(Item);
    }
}

void TMainForm::ConectarTablero() {
    // The view reads the game's board, and tells of the
    // pointer, clicks, pop-up requests, resizes and new pixel ratios.
    SB_Tablero->FijarContenido(
        [this](std::int32_t Fila, std::int32_t Columna) { return Partida_.Tablero().Zona().Ficha(Fila, Columna); });
    connect(SB_Tablero, &TVistaTablero::PunteroMovido, this, [this](std::int32_t Fila, std::int32_t Columna) {
        Panels_[0]->setText(QString::asprintf("( %d , %d )", Columna, Fila));
    });
    connect(SB_Tablero, &TVistaTablero::Click, this, &TMainForm::PB_TableroClick);
    connect(SB_Tablero, &TVistaTablero::PopupRequest, Menu_Tablero_,
            [this](QPoint Donde) { Menu_Tablero_->popup(Donde); });
    connect(SB_Tablero, &TScrollBox::Resize, this, &TMainForm::SB_TableroResize);
    connect(SB_Tablero, &TVistaTablero::RatioCambiado, this, &TMainForm::PonerImagenes);

    // The zoom's commands, enabled as far as the limits allow.
    connect(Acercar1, &QAction::triggered, SB_Tablero, &TVistaTablero::Acercar);
    connect(Alejar1, &QAction::triggered, SB_Tablero, &TVistaTablero::Alejar);
    connect(TamanoNormal1, &QAction::triggered, SB_Tablero, &TVistaTablero::TamanoNormal);
    connect(AjustarVentana1, &QAction::triggered, SB_Tablero, &TVistaTablero::FijarAjustado);
    // The menu's command runs before queued calls: the zoom holds the point
    // the menu was opened on until then.
    connect(Menu_Tablero_, &QMenu::aboutToHide, SB_Tablero,
            [this] { QTimer::singleShot(0, SB_Tablero, &TVistaTablero::OlvidarAnclaMenu); });
    connect(SB_Tablero, &TVistaTablero::ZoomCambiado, this, [this] {
        Acercar1->setEnabled(SB_Tablero->Zoom() < TVistaTablero::ZoomMaximo);
        Alejar1->setEnabled(SB_Tablero->Zoom() > TVistaTablero::ZoomMinimo);
        AjustarVentana1->setChecked(SB_Tablero->Ajustado());
    });
    // Fitting's hint says when the window is too small for the whole board.
    const QString PistaAjustar = AjustarVentana1->statusTip();
    const auto Pista = [this, PistaAjustar] {
        AjustarVentana1->setStatusTip(SB_Tablero->CabeEntero()
                                          ? PistaAjustar
                                          : QStringLiteral("Ver el tablero al 50 %: en esta ventana no cabe entero."));
    };
    connect(SB_Tablero, &TScrollBox::Resize, this, Pista);
    Pista();
}

void TMainForm::ConectarOrdenes() {
    ConectarTablero();
    // The tool bar.
    connect(Btn_Nuevo, &QToolButton::clicked, this, &TMainForm::NuevaPartidaClick);
    connect(Btn_Salir, &QToolButton::clicked, this, &TMainForm::ExitItemClick);
    connect(Btn_Forzar, &QToolButton::clicked, this, &TMainForm::Btn_ForzarClick);

    // The menu items. Qt sets or inverts a checkable item's mark before
    // triggered arrives, and nothing else changes the marks: the warnings'
    // items are read when a move is made and need no handler.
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
    };
    for (const auto& [Item, Orden] : Ordenes) connect(Item, &QAction::triggered, this, Orden);
    // The computer's level, 0 for the classic one.
    for (std::size_t n = 0; n < Niveles.size(); ++n)
        connect(Niveles[n], &QAction::triggered, this, [this, n] { NivelClick(static_cast<int>(n)); });
}

void TMainForm::CrearSonidos() {
    // The sounds, each waiting for the result of its opening. A
    // slot that fails, now or while loading, disables the sound switch for
    // good.
    Snd_Aviso_ = new TSoundSlot(QStringLiteral("Aviso.wav"), this);
    Snd_Aviso_->setObjectName(QStringLiteral("Snd_Aviso"));
    Snd_Gema_ = new TSoundSlot(QStringLiteral("Gema.Wav"), this);
    Snd_Gema_->setObjectName(QStringLiteral("Snd_Gema"));
    for (TSoundSlot* Sonido : {Snd_Aviso_, Snd_Gema_}) {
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
    disconnect(&Partida_, nullptr, this, nullptr);
    Partida_.Detener();
    // The view goes with the window's widgets, after the game.
    SB_Tablero->FijarContenido(nullptr);
}

void TMainForm::closeEvent(QCloseEvent* Event) {
    Partida_.Detener();
    emit Cerrando();
    QMainWindow::closeEvent(Event);
}

void TMainForm::SetEditForm(TEditForm* Editor) {
    EditForm_ = Editor;
    SetComandosOponente(new TComandosOponente(this, EditForm_, Partida_.Clasico()));
}

void TMainForm::SetComandosOponente(TComandosOponente* Comandos) { delete std::exchange(ComandosOponente_, Comandos); }

void TMainForm::SetComandosPartida(TComandosPartida* Comandos) { delete std::exchange(ComandosPartida_, Comandos); }

// ---------------------------------------------------------------------------
// The game

void TMainForm::NuevaPartidaClick() {
    // Stops any thinking first; when the computer starts and plays by
    // itself, its thinking begins once this game is on the screen.
    emit PartidaDejada();
    Partida_.Nueva(OpcionesPartida().TurnoInicial, !Humano1->isChecked());
    // The empty board, centred; (0, 0) is the current point.
    SB_Tablero->Nueva();
    MostrarEstado();
}

void TMainForm::PB_TableroClick() {
    // While the computer thinks, or a move of the game is shown, the board
    // takes no clicks; a click stops a replay.
    if (Partida_.Pensando() || (Revision_ != nullptr && Revision_->Paseando())) return;
    if (Partida_.Repitiendo()) {
        Partida_.DetenerRepeticion();
        return;
    }
    // The computer to move: a click asks for its choice, which arrives
    // through JugarEleccion and is played like a click on that point.
    if (Partida_.TurnoDeComputadora()) {
        EleccionForzada = false;
        Partida_.Pensar(SB_Tablero->FilaActual(), SB_Tablero->ColumnaActual());
        return;
    }
    JugarPuntoActual();
}

void TMainForm::JugarEleccion(int Fila, int Columna) {
    SB_Tablero->FijarActual(Fila, Columna);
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
    const std::int32_t Fila = SB_Tablero->FilaActual();
    const std::int32_t Columna = SB_Tablero->ColumnaActual();
    const TPartida::TJugadaHecha Hecha = Partida_.Jugar(Fila, Columna);
    const TFicha Lado = Hecha.Lado;
    if (Hecha.Rechazo != nullptr) {
        MostrarMensaje(QString::fromUtf8(Hecha.Rechazo));
        return;
    }
    // The gem, the captured gems gone, the frame on it; the counters.
    SB_Tablero->MostrarJugada(Fila, Columna, Lado, Hecha.CapturasHechas);
    MostrarCapturas();
    if (Autocentrado->isChecked()) CentrarGema1Click();
    // The board, the list of moves and the game kept are up to date before
    // any warning box opens: the turn has passed, or the winning line shows.
    if (Hecha.Ganadora)
        MostrarTurno();
    else
        MostrarEstado();
    // At most one warning, or else the move's sound.
    const gemora::TAviso Aviso =
        gemora::TJuego::Aviso(Hecha, Partida_.Tablero().Capturas(Lado),
                              {AvisarCaptura->isChecked(), Avisar4->isChecked(), Avisar3->isChecked()});
    if (Aviso != gemora::TAviso::Ninguno)
        Avisar(QString::fromUtf8(gemora::TextoAviso(Aviso)));
    else if (Snd_Gema_->Enabled())
        Snd_Gema_->Play();
    // A win: the end-of-game dialog names the winner, then a new game.
    if (Hecha.Ganadora) {
        CentrarGema1Click();
        emit PartidaGanada();
        if (EndForm_ != nullptr) {
            // After a win Turno holds the winner.
            EndForm_->FijarGanador(Partida_.Turno(), SB_Tablero->GemaAmarilla(Partida_.Turno()));
            EndForm_->exec();
        }
        NuevaPartidaClick();
    }
}

void TMainForm::Btn_ForzarClick() {
    // The computer chooses for the side to move, whichever it is; its
    // choice is played as a click.
    if (Partida_.Pensando()) return;
    EleccionForzada = true;
    Partida_.Pensar(SB_Tablero->FilaActual(), SB_Tablero->ColumnaActual());
}

void TMainForm::DetenerClick() {
    // The turn stays with the computer: a click asks for its move again,
    // even when it plays by itself, and the turn text says so.
    const bool Pensaba = Partida_.Pensando() && !Partida_.Sugiriendo();
    Partida_.Detener();
    Partida_.DetenerRepeticion();
    if (Pensaba && Partida_.TurnoDeComputadora()) MostrarMensaje(TurnoOponente + NombreNivel() + ComoPedirJugada);
}

void TMainForm::JugarAutomaticamente1Click() { Partida_.FijarAutomatico(JugarAutomaticamente1->isChecked()); }

void TMainForm::Sugerir1Click() {
    if (!Sugerir1->isEnabled()) return;
    SB_Tablero->OcultarSugerencia();
    Partida_.Sugerir(SB_Tablero->FilaActual(), SB_Tablero->ColumnaActual());
}

void TMainForm::AlPensar(bool Pensando) {
    Detener->setEnabled(Pensando);
    ActualizarComandos();
    if (Pensando) {
        MostrarMensaje(Partida_.Sugiriendo() ? BuscandoSugerencia : Espere);
        ProgresoBusqueda_->setRange(0, 0);
        ProgresoBusqueda_->setFormat(QString());
        ProgresoBusqueda_->show();
    } else {
        ProgresoBusqueda_->hide();
        MostrarTurno();
    }
}

void TMainForm::AlProgresar(int Decididas, int Total, qint64 Milisegundos) {
    // Busy until the top level has listed its candidates, then a bar.
    ProgresoBusqueda_->setRange(0, Total > 0 ? Total : 0);
    if (Total > 0) ProgresoBusqueda_->setValue(Decididas);
    const int Segundos = static_cast<int>(Milisegundos / 1000);
    const int Profundidad = Partida_.ProfundidadAlcanzada();
    if (Profundidad == 0) {
        ProgresoBusqueda_->setFixedWidth(AnchoProgreso);
        ProgresoBusqueda_->setFormat(QStringLiteral("%1 de %2 · %3 s").arg(Decididas).arg(Total).arg(Segundos));
        return;
    }
    // A level also shows the depth it has finished, its best point so far
    // (as panel 0 names a point) and the thousands of positions it has
    // seen; the bar widens to hold them.
    const auto [Fila, Columna] = Partida_.MejorPunto();
    ProgresoBusqueda_->setFormat(QStringLiteral("prof. %1 · ( %2 , %3 ) · %4 k · %5 s")
                                     .arg(Profundidad)
                                     .arg(Columna)
                                     .arg(Fila)
                                     .arg(Partida_.NodosVistos() / 1000)
                                     .arg(Segundos));
    const int Ancho = ProgresoBusqueda_->fontMetrics().horizontalAdvance(ProgresoBusqueda_->text()) + 24;
    if (Ancho > ProgresoBusqueda_->width()) ProgresoBusqueda_->setFixedWidth(Ancho);
}

void TMainForm::NivelClick(int Nivel) {
    Niveles[static_cast<std::size_t>(Nivel)]->setChecked(true);
    Partida_.FijarNivel(Nivel);
    ActualizarComandos();
    if (!Partida_.Pensando()) MostrarTurno();
}

void TMainForm::ActualizarComandos() {
    const bool Libre = !Partida_.Pensando();
    Nivel1->menuAction()->setEnabled(Libre && Computadora1->isChecked());
    // The profile stays for the classic opponent while a level plays: its
    // commands work and say so.
    for (QAction* Item : {Seleccionar1, Grabaroponenteendisco1, Oponentepordefecto1, Editar1})
        Item->setStatusTip(Partida_.Juego().Nivel() == 0
                               ? Item->property("PistaPerfil").toString()
                               : Item->property("PistaPerfil").toString() +
                                     QStringLiteral(" (el perfil es del oponente clásico; ahora juega un nivel)"));
    // The commands that change the opponent or the kind of game wait until
    // the computer has moved.
    HabilitarInteligencia(Computadora1->isChecked());
    for (QAction* Item : {Seleccionar1, Oponentepordefecto1, Editar1}) Item->setEnabled(Item->isEnabled() && Libre);
    Humano1->setEnabled(Libre);
    Computadora1->setEnabled(Libre);
    // The opponent's colour is chosen before the first move.
    Colordeloponente1->menuAction()->setEnabled(Libre && Partida_.Tablero().Historia().Vacio());
    Btn_Forzar->setEnabled(Libre);
    // The game files wait for the computer's move too; a replay shows the
    // whole game's commands.
    AbrirPartida1->setEnabled(Libre);
    GuardarPartida1->setEnabled(Libre);
    RepetirPartida1->setEnabled(Libre && (Partida_.Repitiendo() || Partida_.HayRepeticion()));
    Detener->setEnabled(!Libre || Partida_.Repitiendo());
    // A hint is for a person to move in a game that goes on.
    Sugerir1->setEnabled(Libre && !Partida_.Repitiendo() && !Partida_.Terminada() && !Partida_.TurnoDeComputadora());
}

void TMainForm::Deshacer1Click() {
    // The command is disabled while the history is empty. A search in
    // progress is stopped first.
    gemora::TListaEstados Cambiadas;
    std::int32_t Fila = gemora::SinPunto;
    std::int32_t Columna = gemora::SinPunto;
    if (!Partida_.Deshacer(Cambiadas, Fila, Columna)) return;
    // The frame on the move before; the taken-back gem vanishes, the gems it
    // captured come back.
    SB_Tablero->MostrarDeshecha(Cambiadas, Fila, Columna);
    MostrarEstado();
    if (Autocentrado->isChecked()) CentrarGema1Click();
}

void TMainForm::Avisar(const QString& Texto) {
    // A warning sound that the output refuses disables the slot, and the
    // warning comes as a box instead.
    if (Snd_Aviso_->Enabled() && Snd_Aviso_->Play()) return;
    QMessageBox Caja(QMessageBox::Information, QStringLiteral("ATENCION"), Texto, QMessageBox::Ok, this);
    Caja.setObjectName(QStringLiteral("Aviso"));
    AnchoParaTitulo(Caja);
    // Nothing else is played while the box is open: the computer, playing
    // by itself, starts once it is closed.
    Partida_.Retener(true);
    Caja.exec();
    Partida_.Retener(false);
}

void TMainForm::PonerCursorTablero() { SB_Tablero->FijarCursor(Partida_.TurnoDeComputadora() ? crPensando : crGema); }

void TMainForm::MostrarTurno() {
    if (Partida_.Terminada())
        MostrarMensaje(Partida_.Turno() == 0 ? QStringLiteral("Partida terminada: ha ganado el jugador")
                                             : QStringLiteral("Partida terminada: ha ganado el oponente"));
    else if (Partida_.Turno() == 0)
        MostrarMensaje(TurnoJugador);
    else if (Partida_.TurnoDeComputadora() && !Partida_.Automatico() && !Partida_.Pensando())
        // The computer waits for a click: say how to ask for its move.
        MostrarMensaje(TurnoOponente + NombreNivel() + ComoPedirJugada);
    else
        MostrarMensaje(TurnoOponente + NombreNivel());
    // Every change of the board ends here; a finished game shows its line.
    SB_Tablero->TableroCambiado();
    SB_Tablero->MarcarGanadora(Partida_.LineaGanadora());
}

void TMainForm::MostrarCapturas() {
    Caps1->setText(QString::asprintf("%d", Partida_.Tablero().Capturas(0)));
    Caps2->setText(QString::asprintf("%d", Partida_.Tablero().Capturas(1)));
}

// ---------------------------------------------------------------------------
// Options

void TMainForm::GemasAmarillas1Click() { GemasAmarillas1->setChecked(true); }
void TMainForm::GemasVerdes1Click() { GemasVerdes1->setChecked(true); }
void TMainForm::Aleatorio1Click() { Aleatorio1->setChecked(true); }
void TMainForm::Perdedor1Click() { Perdedor1->setChecked(true); }

void TMainForm::Humano1Click() {
    Humano1->setChecked(true);
    Partida_.FijarContrincante(false);
    ActualizarComandos();
    SB_Tablero->FijarCursor(crGema);
}

void TMainForm::Computadora1Click() {
    Computadora1->setChecked(true);
    Partida_.FijarContrincante(true);
    ActualizarComandos();
    PonerCursorTablero();
}

void TMainForm::HabilitarInteligencia(bool Habilitar) {
    InteligenciaArtificial1->menuAction()->setEnabled(Habilitar);
    for (QAction* Item : InteligenciaArtificial1->actions())
        if (!Item->isSeparator()) Item->setEnabled(Habilitar);
}

void TMainForm::Amarillo1Click() {
    SB_Tablero->FijarColores(true);
    Amarillo1->setChecked(true);
}

void TMainForm::Verde1Click() {
    SB_Tablero->FijarColores(false);
    Verde1->setChecked(true);
}

void TMainForm::Avisarconsonidos1Click() {
    // The mark is inverted by the item itself; a slot that failed to open
    // stays disabled.
    Snd_Aviso_->SetEnabled(Avisarconsonidos1->isChecked());
    Snd_Gema_->SetEnabled(Avisarconsonidos1->isChecked());
}

void TMainForm::ExitItemClick() { close(); }

// ---------------------------------------------------------------------------
// Opponent, help and about commands

void TMainForm::Seleccionar1Click() {
    if (ComandosOponente_ != nullptr) ComandosOponente_->Seleccionar1Click();
}

void TMainForm::Grabaroponenteendisco1Click() {
    if (ComandosOponente_ != nullptr) ComandosOponente_->Grabaroponenteendisco1Click();
}

void TMainForm::Oponentepordefecto1Click() {
    if (ComandosOponente_ != nullptr) ComandosOponente_->Oponentepordefecto1Click();
}

void TMainForm::Editar1Click() {
    if (ComandosOponente_ != nullptr) ComandosOponente_->Editar1Click();
}

void TMainForm::About1Click() {
    if (AboutBox_ != nullptr) AboutBox_->exec();
}

void TMainForm::Contenido1Click() { THelpForm::Instance().ShowTopic(QStringLiteral("Contenido")); }
void TMainForm::Reglasdeljuego1Click() { THelpForm::Instance().ShowTopic(QStringLiteral("Reglas")); }
void TMainForm::Objetivodeljuego1Click() { THelpForm::Instance().ShowTopic(QStringLiteral("Objetivo")); }
void TMainForm::Creditos1Click() { THelpForm::Instance().ShowTopic(QStringLiteral("Creditos")); }

// ---------------------------------------------------------------------------
// The board's pictures and centring

void TMainForm::PonerRatio(qreal Ratio) { SB_Tablero->PonerRatio(Ratio); }

void TMainForm::PonerImagenes(qreal Ratio) {
    // The tool bar's glyphs and the capture pictures.
    Btn_Nuevo->setIcon(gemora::imagenes::Icono(QStringLiteral("nuevo.png")));
    Btn_Salir->setIcon(gemora::imagenes::Icono(QStringLiteral("salir.png")));
    Btn_Forzar->setIcon(gemora::imagenes::Icono(QStringLiteral("forzar.png"), QStringLiteral("forzar_disabled.png")));
    imgCaps1->setPixmap(gemora::imagenes::Dibujo(QStringLiteral("caps_jugador.png"), Ratio));
    imgCaps2->setPixmap(gemora::imagenes::Dibujo(QStringLiteral("caps_oponente.png"), Ratio));
}

void TMainForm::Centrar1Click() { SB_Tablero->Centrar(); }

void TMainForm::CentrarGema1Click() {
    // Not before the first move that can be taken back.
    if (Deshacer1->isEnabled()) SB_Tablero->CentrarMarcada();
}

void TMainForm::AutocentradoClick() { CentrarGema1->setEnabled(!Autocentrado->isChecked()); }

void TMainForm::SB_TableroResize() {
    if (Autocentrado->isChecked()) CentrarGema1Click();
}

// ---------------------------------------------------------------------------
// Window events

void TMainForm::ShowHint(const QString& Hint) { Panels_[1]->setText(Hint); }

void TMainForm::MostrarMensaje(const QString& Texto) {
    Mensaje = Texto;
    Panels_[1]->setText(Texto);
    // A message longer than the panel can be read whole under the pointer.
    Panels_[1]->setToolTip(Texto);
}

void TMainForm::FormShow() {
    // The client size is known only once the window has been laid out.
    Centrar1Click();
    // After the window itself is on the screen.
    QTimer::singleShot(0, this, [this] {
        if (AboutBox_ != nullptr && (Memoria_ == nullptr || Memoria_->Presentacion())) AboutBox_->exec();
        if (Memoria_ != nullptr) Memoria_->AlIniciar();
    });
}

bool TMainForm::event(QEvent* Event) {
    if (Event->type() == QEvent::StatusTip) {
        ShowHint(static_cast<QStatusTipEvent*>(Event)->tip());
        return true;
    }
    return QMainWindow::event(Event);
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
    if (Partida_.Pensando() || ComandosPartida_ == nullptr || !ComandosPartida_->Abrir(Partida_, o)) return;
    emit PartidaDejada();
    MostrarAbierta(o);
}

void TMainForm::AbrirPartida(gemora::TPartidaGuardada&& Leida) {
    const gemora::TOpcionesPartida o = Leida.Opciones;
    Partida_.Abrir(std::move(Leida));
    MostrarAbierta(o);
}

QString TMainForm::NombreNivel() const {
    const int n = Partida_.Juego().Nivel();
    if (n == 0 || !Partida_.Juego().Jugador(1).Piensa()) return {};
    return QStringLiteral(" (%1)").arg(QString::fromUtf8(gemora::Nivel(n).Nombre));
}

void TMainForm::MostrarAbierta(const gemora::TOpcionesPartida& o) {
    // The file's options become the menus' (the game already follows them).
    Niveles[static_cast<std::size_t>(Partida_.Juego().Nivel())]->setChecked(true);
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
    if (Partida_.Pensando() || ComandosPartida_ == nullptr) return;
    ComandosPartida_->Guardar(Partida_, OpcionesPartida());
}

void TMainForm::RepetirPartida1Click() {
    if (Partida_.Pensando()) return;
    Partida_.Repetir();
}

void TMainForm::MostrarEstado() {
    MostrarCapturas();
    Deshacer1->setEnabled(!Partida_.Tablero().Historia().Vacio());
    ActualizarComandos();
    PonerCursorTablero();
    MostrarTurno();
    emit PartidaCambiada();
}

void TMainForm::MostrarPartida() {
    SB_Tablero->MostrarTodo(Partida_.Tablero().UltimaFila(), Partida_.Tablero().UltimaColumna());
    MostrarEstado();
    if (!gemora::EsPunto(SB_Tablero->FilaMarcada()))
        Centrar1Click();
    else
        CentrarGema1Click();
}

void TMainForm::AlRepetir(bool Repitiendo) {
    if (!Repitiendo) {
        MostrarPartida();
        return;
    }
    SB_Tablero->Vaciar();
    MostrarCapturas();
    ActualizarComandos();
    MostrarMensaje(QStringLiteral("Repitiendo la partida: jugada 0 de %1").arg(Partida_.TotalRepeticion()));
    emit RepeticionAvanzada();
}

void TMainForm::DibujarJugadaRepetida(int Fila, int Columna, int Lado, int CapturasHechas) {
    SB_Tablero->MostrarJugada(Fila, Columna, static_cast<TFicha>(Lado), CapturasHechas);
    MostrarCapturas();
    if (Snd_Gema_ != nullptr && Snd_Gema_->Enabled()) Snd_Gema_->Play();
    MostrarMensaje(QStringLiteral("Repitiendo la partida: jugada %1 de %2")
                       .arg(Partida_.PasoRepeticion())
                       .arg(Partida_.TotalRepeticion()));
    emit RepeticionAvanzada();
}
