// What the window keeps between runs, in a settings file and a data folder
// of each test's own: the options, the unfinished game, the statistics; and
// the list of moves.
#include <QActionGroup>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>

#include <unistd.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "gemora_ajustes.h"
#include "gemora_comandos_partida.h"
#include "gemora_estadisticas_form.h"
#include "gemora_lista_jugadas.h"
#include "gemora_memoria.h"
#include "gemora_opciones.h"
#include "gemora_oponente.h"
#include "gemora_partida_file.h"
#include "main_window_support.h"

using namespace prueba;

namespace {

class Memory : public ::testing::Test {
protected:
    QTemporaryDir Carpeta;
    QString Ajustes() const { return Carpeta.filePath(QStringLiteral("gemora.conf")); }
    QString Datos() const { return Carpeta.filePath(QStringLiteral("datos")); }
    QString Pendiente() const { return QDir(Datos()).filePath(TMemoria::ArchivoPendiente); }

    // A start of the program: the window and its memory.
    std::unique_ptr<TMainForm> Arrancar() { return Arrancar(Datos()); }
    std::unique_ptr<TMainForm> Arrancar(const QString& CarpetaDatos) {
        auto Form = std::make_unique<TMainForm>();
        new TMemoria(*Form, std::make_unique<TAjustes>(Ajustes(), CarpetaDatos));
        return Form;
    }
    // The moves of the unfinished game's file.
    std::size_t JugadasPendientes() const {
        return gemora::CargarPartida(QFile::encodeName(Pendiente()).toStdString()).Jugadas.size();
    }
    // The status bar's lasting mark: its text, or empty while hidden.
    static QString Marca(const TMainForm& Form) {
        const QToolButton* m = Form.Memoria()->Marca;
        return m->isVisibleTo(&Form) ? m->text() : QString();
    }
    // The end of a run by "&Salir".
    static void Salir(std::unique_ptr<TMainForm>& Form) {
        prueba::Accion(*Form, "ExitItem")->trigger();
        Form.reset();
    }
    // Moves by a person on each side.
    static void Jugar(TMainForm& Form, std::initializer_list<std::pair<int, int>> Puntos) {
        for (auto [Fila, Columna] : Puntos) Clic(Form, Fila, Columna);
    }
    static std::vector<QString> Filas(const TMemoria& m, int Columna) {
        std::vector<QString> t;
        for (int i = 0; i < m.Lista->Arbol()->topLevelItemCount(); ++i)
            t.push_back(m.Lista->Arbol()->topLevelItem(i)->text(Columna));
        return t;
    }
    static int Elegida(const TMemoria& m) {
        QTreeWidget* a = m.Lista->Arbol();
        return a->currentItem() == nullptr || !a->currentItem()->isSelected()
                   ? -1
                   : a->indexOfTopLevelItem(a->currentItem());
    }
    TVigia Vigia;
};

// Every checkable item of the window, by name, and its check mark.
std::vector<std::pair<QString, bool>> Marcas(const TMainForm& Form) {
    std::vector<std::pair<QString, bool>> m;
    for (QAction* a : Form.findChildren<QAction*>()) {
        QObject* Padre = a->parent();
        if (qobject_cast<QActionGroup*>(Padre) != nullptr) Padre = Padre->parent();
        if (Padre == &Form && a->isCheckable()) m.emplace_back(a->objectName(), a->isChecked());
    }
    return m;
}

}  // namespace

TEST_F(Memory, AFirstStartHasTheFirstStatesAndEveryOptionComesBackAfterARestart) {
    auto Form = Arrancar();
    TMainForm Simple;
    // The radio items too, which are their groups' children.
    const std::vector<std::pair<QString, bool>> Primeras = Marcas(Simple);
    EXPECT_NE(std::find(Primeras.begin(), Primeras.end(), std::pair(QStringLiteral("Humano1"), false)), Primeras.end());
    for (auto [Nombre, Marca] : Primeras)
        EXPECT_EQ(Form->findChild<QAction*>(Nombre)->isChecked(), Marca) << Nombre.toStdString();
    EXPECT_TRUE(prueba::Accion(*Form, "MostrarPresentacion1")->isChecked());
    EXPECT_FALSE(prueba::Accion(*Form, "ContinuarAlIniciar1")->isChecked());
    EXPECT_FALSE(prueba::Accion(*Form, "ListaJugadas1")->isChecked());

    for (QAction* a : {prueba::Accion(*Form, "Perdedor1"), prueba::Accion(*Form, "Humano1"),
                       prueba::Accion(*Form, "Amarillo1"), prueba::Accion(*Form, "Avisar3"),
                       prueba::Accion(*Form, "AvisarCaptura"), prueba::Accion(*Form, "Autocentrado"),
                       prueba::Accion(*Form, "JugarAutomaticamente1"), prueba::Accion(*Form, "ListaJugadas1"),
                       prueba::Accion(*Form, "MostrarPresentacion1"), prueba::Accion(*Form, "ContinuarAlIniciar1")})
        a->trigger();
    Form->ComandosPartida()->OpenPartida()->FijarCarpeta(Carpeta.path());
    const std::vector<std::pair<QString, bool>> Antes = Marcas(*Form);
    Form->resize(640, 500);
    Salir(Form);

    Form = Arrancar();
    EXPECT_EQ(Marcas(*Form), Antes);
    // The options act as when chosen: a person plays side 1, the colours,
    // auto-centring, the list shown.
    EXPECT_FALSE(Form->Partida().Juego().Jugador(1).Piensa());
    EXPECT_FALSE(prueba::Parte<QMenu>(*Form, "InteligenciaArtificial1")->menuAction()->isEnabled());
    EXPECT_FALSE(prueba::Accion(*Form, "CentrarGema1")->isEnabled());
    EXPECT_TRUE(Form->Partida().Automatico());
    EXPECT_FALSE(Form->Memoria()->Lista->isHidden());
    EXPECT_EQ(Form->size(), QSize(640, 500));
    EXPECT_EQ(QFileInfo(Form->ComandosPartida()->OpenPartida()->UltimoArchivo()).absolutePath(),
              QFileInfo(Carpeta.path()).absoluteFilePath());
    EXPECT_TRUE(Form->Memoria()->Presentacion() == false);
}

