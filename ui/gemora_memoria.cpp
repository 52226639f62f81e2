#include "gemora_memoria.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLockFile>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <utility>
#include <vector>

#include "gemora_archivo.h"
#include "gemora_comandos_partida.h"
#include "gemora_error.h"
#include "gemora_estadisticas_form.h"
#include "gemora_game.h"
#include "gemora_lista_jugadas.h"
#include "gemora_oponente.h"

const QString TMemoria::ArchivoPendiente = QStringLiteral("partida_pendiente.gpa");
const QString TMemoria::ArchivoEstadisticas = QStringLiteral("estadisticas.txt");
const QString TMemoria::ArchivoAbierto = QStringLiteral("gemora-abierto.lock");

namespace {

std::string Nativo(const QString& Archivo) { return QFile::encodeName(Archivo).toStdString(); }

const QString ClaveArchivoOponente = QStringLiteral("oponente/archivo");
const QString ClaveGeometria = QStringLiteral("ventana/geometria");
// The opponent of the unfinished game, when leaving the program counted it
// as abandoned: continued, it counts by how it ends instead.
const QString ClaveAbandonada = QStringLiteral("partida/abandonada");

// The kinds of the notices of the status bar's mark.
const QString AvisoPartida = QStringLiteral("partida");
const QString AvisoEstadisticas = QStringLiteral("estadisticas");
const QString AvisoAjustes = QStringLiteral("ajustes");
const QString AvisoInicio = QStringLiteral("inicio");

// Whether a person made any of the game's moves: side 0 always is one, side
// 1 when no computer plays it.
bool HaJugadoUnaPersona(const gemora::TPartidaGuardada& Partida) {
    return std::any_of(Partida.Jugadas.begin(), Partida.Jugadas.end(), [&](const gemora::TJugadaGuardada& j) {
        return j.Lado == 0 || !Partida.Opciones.ContraComputadora;
    });
}

// Takes the lock held by the copy that keeps the unfinished game for its
// whole run; whether another copy holds it. A lock is never stale by its
// age alone, only when the process it names has gone. A folder where no
// lock can be made is no sign of another copy (saving there fails and says
// so), nor is a lock file that names no process (left empty or cut by a
// power cut) once it is a few seconds old: younger, it may be another
// copy's, still being written.
bool OtraCopiaAbierta(QLockFile& Cerrojo, const QString& Archivo) {
    Cerrojo.setStaleLockTime(0);
    if (Cerrojo.tryLock(0) || Cerrojo.error() != QLockFile::LockFailedError) return false;
    qint64 Proceso = 0;
    QString Equipo, Programa;
    const qint64 Edad = QFileInfo(Archivo).lastModified().secsTo(QDateTime::currentDateTime());
    if (!Cerrojo.getLockInfo(&Proceso, &Equipo, &Programa) && std::abs(Edad) > 5 && Cerrojo.removeStaleLockFile())
        return !Cerrojo.tryLock(0) && Cerrojo.error() == QLockFile::LockFailedError;
    return true;
}

// The file dialogs whose folders are kept, by their names.
std::vector<TDialogoArchivo*> Dialogos(const TVentanaJuego& Form) {
    std::vector<TDialogoArchivo*> d;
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

QString ClaveCarpeta(const TDialogoArchivo& Dialogo) { return QStringLiteral("carpetas/") + Dialogo.objectName(); }

}  // namespace

TMemoria::TMemoria(TVentanaJuego& Ventana, std::unique_ptr<TAjustes> Ajustes, std::vector<TOpcionGuardada> Opciones)
    : QObject(&Ventana.Ventana()), Form(Ventana), Esquema(std::move(Opciones)), Guardados(std::move(Ajustes)) {
    Lista = new TListaJugadas(&Form.Ventana());
    Form.Ventana().addDockWidget(Qt::RightDockWidgetArea, Lista);
    Lista->hide();
    EstadisticasForm = new TEstadisticasForm(&Form.Ventana());
    connect(EstadisticasForm, &TEstadisticasForm::BorrarPedido, this,
            [this] { CambiarCuentas([](gemora::TEstadisticas& e) { e.Borrar(); }); });
    ConectarMenus();
    CrearMarca();

    // One copy at a time keeps the unfinished game: another one open keeps
    // away from its file.
    Abierto = std::make_unique<QLockFile>(Guardados->EnDatos(ArchivoAbierto));
    OtraCopia = OtraCopiaAbierta(*Abierto, Guardados->EnDatos(ArchivoAbierto));
    if (OtraCopia)
        Notar(AvisoInicio, QStringLiteral("Otra copia abierta"),
              QStringLiteral("Gemora ya está abierto en otra ventana: esta no guarda su partida en curso ni "
                             "continúa la de la otra. Sus resultados sí se suman a las estadísticas."));
    if (!Guardados->Ilegible().isEmpty())
        Notar(AvisoInicio, QStringLiteral("Opciones apartadas"),
              Guardados->Apartado().isEmpty()
                  ? QStringLiteral("El archivo de opciones %1 no se puede leer ni apartar: las opciones empiezan "
                                   "como la primera vez y no se guardarán.")
                        .arg(Guardados->Ilegible())
                  : QStringLiteral("El archivo de opciones no se podía leer: se ha apartado como %1 y las "
                                   "opciones empiezan como la primera vez.")
                        .arg(QFileInfo(Guardados->Apartado()).fileName()));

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
        Notar(AvisoInicio, QStringLiteral("Estadísticas apartadas"), Mensaje);
    }
    LeerOpciones();
    LeerOponente();
    if (!Guardados->Datos(ClaveGeometria).isEmpty()) Form.Ventana().restoreGeometry(Guardados->Datos(ClaveGeometria));
    for (TDialogoArchivo* Dialogo : Dialogos(Form)) {
        const QString Carpeta = Guardados->Texto(ClaveCarpeta(*Dialogo));
        if (!Carpeta.isEmpty() && QFileInfo(Carpeta).isAbsolute()) Dialogo->FijarCarpeta(Carpeta);
    }

