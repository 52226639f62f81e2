#include "gemora_main.h"

#include <QActionGroup>
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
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
#include "gemora_help.h"
#include "gemora_imagenes.h"
#include "gemora_letra.h"
#include "gemora_memoria.h"
#include "gemora_nivel.h"
#include "gemora_opciones.h"
#include "gemora_oponente.h"
#include "gemora_revision_ventana.h"
#include "gemora_sound.h"
#include "gemora_textos.h"
#include "gemora_ventana.h"
#include "ui_gemora_main.h"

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

}  // namespace

TMainForm::TMainForm(QWidget* Parent) : QMainWindow(Parent), Forma(std::make_unique<Ui::TMainForm>()) {
    Forma->setupUi(this);
    CrearBarraEstado();
    ConectarPartida();
    // The window's client area is 483 x 375 below its menu bar.
    resize(483, 375 + Forma->SDIAppMenu->sizeHint().height());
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
        Forma->SB_Tablero->MostrarSugerencia(Fila, Columna);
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
    for (QLabel* Contador : {Forma->Caps1, Forma->Caps2})
        FijarLetra(*Contador, QStringLiteral("System"), 13, gemora::letra::Normal, QColor(0x80, 0x00, 0x80));
    FijarLetra(*Forma->StatusBar, QStringLiteral("MS Sans Serif"), 11, gemora::letra::Normal, Qt::black);

    // Status panel 0: 60 pixels (wider when the font in use needs it for
    // the widest point, "( -15 , -15 )"), centred, the point under the
    // pointer; panel 1 takes the rest of the bar.
    Panels_[0] = new QLabel(QStringLiteral("( 00 , 00 )"), Forma->StatusBar);
    Panels_[0]->setObjectName(QStringLiteral("Panel0"));
    Panels_[0]->setAlignment(Qt::AlignCenter);
    Panels_[1] = new QLabel(Forma->StatusBar);
    Panels_[1]->setObjectName(QStringLiteral("Panel1"));
    // A long text is cut at the right rather than widening the window.
    Panels_[1]->setMinimumWidth(1);
    for (QLabel* Panel : Panels_) {
        Panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        Panel->setTextFormat(Qt::PlainText);
    }
    Panels_[0]->setFixedWidth(std::max(60, AnchoParaTexto(*Panels_[0], QStringLiteral("( -15 , -15 )"))));
    Forma->StatusBar->addWidget(Panels_[0]);
    Forma->StatusBar->addWidget(Panels_[1], 1);
    // 18 pixels, or as high as the font in use needs for its descenders
    // (the underscore of a file's name) inside the panels' frames and the
    // bar's own margins.
    Forma->StatusBar->setFixedHeight(
        std::max(18, QFontMetrics(Panels_[1]->font()).height() + 2 * Panels_[1]->frameWidth() + 8));
    // Beside the waiting text while the computer thinks: candidates decided
    // out of the total, and the seconds taken.
    ProgresoBusqueda_ = new QProgressBar(Forma->StatusBar);
    ProgresoBusqueda_->setObjectName(QStringLiteral("ProgresoBusqueda"));
    ProgresoBusqueda_->setFixedWidth(AnchoProgreso);
    ProgresoBusqueda_->setTextVisible(true);
    ProgresoBusqueda_->setAlignment(Qt::AlignCenter);
    ProgresoBusqueda_->hide();
    Forma->StatusBar->addPermanentWidget(ProgresoBusqueda_);
}

void TMainForm::ConectarPartida() {
    // The game tells the window when the computer thinks, how far it is, and
    // what it chose.
    connect(&Partida_, &TPartida::PensandoCambio, this, &TMainForm::AlPensar);
    connect(&Partida_, &TPartida::Progreso, this, &TMainForm::AlProgresar);
    connect(&Partida_, &TPartida::JugadaElegida, this, &TMainForm::JugarEleccion);
    connect(&Partida_, &TPartida::DebePensar, this, [this] {
        EleccionForzada = false;
        Partida_.Pensar(Forma->SB_Tablero->FilaActual(), Forma->SB_Tablero->ColumnaActual());
    });
    connect(&Partida_, &TPartida::RepeticionCambio, this, &TMainForm::AlRepetir);
    connect(&Partida_, &TPartida::SinHilo, this, &TMainForm::ShowHint);
    connect(&Partida_, &TPartida::JugadaRepetida, this, &TMainForm::DibujarJugadaRepetida);
    ComandosPartida_ = new TComandosPartida(this);
}