// The schema of kept options names every checkable item of the window once,
// with the item's kind and first mark as its default.
TEST(KeptOptions, TheSchemaCoversEveryCheckableItemWithItsFirstState) {
    TMainForm Simple;
    const std::vector<TOpcionGuardada> Esquema = OpcionesGuardadas();
    EXPECT_EQ(Esquema.size(), Marcas(Simple).size());
    for (const TOpcionGuardada& o : Esquema) {
        SCOPED_TRACE(o.Item.toStdString());
        EXPECT_EQ(std::count_if(Esquema.begin(), Esquema.end(), [&](const auto& p) { return p.Clave == o.Clave; }), 1);
        const QAction* Item = Simple.ItemMarcable(o.Item);
        ASSERT_NE(Item, nullptr);
        EXPECT_EQ(Item->isChecked(), o.Defecto);
        EXPECT_EQ(Item->actionGroup() != nullptr, o.Clase == TOpcionGuardada::TClase::Radio);
    }
}

// A renamed item follows its key: what a player saved under the old name
// still applies, and a change is written under that same key.
TEST_F(Memory, ARenamedItemKeepsTheOptionSavedUnderItsKey) {
    {
        QFile f(Ajustes());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[opciones]\nHumano1=true\nComputadora1=false\nAvisar3=true\n");
    }
    std::vector<TOpcionGuardada> Esquema = OpcionesGuardadas();
    for (TOpcionGuardada& o : Esquema)
        if (o.Item == QStringLiteral("Humano1") || o.Item == QStringLiteral("Avisar3"))
            o.Item += QStringLiteral("Nuevo");
    auto Form = std::make_unique<TMainForm>();
    Accion(*Form, "Humano1")->setObjectName(QStringLiteral("Humano1Nuevo"));
    Accion(*Form, "Avisar3")->setObjectName(QStringLiteral("Avisar3Nuevo"));
    new TMemoria(*Form, std::make_unique<TAjustes>(Ajustes(), Datos()), Esquema);
    EXPECT_TRUE(Accion(*Form, "Humano1Nuevo")->isChecked());
    EXPECT_FALSE(Form->OpcionesPartida().ContraComputadora);
    EXPECT_TRUE(Accion(*Form, "Avisar3Nuevo")->isChecked());
    Accion(*Form, "Avisar3Nuevo")->trigger();
    Salir(Form);
    const TAjustes Leidos(Ajustes(), Datos());
    EXPECT_FALSE(Leidos.Marca(QStringLiteral("opciones/Avisar3"), true));
    EXPECT_TRUE(Leidos.Texto(QStringLiteral("opciones/Avisar3Nuevo")).isEmpty());
    EXPECT_TRUE(Leidos.Marca(QStringLiteral("opciones/Humano1"), false));
}

TEST_F(Memory, AMalformedSettingsFileOrValueGivesTheDefaults) {
    for (const QByteArray& Texto :
         {QByteArray("\xff\xfe[opciones\n\0\0=\x01", 14),
          QByteArray("[opciones]\nHumano1=quiza\nAmarillo1=1\nAvisar3=\nListaJugadas1=@Variant(\\0\\0)\n"
                     "[ventana]\ngeometria=basura\n[oponente]\narchivo=/no/existe.gia\n")}) {
        {
            QFile f(Ajustes());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(Texto);
        }
        auto Form = Arrancar();
        TMainForm Simple;
        EXPECT_EQ(Marcas(*Form).size(), Marcas(Simple).size());
        for (auto [Nombre, Marca] : Marcas(Simple))
            EXPECT_EQ(Form->findChild<QAction*>(Nombre)->isChecked(), Marca) << Nombre.toStdString();
        EXPECT_TRUE(Form->Memoria()->Presentacion());
        EXPECT_EQ(Form->Partida().Clasico().Perfil().Id, "Por defecto");
        Form.reset();
    }
    // The missing profile file was named in the status bar.
    auto Form = Arrancar();
    EXPECT_TRUE(Form->Panel(1)->text().contains(QStringLiteral("/no/existe.gia")))
        << Form->Panel(1)->text().toStdString();
}

