#include "gemora_oponente.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QStringList>
#include <exception>

#include "gemora_edt.h"
#include "gemora_error.h"
#include "gemora_ia.h"
#include "gemora_idioma.h"
#include "gemora_types.h"

namespace {

// The whole filter chosen, "Todos (*)", which is what selectNameFilter
// takes: with the details hidden, Qt 6.4 answers only the name shown.
QString FiltroElegido(const QFileDialog& Dialogo) {
    const QString Elegido = Dialogo.selectedNameFilter();
    for (const QString& Filtro : Dialogo.nameFilters())
        if (Filtro == Elegido || Filtro.startsWith(Elegido + QStringLiteral(" ("))) return Filtro;
    return Elegido;
}

}  // namespace

TDialogoArchivo::TDialogoArchivo(QWidget* Parent, const QString& Titulo, const QString& NombreInicial, AcceptMode Modo,
                                 const QString& Filtro, const QString& Sufijo)
    : QFileDialog(Parent, Titulo), Ultimo(NombreInicial) {
    // Qt's own dialog everywhere, so that it looks and behaves the same on
    // every desktop and can be driven by the tests.
    setOption(DontUseNativeDialog);
    setOption(HideNameFilterDetails);  // the filters show as their names only
    setAcceptMode(Modo);
    // Opening needs an existing file; saving asks before replacing a file
    // (Qt's default) and needs an existing folder (accept below). Qt's
    // dialog has no read-only check box; the open dialog's state would not
    // be read anyway, so there is none.
    setFileMode(Modo == AcceptOpen ? ExistingFile : AnyFile);
    setDefaultSuffix(Sufijo);
    setNameFilters({Filtro, QStringLiteral("Todos (*)")});
    UltimoFiltro = nameFilters().constFirst();
    AplicarIdioma(*this);  // dates and sizes in Spanish too
}

bool TDialogoArchivo::Ejecutar(QString& Archivo) {
    const QFileInfo Info(Ultimo);
    setDirectory(Info.isAbsolute() ? Info.absolutePath() : QDir::currentPath());
    selectFile(Info.fileName());
    selectNameFilter(UltimoFiltro);
    if (exec() != Accepted) return false;
    const QStringList Elegidos = selectedFiles();
    if (Elegidos.isEmpty()) return false;
    Ultimo = Elegidos.constFirst();
    UltimoFiltro = FiltroElegido(*this);
    Archivo = Ultimo;
    return true;
}

void TDialogoArchivo::FijarCarpeta(const QString& Carpeta) {
    Ultimo = QDir(Carpeta).filePath(QFileInfo(Ultimo).fileName());
}

void TDialogoArchivo::accept() {
    if (acceptMode() == AcceptSave) {
        const QStringList Elegidos = selectedFiles();
        if (!Elegidos.isEmpty()) {
            const QFileInfo Info(Elegidos.constFirst());
            if (!Info.isDir() && !Info.absoluteDir().exists()) {
                // Qt's own wording, so that Qt's translations apply to it.
                QMessageBox::warning(
                    this, windowTitle(),
                    QFileDialog::tr("%1\nDirectory not found.\nPlease verify the correct directory name was given.")
                        .arg(Info.absolutePath()));
                return;
            }
        }
    }
    QFileDialog::accept();
}

void TDialogoArchivo::done(int Resultado) {
    for (QLineEdit* Caja : findChildren<QLineEdit*>())
        if (QCompleter* Completador = Caja->completer(); Completador != nullptr && Completador->popup()->isVisible())
            Completador->popup()->hide();
    QFileDialog::done(Resultado);
}

TComandosOponente::TComandosOponente(QWidget* Ventana_, TEditForm* EditForm_, gemora::TJugadorClasico& Jugador_)
    : QObject(Ventana_),
      Ventana(Ventana_),
      EditForm(EditForm_),
      Jugador(Jugador_),
      Abrir(std::make_unique<TDialogoArchivo>(Ventana_, QStringLiteral("Seleccion de oponente"),
                                              QStringLiteral("noname.ia"), QFileDialog::AcceptOpen)),
      Guardar(std::make_unique<TDialogoArchivo>(Ventana_, QStringLiteral("Guardar oponente"),
                                                QStringLiteral("noname.gia"), QFileDialog::AcceptSave)) {
    Abrir->setObjectName(QStringLiteral("OpenOponente"));
    Guardar->setObjectName(QStringLiteral("SaveOponente"));
}

// The dialogs are children of the window as well: deleting them here first
// takes them out of its list of children.
TComandosOponente::~TComandosOponente() = default;

bool TComandosOponente::PedirArchivo(TDialogoArchivo& Dialogo, QString& Archivo) { return Dialogo.Ejecutar(Archivo); }

void TComandosOponente::Editar1Click() {
    if (EditForm != nullptr) EditForm->exec();
}

void TComandosOponente::Oponentepordefecto1Click() {
    gemora::TIA Perfil = Jugador.Perfil();
    Perfil.PorDefecto();
    Jugador.FijarPerfil(Perfil);
    emit PerfilPorDefecto();
}

void TComandosOponente::Seleccionar1Click() {
    QString Archivo;
    if (!PedirArchivo(*Abrir, Archivo)) return;
    try {
        // The whole file is checked before anything changes, so a failure
        // leaves the profile, and the depth, as they were.
        Jugador.CargarPerfil(QFile::encodeName(Archivo).toStdString());
    } catch (const std::exception& Error) {
        MostrarError(Ventana, Error);
        return;
    }
    emit PerfilCargado(Archivo);
}

void TComandosOponente::Grabaroponenteendisco1Click() {
    QString Archivo;
    if (!PedirArchivo(*Guardar, Archivo)) return;
    try {
        Jugador.Perfil().Grabar(QFile::encodeName(Archivo).toStdString());
    } catch (const std::exception& Error) {
        MostrarError(Ventana, Error);
    }
}
