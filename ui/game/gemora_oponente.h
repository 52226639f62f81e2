// The four opponent commands of the main window's submenu "Inteligencia
// &Artificial": edit the profile, return to the default profile, read a
// profile from a file and write it to a file. All work on the computer
// player's profile IA and its depth in use ProfundidadMaxima. The main window owns
// one TComandosOponente and calls its handlers from its menu items.
#pragma once

#include <QFileDialog>
#include <QObject>
#include <QString>
#include <memory>

#include "gemora_jugador_clasico.h"

class TEditForm;
class QWidget;

// A file dialog of the game's own files, Qt's own (not the desktop's)
// dialog: the profiles' (filter "Oponentes Gemora" (*.gia) and "Todos" (*),
// default suffix "gia") and the game files' (their own filter and suffix).
// Each dialog starts from the file name and filter chosen at its last
// accepted use.
class TDialogoArchivo : public QFileDialog {
    Q_OBJECT
public:
    TDialogoArchivo(QWidget* Parent, const QString& Titulo, const QString& NombreInicial, AcceptMode Modo,
                    const QString& Filtro = QStringLiteral("Oponentes Gemora (*.gia)"),
                    const QString& Sufijo = QStringLiteral("gia"));

    // Runs the dialog modally; true, with the chosen file's full name, when
    // the user accepted.
    bool Ejecutar(QString& Archivo);

    // The file name the next use starts from; a relative name lies in the
    // working directory at that time.
    const QString& UltimoArchivo() const noexcept { return Ultimo; }
    // The folder the next use starts in (a folder kept from an earlier run).
    void FijarCarpeta(const QString& Carpeta);

public slots:
    // A save dialog refuses a name whose folder does not exist.
    void accept() override;
    // Closes the dialog together with the completion list of its file name
    // box, which Qt would otherwise leave drawn over the game, holding the
    // keyboard, after a name typed and confirmed with Enter.
    void done(int Resultado) override;

private:
    QString Ultimo;
    QString UltimoFiltro;
};

class TComandosOponente : public QObject {
    Q_OBJECT
public:
    // Ventana: the main window, parent of the file dialogs and the error
    // box; EditForm: the opponent editor, created at start-up.
    // Jugador: the computer player whose profile the commands change.
    TComandosOponente(QWidget* Ventana, TEditForm* EditForm, gemora::TJugadorClasico& Jugador);
    ~TComandosOponente() override;

    // "&Editar": the editor, modally; its result is not used.
    void Editar1Click();
    // "Oponente por &defecto": the default profile; the depth in use stays.
    void Oponentepordefecto1Click();
    // "&Seleccionar desde disco": reads the chosen file into IA and makes
    // its stored depth the depth in use. An error goes to the error box and
    // leaves the profile and the depth as they were.
    void Seleccionar1Click();
    // "&Grabar en disco": writes IA to the chosen file; an error goes to the
    // error box.
    void Grabaroponenteendisco1Click();

    TDialogoArchivo* OpenOponente() const noexcept { return Abrir.get(); }
    TDialogoArchivo* SaveOponente() const noexcept { return Guardar.get(); }

signals:
    // A profile was read from this file, or the default one was chosen.
    void PerfilCargado(const QString& Archivo);
    void PerfilPorDefecto();

protected:
    // Asks the user for a file name through one of the two dialogs; tests
    // replace it to answer without a dialog.
    virtual bool PedirArchivo(TDialogoArchivo& Dialogo, QString& Archivo);

private:
    QWidget* const Ventana;
    TEditForm* const EditForm;
    gemora::TJugadorClasico& Jugador;
    std::unique_ptr<TDialogoArchivo> Abrir;
    std::unique_ptr<TDialogoArchivo> Guardar;
};