    const TAvisosVentana* Cambios = &Form.Avisos();
    connect(Cambios, &TAvisosVentana::PartidaCambiada, this, &TMemoria::AlCambiar);
    connect(Cambios, &TAvisosVentana::RepeticionAvanzada, this, &TMemoria::MostrarLista);
    connect(Cambios, &TAvisosVentana::PartidaGanada, this, &TMemoria::AlGanar);
    connect(Cambios, &TAvisosVentana::PartidaDejada, this, &TMemoria::AlDejar);
    connect(Cambios, &TAvisosVentana::Cerrando, this, &TMemoria::GuardarAlCerrar);
    // The kept options shape the first game.
    Form.NuevaPartidaClick();
    if (Mensaje.isEmpty()) Mensaje = MensajeOponente;
    if (Mensaje.isEmpty() && !Avisos.empty()) Mensaje = Avisos.front().Largo;
    if (!Mensaje.isEmpty()) Avisar(Mensaje);
}

// Destroyed with the window, after it: the window is not touched.
TMemoria::~TMemoria() = default;

void TMemoria::ConectarMenus() {
    using TItemMenu = TVentanaJuego::TItemMenu;
    QAction* Continuar1 = &Form.Item(TItemMenu::ContinuarPartida);
    connect(Continuar1, &QAction::triggered, this, &TMemoria::Continuar);
    connect(&Form.Item(TItemMenu::ListaJugadas), &QAction::toggled, Lista, &QWidget::setVisible);
    connect(&Form.Item(TItemMenu::Estadisticas), &QAction::triggered, this, [this] {
        // With what other copies have added meanwhile.
        try {
            Cuentas = gemora::TEstadisticas::Cargar(Nativo(Guardados->EnDatos(ArchivoEstadisticas)));
            for (const auto& Cambio : CambiosSinGrabar) Cambio(Cuentas);
        } catch (const std::exception&) {}
        EstadisticasForm->Mostrar(Cuentas);
        EstadisticasForm->exec();
    });
    // "&Partida", as it opens, shows whether there is a game to continue.
    for (QObject* Donde : Continuar1->associatedObjects())
        if (auto* Menu = qobject_cast<QMenu*>(Donde))
            connect(Menu, &QMenu::aboutToShow, this, &TMemoria::ActualizarContinuar);
}

