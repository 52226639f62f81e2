#include "gemora_memoria.h"

#include <QActionGroup>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "gemora_comandos_partida.h"
#include "gemora_error.h"
#include "gemora_estadisticas_form.h"
#include "gemora_lista_jugadas.h"
#include "gemora_main.h"
#include "gemora_oponente.h"

const QString TMemoria::ArchivoPendiente = QStringLiteral("partida_pendiente.gpa");
const QString TMemoria::ArchivoEstadisticas = QStringLiteral("estadisticas.txt");

namespace {

std::string Nativo(const QString& Archivo) { return QFile::encodeName(Archivo).toStdString(); }

const QString ClaveArchivoOponente = QStringLiteral("oponente/archivo");
const QString ClaveGeometria = QStringLiteral("ventana/geometria");
// The opponent of the unfinished game, when leaving the program counted it
// as abandoned: continued, it counts by how it ends instead.
const QString ClaveAbandonada = QStringLiteral("partida/abandonada");

// The file dialogs whose folders are kept, by their names.
std::vector<TDialogoOponente*> Dialogos(const TMainForm& Form) {
    std::vector<TDialogoOponente*> d;
    if (const TComandosOponente* Oponente = Form.ComandosOponente()) {
        d.push_back(Oponente->OpenOponente());
        d.push_back(Oponente->SaveOponente());
    }
    if (const TComandosPartida* Archivos = Form.ComandosPartida()) {
        d.push_back(Archivos->OpenPartida());
        d.push_back(Archivos->SavePartida());
    }
    return d;
}

// The window's own checkable items with a name: its children, or those of
// its radio groups (not those of the other windows it holds).
std::vector<QAction*> ItemsMarcables(const TMainForm& Form) {
    std::vector<QAction*> Items;
    for (QAction* Item : Form.findChildren<QAction*>()) {
        QObject* Padre = Item->parent();
        if (qobject_cast<QActionGroup*>(Padre) != nullptr) Padre = Padre->parent();
        if (Padre == &Form && Item->isCheckable() && !Item->objectName().isEmpty()) Items.push_back(Item);
    }
    return Items;
}

QString ClaveCarpeta(const TDialogoOponente& Dialogo) { return QStringLiteral("carpetas/") + Dialogo.objectName(); }

}  // namespace

TMemoria::TMemoria(TMainForm& Ventana, std::unique_ptr<TAjustes> Ajustes)
    : QObject(&Ventana), Form(Ventana), Guardados(std::move(Ajustes)) {
    Form.SetMemoria(this);
    Lista = new TListaJugadas(&Form);
    Form.addDockWidget(Qt::RightDockWidgetArea, Lista);
    Lista->hide();
    EstadisticasForm = new TEstadisticasForm(&Form);
    connect(EstadisticasForm, &TEstadisticasForm::BorrarPedido, this, [this] {
        Cuentas.Borrar();
        GrabarCuentas();
    });
    CrearMenus();

    // What is kept reads before the first game: a damaged file of
    // statistics is set aside and the counting starts again.
    QString Mensaje;
    const QString Estadisticas = Guardados->EnDatos(ArchivoEstadisticas);
    try {
        Cuentas = gemora::TEstadisticas::Cargar(Nativo(Estadisticas));
    } catch (const std::exception&) {
        const QString Aparte = Apartar(Estadisticas);
        Mensaje = QStringLiteral("Las estadísticas estaban dañadas: se han apartado como %1.")
                      .arg(QFileInfo(Aparte.isEmpty() ? Estadisticas : Aparte).fileName());
    }
    LeerOpciones();
    LeerOponente();
    if (!Guardados->Datos(ClaveGeometria).isEmpty()) Form.restoreGeometry(Guardados->Datos(ClaveGeometria));
    for (TDialogoOponente* Dialogo : Dialogos(Form)) {
        const QString Carpeta = Guardados->Texto(ClaveCarpeta(*Dialogo));
        if (!Carpeta.isEmpty() && QFileInfo(Carpeta).isAbsolute()) Dialogo->FijarCarpeta(Carpeta);
    }

    connect(&Form, &TMainForm::PartidaCambiada, this, &TMemoria::AlCambiar);
    connect(&Form, &TMainForm::RepeticionAvanzada, this, &TMemoria::MostrarLista);
    connect(&Form, &TMainForm::PartidaGanada, this, &TMemoria::AlGanar);
    connect(&Form, &TMainForm::PartidaDejada, this, &TMemoria::AlDejar);
    connect(&Form, &TMainForm::Cerrando, this, &TMemoria::GuardarAlCerrar);
    // The kept options shape the first game.
    Form.NuevaPartidaClick();
    if (Mensaje.isEmpty()) Mensaje = MensajeOponente;
    if (!Mensaje.isEmpty()) Avisar(Mensaje);
}

