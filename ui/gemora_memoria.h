// What the main window keeps between runs, and the list of moves:
//  - the mark of every checkable item of the window's menus, under the key
//    the schema of kept options gives it (gemora_opciones.h), the opponent
//    profile read from a file, the window's place and size, and the folder
//    of each file dialog;
//  - the game in progress, written to the data folder after every change
//    and every change of an option its file records, once a person has
//    moved in it (a computer that starts by itself does not replace the
//    game of an earlier run), and opened again by "Continuar la partida
//    anterior"; only the first copy of the program open keeps it;
//  - the statistics per opponent, shown by "Estadísticas...", merged into
//    the file under a lock at every result, so that copies open at once
//    add up.
// A save that fails is said in Spanish, with its cause, by a mark that
// stays in the status bar until a save of its kind works again.
// It works the window's menu items "Continuar la partida anterior",
// "Lista de jugadas", "Estadísticas...", "Continuar al iniciar" (menu
// "&Partida") and "Mostrar presentación al iniciar" (menu "&Ayuda"), and
// keeps the options the schema of kept options names.
#pragma once

#include <QObject>
#include <QString>

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gemora_ajustes.h"
#include "gemora_estadisticas.h"
#include "gemora_opciones.h"
#include "gemora_partida_file.h"
#include "gemora_ventana_juego.h"

class QAction;
class QLockFile;
class QToolButton;
class TEstadisticasForm;
class TListaJugadas;

class TMemoria : public QObject {
    Q_OBJECT
public:
    // Reads the kept options (those of Esquema) into the window and starts
    // a new game with them; the window owns the memory from then on.
    TMemoria(TVentanaJuego& Ventana, std::unique_ptr<TAjustes> Ajustes,
             std::vector<TOpcionGuardada> Esquema = OpcionesGuardadas());
    ~TMemoria() override;

    // The names of the files in the data folder: the unfinished game, the
    // statistics, and the lock of the copy that keeps the unfinished game.
    static const QString ArchivoPendiente;
    static const QString ArchivoEstadisticas;
    static const QString ArchivoAbierto;

    // Whether the about box (and its music) shows at start.
    bool Presentacion() const;
    // After the about box at start: continues the unfinished game when the
    // option says so.
    void AlIniciar();
    // "Continuar la partida anterior": opens the unfinished game. A file that
    // does not open is refused with the usual message and renamed aside,
    // and the status bar names it.
    void Continuar();

    // The opponent of the game in progress: a key for the statistics, and
    // its name as the table shows it.
    std::string ClaveOponente() const;
    std::string NombreOponente() const;

    const gemora::TEstadisticas& Estadisticas() const noexcept { return Cuentas; }
    TAjustes& Ajustes() noexcept { return *Guardados; }

    TListaJugadas* Lista = nullptr;
    TEstadisticasForm* EstadisticasForm = nullptr;
    // The lasting mark of the status bar: what could not be saved, and what
    // was set aside at the start. A click shows the whole texts.
    QToolButton* Marca = nullptr;
    // Another copy of the program keeps the unfinished game: this one
    // neither writes nor continues it.
    bool OtraCopia = false;

private:
    void ConectarMenus();
    void LeerOpciones();
    void LeerOponente();
    void GuardarAlCerrar();
    void AlCambiar();
    void AlGanar();
    // Counts the game left as abandoned when it is; true then.
    bool AlDejar();
    void MostrarLista();
    void ActualizarContinuar();
    void Anotar(gemora::TResultado Resultado, const std::string& Clave, const std::string& Nombre);
    // One change of the statistics, merged into the file as it is now.
    void CambiarCuentas(std::function<void(gemora::TEstadisticas&)> Cambio);
    // Writes the game as the unfinished one; again after an option that
    // its file records has changed, while it is this run's game.
    void GrabarPendiente(const gemora::TPartidaGuardada& Partida);
    void RegrabarPendiente();
    void SincronizarAjustes();
    // Why the data folder took no file, in Spanish.
    QString CausaEnDatos(const std::exception& Error) const;
    // The mark's notices: one of a kind and short text, added or replaced;
    // a failure, whose whole text also shows in the status bar the first
    // time; the failures of a kind gone once a save of it works.
    void CrearMarca();
    void Notar(const QString& Clase, const QString& Corto, const QString& Largo);
    void Fallo(const QString& Clase, const QString& Corto, const QString& Largo);
    void Resolver(const QString& Clase);
    void MostrarMarca();
    // Sets a damaged file aside under a new name beside it; that name, or
    // empty when it could not be renamed.
    QString Apartar(const QString& Archivo);
    void Avisar(const QString& Texto);

    TVentanaJuego& Form;
    const std::vector<TOpcionGuardada> Esquema;
    std::unique_ptr<TAjustes> Guardados;
    gemora::TEstadisticas Cuentas;
    // The game in progress as last shown: its moves, whether it is over and
    // its opponent, for counting it when it is left.
    struct TActual {
        std::size_t Jugadas = 0;
        bool Terminada = false;
        std::string Clave, Nombre;
    } Actual;
    // This run has written the unfinished game: the file is the game in
    // progress, no longer the one of an earlier run.
    bool Guardada = false;
    QString MensajeOponente;
    std::unique_ptr<QLockFile> Abierto;
    std::vector<std::function<void(gemora::TEstadisticas&)>> CambiosSinGrabar;
    struct TAviso {
        QString Clase, Corto, Largo;
    };
    std::vector<TAviso> Avisos;
};