TEST_F(Memory, TheUnfinishedGameSurvivesACrashAndContinues) {
    auto Form = Arrancar();
    prueba::Accion(*Form, "Humano1")->trigger();
    EXPECT_FALSE(prueba::Accion(*Form, "ContinuarPartida1")->isEnabled());
    Jugar(*Form, {{0, 0}, {1, 1}, {4, 4}});
    ASSERT_TRUE(QFileInfo::exists(Pendiente()));
    // The game of this run is not "the previous one".
    EXPECT_FALSE(prueba::Accion(*Form, "ContinuarPartida1")->isEnabled());
    Form.reset();  // no close: as a crash

    Form = Arrancar();
    EXPECT_TRUE(Form->Partida().Tablero().Historia().Vacio());
    ASSERT_TRUE(prueba::Accion(*Form, "ContinuarPartida1")->isEnabled());
    prueba::Accion(*Form, "ContinuarPartida1")->trigger();
    EXPECT_EQ(Form->Partida().Tablero().Jugada(), 4);
    EXPECT_EQ(Form->Partida().Tablero().Zona().Ficha(4, 4), 0);
    EXPECT_EQ(Form->Partida().Turno(), 1);
    EXPECT_TRUE(prueba::Accion(*Form, "Humano1")->isChecked());
    EXPECT_EQ(Vista(*Form, 1, 1), TVista::Verde);

    // "Continuar al iniciar" opens it after the start without a click.
    prueba::Accion(*Form, "ContinuarAlIniciar1")->trigger();
    Form.reset();
    Form = Arrancar();
    Form->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Form->Partida().Tablero().Jugada() == 4; }, 2000));

    // A new game with no move removes it.
    Form->NuevaPartidaClick();
    EXPECT_FALSE(QFileInfo::exists(Pendiente()));
}

TEST_F(Memory, ADamagedUnfinishedGameIsRefusedAndSetAsideNotLost) {
    QDir().mkpath(Datos());
    {
        QFile f(Pendiente());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("gemora-partida 1\njugada 0 99 99\n");
    }
    auto Form = Arrancar();
    ASSERT_TRUE(prueba::Accion(*Form, "ContinuarPartida1")->isEnabled());
    prueba::Accion(*Form, "ContinuarPartida1")->trigger();
    ASSERT_EQ(Vigia.Vistos.size(), 1U);
    EXPECT_EQ(Vigia.Vistos[0].Tipo, "box");
    EXPECT_TRUE(Form->Partida().Tablero().Historia().Vacio());
    EXPECT_FALSE(QFileInfo::exists(Pendiente()));
    const QStringList Apartados = QDir(Datos()).entryList({QStringLiteral("partida_pendiente-danada-*.gpa")});
    ASSERT_EQ(Apartados.size(), 1);
    EXPECT_TRUE(Form->Panel(1)->text().contains(Apartados[0]));
    EXPECT_FALSE(prueba::Accion(*Form, "ContinuarPartida1")->isEnabled());
}

TEST_F(Memory, AGameIsAbandonedOnlyOnceBothSidesHaveMoved) {
    auto Form = Arrancar();
    prueba::Accion(*Form, "Humano1")->trigger();
    auto Abandonadas = [&] {
        const auto& t = Form->Memoria()->Estadisticas().Todos();
        return t.count("persona") != 0U ? t.at("persona").Abandonadas : 0;
    };
    Jugar(*Form, {{0, 0}});
    Form->NuevaPartidaClick();
    EXPECT_EQ(Abandonadas(), 0) << "one move only";
    Jugar(*Form, {{0, 0}, {1, 1}});
    Form->Deshacer1Click();
    Form->NuevaPartidaClick();
    EXPECT_EQ(Abandonadas(), 0) << "taken back to one move";
    Jugar(*Form, {{0, 0}, {1, 1}});
    Form->NuevaPartidaClick();
    EXPECT_EQ(Abandonadas(), 1) << "by Nueva";
    Jugar(*Form, {{0, 0}, {1, 1}});
    Salir(Form);
    Form = Arrancar();
    EXPECT_EQ(Abandonadas(), 2) << "by Salir, kept in the data folder";
    // The game left by Salir, continued, counts once: by how it ends.
    prueba::Accion(*Form, "ContinuarPartida1")->trigger();
    EXPECT_EQ(Abandonadas(), 1);
    Form->NuevaPartidaClick();
    EXPECT_EQ(Abandonadas(), 2);
}

