// The help window: topics by identifier and by context number, its own
// message for a missing file or topic, and the context numbers that F1
// finds along the focus chain and the menu chain. The help file names every
// command of the menus and has every key in its table of keys.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <utility>

#include "form_parts.h"
#include "gemora_end.h"
#include "gemora_help.h"
#include "gemora_main.h"

namespace {

const char* const Temas[] = {"Contenido", "Reglas", "Objetivo", "Creditos"};
const int Contextos[] = {999, 11, 10, 12, 4, 13, 14};

// A help file whose every topic has a heading of its own and enough text
// after it to be scrolled to the top of the window.
QString ArchivoDePrueba(const QString& Carpeta) {
    QString Html = QStringLiteral("<html><body>");
    auto Tema = [&Html](const QString& Ancla, const QString& Titulo) {
        Html += QStringLiteral("<h2><a name=\"%1\"></a>%2</h2>").arg(Ancla, Titulo);
        for (int i = 0; i < 40; ++i) Html += QStringLiteral("<p>Texto %1 del tema %2.</p>").arg(i).arg(Titulo);
    };
    for (const char* Id : Temas) Tema(QString::fromUtf8(Id), QStringLiteral("Tema %1").arg(QString::fromUtf8(Id)));
    for (int N : Contextos) Tema(QStringLiteral("ctx-%1").arg(N), QStringLiteral("Contexto %1").arg(N));
    Html += QStringLiteral("</body></html>");
    const QString Ruta = Carpeta + QStringLiteral("/Wingemora.hlp");
    QFile Archivo(Ruta);
    if (Archivo.open(QIODevice::WriteOnly)) Archivo.write(Html.toUtf8());
    return Ruta;
}

// The text of the line at the top of the help text's view.
QString LineaSuperior(const THelpForm& Ayuda) { return Ayuda.Browser->cursorForPosition(QPoint(4, 4)).block().text(); }

class Help : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Carpeta.isValid());
        THelpForm::SetHelpFile(ArchivoDePrueba(Carpeta.path()));
        Ayuda.resize(500, 300);
    }
    void TearDown() override { THelpForm::SetHelpFile(QString()); }

    QTemporaryDir Carpeta;
    THelpForm Ayuda;
};

TEST_F(Help, ReachesTopicsByIdentifierAndByNumber) {
    for (const char* Id : Temas) {
        ASSERT_TRUE(Ayuda.ShowTopic(QString::fromUtf8(Id))) << Id;
        EXPECT_TRUE(Ayuda.isVisible());
        EXPECT_EQ(Ayuda.Browser->source().fragment(), QString::fromUtf8(Id));
        EXPECT_EQ(LineaSuperior(Ayuda), QStringLiteral("Tema %1").arg(QString::fromUtf8(Id)));
        EXPECT_TRUE(Ayuda.Message->isHidden());
    }
    for (int N : Contextos) {
        ASSERT_TRUE(Ayuda.ShowContext(N)) << N;
        EXPECT_EQ(LineaSuperior(Ayuda), QStringLiteral("Contexto %1").arg(N));
    }
    // The contents: the top of the file.
    ASSERT_TRUE(Ayuda.ShowContents());
    EXPECT_EQ(Ayuda.Browser->verticalScrollBar()->value(), 0);
}

TEST_F(Help, SaysWhatItCannotFind) {
    EXPECT_FALSE(Ayuda.ShowTopic(QStringLiteral("Estrategia")));
    EXPECT_TRUE(Ayuda.isVisible());
    EXPECT_FALSE(Ayuda.Message->isHidden());
    EXPECT_TRUE(Ayuda.Message->text().contains(QStringLiteral("Estrategia")));
    EXPECT_EQ(Ayuda.Browser->verticalScrollBar()->value(), 0) << "the contents stay shown";

    EXPECT_FALSE(Ayuda.ShowContext(77));
    EXPECT_TRUE(Ayuda.Message->text().contains(QStringLiteral("77")));

    // A topic that is found clears the message.
    EXPECT_TRUE(Ayuda.ShowTopic(QStringLiteral("Reglas")));
    EXPECT_TRUE(Ayuda.Message->isHidden());
}