// Destroyed with the window, after it: the window is not touched.
TMemoria::~TMemoria() = default;

void TMemoria::CrearMenus() {
    auto Nueva = [this](const char* Nombre, const QString& Texto, const QString& Pista, bool Marcable) {
        auto* Item = new QAction(Texto, &Form);
        Item->setObjectName(QString::fromLatin1(Nombre));
        Item->setStatusTip(Pista);
        Item->setCheckable(Marcable);
        return Item;
    };
    ContinuarPartida1 = Nueva("ContinuarPartida1", QStringLiteral("Continuar la partida anterior"),
                              QStringLiteral("Seguir la partida que quedó sin terminar."), false);
    ListaJugadas1 = Nueva("ListaJugadas1", QStringLiteral("&Lista de jugadas"),
                          QStringLiteral("Mostrar u ocultar la lista de las jugadas de la partida."), true);
    ListaJugadas1->setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));
    Estadisticas1 = Nueva("Estadisticas1", QStringLiteral("Est&adísticas..."),
                          QStringLiteral("Partidas ganadas, perdidas y abandonadas contra cada oponente."), false);
    ContinuarAlIniciar1 = Nueva("ContinuarAlIniciar1", QStringLiteral("Continuar al iniciar"),
                                QStringLiteral("Al iniciar, seguir la partida que quedó sin terminar."), true);
    MostrarPresentacion1 = Nueva("MostrarPresentacion1", QStringLiteral("Mostrar presentación al iniciar"),
                                 QStringLiteral("Mostrar la presentación y su música al iniciar."), true);
    MostrarPresentacion1->setChecked(true);

    // "&Partida": continuing beside opening, the list and the statistics
    // before the starting side, the start option after it. "&Ayuda": the
    // presentation beside the about box.
    QMenu* Partida = Form.FileMenu;
    Partida->insertAction(Form.GuardarPartida1, ContinuarPartida1);
    QAction* Turno = Form.Turnoinicial1->menuAction();
    const QList<QAction*> Items = Partida->actions();
    const qsizetype i = Items.indexOf(Turno);
    QAction* AntesDeTurno = i > 0 && Items[i - 1]->isSeparator() ? Items[i - 1] : Turno;
    Partida->insertSeparator(AntesDeTurno);
    Partida->insertAction(AntesDeTurno, ListaJugadas1);
    Partida->insertAction(AntesDeTurno, Estadisticas1);
    const qsizetype j = Partida->actions().indexOf(Turno);
    Partida->insertAction(j + 1 < Partida->actions().size() ? Partida->actions()[j + 1] : nullptr, ContinuarAlIniciar1);
    const QList<QAction*> Ayuda = Form.Help1->actions();
    const qsizetype k = Ayuda.indexOf(Form.About1);
    Form.Help1->insertAction(k + 1 < Ayuda.size() ? Ayuda[k + 1] : nullptr, MostrarPresentacion1);

    connect(ContinuarPartida1, &QAction::triggered, this, &TMemoria::Continuar);
    connect(ListaJugadas1, &QAction::toggled, Lista, &QWidget::setVisible);
    connect(Estadisticas1, &QAction::triggered, this, [this] {
        EstadisticasForm->Mostrar(Cuentas);
        EstadisticasForm->exec();
    });
    connect(Partida, &QMenu::aboutToShow, this, &TMemoria::ActualizarContinuar);
}

void TMemoria::LeerOpciones() {
    // Every checkable item of the window's menus, by its name: a radio item
    // kept checked is chosen (which clears its group), a check is set as
    // kept; either runs the item's own command. A value missing or
    // malformed leaves the item as it is, in its first state.
    for (QAction* Item : ItemsMarcables(Form)) {
        const QString Clave = QStringLiteral("opciones/") + Item->objectName();
        const bool Marcada = Guardados->Marca(Clave, Item->isChecked());
        const bool Radio = Item->actionGroup() != nullptr && Item->actionGroup()->isExclusive();
        if (Marcada != Item->isChecked() && (!Radio || Marcada)) Item->trigger();
        connect(Item, &QAction::toggled, this, [this, Clave](bool Marca) {
            Guardados->Escribir(Clave, Marca);
            Guardados->Sincronizar();
        });
    }
}