TEST_F(Memory, WonAndLostGamesAreCountedPerOpponentAndShownInTheTable) {
    auto Form = Arrancar();
    prueba::Accion(*Form, "Humano1")->trigger();
    // The player makes five in a row; then the opponent does.
    Jugar(*Form, {{5, -2}, {-8, -8}, {5, -1}, {-8, -6}, {5, 0}, {-8, -4}, {5, 1}, {-8, -2}, {5, 2}});
    Jugar(*Form, {{-8, -8}, {5, -2}, {-8, -6}, {5, -1}, {-8, -4}, {5, 0}, {-8, -2}, {5, 1}, {-8, 0}, {5, 2}});
    Jugar(*Form, {{5, -2}, {-8, -8}, {5, -1}, {-8, -6}, {5, 0}, {-8, -4}, {5, 1}, {-8, -2}, {5, 2}});
    const gemora::TMarcador m = Form->Memoria()->Estadisticas().Todos().at("persona");
    EXPECT_EQ(m.Ganadas, 2);
    EXPECT_EQ(m.Perdidas, 1);
    EXPECT_EQ(m.Abandonadas, 0) << "a won game is not given up by the next one";
    EXPECT_EQ(m.MejorRacha, 1);
    EXPECT_FALSE(QFileInfo::exists(Pendiente())) << "a finished game is not kept";

    TEstadisticasForm& Dialogo = *Form->Memoria()->EstadisticasForm;
    Dialogo.Mostrar(Form->Memoria()->Estadisticas());
    ASSERT_EQ(Dialogo.Tabla()->rowCount(), 1);
    std::vector<QString> Fila;
    for (int c = 0; c < 5; ++c) Fila.push_back(Dialogo.Tabla()->item(0, c)->text());
    EXPECT_EQ(Fila, (std::vector<QString>{"Persona", "2", "1", "0", "1"}));

    // "Borrar" asks first; a refusal keeps everything.
    Dialogo.Confirmar = [] { return false; };
    Dialogo.BotonBorrar()->click();
    EXPECT_EQ(Dialogo.Tabla()->rowCount(), 1);
    Dialogo.Confirmar = [] { return true; };
    Dialogo.BotonBorrar()->click();
    EXPECT_TRUE(Form->Memoria()->Estadisticas().Vacias());
    Form.reset();
    Form = Arrancar();
    EXPECT_TRUE(Form->Memoria()->Estadisticas().Vacias());
}

TEST_F(Memory, TheComputerIsCountedByItsProfileAndDepth) {
    auto Form = Arrancar();
    EXPECT_EQ(Form->Memoria()->ClaveOponente(),
              "clasico:Por defecto:" + std::to_string(Form->Partida().Clasico().Profundidad()));
    EXPECT_EQ(Form->Memoria()->NombreOponente(),
              "Por defecto (profundidad " + std::to_string(Form->Partida().Clasico().Profundidad()) + ")");
    prueba::Accion(*Form, "Humano1")->trigger();
    EXPECT_EQ(Form->Memoria()->ClaveOponente(), "persona");
}

TEST_F(Memory, TheListFollowsMovesTakeBacksOpenedGamesAndTheReplay) {
    auto Form = Arrancar();
    const TMemoria& m = *Form->Memoria();
    prueba::Accion(*Form, "Humano1")->trigger();
    // A capture: the yellow pair at (0, 1), (0, 2) between two green gems.
    Jugar(*Form, {{0, 0}, {0, 1}, {5, 5}, {0, 2}, {0, 3}});
    EXPECT_EQ(Filas(m, 0), (std::vector<QString>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(Filas(m, 1), (std::vector<QString>{"Amarillo", "Verde", "Amarillo", "Verde", "Amarillo"}));
    EXPECT_EQ(Filas(m, 2).back(), QStringLiteral("( 3 , 0 )"));
    EXPECT_EQ(Filas(m, 3), (std::vector<QString>{"", "", "", "", "1"}));
    EXPECT_EQ(Elegida(m), 4);

    Form->Deshacer1Click();
    EXPECT_EQ(Filas(m, 0).size(), 4U);
    EXPECT_EQ(Elegida(m), 3);

    // A game opened: the kept one, in a new run.
    Form.reset();
    Form = Arrancar();
    EXPECT_EQ(Form->Memoria()->Lista->Arbol()->topLevelItemCount(), 0);
    prueba::Accion(*Form, "ContinuarPartida1")->trigger();
    EXPECT_EQ(Filas(*Form->Memoria(), 2), (std::vector<QString>{"( 0 , 0 )", "( 1 , 0 )", "( 5 , 5 )", "( 2 , 0 )"}));

    // The replay selects the move it has just shown.
    prueba::Accion(*Form, "RepetirPartida1")->trigger();
    ASSERT_TRUE(Form->Partida().Repitiendo());
    EXPECT_EQ(Filas(*Form->Memoria(), 0).size(), 4U);
    EXPECT_EQ(Elegida(*Form->Memoria()), -1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Form->Partida().PasoRepeticion() == 2; }, 5000));
    EXPECT_EQ(Elegida(*Form->Memoria()), 1);
    Form->DetenerClick();
    EXPECT_EQ(Elegida(*Form->Memoria()), 3);
}

