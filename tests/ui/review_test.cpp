// The expert's review in the main window: the marks in the list of moves,
// the graph, stepping through the game without changing it, a review
// stopped or overtaken by a move, and the review kept in the game file.
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "gemora_ajustes.h"
#include "gemora_columna_revision.h"
#include "gemora_grafico_revision.h"
#include "gemora_memoria.h"
#include "gemora_revision_ventana.h"
#include "gemora_revisor.h"
#include "main_window_support.h"

using namespace prueba;

namespace {

// Side 1 makes a four closed at one end (rows 0 to 3 of column 1); side 0,
// instead of blocking at (-1, 1), plays (-2, -2) with move 9, and side 1
// wins with move 10.
const std::vector<gemora::TJugadaGuardada> Partida = {
    {0, 0, 0, {}}, {1, 1, 1, {}}, {0, -3, -3, {}}, {1, 2, 1, {}},   {0, -1, 0, {}},
    {1, 3, 1, {}}, {0, 4, 1, {}}, {1, 0, 1, {}},   {0, -2, -2, {}}, {1, -1, 1, {}},
};

std::string Leer(const QString& p) {
    std::ifstream f(QFile::encodeName(p).toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

class Review : public ::testing::Test {
protected:
    QTemporaryDir Carpeta;
    std::unique_ptr<TMainForm> Form = std::make_unique<TMainForm>();
    TMemoria* Memoria = new TMemoria(*Form, std::make_unique<TAjustes>(Carpeta.filePath(QStringLiteral("gemora.conf")),
                                                                       Carpeta.filePath(QStringLiteral("datos"))));
    TRevisionVentana& R = *Form->Revision();
    TVigia Vigia;

    void SetUp() override {
        // Repeatable: a node budget on one thread.
        R.Revisor().FijarLimites({1000, 20000, 0, 1}, {500, 5000, 0, 1});
    }
    // Opens the moves as a game between two people.
    void Abrir(std::vector<gemora::TJugadaGuardada> Jugadas) {
        gemora::TPartidaGuardada p;
        p.Opciones.ContraComputadora = false;
        p.Jugadas = std::move(Jugadas);
        Form->AbrirPartida(gemora::LeerPartida(gemora::TextoPartida(p), "prueba"));
    }
    void Analizar() {
        ASSERT_TRUE(prueba::Accion(*Form, "AnalizarPartida1")->isEnabled());
        prueba::Accion(*Form, "AnalizarPartida1")->trigger();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !R.Revisor().Revisando(); }, 60000));
        QApplication::processEvents();
    }
    QTreeWidget* Lista() const { return Form->findChild<QTreeWidget*>(QStringLiteral("Jugadas")); }
    std::vector<gemora::TRevisionJugada> Revision() const {
        return Form->Partida().Juego().RevisionDe(Form->Partida().Describir({}).Jugadas);
    }
};