void TMainForm::CrearMenus() {
    // The menus: the submenus' hints and help context numbers, the names
    // of the separators.
    SetHelpContext(Forma->FileMenu->menuAction(), 12);
    SetHelpContext(Forma->Turnoinicial1->menuAction(), 4);
    SetHelpContext(Forma->Oponentes1->menuAction(), 13);
    SetHelpContext(Forma->InteligenciaArtificial1->menuAction(), 14);
    Forma->Turnoinicial1->menuAction()->setStatusTip(QStringLiteral("Seleccionar quién empieza."));
    Forma->Colordeloponente1->menuAction()->setStatusTip(QStringLiteral("Seleccionar color de la gema del oponente."));
    Forma->InteligenciaArtificial1->menuAction()->setStatusTip(QStringLiteral("Opciones del motor de inferencia."));
    Forma->Nivel1->menuAction()->setStatusTip(
        QStringLiteral("Elegir el oponente de la computadora: el clásico o un nivel."));
    SetHelpContext(Forma->Nivel1->menuAction(), 13);
    CrearNiveles();
    // The profile commands' own hints, which say so while a level plays.
    for (QAction* Item :
         {Forma->Seleccionar1, Forma->Grabaroponenteendisco1, Forma->Oponentepordefecto1, Forma->Editar1})
        Item->setProperty("PistaPerfil", Item->statusTip());
    NombrarSeparadores(Forma->FileMenu, {"", "N1", "N6"});
    NombrarSeparadores(Forma->Ver1, {"NValoracion"});
    NombrarSeparadores(Forma->Oponentes1, {"N9", "N10"});
    NombrarSeparadores(Forma->InteligenciaArtificial1, {"N5", "N4"});
    NombrarSeparadores(Forma->Help1, {"N7", "N8"});

    // The board's pop-up menu; its default item is drawn in bold.
    Menu_Tablero_ = new QMenu(this);
    Menu_Tablero_->setObjectName(QStringLiteral("Menu_Tablero"));
    SetHelpContext(Menu_Tablero_, 10);
    Menu_Tablero_->addAction(Forma->Centrar1);
    Menu_Tablero_->addAction(Forma->CentrarGema1);
    Menu_Tablero_->addAction(Forma->Autocentrado);
    Menu_Tablero_->addSeparator()->setObjectName(QStringLiteral("NZoom"));
    Menu_Tablero_->addActions({Forma->Acercar1, Forma->Alejar1, Forma->TamanoNormal1, Forma->AjustarVentana1});
    Menu_Tablero_->addSeparator()->setObjectName(QStringLiteral("N2"));
    Menu_Tablero_->addAction(Forma->Deshacer1);
    Menu_Tablero_->addAction(Forma->Detener);
    Menu_Tablero_->addAction(Forma->Sugerir1);
    Menu_Tablero_->addSeparator()->setObjectName(QStringLiteral("N3"));
    Menu_Tablero_->addAction(Forma->AvisarCaptura);
    Menu_Tablero_->addAction(Forma->Avisar4);
    Menu_Tablero_->addAction(Forma->Avisar3);
    Menu_Tablero_->setDefaultAction(Forma->Deshacer1);
    for (QMenu* Menu : {Forma->FileMenu, Forma->Turnoinicial1, Forma->Oponentes1, Forma->Colordeloponente1,
                        Forma->InteligenciaArtificial1, Forma->Ver1, Forma->Help1, Menu_Tablero_}) {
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
    // table in its order, radio items of one group, named as the kept
    // options know them.
    Niveles = {Forma->Clasico1};
    for (int n = 1; n <= gemora::NumNiveles; ++n) {
        const QString Nombre = QString::fromUtf8(gemora::Nivel(n).Nombre);
        auto* Item = new QAction(QStringLiteral("&") + Nombre, Forma->GrupoNivel);
        Item->setObjectName(ItemNivel(n));
        Item->setCheckable(true);
        Item->setStatusTip(QString::fromUtf8(gemora::Nivel(n).Descripcion));
        Forma->Nivel1->addAction(Item);
        Niveles.push_back(Item);
    }
}

void TMainForm::ConectarTablero() {
    // The view reads the game's board, and tells of the
    // pointer, clicks, pop-up requests, resizes and new pixel ratios.
    Forma->SB_Tablero->FijarContenido(
        [this](std::int32_t Fila, std::int32_t Columna) { return Partida_.Tablero().Zona().Ficha(Fila, Columna); });
    connect(Forma->SB_Tablero, &TVistaTablero::PunteroMovido, this, [this](std::int32_t Fila, std::int32_t Columna) {
        Panels_[0]->setText(QString::asprintf("( %d , %d )", Columna, Fila));
    });
    connect(Forma->SB_Tablero, &TVistaTablero::Click, this, &TMainForm::PB_TableroClick);
    connect(Forma->SB_Tablero, &TVistaTablero::PopupRequest, Menu_Tablero_,
            [this](QPoint Donde) { Menu_Tablero_->popup(Donde); });
    connect(Forma->SB_Tablero, &TScrollBox::Resize, this, &TMainForm::SB_TableroResize);
    connect(Forma->SB_Tablero, &TVistaTablero::RatioCambiado, this, &TMainForm::PonerImagenes);

    // The zoom's commands, enabled as far as the limits allow.
    connect(Forma->Acercar1, &QAction::triggered, Forma->SB_Tablero, &TVistaTablero::Acercar);
    connect(Forma->Alejar1, &QAction::triggered, Forma->SB_Tablero, &TVistaTablero::Alejar);
    connect(Forma->TamanoNormal1, &QAction::triggered, Forma->SB_Tablero, &TVistaTablero::TamanoNormal);
    connect(Forma->AjustarVentana1, &QAction::triggered, Forma->SB_Tablero, &TVistaTablero::FijarAjustado);
    // The menu's command runs before queued calls: the zoom holds the point
    // the menu was opened on until then.
    connect(Menu_Tablero_, &QMenu::aboutToHide, Forma->SB_Tablero,
            [this] { QTimer::singleShot(0, Forma->SB_Tablero, &TVistaTablero::OlvidarAnclaMenu); });
    connect(Forma->SB_Tablero, &TVistaTablero::ZoomCambiado, this, [this] {
        Forma->Acercar1->setEnabled(Forma->SB_Tablero->Zoom() < TVistaTablero::ZoomMaximo);
        Forma->Alejar1->setEnabled(Forma->SB_Tablero->Zoom() > TVistaTablero::ZoomMinimo);
        Forma->AjustarVentana1->setChecked(Forma->SB_Tablero->Ajustado());
    });
    // Fitting's hint says when the window is too small for the whole board.
    const QString PistaAjustar = Forma->AjustarVentana1->statusTip();
    const auto Pista = [this, PistaAjustar] {
        Forma->AjustarVentana1->setStatusTip(
            Forma->SB_Tablero->CabeEntero()
                ? PistaAjustar
                : QStringLiteral("Ver el tablero al 50 %: en esta ventana no cabe entero."));
    };
    connect(Forma->SB_Tablero, &TScrollBox::Resize, this, Pista);
    Pista();
}

void TMainForm::ConectarOrdenes() {
    ConectarTablero();
    // The tool bar.
    connect(Forma->Btn_Nuevo, &QToolButton::clicked, this, &TMainForm::NuevaPartidaClick);
    connect(Forma->Btn_Salir, &QToolButton::clicked, this, &TMainForm::ExitItemClick);
    connect(Forma->Btn_Forzar, &QToolButton::clicked, this, &TMainForm::Btn_ForzarClick);

    // The menu items. Qt sets or inverts a checkable item's mark before
    // triggered arrives, and nothing else changes the marks: the warnings'
    // items are read when a move is made and need no handler.
    const std::pair<QAction*, void (TMainForm::*)()> Ordenes[] = {
        {Forma->NuevaPartida, &TMainForm::NuevaPartidaClick},
        {Forma->AbrirPartida1, &TMainForm::AbrirPartida1Click},
        {Forma->GuardarPartida1, &TMainForm::GuardarPartida1Click},
        {Forma->RepetirPartida1, &TMainForm::RepetirPartida1Click},
        {Forma->GemasAmarillas1, &TMainForm::GemasAmarillas1Click},
        {Forma->GemasVerdes1, &TMainForm::GemasVerdes1Click},
        {Forma->Aleatorio1, &TMainForm::Aleatorio1Click},
        {Forma->Perdedor1, &TMainForm::Perdedor1Click},
        {Forma->ExitItem, &TMainForm::ExitItemClick},
        {Forma->Humano1, &TMainForm::Humano1Click},
        {Forma->Computadora1, &TMainForm::Computadora1Click},
        {Forma->Amarillo1, &TMainForm::Amarillo1Click},
        {Forma->Verde1, &TMainForm::Verde1Click},
        {Forma->Seleccionar1, &TMainForm::Seleccionar1Click},
        {Forma->Grabaroponenteendisco1, &TMainForm::Grabaroponenteendisco1Click},
        {Forma->Oponentepordefecto1, &TMainForm::Oponentepordefecto1Click},
        {Forma->Editar1, &TMainForm::Editar1Click},
        {Forma->About1, &TMainForm::About1Click},
        {Forma->Contenido1, &TMainForm::Contenido1Click},
        {Forma->Reglasdeljuego1, &TMainForm::Reglasdeljuego1Click},
        {Forma->Objetivodeljuego1, &TMainForm::Objetivodeljuego1Click},
        {Forma->Creditos1, &TMainForm::Creditos1Click},
        {Forma->Avisarconsonidos1, &TMainForm::Avisarconsonidos1Click},
        {Forma->Centrar1, &TMainForm::Centrar1Click},
        {Forma->CentrarGema1, &TMainForm::CentrarGema1Click},
        {Forma->Autocentrado, &TMainForm::AutocentradoClick},
        {Forma->Deshacer1, &TMainForm::Deshacer1Click},
        {Forma->Detener, &TMainForm::DetenerClick},
        {Forma->Sugerir1, &TMainForm::Sugerir1Click},
        {Forma->JugarAutomaticamente1, &TMainForm::JugarAutomaticamente1Click},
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
        connect(Sonido, &TSoundSlot::OpenFailed, this, [this] { Forma->Avisarconsonidos1->setEnabled(false); });
        Sonido->SetWait(true);
        Sonido->Open();
    }
}

void TMainForm::Colocar() {
    FijarTamanoMinimo();
    Forma->SB_Tablero->setFocus();
    if (const QScreen* Pantalla = screen())
        move(Pantalla->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

TMainForm::~TMainForm() {
    // The game outlives nothing of the window: its last signals would reach
    // a window half destroyed.
    disconnect(&Partida_, nullptr, this, nullptr);
    Partida_.Detener();
    // The view goes with the window's widgets, after the game.
    Forma->SB_Tablero->FijarContenido(nullptr);
}

void TMainForm::closeEvent(QCloseEvent* Event) {
    Partida_.Detener();
    emit Avisos_.Cerrando();
    QMainWindow::closeEvent(Event);
}

void TMainForm::SetEditForm(TEditForm* Editor) {
    EditForm_ = Editor;
    SetComandosOponente(new TComandosOponente(this, EditForm_, Partida_.Clasico()));
}

void TMainForm::SetComandosOponente(TComandosOponente* Comandos) { delete std::exchange(ComandosOponente_, Comandos); }

void TMainForm::SetComandosPartida(TComandosPartida* Comandos) { delete std::exchange(ComandosPartida_, Comandos); }

// ---------------------------------------------------------------------------
// Options

void TMainForm::GemasAmarillas1Click() { Forma->GemasAmarillas1->setChecked(true); }
void TMainForm::GemasVerdes1Click() { Forma->GemasVerdes1->setChecked(true); }
void TMainForm::Aleatorio1Click() { Forma->Aleatorio1->setChecked(true); }
void TMainForm::Perdedor1Click() { Forma->Perdedor1->setChecked(true); }

void TMainForm::Humano1Click() {
    Forma->Humano1->setChecked(true);
    Partida_.FijarContrincante(false);
    ActualizarComandos();
    Forma->SB_Tablero->FijarCursor(crGema);
}

void TMainForm::Computadora1Click() {
    Forma->Computadora1->setChecked(true);
    Partida_.FijarContrincante(true);
    ActualizarComandos();
    PonerCursorTablero();
}

void TMainForm::HabilitarInteligencia(bool Habilitar) {
    Forma->InteligenciaArtificial1->menuAction()->setEnabled(Habilitar);
    for (QAction* Item : Forma->InteligenciaArtificial1->actions())
        if (!Item->isSeparator()) Item->setEnabled(Habilitar);
}

void TMainForm::Amarillo1Click() {
    Forma->SB_Tablero->FijarColores(true);
    Forma->Amarillo1->setChecked(true);
}

void TMainForm::Verde1Click() {
    Forma->SB_Tablero->FijarColores(false);
    Forma->Verde1->setChecked(true);
}

void TMainForm::Avisarconsonidos1Click() {
    // The mark is inverted by the item itself; a slot that failed to open
    // stays disabled.
    Snd_Aviso_->SetEnabled(Forma->Avisarconsonidos1->isChecked());
    Snd_Gema_->SetEnabled(Forma->Avisarconsonidos1->isChecked());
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

void TMainForm::PonerRatio(qreal Ratio) { Forma->SB_Tablero->PonerRatio(Ratio); }

void TMainForm::PonerImagenes(qreal Ratio) {
    // The tool bar's glyphs and the capture pictures.
    Forma->Btn_Nuevo->setIcon(gemora::imagenes::Icono(QStringLiteral("nuevo.png")));
    Forma->Btn_Salir->setIcon(gemora::imagenes::Icono(QStringLiteral("salir.png")));
    Forma->Btn_Forzar->setIcon(
        gemora::imagenes::Icono(QStringLiteral("forzar.png"), QStringLiteral("forzar_disabled.png")));
    Forma->imgCaps1->setPixmap(gemora::imagenes::Dibujo(QStringLiteral("caps_jugador.png"), Ratio));
    Forma->imgCaps2->setPixmap(gemora::imagenes::Dibujo(QStringLiteral("caps_oponente.png"), Ratio));
}

void TMainForm::Centrar1Click() { Forma->SB_Tablero->Centrar(); }

void TMainForm::CentrarGema1Click() {
    // Not before the first move that can be taken back.
    if (Forma->Deshacer1->isEnabled()) Forma->SB_Tablero->CentrarMarcada();
}

void TMainForm::AutocentradoClick() { Forma->CentrarGema1->setEnabled(!Forma->Autocentrado->isChecked()); }

void TMainForm::SB_TableroResize() {
    if (Forma->Autocentrado->isChecked()) CentrarGema1Click();
}

// ---------------------------------------------------------------------------
// The parts of the window

const TMemoria* TMainForm::Memoria() const noexcept {
    return findChild<const TMemoria*>(QString(), Qt::FindDirectChildrenOnly);
}

int TMainForm::CursorTablero() const noexcept { return Forma->SB_Tablero->CursorTablero(); }

TVistaTablero& TMainForm::Tablero() noexcept { return *Forma->SB_Tablero; }
const TVistaTablero& TMainForm::Tablero() const noexcept { return *Forma->SB_Tablero; }

QAction& TMainForm::Item(TItemMenu Item) const {
    switch (Item) {
        case TItemMenu::ContinuarPartida: return *Forma->ContinuarPartida1;
        case TItemMenu::ListaJugadas: return *Forma->ListaJugadas1;
        case TItemMenu::Estadisticas: return *Forma->Estadisticas1;
        case TItemMenu::ContinuarAlIniciar: return *Forma->ContinuarAlIniciar1;
        case TItemMenu::MostrarPresentacion: return *Forma->MostrarPresentacion1;
        case TItemMenu::AnalizarPartida: return *Forma->AnalizarPartida1;
        case TItemMenu::VolverPartida: return *Forma->VolverPartida1;
        case TItemMenu::MostrarValoracion: return *Forma->MostrarValoracion1;
        case TItemMenu::Editar: return *Forma->Editar1;
        case TItemMenu::Deshacer: return *Forma->Deshacer1;
        case TItemMenu::Sugerir: return *Forma->Sugerir1;
        case TItemMenu::RepetirPartida: return *Forma->RepetirPartida1;
    }
    return *Forma->NuevaPartida;
}

QAction* TMainForm::ItemMarcable(const QString& Nombre) const {
    // The window's own items, or those of its radio groups (not those of
    // the other windows it holds).
    for (QAction* Item : findChildren<QAction*>(Nombre)) {
        QObject* Padre = Item->parent();
        if (qobject_cast<QActionGroup*>(Padre) != nullptr) Padre = Padre->parent();
        if (Padre == this && Item->isCheckable()) return Item;
    }
    return nullptr;
}

void TMainForm::HabilitarForzar(bool Habilitar) { Forma->Btn_Forzar->setEnabled(Habilitar); }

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
        if (AboutBox_ != nullptr && Forma->MostrarPresentacion1->isChecked()) AboutBox_->exec();
        if (TMemoria* Recuerdos = findChild<TMemoria*>(QString(), Qt::FindDirectChildrenOnly)) Recuerdos->AlIniciar();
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
