// The main window around the game: the start-up's windows, the tool bar and
// status bar, the two menus item by item, the options they hold, the hints
// in status panel 1, the opponent commands and the help and about commands.
#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QSlider>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "gemora_app.h"
#include "gemora_help.h"
#include "gemora_ia.h"
#include "gemora_oponente.h"
#include "gemora_sound.h"
#include "gemora_types.h"
#include "main_window_support.h"

using namespace prueba;

namespace {

// Drives the real main window the way a player would and compares what it shows with fixed
// expectations. The tests build fresh windows, reach widgets and actions by object name, trigger
// them or send clicks and keys, then read the result from the game, the status panels, the cursor
// or the pictures. The two menu tests flatten a live menu into a list and match it row by row
// against a table. Tests that expect other windows to open keep a TVigia, whose record tells which
// ones came and in what order. The help file, the application name and the current folder belong
// to the whole process, so a test that changes one of them sets it again afterwards.
QImage Dibujo(const char* Nombre) {
    return QPixmap(QStringLiteral(":/pictures/") + QString::fromLatin1(Nombre))
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

// Both sides of a picture comparison go through the same ARGB32 conversion, because QImage treats
// images of different formats as unequal even when their pixels look alike.
QImage Imagen(const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_ARGB32); }

// ---------------------------------------------------------------------------
// Start-up

TEST(StartUp, TheWindowsComeInTheirOrderAndShowingTheMainWindowShowsTheAboutBox) {
    // The application name is shared by the whole process. It is read before the preparation can
    // change it and put back as the last step, so later tests find the name they would have had
    // without this one.
    const QString NombreAnterior = QCoreApplication::applicationName();
    PrepararAplicacion(QStringLiteral(GEMORA_SOURCE_HELP_FILE));
    EXPECT_EQ(QApplication::applicationDisplayName(), QStringLiteral("Gemora Para Windows"));
    EXPECT_EQ(THelpForm::HelpFile(), QStringLiteral(GEMORA_SOURCE_HELP_FILE));

    // Created before the windows and outside their block, so it is already watching when showing
    // the main window brings up the about box, and is still there while the windows are destroyed.
    TVigia Vigia;
    {
        // The inner block ends the life of all the windows before the help file and the
        // application name are reset below.
        TVentanas Ventanas;
        TMainForm& Principal = Ventanas.MainForm;
        EXPECT_EQ(Principal.AboutBox(), &Ventanas.AboutBox);
        EXPECT_EQ(Principal.EditForm(), &Ventanas.EditForm);
        EXPECT_EQ(Principal.EndForm(), &Ventanas.EndForm);
        ASSERT_NE(Principal.ComandosOponente(), nullptr);
        EXPECT_EQ(Principal.windowTitle(), QStringLiteral("Gemora Para Windows"));
        EXPECT_EQ(Ventanas.AboutBox.windowTitle(), QStringLiteral("Acerca de.."));
        EXPECT_EQ(Ventanas.EndForm.windowTitle(), QStringLiteral("Fin del juego"));

        Principal.show();
        // The about box is not expected to be there as soon as show() returns. The wait runs the
        // event loop for up to two seconds and ends as soon as the watcher has recorded a window.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Vigia.Vistos.empty(); }, 2000));
        ASSERT_EQ(Vigia.Tipos(), std::vector<std::string>{"about"}) << "modally, once";
        QApplication::processEvents();
        // Emptied so that the list checked after the two triggers holds only the windows those
        // commands open.
        Vigia.Vistos.clear();
        EXPECT_FALSE(Principal.Menu_Tablero()->isVisible());

        // The menu commands reach the windows the start-up made.
        prueba::Accion(Principal, "Editar1")->trigger();
        prueba::Accion(Principal, "About1")->trigger();
        EXPECT_EQ(Vigia.Tipos(), (std::vector<std::string>{"editor", "about"}));
        // The editor was triggered first, so the front entry is its record and not that of the
        // about box.
        EXPECT_EQ(Vigia.Vistos.front().Titulo, QStringLiteral("Edicion de parametros IA"));
    }
    THelpForm::SetHelpFile(QString());
    QCoreApplication::setApplicationName(NombreAnterior);
}

// ---------------------------------------------------------------------------
// Layout

TEST(MainWindowLayout, ToolBarStatusBarAndSize) {
    TMainForm Form;
    EXPECT_EQ(prueba::Parte<QFrame>(Form, "SpeedBar")->width(), 33);

    struct Boton {
        QToolButton* Control;
        QRect Lugar;
        const char* Pista;
        const char* Glifo;
    };
    // Places are relative to the tool bar. The buttons are 25 pixels square and start every 28
    // pixels, at 4, 32 and 60, which leaves gaps of 3. Across, 4 + 25 + 4 makes up the bar's width
    // of 33.
    const Boton Botones[] = {
        {prueba::Parte<QToolButton>(Form, "Btn_Nuevo"), {4, 4, 25, 25}, "Empezar nueva partida", "nuevo.png"},
        {prueba::Parte<QToolButton>(Form, "Btn_Salir"), {4, 32, 25, 25}, "Salir", "salir.png"},
        {prueba::Parte<QToolButton>(Form, "Btn_Forzar"), {4, 60, 25, 25}, "Forzar computadora a mover", "forzar.png"},
    };
    for (const Boton& b : Botones) {
        SCOPED_TRACE(b.Control->objectName().toStdString());
        EXPECT_EQ(b.Control->parentWidget(), prueba::Parte<QFrame>(Form, "SpeedBar"));
        EXPECT_EQ(b.Control->geometry(), b.Lugar);
        EXPECT_TRUE(b.Control->autoRaise());
        // Expected texts are decoded as UTF-8, so accented Spanish letters match only while this
        // source file stays saved in that encoding.
        EXPECT_EQ(b.Control->toolTip(), QString::fromUtf8(b.Pista));
        EXPECT_EQ(b.Control->statusTip(), QString::fromUtf8(b.Pista));
        // Image equality includes the size, so this passes only if the icon hands out the picture
        // at its own size, with no scaling on the way.
        EXPECT_EQ(Imagen(b.Control->icon().pixmap(16, 16)), Dibujo(b.Glifo));
    }
    // For a mode without a picture of its own QIcon makes one from the normal picture. Comparing
    // with the separate file proves that the disabled picture was really given to the icon.
    EXPECT_EQ(Imagen(prueba::Parte<QToolButton>(Form, "Btn_Forzar")->icon().pixmap(16, 16, QIcon::Disabled)),
              Dibujo("forzar_disabled.png"));

    struct Captura {
        QFrame* Bisel;
        QRect LugarBisel;
        QLabel* Dibujo_;
        QRect LugarDibujo;
        const char* Pista;
        const char* Imagen_;
        QLabel* Contador;
        QRect LugarContador;
    };
    // The second block repeats the first 68 pixels lower: bevel 92 to 160, picture 96 to 164,
    // counter 132 to 200. Within a block the picture and the counter lie inside the bevel's
    // height; the first bevel spans 92 to 153 and its counter ends at 152. The counters' left
    // edges differ by one pixel, 6 against 7.
    const Captura Capturas[] = {
        {prueba::Parte<QFrame>(Form, "Bevel1"),
         {0, 92, 33, 61},
         prueba::Parte<QLabel>(Form, "imgCaps1"),
         {0, 96, 33, 33},
         "Capturas del jugador",
         "caps_jugador.png",
         prueba::Parte<QLabel>(Form, "Caps1"),
         {6, 132, 20, 20}},
        {prueba::Parte<QFrame>(Form, "Bevel2"),
         {0, 160, 33, 61},
         prueba::Parte<QLabel>(Form, "imgCaps2"),
         {0, 164, 33, 33},
         "Capturas del oponente",
         "caps_oponente.png",
         prueba::Parte<QLabel>(Form, "Caps2"),
         {7, 200, 20, 20}},
    };
    for (const Captura& c : Capturas) {
        SCOPED_TRACE(c.Pista);
        EXPECT_EQ(c.Bisel->geometry(), c.LugarBisel);
        // A bevel with the right place but no frame shape would draw nothing, which the geometry
        // check alone would let through.
        EXPECT_NE(c.Bisel->frameShape(), QFrame::NoFrame);
        EXPECT_EQ(c.Dibujo_->geometry(), c.LugarDibujo);
        EXPECT_EQ(Imagen(c.Dibujo_->pixmap()), Dibujo(c.Imagen_));
        EXPECT_EQ(c.Dibujo_->toolTip(), QString::fromUtf8(c.Pista));
        EXPECT_EQ(c.Dibujo_->statusTip(), QString::fromUtf8(c.Pista));
        EXPECT_EQ(c.Contador->geometry(), c.LugarContador);
        EXPECT_EQ(c.Contador->alignment(), Qt::AlignCenter);
        EXPECT_EQ(c.Contador->palette().color(QPalette::WindowText), QColor(128, 0, 128));
        EXPECT_EQ(c.Contador->text(), QStringLiteral("0")) << "the first new game shows 0";
    }

    // The sizes below are read only after the window is shown and its events are handled, since Qt
    // settles the layout of a window at that point.
    Form.show();
    QApplication::processEvents();
    EXPECT_EQ(Form.width(), 483);
    // Subtracting the menu bar keeps the expected 375 independent of the menu font and style,
    // which decide how tall the bar is.
    EXPECT_EQ(Form.height() - prueba::Parte<QMenuBar>(Form, "SDIAppMenu")->height(), 375)
        << "the client area below the menu bar";
    EXPECT_EQ(prueba::Parte<QFrame>(Form, "SpeedBar")->mapTo(&Form, QPoint(0, 0)).x(), 0) << "at the left edge";
    // 60 pixels, or more where the font in use needs it for the widest
    // point.
    EXPECT_GE(Form.Panel(0)->width(), 60);
    // The text must fit the contents rectangle, which leaves out the panel's frame and margins.
    // Comparing with the full width could pass while the last characters are cut off.
    EXPECT_LE(QFontMetrics(Form.Panel(0)->font()).horizontalAdvance(QStringLiteral("( -15 , -15 )")),
              Form.Panel(0)->contentsRect().width());
    EXPECT_EQ(Form.Panel(0)->alignment(), Qt::AlignCenter);
    EXPECT_EQ(Form.Panel(0)->text(), QStringLiteral("( 00 , 00 )"));
    EXPECT_GT(Form.Panel(1)->x(), Form.Panel(0)->x());
    // The right edge may stop less than 30 pixels short of the status bar's full width. A panel
    // only as wide as its text would end much further to the left.
    EXPECT_GT(Form.Panel(1)->geometry().right(), prueba::Parte<QStatusBar>(Form, "StatusBar")->width() - 30)
        << "panel 1 stretches";

    // Never smaller than 292 x 292, frame included.
    Form.resize(100, 100);
    QApplication::processEvents();
    // resize() counts the size without the window frame while frameGeometry() includes it. The
    // minimum set on the form therefore has to be 292 less whatever the frame takes up in each
    // direction.
    EXPECT_EQ(Form.frameGeometry().size(), QSize(292, 292));
}

// ---------------------------------------------------------------------------
// Menus

// One item of a menu as the player sees it; Nivel is the submenu depth.
struct TItem {
    // 0 for an entry of the menu bar or of the pop-up itself, one more for each submenu around it:
    // "&Oponente" is 0, "Color del oponente" 1 and "&Verde" 2.
    int Nivel;
    // For a submenu this is the object name of the QMenu, for other items that of the action.
    const char* Nombre;
    const char* Texto;  // "-" for a separator
    const char* Atajo;
    const char* Pista;
    char Clase;  // 'c' command, 's' submenu, 'r' radio, 'k' check, '-' separator
    // Only a label that ties rows of one table together; its value has no meaning beyond being
    // equal or different. It is read for radio rows alone, so the 0 of other rows does not clash
    // with the group numbered 0, "&Humano" and "&Computadora".
    int Grupo;   // radio group
    bool Marcada;
    bool Activa;
};

// Walks the tree depth first: an item is added before the contents of its submenu, which follow
// one level deeper. The list therefore has the order in which the menus read from top to bottom,
// and the tables must be written in that order too.
void Aplanar(const QList<QAction*>& Items, int Nivel, std::vector<std::pair<int, QAction*>>& Lista) {
    for (QAction* a : Items) {
        Lista.emplace_back(Nivel, a);
        if (a->menu() != nullptr) Aplanar(a->menu()->actions(), Nivel + 1, Lista);
    }
}

// Items are matched by position, not by name, so a new menu item needs its row at the same place
// in the table. A failed ASSERT in here leaves only this function; the calling test goes on with
// its remaining checks.
void ComprobarMenu(const QList<QAction*>& Raiz, const std::vector<TItem>& Esperado) {
    std::vector<std::pair<int, QAction*>> Lista;
    Aplanar(Raiz, 0, Lista);
    // The loop below indexes both lists with one counter. Going on with a table shorter than the
    // menu would read past its end.
    ASSERT_EQ(Lista.size(), Esperado.size());
    std::map<int, QActionGroup*> Grupos;
    for (std::size_t i = 0; i < Lista.size(); ++i) {
        const auto& [Nivel, a] = Lista[i];
        const TItem& e = Esperado[i];
        SCOPED_TRACE(e.Nombre);
        // The name is looked up where the menus carry it: on the QMenu for a submenu, whose action
        // is only its entry in the parent menu.
        const QString Nombre = a->menu() != nullptr ? a->menu()->objectName() : a->objectName();
        EXPECT_EQ(Nombre, QString::fromUtf8(e.Nombre));
        EXPECT_EQ(Nivel, e.Nivel);
        EXPECT_EQ(a->isSeparator(), e.Clase == '-');
        // The "-" in a separator's row marks the row for the reader and is no text of the action,
        // so it is not compared.
        if (e.Clase != '-') {
            EXPECT_EQ(a->text(), QString::fromUtf8(e.Texto));
        }
        // An empty string makes an empty key sequence, which equals that of an action without a
        // shortcut. Rows with "" thus also prove that no key was assigned.
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromUtf8(e.Atajo)));
        // Fitting's hint may say instead that the window is too small for it.
        if (Nombre == QStringLiteral("AjustarVentana1"))
            EXPECT_TRUE(a->statusTip() == QString::fromUtf8(e.Pista) ||
                        a->statusTip().contains(QStringLiteral("no cabe")));
        else
            EXPECT_EQ(a->statusTip(), QString::fromUtf8(e.Pista));
        EXPECT_EQ(a->menu() != nullptr, e.Clase == 's');
        EXPECT_EQ(a->isCheckable(), e.Clase == 'r' || e.Clase == 'k');
        // An action that is not checkable reports itself unchecked, so command, submenu and
        // separator rows must carry false here.
        EXPECT_EQ(a->isChecked(), e.Marcada);
        EXPECT_EQ(a->isEnabled(), e.Activa);
        if (e.Clase == 'r') {
            // The next lines use the group, so a radio item without one has to stop the check
            // here.
            ASSERT_NE(a->actionGroup(), nullptr);
            EXPECT_EQ(a->actionGroup()->exclusionPolicy(), QActionGroup::ExclusionPolicy::Exclusive);
            // emplace() stores a group only for a number it has not met and otherwise returns the
            // stored entry. "GemasAmarillas1" stores its group under 1; "GemasVerdes1" then gets
            // that same entry back and must belong to the same group.
            auto [Grupo, Nuevo] = Grupos.emplace(e.Grupo, a->actionGroup());
            EXPECT_EQ(Grupo->second, a->actionGroup()) << "one group per radio group";
        } else {
            EXPECT_EQ(a->actionGroup(), nullptr);
        }
    }
    // The loop above proves that one number means one group; this proves the reverse, that two
    // numbers never share one. If groups 1 and 5 were the same object, choosing the opponent's
    // colour would clear the choice of who starts.
    std::vector<QActionGroup*> Distintos;
    for (const auto& [Numero, Grupo] : Grupos) {
        EXPECT_EQ(std::count(Distintos.begin(), Distintos.end(), Grupo), 0) << "radio group " << Numero;
        Distintos.push_back(Grupo);
    }
}