// The move that leaves the four open is a grave error with the block named
// as the better move, in the list and in the game file; the graph's points
// are the list's chances, for side 0.
TEST_F(Review, APlantedBlunderIsAGraveErrorWithTheBlockAndTheGraphFollowsTheList) {
    EXPECT_FALSE(prueba::Accion(*Form, "AnalizarPartida1")->isEnabled());  // a new game has no move
    Abrir(Partida);
    Analizar();
    const std::vector<gemora::TRevisionJugada> r = Revision();
    ASSERT_EQ(r.size(), Partida.size());
    EXPECT_EQ(r[8].Marca, gemora::TMarca::ErrorGrave) << r[8].Antes << " -> " << r[8].Despues;
    QTreeWidgetItem* Fila = Lista()->topLevelItem(8);
    EXPECT_TRUE(Fila->text(ColumnaRevision).endsWith(QStringLiteral("Error grave: mejor ( 1 , -1 )")))
        << Fila->text(ColumnaRevision).toStdString();
    EXPECT_EQ(Fila->foreground(ColumnaRevision).color(), ColorMarca(gemora::TMarca::ErrorGrave));
    EXPECT_FALSE(Lista()->isColumnHidden(ColumnaRevision));
    EXPECT_TRUE(Form->findChild<QAction*>(QStringLiteral("ListaJugadas1"))->isChecked()) << "the list is shown";

    const TGraficoRevision& g = *R.Grafico();
    EXPECT_TRUE(R.PanelGrafico()->isVisibleTo(Form.get()));
    ASSERT_EQ(g.Puntos().size(), Partida.size() + 1);
    for (std::size_t k = 0; k < Partida.size(); ++k) {
        EXPECT_EQ(Lista()->topLevelItem(static_cast<int>(k))->text(ColumnaRevision), TextoRevision(r[k]));
        const int Lado0 = Partida[k].Lado == 0 ? r[k].Despues : 1000 - r[k].Despues;
        EXPECT_EQ(g.Puntos()[k + 1], Lado0) << k;
        EXPECT_GT(g.Lugar(static_cast<int>(k) + 1).x(), g.Lugar(static_cast<int>(k)).x());
    }
    EXPECT_EQ(g.Puntos().back(), 0);  // side 1 won

    // Kept in the file and shown again when it is opened.
    const std::string Texto = gemora::TextoPartida(Form->Partida().Describir(Form->OpcionesPartida()));
    EXPECT_EQ(Texto.rfind("gemora-partida 2\n", 0), 0u);
    Form->NuevaPartidaClick();
    Clic(*Form, 2, 2);  // the won game is no longer in hand
    EXPECT_TRUE(Revision().empty());
    EXPECT_FALSE(R.PanelGrafico()->isVisibleTo(Form.get()));
    Form->AbrirPartida(gemora::LeerPartida(Texto, "prueba"));
    QApplication::processEvents();
    EXPECT_EQ(Revision(), r);
    EXPECT_EQ(Lista()->topLevelItem(8)->text(ColumnaRevision), TextoRevision(r[8]));
}

// Stepping by the list's arrow keys, the graph and the board's clicks
// while a move is shown; Esc returns. The game, its history, the counters,
// the board's picture and the files are as they were.
TEST_F(Review, SteppingThroughTheGameChangesNothing) {
    std::vector<gemora::TJugadaGuardada> Inacabada(Partida.begin(), Partida.end() - 2);
    Abrir(Inacabada);
    Analizar();
    Activar(*Form);
    const QString Pendiente = QDir(Carpeta.filePath(QStringLiteral("datos"))).filePath(TMemoria::ArchivoPendiente);
    const std::string Archivo = Leer(Pendiente);
    ASSERT_FALSE(Archivo.empty());
    const std::string Antes = gemora::TextoPartida(Form->Partida().Describir(Form->OpcionesPartida()));
    const std::size_t Registros = Form->Partida().Tablero().Historia().Count();
    const QString Caps[2] = {prueba::Parte<QLabel>(*Form, "Caps1")->text(),
                             prueba::Parte<QLabel>(*Form, "Caps2")->text()};
    // The part of the board on the screen, as drawn.
    const QRect Visible = Form->Tablero().PB_Tablero()->visibleRegion().boundingRect();
    ASSERT_FALSE(Visible.isEmpty());
    const QImage Imagen = Form->Tablero().PB_Tablero()->grab(Visible).toImage();
    const std::int32_t Marcada[2] = {Form->Tablero().FilaMarcada(), Form->Tablero().ColumnaMarcada()};
    const bool Deshacer = prueba::Accion(*Form, "Deshacer1")->isEnabled();

    Lista()->setFocus();
    QTest::keyClick(Lista(), Qt::Key_Up);
    QTest::keyClick(Lista(), Qt::Key_Up);
    EXPECT_TRUE(R.Paseando());
    EXPECT_EQ(R.JugadaMostrada(), 6);
    EXPECT_EQ(Form->Tablero().Ficha(4, 1), gemora::Vacia);  // move 7 not yet
    EXPECT_EQ(Form->Tablero().Ficha(3, 1), 1);
    EXPECT_FALSE(prueba::Accion(*Form, "Deshacer1")->isEnabled());
    EXPECT_EQ(R.Grafico()->Seleccionada(), 6);
    Clic(*Form, 5, 5);  // no move while stepping
    QTest::mouseClick(const_cast<TGraficoRevision*>(R.Grafico()), Qt::LeftButton, {}, R.Grafico()->Lugar(2).toPoint());
    EXPECT_EQ(R.JugadaMostrada(), 2);
    EXPECT_EQ(Lista()->currentItem(), Lista()->topLevelItem(1));
    QTest::keyClick(Lista(), Qt::Key_Escape);
    EXPECT_FALSE(R.Paseando());

    EXPECT_EQ(gemora::TextoPartida(Form->Partida().Describir(Form->OpcionesPartida())), Antes);
    EXPECT_EQ(Form->Partida().Tablero().Historia().Count(), Registros);
    EXPECT_EQ(prueba::Parte<QLabel>(*Form, "Caps1")->text(), Caps[0]);
    EXPECT_EQ(prueba::Parte<QLabel>(*Form, "Caps2")->text(), Caps[1]);
    EXPECT_EQ(prueba::Accion(*Form, "Deshacer1")->isEnabled(), Deshacer);
    EXPECT_EQ(Form->Tablero().PB_Tablero()->grab(Visible).toImage(), Imagen);
    EXPECT_EQ(Form->Tablero().FilaMarcada(), Marcada[0]);
    EXPECT_EQ(Form->Tablero().ColumnaMarcada(), Marcada[1]);
    for (std::int32_t f = -15; f <= 15; ++f)
        for (std::int32_t c = -15; c <= 15; ++c)
            ASSERT_EQ(Form->Tablero().Ficha(f, c), Form->Partida().Tablero().Zona().Ficha(f, c)) << f << " " << c;
    EXPECT_EQ(Leer(Pendiente), Archivo);
}