void TMemoria::LeerOponente() {
    if (const TComandosOponente* Oponente = Form.ComandosOponente()) {
        connect(Oponente, &TComandosOponente::PerfilCargado, this, [this](const QString& Archivo) {
            Guardados->Escribir(ClaveArchivoOponente, QFileInfo(Archivo).absoluteFilePath());
            Guardados->Sincronizar();
        });
        connect(Oponente, &TComandosOponente::PerfilPorDefecto, this, [this] {
            Guardados->Quitar(ClaveArchivoOponente);
            Guardados->Sincronizar();
        });
    }
    // The profile read from a file is read again; when it no longer reads,
    // the default one stays and the status bar says so.
    const QString Archivo = Guardados->Texto(ClaveArchivoOponente);
    if (Archivo.isEmpty()) return;
    try {
        Form.Clasico().CargarPerfil(Nativo(Archivo));
    } catch (const std::exception&) {
        MensajeOponente =
            QStringLiteral("No se pudo cargar el oponente de %1: se juega con el oponente por defecto.").arg(Archivo);
    }
}

void TMemoria::GuardarAlCerrar() {
    const std::string Clave = Actual.Clave;
    if (AlDejar() && Guardada) Guardados->Escribir(ClaveAbandonada, QString::fromStdString(Clave));
    Guardados->Escribir(ClaveGeometria, Form.saveGeometry());
    for (TDialogoOponente* Dialogo : Dialogos(Form)) {
        const QFileInfo Ultimo(Dialogo->UltimoArchivo());
        if (Ultimo.isAbsolute()) Guardados->Escribir(ClaveCarpeta(*Dialogo), Ultimo.absolutePath());
    }
    Guardados->Sincronizar();
}

bool TMemoria::Presentacion() const { return MostrarPresentacion1->isChecked(); }

void TMemoria::AlIniciar() {
    if (ContinuarAlIniciar1->isChecked() && QFileInfo::exists(Guardados->EnDatos(ArchivoPendiente))) Continuar();
}

void TMemoria::ActualizarContinuar() {
    // The game of an earlier run, while this run has not replaced it.
    ContinuarPartida1->setEnabled(!Guardada && !Form.Partida().Pensando() &&
                                  QFileInfo::exists(Guardados->EnDatos(ArchivoPendiente)));
}

void TMemoria::Continuar() {
    const QString Archivo = Guardados->EnDatos(ArchivoPendiente);
    if (Form.Partida().Pensando() || Guardada || !QFileInfo::exists(Archivo)) return;
    gemora::TPartidaGuardada Leida;
    try {
        Leida = gemora::CargarPartida(Nativo(Archivo));
    } catch (const std::exception& Error) {
        MostrarError(&Form, Error);
        const QString Aparte = Apartar(Archivo);
        ActualizarContinuar();
        Avisar(Aparte.isEmpty() ? QStringLiteral("La partida anterior no se pudo abrir.")
                                : QStringLiteral("La partida anterior no se pudo abrir: se ha apartado como %1.")
                                      .arg(QFileInfo(Aparte).fileName()));
        return;
    }
    // A game read whole opens: the one left is counted, and the earlier
    // run's count of this one as abandoned withdrawn, before the window
    // shows it and writes it as the game in progress.
    AlDejar();
    const QString Abandonada = Guardados->Texto(ClaveAbandonada);
    if (!Abandonada.isEmpty()) {
        Cuentas.RetirarAbandonada(Abandonada.toStdString());
        GrabarCuentas();
    }
    Form.AbrirPartida(std::move(Leida));
}

std::string TMemoria::ClaveOponente() const {
    // Each kind of opponent has its own key.
    if (!Form.Computadora1->isChecked()) return "persona";
    if (const int n = Form.Partida().Juego().Nivel(); n != 0) return std::string("nivel:") + gemora::Nivel(n).Nombre;
    const gemora::TJugadorClasico& c = Form.Partida().Clasico();
    return "clasico:" + c.Perfil().Id + ":" + std::to_string(c.Profundidad());
}

std::string TMemoria::NombreOponente() const {
    if (!Form.Computadora1->isChecked()) return "Persona";
    if (const int n = Form.Partida().Juego().Nivel(); n != 0) return std::string("Nivel ") + gemora::Nivel(n).Nombre;
    const gemora::TJugadorClasico& c = Form.Partida().Clasico();
    const std::string Nombre = c.Perfil().Id.empty() ? std::string("Computadora") : c.Perfil().Id;
    return Nombre + " (profundidad " + std::to_string(c.Profundidad()) + ")";
}