// The rows describe a form on which nothing has been played or chosen. That is why replaying,
// analysing, returning to the game and stopping are disabled, and why the marked radio items are
// the defaults: the player starts, against the classic computer with green gems.
TEST(Menus, TheMainMenuItemByItem) {
    TMainForm Form;
    const std::vector<TItem> Esperado = {
        {0, "FileMenu", "&Partida", "", "", 's', 0, false, true},
        {1, "NuevaPartida", "&Nueva", "Ctrl+N", "Comenzar una nueva partida.", 'c', 0, false, true},
        {1, "AbrirPartida1", "Abrir partida...", "Ctrl+O", "Abrir una partida guardada en disco.", 'c', 0, false, true},
        {1, "ContinuarPartida1", "Continuar la partida anterior", "", "Seguir la partida que quedó sin terminar.", 'c',
         0, false, true},
        {1, "GuardarPartida1", "Guardar partida...", "Ctrl+S", "Guardar la partida en disco.", 'c', 0, false, true},
        {1, "RepetirPartida1", "Repetir partida", "", "Repetir la partida desde el principio, una jugada por segundo.",
         'c', 0, false, false},
        {1, "AnalizarPartida1", "Anali&zar partida", "",
         "El experto revisa cada jugada de la partida y marca sus errores.", 'c', 0, false, false},
        {1, "VolverPartida1", "&Volver a la partida", "", "Dejar de repasar la partida y volver a ella tal como está.",
         'c', 0, false, false},
        {1, "Detener", "Det&ener", "Esc",
         "Detener la jugada que la computadora está pensando, o la repetición de la partida.", 'c', 0, false, false},
        {1, "Sugerir1", "S&ugerir jugada", "Ctrl+H", "La computadora sugiere una jugada, sin jugarla.", 'c', 0, false,
         true},
        {1, "", "-", "", "", '-', 0, false, true},
        {1, "ListaJugadas1", "&Lista de jugadas", "Ctrl+L", "Mostrar u ocultar la lista de las jugadas de la partida.",
         'k', 0, false, true},
        {1, "Estadisticas1", "Est&adísticas...", "", "Partidas ganadas, perdidas y abandonadas contra cada oponente.",
         'c', 0, false, true},
        {1, "N1", "-", "", "", '-', 0, false, true},
        {1, "Turnoinicial1", "&Turno inicial", "", "Seleccionar quién empieza.", 's', 0, false, true},
        {2, "GemasAmarillas1", "&Jugador", "", "Empieza siempre el jugador.", 'r', 1, true, true},
        {2, "GemasVerdes1", "&Oponente", "", "Empieza siempre el oponente.", 'r', 1, false, true},
        {2, "Aleatorio1", "&Aleatorio", "", "Empieza un antagonista al azar.", 'r', 1, false, true},
        {2, "Perdedor1", "&Perdedor", "", "Empieza siempre el perdedor de la partida anterior.", 'r', 1, false, true},
        {1, "ContinuarAlIniciar1", "Continuar al iniciar", "", "Al iniciar, seguir la partida que quedó sin terminar.",
         'k', 0, false, true},
        {1, "N6", "-", "", "", '-', 0, false, true},
        {1, "ExitItem", "&Salir", "Alt+X", "Dejar de jugar.", 'c', 0, false, true},
        {0, "Oponentes1", "&Oponente", "", "", 's', 0, false, true},
        {1, "Humano1", "&Humano", "", "Jugar contra otra persona.", 'r', 0, false, true},
        {1, "Computadora1", "&Computadora", "", "Jugar contra la computadora.", 'r', 0, true, true},
        {1, "Nivel1", "&Nivel", "", "Elegir el oponente de la computadora: el clásico o un nivel.", 's', 0, false,
         true},
        {2, "Clasico1", "&Clásico (perfil)", "",
         "El oponente clásico: su perfil y su profundidad, que se editan en Inteligencia Artificial.", 'r', 7, true,
         true},
        {2, "Principiante1", "&Principiante", "",
         "Un oponente para quien empieza: juega deprisa y a veces se equivoca.", 'r', 7, false, true},
        {2, "Facil1", "&Fácil", "", "Un oponente fácil de vencer.", 'r', 7, false, true},
        {2, "Normal1", "&Normal", "", "Un oponente de fuerza media.", 'r', 7, false, true},
        {2, "Dificil1", "&Difícil", "", "Un oponente difícil de vencer.", 'r', 7, false, true},
        {2, "Experto1", "&Experto", "", "El oponente más fuerte: piensa hasta un segundo cada jugada.", 'r', 7, false,
         true},
        {1, "JugarAutomaticamente1", "&Jugar automáticamente", "",
         "La computadora juega en cuanto le toca, sin esperar un clic.", 'k', 0, false, true},
        {1, "N9", "-", "", "", '-', 0, false, true},
        {1, "Colordeloponente1", "Color del oponente", "", "Seleccionar color de la gema del oponente.", 's', 0, false,
         true},
        {2, "Amarillo1", "&Amarillo", "", "El oponente juega con gemas amarillas.", 'r', 5, false, true},
        {2, "Verde1", "&Verde", "", "El oponente juega con gemas verdes.", 'r', 5, true, true},
        {1, "N10", "-", "", "", '-', 0, false, true},
        {1, "InteligenciaArtificial1", "Inteligencia &Artificial", "", "Opciones del motor de inferencia.", 's', 0,
         false, true},
        {2, "Seleccionar1", "&Seleccionar desde disco", "Ctrl+R", "Cargar oponente IA desde disco", 'c', 0, false,
         true},
        {2, "Grabaroponenteendisco1", "&Grabar en disco", "Ctrl+W", "Grabar oponente en disco.", 'c', 0, false, true},
        {2, "N5", "-", "", "", '-', 0, false, true},
        {2, "Oponentepordefecto1", "Oponente por &defecto", "Ctrl+D", "Volver al oponente designado por defecto.", 'c',
         0, false, true},
        {2, "N4", "-", "", "", '-', 0, false, true},
        {2, "Editar1", "&Editar", "Ctrl+E", "Editar parámetros IA...", 'c', 0, false, true},
        {0, "Ver1", "&Ver", "", "", 's', 0, false, true},
        {1, "Acercar1", "Ace&rcar", "Ctrl++", "Ver el tablero más grande.", 'c', 0, false, true},
        {1, "Alejar1", "A&lejar", "Ctrl+-", "Ver el tablero más pequeño.", 'c', 0, false, true},
        {1, "TamanoNormal1", "&Tamaño normal", "Ctrl+0", "Ver el tablero a su tamaño normal.", 'c', 0, false, true},
        {1, "AjustarVentana1", "A&justar a la ventana", "",
         "Ver el tablero entero, tan grande como la ventana permite.", 'k', 0, false, true},
        {1, "NValoracion", "-", "", "", '-', 0, false, true},
        {1, "MostrarValoracion1", "Mostrar &valoración", "",
         "Mostrar tras cada jugada la probabilidad de ganar del que mueve.", 'k', 0, false, true},
        {0, "Help1", "&Ayuda", "", "", 's', 0, false, true},
        {1, "About1", "&Acerca de ...", "", "", 'c', 0, false, true},
        {1, "MostrarPresentacion1", "Mostrar presentación al iniciar", "",
         "Mostrar la presentación y su música al iniciar.", 'k', 0, true, true},
        {1, "N7", "-", "", "", '-', 0, false, true},
        {1, "Contenido1", "&Contenido", "", "", 'c', 0, false, true},
        {1, "Reglasdeljuego1", "&Reglas", "", "", 'c', 0, false, true},
        {1, "Objetivodeljuego1", "&Objetivo", "", "", 'c', 0, false, true},
        {1, "Creditos1", "C&reditos", "", "", 'c', 0, false, true},
        {1, "N8", "-", "", "", '-', 0, false, true},
        // No sounds where the tests run: the switch is disabled for good.
        {1, "Avisarconsonidos1", "Avisar con sonidos", "", "Emite un sonido de aviso en jugadas importantes.", 'k', 0,
         true, false},
    };
    // The table's last row expects the sound switch to be checked but disabled, which holds only
    // if the sound could not be loaded or played. Asserting it first makes a machine with working
    // sound stop here instead of failing on one puzzling row.
    ASSERT_TRUE(Form.Snd_Aviso()->Failed());
    ComprobarMenu(prueba::Parte<QMenuBar>(Form, "SDIAppMenu")->actions(), Esperado);
    EXPECT_EQ(prueba::Parte<QMenuBar>(Form, "SDIAppMenu"), Form.menuBar());

    // Help context numbers: the window, the menus "&Partida" and
    // "&Oponente", and the two submenus.
    EXPECT_EQ(HelpContext(prueba::Parte<QMenu>(Form, "FileMenu")->menuAction()), 12);
    EXPECT_EQ(HelpContext(prueba::Parte<QMenu>(Form, "Turnoinicial1")->menuAction()), 4);
    EXPECT_EQ(HelpContext(prueba::Parte<QMenu>(Form, "Oponentes1")->menuAction()), 13);
    EXPECT_EQ(HelpContext(prueba::Parte<QMenu>(Form, "InteligenciaArtificial1")->menuAction()), 14);
    EXPECT_EQ(HelpContext(prueba::Parte<QMenu>(Form, "Help1")->menuAction()), 0);
}