// A review stopped halfway, or overtaken by a move, leaves no mark.
TEST_F(Review, AStoppedReviewLeavesNoMarks) {
    std::vector<gemora::TJugadaGuardada> Inacabada(Partida.begin(), Partida.end() - 2);
    Abrir(Inacabada);
    R.Revisor().FijarLimites({2000, 0, 0, 1}, {500, 5000, 0, 1});  // two seconds a position
    prueba::Accion(*Form, "AnalizarPartida1")->trigger();
    ASSERT_TRUE(R.Revisor().Revisando());
    EXPECT_TRUE(R.Progreso()->isVisibleTo(Form.get()));
    EXPECT_FALSE(prueba::Accion(*Form, "AnalizarPartida1")->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return R.Progreso()->value() >= 1; }, 60000));
    const_cast<QToolButton*>(R.BotonDetener())->click();
    EXPECT_FALSE(R.Revisor().Revisando());
    EXPECT_FALSE(R.Progreso()->isVisibleTo(Form.get()));
    QApplication::processEvents();
    EXPECT_TRUE(Revision().empty());
    EXPECT_TRUE(R.Grafico()->Puntos().empty());
    EXPECT_TRUE(Lista()->isColumnHidden(ColumnaRevision));

    prueba::Accion(*Form, "AnalizarPartida1")->trigger();
    ASSERT_TRUE(R.Revisor().Revisando());
    Clic(*Form, -1, 1);  // the block, played meanwhile
    EXPECT_FALSE(R.Revisor().Revisando());
    QTest::qWait(100);
    EXPECT_TRUE(Revision().empty());
    EXPECT_TRUE(prueba::Accion(*Form, "AnalizarPartida1")->isEnabled());
}

// "Mostrar valoración": the chance of the side to move after a move.
TEST_F(Review, TheValuationShowsTheChanceOfTheSideToMove) {
    std::vector<gemora::TJugadaGuardada> Inacabada(Partida.begin(), Partida.end() - 2);
    Abrir(Inacabada);
    EXPECT_FALSE(prueba::Accion(*Form, "MostrarValoracion1")->isChecked());
    prueba::Accion(*Form, "MostrarValoracion1")->trigger();
    Clic(*Form, -1, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return R.Texto()->text().startsWith(QStringLiteral("Valoración: ")); }, 30000))
        << R.Texto()->text().toStdString();
    EXPECT_TRUE(R.Texto()->text().endsWith(QStringLiteral("para el oponente")));
}

}  // namespace