TEST_F(Help, MissingFileGivesItsOwnMessageAndRecovers) {
    const QString Ruta = THelpForm::HelpFile();
    const QString Aparte = Ruta + QStringLiteral(".aparte");
    ASSERT_TRUE(QFile::rename(Ruta, Aparte));

    EXPECT_FALSE(Ayuda.ShowTopic(QStringLiteral("Reglas")));
    EXPECT_TRUE(Ayuda.isVisible());
    const QString Texto = Ayuda.Browser->toPlainText();
    EXPECT_TRUE(Texto.contains(QStringLiteral("No se encuentra el archivo de ayuda"))) << Texto.toStdString();
    EXPECT_TRUE(Texto.contains(Ruta)) << Texto.toStdString();
    EXPECT_FALSE(Ayuda.ShowContext(10));

    // The file is back: it is read again.
    ASSERT_TRUE(QFile::rename(Aparte, Ruta));
    EXPECT_TRUE(Ayuda.ShowTopic(QStringLiteral("Reglas")));
    EXPECT_EQ(LineaSuperior(Ayuda), QStringLiteral("Tema Reglas"));
}

TEST_F(Help, StaysUsableWhileADialogIsModal) {
    // A modal dialog blocks every other window: the help window shown from
    // it becomes its child window, and leaves it again afterwards.
    QDialog Dialogo;
    Dialogo.setWindowModality(Qt::ApplicationModal);
    Dialogo.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &Dialogo);
    ASSERT_TRUE(Ayuda.ShowContext(14));
    EXPECT_EQ(Ayuda.parentWidget(), &Dialogo);
    EXPECT_TRUE(Ayuda.isWindow());
    EXPECT_TRUE(Ayuda.isVisible());

    Dialogo.hide();
    ASSERT_TRUE(Ayuda.ShowTopic(QStringLiteral("Reglas")));
    EXPECT_EQ(Ayuda.parentWidget(), nullptr);
    EXPECT_TRUE(Ayuda.isVisible());
    EXPECT_EQ(LineaSuperior(Ayuda), QStringLiteral("Tema Reglas"));
}

TEST(HelpFile, HasEveryTopicAndContextNumber) {
    THelpForm::SetHelpFile(QStringLiteral(GEMORA_SOURCE_HELP_FILE));
    THelpForm Ayuda;
    for (const char* Id : Temas) EXPECT_TRUE(Ayuda.ShowTopic(QString::fromUtf8(Id))) << Id;
    for (int N : Contextos) EXPECT_TRUE(Ayuda.ShowContext(N)) << N;
    THelpForm::SetHelpFile(QString());
}

// The plain text of some help, as the help window shows it: no markup, one
// space between words.
QString TextoDe(const QString& Html) {
    QTextDocument Documento;
    Documento.setHtml(Html);
    return Documento.toPlainText().simplified();
}

// What a player reads in the menus must be in the help: every command of
// the main window's menus and of the board's pop-up menu by the name it
// shows (its accelerator mark removed), and every key of the menus and of
// the tool bar in the table of keys.
TEST(HelpFile, NamesEveryMenuCommandAndKey) {
    QFile Archivo(QStringLiteral(GEMORA_SOURCE_HELP_FILE));
    ASSERT_TRUE(Archivo.open(QIODevice::ReadOnly));
    const QString Html = QString::fromUtf8(Archivo.readAll());
    const QString Texto = TextoDe(Html);
    const qsizetype Inicio = Html.indexOf(QStringLiteral("<a name=\"Teclas\">"));
    ASSERT_GE(Inicio, 0) << "no topic of keys";
    const qsizetype Fin = Html.indexOf(QStringLiteral("</table>"), Inicio);
    ASSERT_GT(Fin, Inicio) << "no table of keys";
    const QString Teclas = TextoDe(Html.mid(Inicio, Fin - Inicio));

    TMainForm Principal;
    QList<QAction*> Ordenes;
    auto Recorrer = [&Ordenes](auto&& Self, const QList<QAction*>& Lista) -> void {
        for (QAction* Orden : Lista) {
            if (Orden->isSeparator()) continue;
            Ordenes << Orden;
            if (Orden->menu() != nullptr) Self(Self, Orden->menu()->actions());
        }
    };
    Recorrer(Recorrer, prueba::Parte<QMenuBar>(Principal, "SDIAppMenu")->actions());
    Recorrer(Recorrer, Principal.Menu_Tablero()->actions());
    ASSERT_GT(Ordenes.size(), 30);

    QStringList Claves;
    for (const QAction* Orden : Ordenes) {
        QString Nombre = Orden->text();
        Nombre.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
        EXPECT_TRUE(Texto.contains(Nombre)) << "the command " << Nombre.toStdString() << " is not in the help";
        for (const QKeySequence& Clave : Orden->shortcuts()) Claves << Clave.toString(QKeySequence::PortableText);
    }
    for (const QAbstractButton* Boton : prueba::Parte<QFrame>(Principal, "SpeedBar")->findChildren<QAbstractButton*>())
        if (!Boton->shortcut().isEmpty()) Claves << Boton->shortcut().toString(QKeySequence::PortableText);
    ASSERT_GE(Claves.size(), 10);
    for (const QString& Clave : Claves)
        EXPECT_TRUE(Teclas.contains(Clave)) << "the key " << Clave.toStdString() << " is not in the table of keys";
}