// The zoom, stop and suggestion rows also stand in the main menu's table, so a change to such an
// item that shows in both menus needs both tables changed. Undo is disabled because no move has
// been made yet.
TEST(Menus, TheBoardPopUpMenuItemByItem) {
    TMainForm Form;
    const std::vector<TItem> Esperado = {
        {0, "Centrar1", "&Centrar tablero en el centro", "", "", 'c', 0, false, true},
        {0, "CentrarGema1", "Centrar en última &gema", "", "", 'c', 0, false, true},
        {0, "Autocentrado", "Autocentrad&o en última gema", "", "", 'k', 0, false, true},
        {0, "NZoom", "-", "", "", '-', 0, false, true},
        {0, "Acercar1", "Ace&rcar", "Ctrl++", "Ver el tablero más grande.", 'c', 0, false, true},
        {0, "Alejar1", "A&lejar", "Ctrl+-", "Ver el tablero más pequeño.", 'c', 0, false, true},
        {0, "TamanoNormal1", "&Tamaño normal", "Ctrl+0", "Ver el tablero a su tamaño normal.", 'c', 0, false, true},
        {0, "AjustarVentana1", "A&justar a la ventana", "",
         "Ver el tablero entero, tan grande como la ventana permite.", 'k', 0, false, true},
        {0, "N2", "-", "", "", '-', 0, false, true},
        {0, "Deshacer1", "&Deshacer movimiento", "", "", 'c', 0, false, false},
        {0, "Detener", "Det&ener", "Esc",
         "Detener la jugada que la computadora está pensando, o la repetición de la partida.", 'c', 0, false, false},
        {0, "Sugerir1", "S&ugerir jugada", "Ctrl+H", "La computadora sugiere una jugada, sin jugarla.", 'c', 0, false,
         true},
        {0, "N3", "-", "", "", '-', 0, false, true},
        {0, "AvisarCaptura", "Avisar penúltima captur&a", "", "", 'k', 0, true, true},
        {0, "Avisar4", "Avisar &4 en raya", "", "", 'k', 0, true, true},
        {0, "Avisar3", "Avisar &3 en raya", "", "", 'k', 0, false, true},
    };
    ComprobarMenu(Form.Menu_Tablero()->actions(), Esperado);
    EXPECT_EQ(Form.Menu_Tablero()->defaultAction(), prueba::Accion(Form, "Deshacer1")) << "drawn in bold";
    // The pop-up hangs from no menu bar, so its number is read from the menu itself, where the
    // test above reads the numbers from the menus' actions.
    EXPECT_EQ(HelpContext(Form.Menu_Tablero()), 10);

    // It opens on the right button's release anywhere over the board, also
    // where a window larger than the board shows no paint box.
    Form.show();
    Form.resize(1200, 1100);
    QApplication::processEvents();
    QWidget* Vista_ = Form.Tablero().viewport();
    // The point used below lies near the right edge of the viewport. The wide window must really
    // have been granted, or that point could fall on the board and the case of the empty margin
    // would go untested.
    ASSERT_GT(Vista_->width(), 961);
    const QPointF Fuera(Vista_->width() - 5, 10);
    // A mouse event reports the buttons held after it happened: the press lists the right button
    // as held, the release further down lists none. Code that looks at buttons() on the release
    // would otherwise see a state Qt never delivers.
    QMouseEvent Pulsar(QEvent::MouseButtonPress, Fuera, Vista_->mapToGlobal(Fuera), Qt::RightButton, Qt::RightButton,
                       Qt::NoModifier);
    QApplication::sendEvent(Vista_, &Pulsar);
    EXPECT_FALSE(Form.Menu_Tablero()->isVisible()) << "not on the press";
    QMouseEvent Soltar(QEvent::MouseButtonRelease, Fuera, Vista_->mapToGlobal(Fuera), Qt::RightButton, Qt::NoButton,
                       Qt::NoModifier);
    QApplication::sendEvent(Vista_, &Soltar);
    EXPECT_TRUE(Form.Menu_Tablero()->isVisible());
    CerrarMenu();
}