TEST_F(Memory, WithoutThePresentationTheStartShowsNoAboutBox) {
    prueba::Accion(*Arrancar(), "MostrarPresentacion1")->trigger();
    auto Form = Arrancar();
    TAboutBox Acerca(Form.get());
    Form->SetAboutBox(&Acerca);
    Form->show();
    QTest::qWait(300);
    EXPECT_TRUE(Vigia.Vistos.empty());
    // The about command still shows it.
    prueba::Accion(*Form, "About1")->trigger();
    EXPECT_EQ(Vigia.Tipos(), std::vector<std::string>{"about"});
    Form->SetAboutBox(nullptr);
}

TEST_F(Memory, TheOpponentProfileReadFromAFileIsReadAgainAtStart) {
    const QString Archivo = Carpeta.filePath(QStringLiteral("mio.gia"));
    gemora::TIA Perfil;
    Perfil.Id = "Mío";
    Perfil.FijarProfundidad(3);
    Perfil.Grabar(QFile::encodeName(Archivo).toStdString());
    TAjustes(Ajustes(), Datos()).Escribir(QStringLiteral("oponente/archivo"), Archivo);
    auto Form = Arrancar();
    EXPECT_EQ(Form->Partida().Clasico().Perfil().Id, "Mío");
    EXPECT_EQ(Form->Partida().Clasico().Profundidad(), 3);
    EXPECT_EQ(Form->Memoria()->NombreOponente(), "Mío (profundidad 3)");
}

namespace {
// Fourteen moves of two persons: no capture, no line of five.
const std::initializer_list<std::pair<int, int>> Catorce = {{0, 0},  {1, 1},  {8, 8},   {-9, 9},  {-8, 8},
                                                            {9, -9}, {8, -8}, {-9, -9}, {-8, -8}, {11, 0},
                                                            {10, 0}, {0, 11}, {0, 10},  {-11, 0}};
}  // namespace

TEST_F(Memory, AComputerThatStartsByItselfDoesNotReplaceTheUnfinishedGame) {
    auto Form = Arrancar();
    prueba::Accion(*Form, "Humano1")->trigger();
    Jugar(*Form, Catorce);
    // Then the computer plays side 1, starts and plays by itself.
    for (QAction* a : {prueba::Accion(*Form, "Computadora1"), prueba::Accion(*Form, "GemasVerdes1"),
                       prueba::Accion(*Form, "JugarAutomaticamente1")})
        a->trigger();
    Salir(Form);
    ASSERT_EQ(JugadasPendientes(), 14U);

    // At each start the computer plays the new game's first move at once:
    // the game of 14 moves stays, to be continued by hand or at the start.
    for (const bool AlIniciar : {false, true}) {
        Form = Arrancar();
        prueba::Accion(*Form, "ContinuarAlIniciar1")->setChecked(AlIniciar);
        Form->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Form->Partida().Tablero().Jugada() == (AlIniciar ? 15 : 2); }, 10000))
            << AlIniciar;
        EsperarComputadora(*Form);
        EXPECT_EQ(JugadasPendientes(), 14U) << AlIniciar;
        if (!AlIniciar) {
            ASSERT_TRUE(prueba::Accion(*Form, "ContinuarPartida1")->isEnabled());
            prueba::Accion(*Form, "ContinuarPartida1")->trigger();
            EXPECT_EQ(Form->Partida().Tablero().Jugada(), 15);
        }
        prueba::Accion(*Form, "ContinuarAlIniciar1")->setChecked(false);
        Salir(Form);
    }
}

TEST_F(Memory, AnOptionChangedDuringAGameIsKeptWithItAndComesBackWithIt) {
    const struct {
        const char* Item;
        std::function<bool(const TMainForm&)> Vuelve;
    } Casos[] = {
        {"Facil1",
         [](const TMainForm& f) {
             return f.Partida().Juego().Nivel() == 2 && prueba::Accion(f, "Facil1")->isChecked();
         }},
        {"Aleatorio1", [](const TMainForm& f) { return prueba::Accion(f, "Aleatorio1")->isChecked(); }},
    };
    for (const auto& Caso : Casos) {
        auto Form = Arrancar();
        Form->NuevaPartidaClick();
        Jugar(*Form, {{0, 0}});
        Form->findChild<QAction*>(QString::fromLatin1(Caso.Item))->trigger();
        Form.reset();  // no close: as a crash
        Form = Arrancar();
        // Another option chosen before continuing gives way to the game's.
        prueba::Accion(*Form, "Clasico1")->trigger();
        prueba::Accion(*Form, "GemasAmarillas1")->trigger();
        prueba::Accion(*Form, "ContinuarPartida1")->trigger();
        EXPECT_EQ(Form->Partida().Tablero().Jugada(), 2) << Caso.Item;
        EXPECT_TRUE(Caso.Vuelve(*Form)) << Caso.Item;
        // And it is the option kept.
        Form.reset();
        Form = Arrancar();
        EXPECT_TRUE(Caso.Vuelve(*Form)) << Caso.Item;
        Form->NuevaPartidaClick();
        prueba::Accion(*Form, "Clasico1")->trigger();
        prueba::Accion(*Form, "GemasAmarillas1")->trigger();
        Form.reset();
        QFile::remove(Pendiente());
    }
}