void TMemoria::AlCambiar() {
    MostrarLista();
    if (Form.Partida().Repitiendo()) return;
    const gemora::TJuego& Juego = Form.Partida().Juego();
    const std::size_t Jugadas = static_cast<std::size_t>(std::max(0, Juego.Tablero().Jugada() - 1));
    const QString Archivo = Guardados->EnDatos(ArchivoPendiente);
    if (Jugadas > 0 && !Juego.Terminada()) {
        // Whole or not at all: a crash leaves the last move kept.
        try {
            gemora::GrabarPartida(Nativo(Archivo), Form.Partida().Describir(Form.OpcionesPartida()));
            // The game of an earlier run is replaced: its count stands.
            if (!std::exchange(Guardada, true)) {
                Guardados->Quitar(ClaveAbandonada);
                Guardados->Sincronizar();
            }
        } catch (const std::exception& Error) {
            if (!std::exchange(FalloAvisado, true))
                Avisar(
                    QStringLiteral("No se pudo guardar la partida en curso: %1").arg(QString::fromUtf8(Error.what())));
        }
    } else if (std::exchange(Guardada, false)) {
        // This run's game is over, or empty again: nothing to continue.
        QFile::remove(Archivo);
    }
    Actual = {Jugadas, Juego.Terminada(), ClaveOponente(), NombreOponente()};
    ActualizarContinuar();
}

void TMemoria::AlGanar() {
    // After a win the turn holds the winner.
    Anotar(Form.Partida().Turno() == 0 ? gemora::TResultado::Ganada : gemora::TResultado::Perdida, ClaveOponente(),
           NombreOponente());
    Actual.Terminada = true;
    if (std::exchange(Guardada, false)) QFile::remove(Guardados->EnDatos(ArchivoPendiente));
}

bool TMemoria::AlDejar() {
    const bool Cuenta = gemora::TEstadisticas::CuentaComoAbandonada(Actual.Jugadas, Actual.Terminada);
    if (Cuenta) Anotar(gemora::TResultado::Abandonada, Actual.Clave, Actual.Nombre);
    Actual = {};
    return Cuenta;
}

void TMemoria::Anotar(gemora::TResultado Resultado, const std::string& Clave, const std::string& Nombre) {
    Cuentas.Anotar(Clave, Nombre, Resultado);
    GrabarCuentas();
}

void TMemoria::GrabarCuentas() {
    try {
        Cuentas.Grabar(Nativo(Guardados->EnDatos(ArchivoEstadisticas)));
    } catch (const std::exception& Error) {
        Avisar(QString::fromUtf8(Error.what()));
    }
    if (EstadisticasForm->isVisible()) EstadisticasForm->Mostrar(Cuentas);
}

void TMemoria::MostrarLista() {
    if (Form.Partida().Repitiendo()) {
        // The whole game, the move just replayed selected.
        const gemora::TPartidaGuardada Todo = Form.Partida().Describir(Form.OpcionesPartida());
        const int Paso = static_cast<int>(Form.Partida().PasoRepeticion());
        Lista->Mostrar(Todo.Jugadas, Todo.Opciones.OponenteAmarillo, Paso > 0 ? Paso - 1 : TListaJugadas::Ninguna);
        return;
    }
    const gemora::TJuego& Juego = Form.Partida().Juego();
    Lista->Mostrar(
        gemora::DescribirPartida(Juego.Tablero(), Juego.Perfiles(), Juego.Clasico(), Form.OpcionesPartida()).Jugadas,
        Form.Amarillo1->isChecked());
}

QString TMemoria::Apartar(const QString& Archivo) {
    const QFileInfo Info(Archivo);
    const QString Base = Info.dir().filePath(Info.completeBaseName() + QStringLiteral("-danada-") +
                                             QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    const QString Sufijo = Info.suffix().isEmpty() ? QString() : QStringLiteral(".") + Info.suffix();
    QString Nombre = Base + Sufijo;
    for (int n = 2; QFileInfo::exists(Nombre); ++n) Nombre = Base + QStringLiteral("-%1").arg(n) + Sufijo;
    return QFile::rename(Archivo, Nombre) ? Nombre : QString();
}

void TMemoria::Avisar(const QString& Texto) { Form.ShowHint(Texto); }