// "Once" is the point. Qt already inverts a checkable action when it is triggered, so a handler
// that inverted it again would leave the mark where it was, and the first expectation in the loop
// would fail.
TEST(Menus, CheckMarksChangeOnceThroughTheirItems) {
    TMainForm Form;
    // A check item: each choice inverts the mark once.
    for (QAction* Item : {prueba::Accion(Form, "AvisarCaptura"), prueba::Accion(Form, "Avisar4"),
                          prueba::Accion(Form, "Avisar3"), prueba::Accion(Form, "Autocentrado")}) {
        SCOPED_TRACE(Item->objectName().toStdString());
        // The starting marks differ, as "Avisar3" begins cleared and "Avisar4" set, so the test
        // compares with the mark it finds instead of a fixed value.
        const bool Antes = Item->isChecked();
        Item->trigger();
        EXPECT_EQ(Item->isChecked(), !Antes);
        Item->trigger();
        EXPECT_EQ(Item->isChecked(), Antes);
    }
    // A radio item: choosing it checks it and clears the others of its
    // group; choosing it again keeps it checked.
    const std::vector<QAction*> Grupos[] = {
        {prueba::Accion(Form, "GemasAmarillas1"), prueba::Accion(Form, "GemasVerdes1"),
         prueba::Accion(Form, "Aleatorio1"), prueba::Accion(Form, "Perdedor1")},
        {prueba::Accion(Form, "Humano1"), prueba::Accion(Form, "Computadora1")},
        {prueba::Accion(Form, "Amarillo1"), prueba::Accion(Form, "Verde1")},
    };
    // Each item is triggered twice in a row: the first time it must take the mark from the others,
    // the second time it must keep it. No gem is placed in this test, so the colour items, whose
    // submenu is enabled only on an empty board, can be chosen as well.
    for (const auto& Grupo : Grupos)
        for (QAction* Elegido : Grupo)
            for (int Vez = 0; Vez < 2; ++Vez) {
                Elegido->trigger();
                for (QAction* Otro : Grupo)
                    EXPECT_EQ(Otro->isChecked(), Otro == Elegido) << Otro->objectName().toStdString();
            }
}

