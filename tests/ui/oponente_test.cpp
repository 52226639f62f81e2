// The four opponent commands on the offscreen platform: reading and writing
// profile files (with the error box for files that fail), the default
// opponent, the editor shown modally, and the two file dialogs themselves.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "gemora_edt.h"
#include "gemora_error.h"
#include "gemora_ia.h"
#include "gemora_oponente.h"
#include "gemora_types.h"

using namespace gemora;

namespace {

// What one message box showed.
struct TCaja {
    QString Titulo;
    QString Texto;
    QMessageBox::Icon Icono;
    QMessageBox::StandardButtons Botones;
};

// Closes with OK every message box that opens while it lives, keeping what
// each one showed.
class TVigiaDeCajas {
public:
    TVigiaDeCajas() {
        QObject::connect(&Reloj, &QTimer::timeout, [this] {
            auto* Caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (Caja == nullptr) return;
            Cajas.push_back({Caja->windowTitle(), Caja->text(), Caja->icon(), Caja->standardButtons()});
            Caja->done(QMessageBox::Ok);
        });
        Reloj.start(5);
    }
    std::vector<TCaja> Cajas;

private:
    QTimer Reloj;
};

// Runs Accion as soon as the next modal dialog runs its event loop.
void AlAbrirse(std::function<void()> Accion) { QTimer::singleShot(0, std::move(Accion)); }

// The commands, with the file dialogs replaced by a scripted answer.
class TComandosDePrueba : public TComandosOponente {
public:
    using TComandosOponente::TComandosOponente;
    bool Acepta = true;
    QString Respuesta;
    std::vector<QString> Preguntados;  // object names of the dialogs asked

protected:
    bool PedirArchivo(TDialogoArchivo& Dialogo, QString& Archivo) override {
        Preguntados.push_back(Dialogo.objectName());
        if (Acepta) Archivo = Respuesta;
        return Acepta;
    }
};

// The computer player whose profile and depth the commands change.
TJugadorClasico Jugador;
// Its profile as it is now, and a change to it, made whole as the game
// makes it.
const TIA& IA = Jugador.Perfil();
void CambiarPerfil(const std::function<void(TIA&)>& Cambio) {
    TIA Perfil = Jugador.Perfil();
    Cambio(Perfil);
    Jugador.FijarPerfil(Perfil);
}

class OpponentCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reiniciar();
        // As the program's start-up does: the error box's caption.
        QApplication::setApplicationDisplayName(QStringLiteral("Gemora Para Windows"));
        ASSERT_TRUE(Carpeta.isValid());
    }
    void TearDown() override { Reiniciar(); }
    static void Reiniciar() {
        Jugador.FijarPerfil(TIA());
        Jugador.FijarProfundidad(ProfundidadInicial);
    }
    QString Ruta(const QString& Nombre) const { return Carpeta.filePath(Nombre); }
    static std::string Local(const QString& Archivo) { return QFile::encodeName(Archivo).toStdString(); }

    // A profile unlike the default one in every field.
    static TIA Distinto() {
        TIA Perfil;
        for (int n = 1; n <= 4; ++n)
            for (int k = 0; k <= 2; ++k) Perfil.FijarValorLinea(n, k, 100 * n + k + 1);
        for (int c = 1; c <= 4; ++c) Perfil.FijarValorCaptura(c, 9000 + c);
        Perfil.FijarProfundidad(7);
        Perfil.Id = "Leído de disco";
        return Perfil;
    }
    static void ExpectProfile(const TIA& Esperado) {
        for (int n = 1; n <= 4; ++n)
            for (int k = 0; k <= 2; ++k) EXPECT_EQ(IA.ValorLinea(n, k), Esperado.ValorLinea(n, k));
        for (int c = 1; c <= 4; ++c) EXPECT_EQ(IA.ValorCaptura(c), Esperado.ValorCaptura(c));
        EXPECT_EQ(IA.Profundidad, Esperado.Profundidad);
        EXPECT_EQ(IA.Id, Esperado.Id);
    }

    QTemporaryDir Carpeta;
    TEditForm Editor{Jugador};
    TComandosDePrueba Comandos{nullptr, &Editor, Jugador};
};