TEST_F(Memory, AFolderThatTakesNoFileIsShownInALastingMarkInSpanish) {
    // Not even root may write in sysfs; anyone else not in a folder of
    // mode 0555.
    QString Carpeta = Datos();
    if (::geteuid() == 0) {
        if (!QFileInfo(QStringLiteral("/sys/kernel")).isDir()) GTEST_SKIP() << "no sysfs";
        Carpeta = QStringLiteral("/sys");
    } else {
        ASSERT_TRUE(QDir().mkpath(Carpeta));
        ASSERT_TRUE(QFile::setPermissions(Carpeta, QFile::ReadOwner | QFile::ExeOwner));
    }
    // The settings file there too.
    auto Form = std::make_unique<TMainForm>();
    new TMemoria(*Form, std::make_unique<TAjustes>(QDir(Carpeta).filePath(QStringLiteral("gemora.conf")), Carpeta));
    prueba::Accion(*Form, "Humano1")->trigger();
    EXPECT_TRUE(Marca(*Form).contains(QStringLiteral("Opciones sin guardar"))) << Marca(*Form).toStdString();
    Form->show();
    Jugar(*Form, {{0, 0}, {1, 1}});
    QTest::qWait(1000);
    Jugar(*Form, {{4, 4}});
    const QString Texto = Form->Memoria()->Marca->toolTip();
    EXPECT_TRUE(Marca(*Form).contains(QStringLiteral("Partida sin guardar"))) << Marca(*Form).toStdString();
    EXPECT_TRUE(Texto.contains(QStringLiteral("no hay permiso"))) << Texto.toStdString();
    // A game left counts, and fails to be counted on disk.
    Form->NuevaPartidaClick();
    EXPECT_TRUE(Marca(*Form).contains(QStringLiteral("Estadísticas sin guardar"))) << Marca(*Form).toStdString();
    for (const char* Ingles : {"denied", "Permission", "Read-only", "No space"})
        EXPECT_FALSE(Form->Memoria()->Marca->toolTip().contains(QString::fromLatin1(Ingles))) << Ingles;
    // A click shows the whole texts; the failures stay marked.
    Form->Memoria()->Marca->click();
    ASSERT_EQ(Vigia.Vistos.size(), 1U);
    EXPECT_TRUE(Vigia.Vistos[0].Texto.contains(QStringLiteral("No se pudo guardar la partida en curso")));
    EXPECT_FALSE(Marca(*Form).isEmpty());
    Form.reset();
    if (::geteuid() != 0) QFile::setPermissions(Carpeta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(Memory, ASettingsFileThatCannotBeReadIsSetAsideAndSaidOnce) {
    const QByteArray Casos[] = {
        QByteArray("\x8f\x13\xc7\x02\xe1\x9a\x00\x41\xfe\x7b\x11\x90", 12),  // random bytes
        QByteArray("[opciones]\nHumano1=true\nAmarillo1=tr"),                // cut
        QByteArray("[opciones]\nHumano1=true\n\0\nAmarillo1=true\n", 38),    // a zero byte
        QByteArray("[opciones]\nHumano1=true\nNombre=Ma\xf1"
                   "ana\n"),                      // not UTF-8
        QByteArray("[opciones\nHumano1=true\n"),  // unterminated section
    };
    for (const QByteArray& Texto : Casos) {
        QFile::remove(Ajustes() + QStringLiteral(".ilegible"));
        {
            QFile f(Ajustes());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(Texto);
        }
        auto Form = Arrancar();
        QFile Aparte(Ajustes() + QStringLiteral(".ilegible"));
        ASSERT_TRUE(Aparte.open(QIODevice::ReadOnly)) << Texto.toHex().toStdString();
        EXPECT_EQ(Aparte.readAll(), Texto);
        EXPECT_FALSE(prueba::Accion(*Form, "Humano1")->isChecked()) << "the first states";
        EXPECT_TRUE(Marca(*Form).contains(QStringLiteral("Opciones apartadas"))) << Texto.toHex().toStdString();
        EXPECT_TRUE(Form->Panel(1)->text().contains(QStringLiteral("gemora.conf.ilegible")));
        // The new file is kept, and nothing more is said.
        prueba::Accion(*Form, "Amarillo1")->trigger();
        Form.reset();
        Form = Arrancar();
        EXPECT_TRUE(prueba::Accion(*Form, "Amarillo1")->isChecked());
        EXPECT_TRUE(Marca(*Form).isEmpty()) << Marca(*Form).toStdString();
    }
}

TEST_F(Memory, TheDataFolderIsTheProgramsOwnAndTheOldOneIsMovedOnce) {
    // Qt's test places under the run's own home.
    const QDir Datos(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    const QString Vieja = Datos.filePath(QStringLiteral("Gemora Para Windows"));
    const QString Nueva = Datos.filePath(QStringLiteral("gemora"));
    auto Escribir = [](const QString& Archivo, const QByteArray& Texto) {
        QDir().mkpath(QFileInfo(Archivo).path());
        QFile f(Archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Texto);
    };
    Escribir(Vieja + QStringLiteral("/partida_pendiente.gpa"), "vieja");
    Escribir(Vieja + QStringLiteral("/estadisticas.txt"), "vieja");
    Escribir(Nueva + QStringLiteral("/estadisticas.txt"), "nueva");
    {
        const TAjustes Propios;
        EXPECT_EQ(Propios.CarpetaDatos(), Nueva);
    }
    auto Leer = [](const QString& Archivo) {
        QFile f(Archivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    };
    EXPECT_EQ(Leer(Nueva + QStringLiteral("/partida_pendiente.gpa")), "vieja");
    EXPECT_EQ(Leer(Nueva + QStringLiteral("/estadisticas.txt")), "nueva");
    // What the new folder had already stays in the old one, not lost.
    EXPECT_EQ(Leer(Vieja + QStringLiteral("/estadisticas.txt")), "vieja");
    QFile::remove(Vieja + QStringLiteral("/estadisticas.txt"));
    TAjustes();
    EXPECT_FALSE(QFileInfo::exists(Vieja));
    QDir(Nueva).removeRecursively();
}

// The help's topic of what is kept names every option that is kept (by its
// own name or its submenu's), and nowhere says that options are forgotten
// or that leaving keeps nothing.
TEST_F(Memory, TheHelpTellsWhatIsKept) {
    QFile Archivo(QStringLiteral(GEMORA_SOURCE_HELP_FILE));
    ASSERT_TRUE(Archivo.open(QIODevice::ReadOnly));
    const QString Html = QString::fromUtf8(Archivo.readAll());
    auto Texto = [](const QString& h) {
        QTextDocument d;
        d.setHtml(h);
        return d.toPlainText().simplified();
    };
    const qsizetype Inicio = Html.indexOf(QStringLiteral("<a name=\"Recuerda\">"));
    ASSERT_GE(Inicio, 0);
    const QString Recuerda = Texto(Html.mid(Inicio, Html.indexOf(QStringLiteral("<h1>"), Inicio + 1) - Inicio));
    auto Form = Arrancar();
    for (const auto& [Nombre, Marca] : Marcas(*Form)) {
        const QAction* Item = Form->findChild<QAction*>(Nombre);
        const QString Texto = Item->text().remove(QLatin1Char('&'));
        // A radio item may be named by its submenu ("Nivel").
        QString Submenu;
        if (Item->actionGroup() != nullptr && Item->actionGroup()->isExclusive())
            for (QObject* o : Item->associatedObjects())
                if (auto* m = qobject_cast<QMenu*>(o)) Submenu = m->title().remove(QLatin1Char('&'));
        EXPECT_TRUE(Recuerda.contains(Texto) || (!Submenu.isEmpty() && Recuerda.contains(Submenu)))
            << Texto.toStdString() << " / " << Submenu.toStdString();
    }
    for (const char* Frase : {"vuelven a su estado inicial", "Nada se guarda", "valen para la sesión"})
        EXPECT_FALSE(Texto(Html).contains(QString::fromUtf8(Frase))) << Frase;
    for (const char* Lugar : {"~/.config/gemora/gemora.conf", "~/.local/share/gemora/"})
        EXPECT_TRUE(Recuerda.contains(QString::fromUtf8(Lugar))) << Lugar;
}

// A lock file that names no process (left empty or cut by a power cut) is
// no other copy once it is a few seconds old: the game is kept again. A
// younger one may be another copy's, still being written.
TEST_F(Memory, ALockFileThatNamesNoProcessIsNoOtherCopyOnceOld) {
    const struct {
        QByteArray Texto;
        int Edad;  // seconds
        bool Otra;
    } Casos[] = {{"", 60, false}, {"\x01zz", 60, false}, {"", 0, true}};
    for (const auto& Caso : Casos) {
        QFile::remove(Pendiente());
        {
            QDir().mkpath(Datos());
            QFile f(QDir(Datos()).filePath(TMemoria::ArchivoAbierto));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(Caso.Texto);
            f.flush();
            ASSERT_TRUE(
                f.setFileTime(QDateTime::currentDateTime().addSecs(-Caso.Edad), QFileDevice::FileModificationTime));
        }
        auto Form = Arrancar();
        EXPECT_EQ(Form->Memoria()->OtraCopia, Caso.Otra) << Caso.Texto.toHex().toStdString() << " " << Caso.Edad;
        prueba::Accion(*Form, "Humano1")->trigger();
        Jugar(*Form, {{0, 0}, {1, 1}});
        EXPECT_EQ(QFileInfo::exists(Pendiente()), !Caso.Otra);
        Form.reset();
        QFile::remove(QDir(Datos()).filePath(TMemoria::ArchivoAbierto));
    }
}

// Two processes with the same settings and data folder, open at once: each
// wins a game and leaves one, the first copy after three moves, the second
// (which wins once the first one's game is unfinished) after two. The
// results add up; the unfinished game is the first copy's.
// The test runs itself again as each copy (GEMORA_COPIA names it,
// GEMORA_CARPETA the shared folder).
TEST_F(Memory, TwoProcessesOpenAtOnceAddUpTheirResults) {
    const QString Copia = qEnvironmentVariable("GEMORA_COPIA");
    if (!Copia.isEmpty()) {
        const QDir Comun(qEnvironmentVariable("GEMORA_CARPETA"));
        auto Marcar = [&](const QString& Paso) {
            QFile f(Comun.filePath(Copia + Paso));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        };
        // Until both copies have reached the step.
        auto Esperar = [&](const QString& Paso) {
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return Comun.exists(QStringLiteral("A") + Paso) && Comun.exists(QStringLiteral("B") + Paso); },
                30000))
                << Paso.toStdString();
        };
        auto EsperarPrimera = [&] {
            ASSERT_TRUE(QTest::qWaitFor([&] { return Comun.exists(QStringLiteral("primera.jugada")); }, 30000));
        };
        auto Form = std::make_unique<TMainForm>();
        new TMemoria(*Form, std::make_unique<TAjustes>(Comun.filePath(QStringLiteral("gemora.conf")),
                                                       Comun.filePath(QStringLiteral("datos"))));
        prueba::Accion(*Form, "Humano1")->trigger();
        const bool Segunda = Form->Memoria()->OtraCopia;
        Marcar(Segunda ? QStringLiteral(".segunda") : QStringLiteral(".primera"));
        EXPECT_EQ(Marca(*Form).contains(QStringLiteral("Otra copia")), Segunda) << Marca(*Form).toStdString();
        Marcar(QStringLiteral(".abierta"));
        Esperar(QStringLiteral(".abierta"));
        // The second copy wins once the first one's game is unfinished.
        if (Segunda) EsperarPrimera();
        Jugar(*Form, {{5, -2}, {-8, -8}, {5, -1}, {-8, -6}, {5, 0}, {-8, -4}, {5, 1}, {-8, -2}, {5, 2}});
        if (Segunda) {
            Jugar(*Form, {{0, 0}, {2, 2}});
        } else {
            Jugar(*Form, {{0, 0}, {1, 1}, {4, 4}});
            QFile Hecho(Comun.filePath(QStringLiteral("primera.jugada")));
            ASSERT_TRUE(Hecho.open(QIODevice::WriteOnly));
        }
        EXPECT_FALSE(Segunda && prueba::Accion(*Form, "ContinuarPartida1")->isEnabled());
        Marcar(QStringLiteral(".jugada"));
        Esperar(QStringLiteral(".jugada"));
        Salir(Form);
        return;
    }
    QProcess Copias[2];
    const QString Nombres[2] = {QStringLiteral("A"), QStringLiteral("B")};
    for (int i = 0; i < 2; ++i) {
        QProcessEnvironment Entorno = QProcessEnvironment::systemEnvironment();
        Entorno.insert(QStringLiteral("GEMORA_COPIA"), Nombres[i]);
        Entorno.insert(QStringLiteral("GEMORA_CARPETA"), Carpeta.path());
        Copias[i].setProcessEnvironment(Entorno);
        Copias[i].setProcessChannelMode(QProcess::MergedChannels);
        Copias[i].start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--gtest_filter=Memory.TwoProcessesOpenAtOnceAddUpTheirResults")});
    }
    for (QProcess& p : Copias) {
        ASSERT_TRUE(p.waitForFinished(90000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
    }
    const QDir Comun(Carpeta.path());
    EXPECT_EQ(Comun.entryList({QStringLiteral("*.primera")}).size(), 1);
    EXPECT_EQ(Comun.entryList({QStringLiteral("*.segunda")}).size(), 1);
    const gemora::TMarcador m = Arrancar()->Memoria()->Estadisticas().Todos().at("persona");
    EXPECT_EQ(m.Ganadas, 2);
    EXPECT_EQ(m.MejorRacha, 2);
    EXPECT_EQ(m.Abandonadas, 2);
    EXPECT_EQ(JugadasPendientes(), 3U);
}