// The help's part from the anchor to the next heading of one of the tags.
QString Seccion(const QString& Html, const QString& Ancla, const QStringList& Hasta) {
    const qsizetype Inicio = Html.indexOf(QStringLiteral("<a name=\"%1\">").arg(Ancla));
    if (Inicio < 0) return {};
    qsizetype Fin = Html.size();
    for (const QString& Etiqueta : Hasta)
        if (const qsizetype i = Html.indexOf(Etiqueta, Inicio); i > 0) Fin = std::min(Fin, i);
    return TextoDe(Html.mid(Inicio, Fin - Inicio));
}

QString SinMarca(QString Nombre) {
    return Nombre.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
}

// What the help says of each menu is in that menu's own topic: the main
// window's topic names every menu, each menu's topic every command in it
// (its submenus' included), and the program's own status texts are quoted
// as it shows them.
TEST(HelpFile, EachMenusTopicNamesItsCommandsAndTheStatusTextsAreTheProgramsOwn) {
    QFile Archivo(QStringLiteral(GEMORA_SOURCE_HELP_FILE));
    ASSERT_TRUE(Archivo.open(QIODevice::ReadOnly));
    const QString Html = QString::fromUtf8(Archivo.readAll());
    TMainForm Principal;

    const QString Ventana = Seccion(Html, QStringLiteral("VentanaPrincipal"), {QStringLiteral("<h2")});
    for (const QAction* Menu : prueba::Parte<QMenuBar>(Principal, "SDIAppMenu")->actions())
        EXPECT_TRUE(Ventana.contains(SinMarca(Menu->text())))
            << "the main window's topic leaves out " << SinMarca(Menu->text()).toStdString();

    const std::pair<const char*, const QMenu*> Temas[] = {
        {"MenuPartida", prueba::Parte<QMenu>(Principal, "FileMenu")},
        {"MenuOponente", prueba::Parte<QMenu>(Principal, "Oponentes1")},
        {"MenuVer", prueba::Parte<QMenu>(Principal, "Ver1")},
        {"MenuAyuda", prueba::Parte<QMenu>(Principal, "Help1")},
        {"MenuTablero", Principal.Menu_Tablero()},
    };
    for (const auto& [Ancla, Menu] : Temas) {
        SCOPED_TRACE(Ancla);
        const QString Texto = Seccion(Html, QString::fromLatin1(Ancla), {QStringLiteral("<h1"), QStringLiteral("<h2")});
        const QString Tema = QString::fromLatin1(Ancla) == QStringLiteral("MenuTablero")
                                 ? Texto
                                 : Seccion(Html, QString::fromLatin1(Ancla), {QStringLiteral("<h1")});
        ASSERT_FALSE(Tema.isEmpty());
        std::function<void(const QMenu*)> Recorrer = [&](const QMenu* m) {
            for (const QAction* Orden : m->actions()) {
                if (Orden->isSeparator()) continue;
                EXPECT_TRUE(Tema.contains(SinMarca(Orden->text()))) << SinMarca(Orden->text()).toStdString();
                if (Orden->menu() != nullptr) Recorrer(Orden->menu());
            }
        };
        Recorrer(Menu);
    }

    const QString Texto = TextoDe(Html);
    for (const QString& Dicho : {TMainForm::TurnoOponente + TMainForm::ComoPedirJugada, TMainForm::TurnoJugador,
                                 TMainForm::Espere, TMainForm::BuscandoSugerencia})
        EXPECT_TRUE(Texto.contains(Dicho)) << Dicho.toStdString();
}