TEST(ErrorBoxTest, AddsAFullStopOnlyAfterACharacterThatSortsAfterIt) {
    const struct {
        const char* Mensaje;
        const char* Texto;
    } Casos[] = {
        {"Cannot open file /tmp/a.gia", "Cannot open file /tmp/a.gia."},
        {"Termina en punto.", "Termina en punto."},
        {"Termina en barra/", "Termina en barra/."},  // '/' comes right after '.'
        {"Termina en guion-", "Termina en guion-"},   // '-' comes right before it
        {"(Permission denied)", "(Permission denied)"},
        {"¿Qué?", "¿Qué?."},
        {"válido: 7", "válido: 7."},
        {"Termina en acento á", "Termina en acento á."},
        {"", ""},
    };
    for (const auto& Caso : Casos)
        EXPECT_EQ(TextoError(QString::fromUtf8(Caso.Mensaje)), QString::fromUtf8(Caso.Texto)) << Caso.Mensaje;
}

TEST_F(OpponentCommandsTest, ReadingAProfileSetsItAndMakesItsStoredDepthTheDepthInUse) {
    const TIA Perfil = Distinto();
    Perfil.Grabar(Local(Ruta("perfil.gia")));
    Comandos.Respuesta = Ruta("perfil.gia");
    TVigiaDeCajas Vigia;
    Comandos.Seleccionar1Click();
    EXPECT_EQ(Comandos.Preguntados, std::vector<QString>{"OpenOponente"});
    ExpectProfile(Perfil);
    EXPECT_EQ(Jugador.Profundidad(), 7);
    EXPECT_TRUE(Vigia.Cajas.empty());
}

TEST_F(OpponentCommandsTest, ACancelledFileDialogDoesNothing) {
    CambiarPerfil([&](TIA& p) { p.FijarValorLinea(2, 1, 77); });
    Jugador.FijarProfundidad(5);
    const TIA Antes = IA;
    Distinto().Grabar(Local(Ruta("perfil.gia")));
    Comandos.Respuesta = Ruta("perfil.gia");
    Comandos.Acepta = false;
    Comandos.Seleccionar1Click();
    Comandos.Grabaroponenteendisco1Click();
    EXPECT_EQ(Comandos.Preguntados, (std::vector<QString>{"OpenOponente", "SaveOponente"}));
    ExpectProfile(Antes);
    EXPECT_EQ(Jugador.Profundidad(), 5);
    EXPECT_EQ(QDir(Carpeta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"perfil.gia"});
}

// A file that cannot be read shows the error box and changes nothing.
TEST_F(OpponentCommandsTest, AFileThatCannotBeReadShowsTheErrorBoxAndChangesNothing) {
    QFile Corto(Ruta("corto.gia"));
    ASSERT_TRUE(Corto.open(QIODevice::WriteOnly));
    Corto.write("\x02\x00\x00\x00\x0c\x00", 6);
    Corto.close();
    QDir(Carpeta.path()).mkdir(QStringLiteral("carpeta.gia"));
    // The engine's own message for the malformed file, without the full stop.
    std::string Mensaje;
    try {
        TIA().Cargar(Local(Ruta("corto.gia")));
    } catch (const EArchivoOponente& Error) {
        Mensaje = Error.what();
    }
    ASSERT_FALSE(Mensaje.empty());
    ASSERT_NE(Mensaje.back(), '.');

    const struct {
        QString Archivo, Texto;
    } Casos[] = {
        {Ruta("corto.gia"), QString::fromStdString(Mensaje) + "."},
        {Ruta("falta.gia"), "Cannot open file " + Ruta("falta.gia") + "."},
        {Ruta("carpeta.gia"), "Cannot open file " + Ruta("carpeta.gia") + "."},
    };
    for (const auto& Caso : Casos) {
        SCOPED_TRACE(Caso.Archivo.toStdString());
        Reiniciar();
        CambiarPerfil([&](TIA& p) { p.FijarValorLinea(2, 1, 77); });
        CambiarPerfil([&](TIA& p) { p.Id = "Antes"; });
        Jugador.FijarProfundidad(5);
        const TIA Antes = IA;
        Comandos.Respuesta = Caso.Archivo;
        TVigiaDeCajas Vigia;
        Comandos.Seleccionar1Click();
        ASSERT_EQ(Vigia.Cajas.size(), 1u);
        EXPECT_EQ(Vigia.Cajas[0].Texto, Caso.Texto);
        EXPECT_EQ(Vigia.Cajas[0].Titulo, QStringLiteral("Gemora Para Windows"));
        EXPECT_EQ(Vigia.Cajas[0].Icono, QMessageBox::Critical);
        EXPECT_EQ(Vigia.Cajas[0].Botones, QMessageBox::StandardButtons(QMessageBox::Ok));
        ExpectProfile(Antes);
        EXPECT_EQ(Jugador.Profundidad(), 5);
    }
}