// ---------------------------------------------------------------------------
// Options

TEST(Options, TheOpponentKindTakesEffectAtOnceAndGuardsTheOpponentCommands) {
    TMainForm Form;
    // The editor lives on the stack although the form is its parent. It has to be declared after
    // the form, so that it is destroyed first and leaves the form's list of children; in the other
    // order the form would delete an object it does not own on the heap.
    TEditForm Editor(Form.Clasico(), &Form);
    Form.SetEditForm(&Editor);
    // Qt matches window shortcuts only in the active window, so the key presses further down would
    // go nowhere without this.
    Activar(Form);
    TVigia Vigia;
    const QList<QAction*> Comandos = prueba::Parte<QMenu>(Form, "InteligenciaArtificial1")->actions();

    // The computer to move: "&Humano" turns the cursor at once, and the
    // next click places side 1's gem where it is.
    Clic(Form, 0, 0);
    ASSERT_EQ(Form.CursorTablero(), TMainForm::crPensando);
    prueba::Accion(Form, "Humano1")->trigger();
    EXPECT_EQ(Form.CursorTablero(), TMainForm::crGema);
    EXPECT_FALSE(Form.Partida().Juego().Jugador(1).Piensa());
    EXPECT_FALSE(prueba::Parte<QMenu>(Form, "InteligenciaArtificial1")->menuAction()->isEnabled());
    for (QAction* a : Comandos) EXPECT_TRUE(a->isSeparator() || !a->isEnabled()) << a->objectName().toStdString();
    Clic(Form, 7, -7);
    EXPECT_EQ(Form.Partida().Tablero().Zona().Ficha(7, -7), 1);

    // Their shortcut keys do nothing meanwhile; Ctrl+N still works.
    QTest::keyClick(&Form, Qt::Key_E, Qt::ControlModifier);
    QTest::keyClick(&Form, Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(Vigia.Vistos.empty());
    QTest::keyClick(&Form, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(Form.Partida().Tablero().Historia().Vacio());
    EXPECT_FALSE(Form.Partida().Juego().Jugador(1).Piensa()) << "a new game keeps the opponent kind";

    // "&Computadora": thinking cursor at once only while side 1 is to move.
    prueba::Accion(Form, "Computadora1")->trigger();
    // The new game begins with the player, the default choice of who starts. Making side 1 the
    // computer therefore leaves the cursor as it is until that side is to move.
    EXPECT_EQ(Form.CursorTablero(), TMainForm::crGema);
    EXPECT_TRUE(prueba::Parte<QMenu>(Form, "InteligenciaArtificial1")->menuAction()->isEnabled());
    for (QAction* a : Comandos) EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    // Back to a human opponent and one gem placed, so that side 1 is to move when the computer is
    // chosen again. This is the other half of the rule: now the cursor changes at once.
    prueba::Accion(Form, "Humano1")->trigger();
    Clic(Form, 0, 0);
    prueba::Accion(Form, "Computadora1")->trigger();
    EXPECT_EQ(Form.CursorTablero(), TMainForm::crPensando);
    EXPECT_TRUE(Form.Partida().Juego().Jugador(1).Piensa());
    // The same key that did nothing before now opens the editor, which shows that the earlier
    // silence came from the disabled command and not from a key press that never arrived.
    QTest::keyClick(&Form, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(Vigia.Tipos(), std::vector<std::string>{"editor"});
}

// "&Nivel": which computer plays side 1, chosen while the computer is the
// opponent; the profile's commands stay and say that a level plays.
TEST(Options, TheLevelMenuChoosesWhichComputerPlays) {
    TMainForm Form;
    EXPECT_TRUE(prueba::Parte<QMenu>(Form, "Nivel1")->menuAction()->isEnabled());
    prueba::Accion(Form, "Humano1")->trigger();
    EXPECT_FALSE(prueba::Parte<QMenu>(Form, "Nivel1")->menuAction()->isEnabled());
    prueba::Accion(Form, "Computadora1")->trigger();
    ASSERT_TRUE(prueba::Parte<QMenu>(Form, "Nivel1")->menuAction()->isEnabled());
    // Kept from before a level is chosen: the hint must differ while a level plays and return to
    // exactly this text with the classic opponent.
    const QString Pista = prueba::Accion(Form, "Editar1")->statusTip();
    prueba::Accion(Form, "Normal1")->trigger();
    // The level number equals the item's position in the submenu counted from "&Clásico" as 0, so
    // "&Normal" is 3.
    EXPECT_EQ(Form.Partida().Juego().Nivel(), 3);
    EXPECT_TRUE(prueba::Accion(Form, "Editar1")->isEnabled());
    EXPECT_NE(prueba::Accion(Form, "Editar1")->statusTip(), Pista);

    Clic(Form, 0, 0);
    EXPECT_EQ(Form.Panel(1)->text(), QStringLiteral("Es el turno del oponente (Normal)") + TMainForm::ComoPedirJugada);
    Clic(Form, 5, 5);  // asks for the level's move
    // The reply comes some time after the click, so the wait keeps the event loop running for up
    // to ten seconds. With the player's gem and the level's answer on the board, two moves are
    // made and the move counter stands at 3.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Form.Partida().Tablero().Jugada() == 3; }, 10000));
    EXPECT_EQ(Form.Partida().Turno(), 0);
    EXPECT_TRUE(PinturaCoherente(Form));

    prueba::Accion(Form, "Clasico1")->trigger();
    EXPECT_EQ(Form.Partida().Juego().Nivel(), 0);
    EXPECT_EQ(prueba::Accion(Form, "Editar1")->statusTip(), Pista);
}

TEST(Options, TheOpponentsColourSwapsTheGemsOfTheNextGame) {
    TMainForm Form;
    // With a human opponent the second click below places side 1's gem at 0, 1. With the computer
    // it would ask for a move, and the place of the yellow gem would not be known.
    prueba::Accion(Form, "Humano1")->trigger();
    prueba::Accion(Form, "Amarillo1")->trigger();
    // The addresses are compared because the sides exchange their picture sets; the sets
    // themselves stay as they are.
    EXPECT_EQ(Form.Tablero().Gemas(0), &Form.Tablero().Gema2());
    EXPECT_EQ(Form.Tablero().Gemas(1), &Form.Tablero().Gema1());
    Clic(Form, 0, 0);
    Clic(Form, 0, 1);
    EXPECT_EQ(Vista(Form, 0, 0), TVista::Verde) << "the player's gems green";
    EXPECT_EQ(Vista(Form, 0, 1), TVista::Amarilla) << "the opponent's yellow";
    EXPECT_FALSE(prueba::Parte<QMenu>(Form, "Colordeloponente1")->menuAction()->isEnabled())
        << "only while the board is empty";
    // The capture pictures belong to the roles and not to the colours, so they must stay the same
    // after the swap.
    EXPECT_EQ(Imagen(prueba::Parte<QLabel>(Form, "imgCaps1")->pixmap()), Dibujo("caps_jugador.png"));
    EXPECT_EQ(Imagen(prueba::Parte<QLabel>(Form, "imgCaps2")->pixmap()), Dibujo("caps_oponente.png"));

    // The board has to be emptied first, since the colour submenu is disabled as long as gems lie
    // on it.
    prueba::Accion(Form, "NuevaPartida")->trigger();
    prueba::Accion(Form, "Verde1")->trigger();
    Clic(Form, 0, 0);
    EXPECT_EQ(Vista(Form, 0, 0), TVista::Amarilla);
}

// The sound switch. Where the tests run there may be no sound output, and
// then every slot fails: the switch is disabled and warnings are boxes.
TEST(Options, TheSoundSwitchChoosesBetweenSoundsAndBoxes) {
    QTemporaryDir Carpeta;
    ASSERT_TRUE(Carpeta.isValid());
    for (const char* Sonido : {"Aviso.wav", "Gema.Wav"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(GEMORA_SOURCE_SOUNDS_DIR "/") + QString::fromLatin1(Sonido),
                                Carpeta.filePath(QString::fromLatin1(Sonido))));
    const QString Anterior = QDir::currentPath();
    // The form is built while the folder with the copied sounds is the current one, and the old
    // folder is restored right after. The folder object is declared before the form, so the files
    // exist for as long as the form does.
    ASSERT_TRUE(QDir::setCurrent(Carpeta.path()));
    TMainForm Form;
    QDir::setCurrent(Anterior);

    TVigia Vigia;
    prueba::Accion(Form, "Humano1")->trigger();
    // The warning for three in a row is off by default, so without this line the third gem would
    // bring neither a sound nor a box.
    prueba::Accion(Form, "Avisar3")->trigger();
    // Plays a fresh game up to a line of three and returns how many windows the last gem opened.
    // The player takes 5,5, 5,6 and 5,7 while the opponent's 9,9 and 9,7 stay out of the way. The
    // record is cleared just before 5,7, so earlier moves cannot count. Starting with a new game
    // lets the test call it repeatedly.
    const auto TresEnLinea = [&] {
        Form.NuevaPartidaClick();
        Clic(Form, 5, 5);
        Clic(Form, 9, 9);
        Clic(Form, 5, 6);
        Clic(Form, 9, 7);
        Vigia.Vistos.clear();
        Clic(Form, 5, 7);
        return Vigia.Vistos.size();
    };

    if (!TSoundSlot::HaySalidaDeSonido()) {
        EXPECT_FALSE(Form.Snd_Aviso()->Enabled());
        EXPECT_FALSE(Form.Snd_Gema()->Enabled());
        EXPECT_FALSE(prueba::Accion(Form, "Avisarconsonidos1")->isEnabled());
        EXPECT_EQ(TresEnLinea(), 1u);
        // Leaves the test here, after the checks that hold without sound. An expectation that
        // failed above still makes the whole test fail and is not hidden by the skip.
        GTEST_SKIP() << "no audio output: switching the sounds cannot be checked here";
    }
    ASSERT_TRUE(prueba::Accion(Form, "Avisarconsonidos1")->isEnabled());
    EXPECT_TRUE(Form.Snd_Aviso()->Enabled());
    EXPECT_EQ(TresEnLinea(), 0u) << "the warning sound";
    prueba::Accion(Form, "Avisarconsonidos1")->trigger();
    EXPECT_FALSE(prueba::Accion(Form, "Avisarconsonidos1")->isChecked());
    EXPECT_FALSE(Form.Snd_Aviso()->Enabled());
    EXPECT_FALSE(Form.Snd_Gema()->Enabled());
    EXPECT_EQ(TresEnLinea(), 1u) << "a box instead";
    // Switching back on shows that both sound slots recover and that the boxes stop again.
    prueba::Accion(Form, "Avisarconsonidos1")->trigger();
    EXPECT_TRUE(Form.Snd_Aviso()->Enabled());
    EXPECT_TRUE(Form.Snd_Gema()->Enabled());
    EXPECT_EQ(TresEnLinea(), 0u);
}

// ---------------------------------------------------------------------------
// Hints

TEST(Hints, ButtonsPicturesAndMenuItemsShowTheirHintsInPanel1) {
    TMainForm Form;
    Activar(Form);
    const QLabel* Panel = Form.Panel(1);
    ASSERT_EQ(Panel->text(), QStringLiteral("Es el turno del jugador"));

    const std::pair<QWidget*, const char*> Controles[] = {
        {prueba::Parte<QToolButton>(Form, "Btn_Nuevo"), "Empezar nueva partida"},
        {prueba::Parte<QToolButton>(Form, "Btn_Salir"), "Salir"},
        {prueba::Parte<QToolButton>(Form, "Btn_Forzar"), "Forzar computadora a mover"},
        {prueba::Parte<QLabel>(Form, "imgCaps1"), "Capturas del jugador"},
        {prueba::Parte<QLabel>(Form, "imgCaps2"), "Capturas del oponente"},
    };
    for (const auto& [Control, Pista] : Controles) {
        SCOPED_TRACE(Pista);
        // The event carries one point in three systems: inside the control, inside the window and
        // on the screen. Sending it directly keeps the test independent of where the real mouse
        // pointer is.
        QEnterEvent Entrar(QPointF(2, 2), Control->mapTo(&Form, QPointF(2, 2)), Control->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(Control, &Entrar);
        EXPECT_EQ(Panel->text(), QString::fromUtf8(Pista));
        QEvent Salir(QEvent::Leave);
        QApplication::sendEvent(Control, &Salir);
        // Leaving a control does not bring the turn message back. The panel stays empty until
        // something writes to it again.
        EXPECT_EQ(Panel->text(), QString()) << "empty on leaving";
    }

    // Highlighted menu items; an item without a hint empties the panel.
    prueba::Parte<QMenuBar>(Form, "SDIAppMenu")->setActiveAction(prueba::Parte<QMenu>(Form, "FileMenu")->menuAction());
    // Making an entry of the menu bar active opens its menu. The next step highlights an item
    // inside it, so the menu has to be on screen first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return prueba::Parte<QMenu>(Form, "FileMenu")->isVisible(); }, 1000));
    prueba::Parte<QMenu>(Form, "FileMenu")->setActiveAction(prueba::Accion(Form, "NuevaPartida"));
    EXPECT_EQ(Panel->text(), QStringLiteral("Comenzar una nueva partida."));
    prueba::Parte<QMenu>(Form, "FileMenu")->setActiveAction(prueba::Parte<QMenu>(Form, "Turnoinicial1")->menuAction());
    EXPECT_EQ(Panel->text(), QStringLiteral("Seleccionar quién empieza."));
    prueba::Parte<QMenuBar>(Form, "SDIAppMenu")->setActiveAction(prueba::Parte<QMenu>(Form, "Help1")->menuAction());
    ASSERT_TRUE(QTest::qWaitFor([&] { return prueba::Parte<QMenu>(Form, "Help1")->isVisible(); }, 1000));
    // The sound switch is disabled where there is no sound output, and its hint is expected all
    // the same.
    prueba::Parte<QMenu>(Form, "Help1")->setActiveAction(prueba::Accion(Form, "Avisarconsonidos1"));
    EXPECT_EQ(Panel->text(), QStringLiteral("Emite un sonido de aviso en jugadas importantes."));
    // The panel still holds the previous item's hint at this point, so the empty text proves that
    // an item without a hint clears it.
    prueba::Parte<QMenu>(Form, "Help1")->setActiveAction(prueba::Accion(Form, "Contenido1"));
    EXPECT_EQ(Panel->text(), QString());
    // The menu is closed and the events this causes are handled before the next part, so that
    // nothing left over from it can overwrite the texts checked below.
    prueba::Parte<QMenu>(Form, "Help1")->hide();
    QApplication::processEvents();

    // The panel shows whichever text came last.
    QEnterEvent Entrar(QPointF(2, 2), QPointF(6, 62),
                       prueba::Parte<QToolButton>(Form, "Btn_Forzar")->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(prueba::Parte<QToolButton>(Form, "Btn_Forzar"), &Entrar);
    EXPECT_EQ(Panel->text(), QStringLiteral("Forzar computadora a mover"));
    // Covers the other direction: a moment ago a hint replaced whatever was shown, now the move's
    // turn message replaces the hint while the pointer has not left the button.
    Clic(Form, 0, 0);
    EXPECT_EQ(Panel->text(), TMainForm::TurnoOponente + TMainForm::ComoPedirJugada);
}

// ---------------------------------------------------------------------------
// Opponent, help and about commands

// The opponent commands with the file dialogs answered by the test.
class TComandosFijos : public TComandosOponente {
public:
    TComandosFijos(QWidget* Ventana, TEditForm* Editor, gemora::TJugadorClasico& Jugador, QString Archivo_)
        : TComandosOponente(Ventana, Editor, Jugador), Archivo(std::move(Archivo_)) {}

protected:
    // Answers at once as if the player had accepted the dialog, whichever dialog it is. Saving and
    // loading both get the same path, so the file written by one is the file read by the other,
    // and no dialog waits for input.
    bool PedirArchivo(TDialogoArchivo&, QString& Elegido) override {
        Elegido = Archivo;
        return true;
    }

private:
    QString Archivo;
};

TEST(Commands, AnOpponentEditedSavedAndLoadedBackPlaysTheNextComputerMove) {
    QTemporaryDir Carpeta;
    ASSERT_TRUE(Carpeta.isValid());
    const QString Archivo = Carpeta.filePath(QStringLiteral("rival.gia"));

    TMainForm Form;
    TEditForm Editor(Form.Clasico(), &Form);
    Form.SetEditForm(&Editor);
    // Put in place before any command is triggered, so that the save and load items use the fixed
    // path from the start.
    Form.SetComandosOponente(new TComandosFijos(&Form, &Editor, Form.Clasico(), Archivo));
    TSorteo Sorteo{2, 0};
    // The classic player draws from this object, so its replies, and with them the node counts
    // compared later, can be repeated from one run to the next.
    Form.Clasico().FijarGenerador(&Sorteo);
    TVigia Vigia;

    // Three moves, then the computer's first move of the look-ahead, at the
    // depth in use of 2; taken back, the computer is to move again.
    Clic(Form, 0, 0);
    // It is the computer's turn here, so this click asks for its move and does not place a gem for
    // the player. The same holds for the later clicks on 12, 12.
    Clic(Form, 12, 12);
    Clic(Form, -4, 1);
    Clic(Form, 12, 12);
    const std::uint64_t NodosProfundidad2 = Form.Partida().Nodos();
    // Undoing takes back only the computer's last move, as the cursor check confirms. The later
    // search thus starts from the same position as the one just counted, and depth is the only
    // difference between the two counts.
    prueba::Accion(Form, "Deshacer1")->trigger();
    ASSERT_EQ(Form.CursorTablero(), TMainForm::crPensando);

    // The editor: depth 1, a name, OK.
    Vigia.AlEditor = [](TEditForm& e) {
        e.TB_Prof->setValue(1);
        e.Edt_Id->setText(QStringLiteral("Rival de prueba"));
        e.Btn_Ok->click();
    };
    prueba::Accion(Form, "Editar1")->trigger();
    ASSERT_EQ(Vigia.Tipos(), std::vector<std::string>{"editor"});
    // Read through the game and not from the editor, to show that accepting the window changed the
    // very player that makes the next move.
    EXPECT_EQ(Form.Partida().Clasico().Profundidad(), 1);
    EXPECT_EQ(Form.Partida().Clasico().Perfil().Id, "Rival de prueba");
    Clic(Form, 12, 12);
    // A move chosen without any search would also have fewer nodes than the deeper search.
    // Requiring more than zero rules that out and gives the next comparison its meaning.
    EXPECT_GT(Form.Partida().Nodos(), 0u);
    EXPECT_LT(Form.Partida().Nodos(), NodosProfundidad2) << "the next move searched at depth 1";

    // Saved, replaced by the default, loaded back.
    prueba::Accion(Form, "Grabaroponenteendisco1")->trigger();
    EXPECT_TRUE(QFile::exists(Archivo));
    // The default opponent comes between saving and loading. Without it the name would still be
    // there from the editing, and a load that did nothing would pass.
    prueba::Accion(Form, "Oponentepordefecto1")->trigger();
    EXPECT_NE(Form.Partida().Clasico().Perfil().Id, "Rival de prueba");
    prueba::Accion(Form, "Seleccionar1")->trigger();
    EXPECT_EQ(Form.Partida().Clasico().Perfil().Id, "Rival de prueba");
    // The profile stores a depth of its own and the player keeps the depth it searches with. After
    // loading, the two must agree.
    EXPECT_EQ(Form.Partida().Clasico().Profundidad(), Form.Partida().Clasico().Perfil().Profundidad)
        << "the stored depth is the depth in use";
    // The single record is the editor from above; a message box from saving or loading would have
    // added another.
    EXPECT_EQ(Vigia.Vistos.size(), 1u) << "no error box";
}

TEST(HelpCommands, TheHelpItemsShowTheirTopicsAndTheAboutItemTheAboutBox) {
    THelpForm::SetHelpFile(QStringLiteral(GEMORA_SOURCE_HELP_FILE));
    TMainForm Form;
    // Declared after the form, its parent, so that it is destroyed before it and the form does not
    // try to delete an object on the stack.
    TAboutBox Acerca(&Form);
    Form.SetAboutBox(&Acerca);
    const std::pair<QAction*, const char*> Temas[] = {
        {prueba::Accion(Form, "Contenido1"), "Contenido"},
        {prueba::Accion(Form, "Reglasdeljuego1"), "Reglas"},
        {prueba::Accion(Form, "Objetivodeljuego1"), "Objetivo"},
        {prueba::Accion(Form, "Creditos1"), "Creditos"},
    };
    for (const auto& [Item, Tema] : Temas) {
        // All topics share one help window. Hiding it before each item makes its visibility the
        // work of that item and not of the one before.
        THelpForm::Instance().hide();
        Item->trigger();
        EXPECT_TRUE(THelpForm::Instance().isVisible()) << Tema;
        // The topic is the fragment of the shown address, the part after the "#", so this checks
        // the place in the help page and not just that the page is open.
        EXPECT_EQ(THelpForm::Instance().Browser->source().fragment(), QString::fromLatin1(Tema));
    }
    // The shared help window outlives this form, so it is hidden and its file cleared for the
    // tests that follow.
    THelpForm::Instance().hide();
    THelpForm::SetHelpFile(QString());

    // Created only now, so that its record starts after the help topics and holds nothing but the
    // about box.
    TVigia Vigia;
    prueba::Accion(Form, "About1")->trigger();
    EXPECT_EQ(Vigia.Tipos(), std::vector<std::string>{"about"});
}

}  // namespace