TEST(ContextHelp, ControlsTakeTheNearestNumberWithinTheirWindow) {
    TMainForm Principal;
    TEndForm Fin(Principal);
    const std::pair<const QWidget*, int> Casos[] = {
        {&Principal, 999},
        {&Principal.Tablero(), 10},
        {Principal.Tablero().PB_Tablero(), 10},
        {Principal.Tablero().viewport(), 10},
        {prueba::Parte<QFrame>(Principal, "SpeedBar"), 11},
        {prueba::Parte<QStatusBar>(Principal, "StatusBar"), 999},
        {Principal.Panel(0), 999},
        // A dialog is a window of its own: the main window's number does
        // not reach its controls.
        {Fin.Btn_Ok, 0},
        {&Fin, 0},
    };
    for (const auto& [Control, Numero] : Casos)
        EXPECT_EQ(TContextHelp::OfWidget(Control), Numero) << Control->objectName().toStdString();
}

TEST(ContextHelp, MenuItemsTakeTheNearestNumberUpTheirMenus) {
    QMenuBar Barra;
    QMenu* Partida = Barra.addMenu(QStringLiteral("&Partida"));
    SetHelpContext(Partida->menuAction(), 12);
    QAction* Nueva = Partida->addAction(QStringLiteral("&Nueva"));
    QMenu* TurnoInicial = Partida->addMenu(QStringLiteral("&Turno inicial"));
    SetHelpContext(TurnoInicial->menuAction(), 4);
    QAction* Jugador = TurnoInicial->addAction(QStringLiteral("&Jugador"));
    QMenu* Ayuda = Barra.addMenu(QStringLiteral("&Ayuda"));
    QAction* Reglas = Ayuda->addAction(QStringLiteral("&Reglas"));
    QAction* Propio = Ayuda->addAction(QStringLiteral("Propio"));
    SetHelpContext(Propio, 7);

    EXPECT_EQ(TContextHelp::OfMenuItem(Nueva, Partida), 12);
    EXPECT_EQ(TContextHelp::OfMenuItem(TurnoInicial->menuAction(), Partida), 4);
    EXPECT_EQ(TContextHelp::OfMenuItem(Jugador, TurnoInicial), 4);
    EXPECT_EQ(TContextHelp::OfMenuItem(Reglas, Ayuda), 0);
    EXPECT_EQ(TContextHelp::OfMenuItem(Propio, Ayuda), 7);
    EXPECT_EQ(TContextHelp::OfMenuItem(nullptr, TurnoInicial), 4) << "an open menu, nothing highlighted";

    // The board's pop-up menu carries the number itself.
    TMainForm Principal;
    EXPECT_EQ(TContextHelp::OfMenuItem(prueba::Accion(Principal, "Centrar1"), Principal.Menu_Tablero()), 10);
}

TEST(ContextHelp, F1ShowsTheTopicOfTheFocusedControl) {
    QTemporaryDir Carpeta;
    ASSERT_TRUE(Carpeta.isValid());
    THelpForm::SetHelpFile(ArchivoDePrueba(Carpeta.path()));
    TContextHelp::Install();

    QWidget Ventana;
    SetHelpContext(&Ventana, 13);
    auto* Marco = new QWidget(&Ventana);
    SetHelpContext(Marco, 14);
    auto* Campo = new QLineEdit(Marco);
    auto* Fuera = new QLineEdit(&Ventana);
    auto* Diseno = new QVBoxLayout(&Ventana);
    Diseno->addWidget(Marco);
    Diseno->addWidget(Fuera);
    Ventana.show();
    Ventana.activateWindow();
    QApplication::processEvents();

    const std::pair<QLineEdit*, int> Casos[] = {{Campo, 14}, {Fuera, 13}};
    for (const auto& [Control, Numero] : Casos) {
        Ventana.activateWindow();  // the help window took the activation
        Control->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), Control);
        QKeyEvent F1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(Control, &F1);
        THelpForm& Ayuda = THelpForm::Instance();
        EXPECT_TRUE(Ayuda.isVisible());
        EXPECT_EQ(Ayuda.Browser->source().fragment(), THelpForm::ContextTopic(Numero));
        Ayuda.hide();
    }
    THelpForm::SetHelpFile(QString());
}

}  // namespace