TEST_F(OpponentCommandsTest, SavingWritesTheStoredDepthNotTheDepthInUse) {
    Jugador.FijarPerfil(Distinto());  // stored depth 7
    Jugador.FijarProfundidad(1);
    Comandos.Respuesta = Ruta("guardado.gia");
    TVigiaDeCajas Vigia;
    Comandos.Grabaroponenteendisco1Click();
    EXPECT_EQ(Comandos.Preguntados, std::vector<QString>{"SaveOponente"});
    EXPECT_TRUE(Vigia.Cajas.empty());

    Jugador.FijarPerfil(TIA());
    CambiarPerfil([&](TIA& p) { p.Cargar(Local(Ruta("guardado.gia"))); });
    ExpectProfile(Distinto());
    EXPECT_EQ(Jugador.Profundidad(), 1);
}

TEST_F(OpponentCommandsTest, SavingToAnImpossiblePlaceShowsCannotCreateFile) {
    const QString Imposible = Ruta("no_existe/perfil.gia");
    Comandos.Respuesta = Imposible;
    TVigiaDeCajas Vigia;
    Comandos.Grabaroponenteendisco1Click();
    ASSERT_EQ(Vigia.Cajas.size(), 1u);
    EXPECT_EQ(Vigia.Cajas[0].Texto, "Cannot create file " + Imposible + ".");
    EXPECT_EQ(Vigia.Cajas[0].Icono, QMessageBox::Critical);
    EXPECT_FALSE(QFileInfo::exists(Imposible));
    ExpectProfile(TIA());
}

TEST_F(OpponentCommandsTest, TheDefaultOpponentKeepsTheDepthInUse) {
    Jugador.FijarPerfil(Distinto());
    Jugador.FijarProfundidad(5);
    Comandos.Oponentepordefecto1Click();
    ExpectProfile(TIA());
    EXPECT_EQ(IA.Profundidad, 2);
    EXPECT_EQ(Jugador.Profundidad(), 5);
    EXPECT_TRUE(Comandos.Preguntados.empty());

    Editor.show();
    EXPECT_EQ(Editor.TB_Prof->value(), 5);
    EXPECT_EQ(Editor.LV_Baremo->item(3, 3)->text(), QStringLiteral("400000"));
    EXPECT_EQ(Editor.Edt_Id->text(), QStringLiteral("Por defecto"));
}

TEST_F(OpponentCommandsTest, EditShowsTheEditorModally) {
    bool Modal = false;
    AlAbrirse([&] {
        Modal = QApplication::activeModalWidget() == &Editor;
        Editor.Edt_Id->setText(QStringLiteral("Desde el menú"));
        QTest::mouseClick(Editor.Btn_Ok, Qt::LeftButton);
    });
    Comandos.Editar1Click();
    EXPECT_TRUE(Modal);
    EXPECT_FALSE(Editor.isVisible());
    EXPECT_EQ(IA.Id, "Desde el menú");
}