void TMemoria::LeerOpciones() {
    // Every option of the schema, under its key: a radio item kept checked
    // is chosen (which clears its group), a check is set as kept; either
    // runs the item's own command. A value missing or malformed gives the
    // option's default, the item's first state.
    for (const TOpcionGuardada& Opcion : Esquema) {
        QAction* Item = Form.ItemMarcable(Opcion.Item);
        if (Item == nullptr) continue;
        const QString Clave = Opcion.Clave;
        const bool Marcada = Guardados->Marca(Clave, Opcion.Defecto);
        const bool Radio = Opcion.Clase == TOpcionGuardada::TClase::Radio;
        if (Marcada != Item->isChecked() && (!Radio || Marcada)) Item->trigger();
        connect(Item, &QAction::toggled, this, [this, Clave](bool Marca) {
            Guardados->Escribir(Clave, Marca);
            SincronizarAjustes();
        });
        // After the item's own command (connected before): a level or any
        // other option that the game file records is kept with the game.
        connect(Item, &QAction::triggered, this, &TMemoria::RegrabarPendiente);
    }
    connect(&Form.Item(TVentanaJuego::TItemMenu::Editar), &QAction::triggered, this, &TMemoria::RegrabarPendiente);
}

void TMemoria::LeerOponente() {
    if (const TComandosOponente* Oponente = Form.ComandosOponente()) {
        connect(Oponente, &TComandosOponente::PerfilCargado, this, [this](const QString& Archivo) {
            Guardados->Escribir(ClaveArchivoOponente, QFileInfo(Archivo).absoluteFilePath());
            SincronizarAjustes();
            RegrabarPendiente();
        });
        connect(Oponente, &TComandosOponente::PerfilPorDefecto, this, [this] {
            Guardados->Quitar(ClaveArchivoOponente);
            SincronizarAjustes();
            RegrabarPendiente();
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
    Guardados->Escribir(ClaveGeometria, Form.Ventana().saveGeometry());
    for (TDialogoArchivo* Dialogo : Dialogos(Form)) {
        const QFileInfo Ultimo(Dialogo->UltimoArchivo());
        if (Ultimo.isAbsolute()) Guardados->Escribir(ClaveCarpeta(*Dialogo), Ultimo.absolutePath());
    }
    SincronizarAjustes();
}

bool TMemoria::Presentacion() const { return Form.Item(TVentanaJuego::TItemMenu::MostrarPresentacion).isChecked(); }

void TMemoria::AlIniciar() {
    if (!Form.Item(TVentanaJuego::TItemMenu::ContinuarAlIniciar).isChecked() || OtraCopia || Guardada ||
        !QFileInfo::exists(Guardados->EnDatos(ArchivoPendiente)))
        return;
    // A computer that starts the new game by itself may be thinking: the
    // game it would begin gives way to the one continued.
    Form.DetenerClick();
    Continuar();
}

void TMemoria::ActualizarContinuar() {
    // The game of an earlier run, while this run has not replaced it.
    Form.Item(TVentanaJuego::TItemMenu::ContinuarPartida)
        .setEnabled(!OtraCopia && !Guardada && !Form.Partida().Pensando() &&
                    QFileInfo::exists(Guardados->EnDatos(ArchivoPendiente)));
}

void TMemoria::Continuar() {
    const QString Archivo = Guardados->EnDatos(ArchivoPendiente);
    if (OtraCopia || Form.Partida().Pensando() || Guardada || !QFileInfo::exists(Archivo)) return;
    gemora::TPartidaGuardada Leida;
    try {
        Leida = gemora::CargarPartida(Nativo(Archivo));
    } catch (const std::exception& Error) {
        MostrarError(&Form.Ventana(), Error);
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
    const std::string Abandonada = Guardados->Texto(ClaveAbandonada).toStdString();
    if (!Abandonada.empty())
        CambiarCuentas([Abandonada](gemora::TEstadisticas& e) { e.RetirarAbandonada(Abandonada); });
    Form.AbrirPartida(std::move(Leida));
}

std::string TMemoria::ClaveOponente() const {
    // Each kind of opponent has its own key.
    if (!Form.OpcionesPartida().ContraComputadora) return "persona";
    if (const int n = Form.Partida().Juego().Nivel(); n != 0) return std::string("nivel:") + gemora::Nivel(n).Nombre;
    const gemora::TJugadorClasico& c = Form.Partida().Clasico();
    return "clasico:" + c.Perfil().Id + ":" + std::to_string(c.Profundidad());
}

std::string TMemoria::NombreOponente() const {
    if (!Form.OpcionesPartida().ContraComputadora) return "Persona";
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
    // The unfinished game of an earlier run gives way only to a game in
    // which a person has moved: a computer that starts by itself does not
    // replace it.
    const gemora::TPartidaGuardada Partida = Form.Partida().Describir(Form.OpcionesPartida());
    if (Jugadas > 0 && !Juego.Terminada() && HaJugadoUnaPersona(Partida)) {
        GrabarPendiente(Partida);
    } else if (std::exchange(Guardada, false)) {
        // This run's game is over, or empty again: nothing to continue.
        QFile::remove(Guardados->EnDatos(ArchivoPendiente));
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
    CambiarCuentas([=](gemora::TEstadisticas& e) { e.Anotar(Clave, Nombre, Resultado); });
}

void TMemoria::GrabarPendiente(const gemora::TPartidaGuardada& Partida) {
    if (OtraCopia) return;
    const QString Archivo = Guardados->EnDatos(ArchivoPendiente);
    // Whole or not at all: a crash leaves the last move kept.
    try {
        gemora::GrabarPartida(Nativo(Archivo), Partida);
    } catch (const std::exception& Error) {
        Fallo(AvisoPartida, QStringLiteral("Partida sin guardar"),
              QStringLiteral("No se pudo guardar la partida en curso en %1: %2.").arg(Archivo, CausaEnDatos(Error)));
        return;
    }
    Resolver(AvisoPartida);
    // The game of an earlier run is replaced: its count stands.
    if (!std::exchange(Guardada, true)) {
        Guardados->Quitar(ClaveAbandonada);
        SincronizarAjustes();
    }
}

void TMemoria::RegrabarPendiente() {
    if (Guardada && !Form.Partida().Repitiendo()) GrabarPendiente(Form.Partida().Describir(Form.OpcionesPartida()));
}

void TMemoria::CambiarCuentas(std::function<void(gemora::TEstadisticas&)> Cambio) {
    // Read, changed and written under a lock, so that the results of every
    // copy open add up. A change that could not be written stays in
    // CambiosSinGrabar and goes with the next one. Without the lock (a
    // folder where none can be made, or a copy that holds it for seconds)
    // the change still goes ahead.
    CambiosSinGrabar.push_back(std::move(Cambio));
    QLockFile Cerrojo(Guardados->EnDatos(ArchivoEstadisticas + QStringLiteral(".lock")));
    Cerrojo.tryLock(5000);
    const QString Archivo = Guardados->EnDatos(ArchivoEstadisticas);
    gemora::TEstadisticas Nuevas = Cuentas;
    bool Leidas = false;
    try {
        Nuevas = gemora::TEstadisticas::Cargar(Nativo(Archivo));
        Leidas = true;
    } catch (const std::exception&) {
        // Damaged since the start: set aside, and what this copy knows is
        // written instead. One that cannot be read is replaced the same way.
        if (QFileInfo(Archivo).isReadable()) {
            const QString Aparte = Apartar(Archivo);
            if (!Aparte.isEmpty())
                Notar(AvisoInicio, QStringLiteral("Estadísticas apartadas"),
                      QStringLiteral("Las estadísticas estaban dañadas: se han apartado como %1.")
                          .arg(QFileInfo(Aparte).fileName()));
        }
    }
    if (Leidas)
        for (const auto& c : CambiosSinGrabar) c(Nuevas);
    else
        CambiosSinGrabar.back()(Nuevas);
    try {
        Nuevas.Grabar(Nativo(Archivo));
        CambiosSinGrabar.clear();
        Resolver(AvisoEstadisticas);
    } catch (const std::exception& Error) {
        Fallo(AvisoEstadisticas, QStringLiteral("Estadísticas sin guardar"),
              QStringLiteral("No se pudieron guardar las estadísticas en %1: %2.").arg(Archivo, CausaEnDatos(Error)));
    }
    Cuentas = std::move(Nuevas);
    if (EstadisticasForm->isVisible()) EstadisticasForm->Mostrar(Cuentas);
}

void TMemoria::SincronizarAjustes() {
    const QString Causa = Guardados->Sincronizar();
    if (Causa.isEmpty())
        Resolver(AvisoAjustes);
    else
        Fallo(AvisoAjustes, QStringLiteral("Opciones sin guardar"),
              QStringLiteral("No se pudieron guardar las opciones: %1.").arg(Causa));
}

QString TMemoria::CausaEnDatos(const std::exception& Error) const {
    // The folder tried as the system would; when it takes a file now, the
    // error's own text (whose cause is in Spanish too).
    const std::string Causa = gemora::CausaDeEscritura(Nativo(Guardados->CarpetaDatos()));
    return Causa.empty() ? QString::fromUtf8(Error.what()) : QString::fromStdString(Causa);
}

void TMemoria::CrearMarca() {
    Marca = new QToolButton(&Form.Ventana());
    Marca->setObjectName(QStringLiteral("AvisoDatos"));
    Marca->setAutoRaise(true);
    Marca->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Marca->setIcon(Form.Ventana().style()->standardIcon(QStyle::SP_MessageBoxWarning));
    Marca->setIconSize(QSize(16, 16));
    Marca->hide();
    Form.Ventana().statusBar()->addPermanentWidget(Marca);
    MostrarMarca();
    connect(Marca, &QToolButton::clicked, this, [this] {
        QStringList Textos;
        for (const TAviso& a : Avisos) Textos << a.Largo;
        QMessageBox Caja(QMessageBox::Warning, QStringLiteral("Datos de Gemora"), Textos.join(QStringLiteral("\n\n")),
                         QMessageBox::Ok, &Form.Ventana());
        Caja.setObjectName(QStringLiteral("AvisosDatos"));
        Caja.exec();
        // Read: the notices of the start go; a failure stays until a save
        // of its kind works again.
        std::erase_if(Avisos, [](const TAviso& a) { return a.Clase == AvisoInicio; });
        MostrarMarca();
    });
}

void TMemoria::Notar(const QString& Clase, const QString& Corto, const QString& Largo) {
    for (TAviso& a : Avisos)
        if (a.Clase == Clase && a.Corto == Corto) {
            a.Largo = Largo;
            MostrarMarca();
            return;
        }
    Avisos.push_back({Clase, Corto, Largo});
    MostrarMarca();
}

void TMemoria::Fallo(const QString& Clase, const QString& Corto, const QString& Largo) {
    // The whole message once per kind while it lasts; the mark all along.
    const bool Nuevo = std::none_of(Avisos.begin(), Avisos.end(), [&](const TAviso& a) { return a.Clase == Clase; });
    Notar(Clase, Corto, Largo);
    if (Nuevo) Avisar(Largo);
}

void TMemoria::Resolver(const QString& Clase) {
    if (std::erase_if(Avisos, [&](const TAviso& a) { return a.Clase == Clase; }) > 0) MostrarMarca();
}

void TMemoria::MostrarMarca() {
    QStringList Cortos, Largos;
    for (const TAviso& a : Avisos) {
        Cortos << a.Corto;
        Largos << a.Largo;
    }
    Marca->setText(Cortos.join(QStringLiteral(" · ")));
    Marca->setToolTip(Largos.join(QStringLiteral("\n")));
    Marca->setVisible(!Avisos.empty());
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
        Form.OpcionesPartida().OponenteAmarillo);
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