// The real dialogs: their settings, the name and filter they start from,
// the default suffix and the save dialog's refusal of a missing folder.
TEST_F(OpponentCommandsTest, TheFileDialogsStartFromTheirLastChoice) {
    TComandosOponente Reales(nullptr, &Editor, Jugador);
    TDialogoArchivo* Abrir = Reales.OpenOponente();
    TDialogoArchivo* Guardar = Reales.SaveOponente();
    EXPECT_EQ(Abrir->objectName(), QStringLiteral("OpenOponente"));
    EXPECT_EQ(Abrir->windowTitle(), QStringLiteral("Seleccion de oponente"));
    EXPECT_EQ(Abrir->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(Abrir->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(Guardar->objectName(), QStringLiteral("SaveOponente"));
    EXPECT_EQ(Guardar->windowTitle(), QStringLiteral("Guardar oponente"));
    EXPECT_EQ(Guardar->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_FALSE(Guardar->testOption(QFileDialog::DontConfirmOverwrite));
    for (TDialogoArchivo* Dialogo : {Abrir, Guardar}) {
        EXPECT_EQ(Dialogo->defaultSuffix(), QStringLiteral("gia"));
        EXPECT_TRUE(Dialogo->testOption(QFileDialog::DontUseNativeDialog));
    }

    const TIA Perfil = Distinto();
    Perfil.Grabar(Local(Ruta("perfil.gia")));
    const QString Inicio = QDir::currentPath();
    QString Nombre, Filtro, Carpeta_;
    QStringList Filtros;
    auto Ver = [&](QFileDialog* Dialogo) {
        Nombre = Dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        Carpeta_ = Dialogo->directory().absolutePath();
        Filtros.clear();
        const auto* Tipos = Dialogo->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        Filtro = Tipos->currentText();
        for (int i = 0; i < Tipos->count(); ++i) Filtros << Tipos->itemText(i);
    };

    // First opening: "noname.ia" in the working directory, the first filter.
    AlAbrirse([&] {
        Ver(Abrir);
        Abrir->selectNameFilter(QStringLiteral("Todos (*)"));
        Abrir->selectFile(Ruta("perfil.gia"));
        Abrir->accept();
    });
    Reales.Seleccionar1Click();
    EXPECT_EQ(Nombre, QStringLiteral("noname.ia"));
    EXPECT_EQ(Carpeta_, Inicio);
    EXPECT_EQ(Filtro, QStringLiteral("Oponentes Gemora"));
    EXPECT_EQ(Filtros, (QStringList{"Oponentes Gemora", "Todos"}));
    ExpectProfile(Perfil);
    EXPECT_EQ(Jugador.Profundidad(), 7);

    // Next opening: the file and the filter chosen last.
    AlAbrirse([&] {
        Ver(Abrir);
        Abrir->reject();
    });
    Reales.Seleccionar1Click();
    EXPECT_EQ(Nombre, QStringLiteral("perfil.gia"));
    EXPECT_EQ(Carpeta_, QDir(Carpeta.path()).absolutePath());
    EXPECT_EQ(Filtro, QStringLiteral("Todos"));

    // Saving: "noname.gia" at first; a name without extension gets ".gia".
    Jugador.FijarPerfil(TIA());
    AlAbrirse([&] {
        Ver(Guardar);
        Guardar->selectFile(Ruta("nuevo"));
        Guardar->accept();
    });
    Reales.Grabaroponenteendisco1Click();
    EXPECT_EQ(Nombre, QStringLiteral("noname.gia"));
    EXPECT_EQ(Filtro, QStringLiteral("Oponentes Gemora"));
    EXPECT_TRUE(QFileInfo::exists(Ruta("nuevo.gia")));
    EXPECT_EQ(Guardar->UltimoArchivo(), Ruta("nuevo.gia"));

    // A name in a folder that does not exist is refused with a warning, and
    // the dialog stays open.
    bool SigueAbierto = false;
    TVigiaDeCajas Vigia;
    AlAbrirse([&] {
        Ver(Guardar);
        Guardar->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(Ruta("falta/otro.gia"));
        Guardar->accept();
        SigueAbierto = Guardar->isVisible();
        Guardar->reject();
    });
    Reales.Grabaroponenteendisco1Click();
    EXPECT_EQ(Nombre, QStringLiteral("nuevo.gia"));
    EXPECT_TRUE(SigueAbierto);
    ASSERT_EQ(Vigia.Cajas.size(), 1u);
    EXPECT_TRUE(Vigia.Cajas[0].Texto.contains(Ruta("falta"))) << Vigia.Cajas[0].Texto.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Ruta("falta")));
}

}  // namespace

namespace {

// A name typed into the open dialog and confirmed with Enter closes the
// dialog together with the completion list that typing opened, which would
// otherwise stay drawn over the game and hold the keyboard.
TEST(ProfileDialogs, ClosingTakesTheCompletionListAlong) {
    QTemporaryDir Carpeta;
    ASSERT_TRUE(Carpeta.isValid());
    QFile Perfil(Carpeta.filePath(QStringLiteral("perfil.gia")));
    ASSERT_TRUE(Perfil.open(QIODevice::WriteOnly));
    Perfil.close();

    TDialogoArchivo Dialogo(nullptr, QStringLiteral("Seleccion de oponente"), QStringLiteral("noname.ia"),
                            QFileDialog::AcceptOpen);
    Dialogo.setDirectory(Carpeta.path());
    Dialogo.open();
    auto* Caja = Dialogo.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(Caja, nullptr);
    ASSERT_NE(Caja->completer(), nullptr);
    Caja->setFocus();
    QTest::keyClicks(Caja, Carpeta.filePath(QStringLiteral("pe")));
    QAbstractItemView* Lista = Caja->completer()->popup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Lista->isVisible(); }, 3000)) << "no completion list";
    // Enter on an existing file's name ends in done().
    Dialogo.done(QDialog::Accepted);
    EXPECT_FALSE(Dialogo.isVisible());
    EXPECT_FALSE(Lista->isVisible());
}

}  // namespace
