// The opponent editor on the offscreen platform: what a showing fills in,
// editing one value through a header click and "Cambiar", and what OK,
// Cancel, Esc and the close box write into the profile of the computer
// player the editor is given.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSlider>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "gemora_edt.h"
#include "gemora_ia.h"
#include "gemora_types.h"

using namespace gemora;

namespace {

// The computer player whose profile and depth the editor shows and writes;
// every test starts from the defaults and leaves them behind.
TJugadorClasico Jugador;
// Its profile as it is now, and a change to it, made whole as the game
// makes it.
const TIA& IA = Jugador.Perfil();
void CambiarPerfil(const std::function<void(TIA&)>& Cambio) {
    TIA Perfil = Jugador.Perfil();
    Cambio(Perfil);
    Jugador.FijarPerfil(Perfil);
}

class EditFormTest : public ::testing::Test {
protected:
    void SetUp() override { Reiniciar(); }
    void TearDown() override { Reiniciar(); }
    static void Reiniciar() {
        Jugador.FijarPerfil(TIA());
        Jugador.FijarProfundidad(ProfundidadInicial);
    }

    // A click on the middle of a column's header, as the user makes it.
    static void ClickHeader(QTableWidget* Lista, int Columna) {
        QHeaderView* Cabecera = Lista->horizontalHeader();
        const QPoint Punto(Cabecera->sectionViewportPosition(Columna) + Cabecera->sectionSize(Columna) / 2,
                           Cabecera->height() / 2);
        QTest::mouseClick(Cabecera->viewport(), Qt::LeftButton, {}, Punto);
    }
    // Selects a row, then clicks the header of the value's column.
    static void EditValue(QTableWidget* Lista, int Fila, int Columna) {
        Lista->selectRow(Fila);
        ClickHeader(Lista, Columna);
    }
    static void Change(TEditForm& Form, const QString& Texto) {
        Form.Edt_Valor->setText(Texto);
        QTest::mouseClick(Form.Btn_Valor, Qt::LeftButton);
    }
    static QString Cell(QTableWidget* Lista, int Fila, int Columna) { return Lista->item(Fila, Columna)->text(); }

    // The controls that only the idle state enables.
    static void ExpectEditing(TEditForm& Form, bool Editing) {
        EXPECT_EQ(Form.Editando(), Editing);
        EXPECT_EQ(Form.Btn_Valor->isVisible(), Editing);
        EXPECT_EQ(Form.Edt_Valor->isVisible(), Editing);
        for (QWidget* Control : {static_cast<QWidget*>(Form.LV_Baremo), static_cast<QWidget*>(Form.LV_ValorCapturas),
                                 static_cast<QWidget*>(Form.Btn_Cancel), static_cast<QWidget*>(Form.Btn_Ok),
                                 static_cast<QWidget*>(Form.Edt_Id)})
            EXPECT_EQ(Control->isEnabled(), !Editing) << Control->objectName().toStdString();
        EXPECT_TRUE(Form.TB_Prof->isEnabled());
    }
};

// Every field of the profile that the editor can change.
void ExpectProfile(const TIA& Esperado) {
    for (int n = 1; n <= 4; ++n)
        for (int k = 0; k <= 2; ++k)
            EXPECT_EQ(IA.ValorLinea(n, k), Esperado.ValorLinea(n, k)) << "length " << n << ", ends " << k;
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(IA.ValorCaptura(c), Esperado.ValorCaptura(c)) << "captures " << c;
    EXPECT_EQ(IA.Profundidad, Esperado.Profundidad);
    EXPECT_EQ(IA.Id, Esperado.Id);
}

TEST_F(EditFormTest, StartsIdleWithZeroCellsAndShowsTheFixedRowsAndColumns) {
    TEditForm Form{Jugador};
    EXPECT_EQ(Form.windowTitle(), QStringLiteral("Edicion de parametros IA"));
    EXPECT_EQ(Form.property("HelpContext").toInt(), 14);
    EXPECT_EQ(Form.minimumSize(), QSize(500, 232));
    EXPECT_EQ(Form.maximumSize(), QSize(500, 232));

    const QStringList Columnas[] = {{"# Gemas en linea", "Tapada", "Semitapada", "SinTapar"}, {"# Capturas", "Valor"}};
    const QStringList Filas[] = {{"1 en linea", "2 en linea", "3 en linea", "4 en linea"},
                                 {"Primera", "Segunda", "Tercera", "Cuarta"}};
    const QList<int> Anchos[] = {{100, 70, 70, 70}, {70, 70}};
    QTableWidget* Listas[] = {Form.LV_Baremo, Form.LV_ValorCapturas};
    for (int l = 0; l < 2; ++l) {
        QTableWidget* Lista = Listas[l];
        SCOPED_TRACE(Lista->objectName().toStdString());
        ASSERT_EQ(Lista->columnCount(), Columnas[l].size());
        ASSERT_EQ(Lista->rowCount(), 4);
        for (int c = 0; c < Lista->columnCount(); ++c) {
            EXPECT_EQ(Lista->horizontalHeaderItem(c)->text(), Columnas[l][c]);
            EXPECT_EQ(Lista->columnWidth(c), Anchos[l][c]);
        }
        for (int f = 0; f < 4; ++f) {
            EXPECT_EQ(Cell(Lista, f, 0), Filas[l][f]);
            for (int c = 1; c < Lista->columnCount(); ++c) {
                EXPECT_EQ(Cell(Lista, f, c), QStringLiteral("0"));  // until the first showing
                EXPECT_FALSE(Lista->item(f, c)->flags() & Qt::ItemIsEditable);
            }
        }
        EXPECT_TRUE(Lista->showGrid());
        EXPECT_EQ(Lista->selectionBehavior(), QAbstractItemView::SelectRows);
    }

    // The depth's caption fits its sunken box whole, colon included, in
    // the font in use.
    const QLabel& Rotulo = *Form.StaticText1;
    EXPECT_EQ(Rotulo.text(), QStringLiteral("Profundidad máxima del árbol de búsqueda :"));
    const QRect Necesita = QFontMetrics(Rotulo.font())
                               .boundingRect(QRect(QPoint(), Rotulo.contentsRect().size()),
                                             Qt::TextWordWrap | int(Rotulo.alignment()), Rotulo.text());
    EXPECT_LE(Necesita.width(), Rotulo.contentsRect().width());
    EXPECT_LE(Necesita.height(), Rotulo.contentsRect().height());

    EXPECT_EQ(Form.TB_Prof->value(), 2);
    EXPECT_EQ(Form.TB_Prof->minimum(), 1);
    EXPECT_EQ(Form.TB_Prof->maximum(), 10);
    Form.show();
    ExpectEditing(Form, false);
    EXPECT_EQ(Form.focusWidget(), Form.GB_Baremo);

    // Position 1 is at the top of the track bar: a click above the handle
    // pages towards 1, one below it towards 10.
    Form.TB_Prof->setValue(5);
    QTest::mouseClick(Form.TB_Prof, Qt::LeftButton, {}, QPoint(Form.TB_Prof->width() / 2, 2));
    EXPECT_EQ(Form.TB_Prof->value(), 4);
    QTest::mouseClick(Form.TB_Prof, Qt::LeftButton, {}, QPoint(Form.TB_Prof->width() / 2, Form.TB_Prof->height() - 3));
    EXPECT_EQ(Form.TB_Prof->value(), 5);
    Form.close();

    EXPECT_EQ(Form.Edt_Valor->text(), QStringLiteral("0"));
    EXPECT_EQ(Form.FilaEditada, nullptr);
}

TEST_F(EditFormTest, EveryShowingFillsTheCellsDepthAndNameFromTheProfile) {
    for (int n = 1; n <= 4; ++n)
        for (int k = 0; k <= 2; ++k) CambiarPerfil([&](TIA& p) { p.FijarValorLinea(n, k, 1000 * n + k); });
    for (int c = 1; c <= 4; ++c) CambiarPerfil([&](TIA& p) { p.FijarValorCaptura(c, 70 * c); });
    CambiarPerfil([&](TIA& p) { p.Id = "Señor Ñandú"; });

    // The track bar keeps the depth in use within 1..10.
    const struct {
        std::int32_t EnUso, Mostrada;
    } Casos[] = {{-5, 1}, {0, 1}, {1, 1}, {7, 7}, {10, 10}, {11, 10}, {1000, 10}};
    TEditForm Form{Jugador};
    for (const auto& Caso : Casos) {
        SCOPED_TRACE(Caso.EnUso);
        Jugador.FijarProfundidad(Caso.EnUso);
        Form.show();
        for (int n = 1; n <= 4; ++n)
            for (int k = 0; k <= 2; ++k) EXPECT_EQ(Cell(Form.LV_Baremo, n - 1, k + 1), QString::number(1000 * n + k));
        for (int c = 1; c <= 4; ++c) EXPECT_EQ(Cell(Form.LV_ValorCapturas, c - 1, 1), QString::number(70 * c));
        EXPECT_EQ(Form.TB_Prof->value(), Caso.Mostrada);
        EXPECT_EQ(Form.Edt_Id->text(), QStringLiteral("Señor Ñandú"));
        Form.close();
        EXPECT_EQ(Jugador.Profundidad(), Caso.EnUso);  // showing and closing write nothing
    }
}

TEST_F(EditFormTest, AnEditAcceptedByCambiarIsStoredByOk) {
    TEditForm Form{Jugador};
    Form.show();

    EditValue(Form.LV_Baremo, 2, 3);  // "3 en linea", "SinTapar"
    ExpectEditing(Form, true);
    EXPECT_EQ(Form.FilaEditada, Form.LV_Baremo->item(2, 0));
    EXPECT_EQ(Form.ColumnaEditada, 2);
    EXPECT_EQ(Form.Edt_Valor->text(), QStringLiteral("6000"));
    Change(Form, QStringLiteral("12345"));
    ExpectEditing(Form, false);
    EXPECT_EQ(Cell(Form.LV_Baremo, 2, 3), QStringLiteral("12345"));

    EditValue(Form.LV_ValorCapturas, 3, 1);  // "Cuarta"
    EXPECT_EQ(Form.FilaEditada, Form.LV_ValorCapturas->item(3, 0));
    EXPECT_EQ(Form.ColumnaEditada, 0);
    Change(Form, QStringLiteral("9"));
    Form.Edt_Id->setText(QStringLiteral("Mío"));
    EXPECT_EQ(IA.ValorLinea(3, 2), 6000);  // nothing written before OK

    QTest::mouseClick(Form.Btn_Ok, Qt::LeftButton);
    EXPECT_FALSE(Form.isVisible());
    EXPECT_EQ(Form.result(), QDialog::Accepted);
    TIA Esperado;
    Esperado.FijarValorLinea(3, 2, 12345);
    Esperado.FijarValorCaptura(4, 9);
    Esperado.Id = "Mío";
    ExpectProfile(Esperado);
    EXPECT_EQ(Jugador.Profundidad(), 2);
}

TEST_F(EditFormTest, HeaderClickWithoutSelectedRowOrOnTheFirstColumnDoesNothing) {
    TEditForm Form{Jugador};
    Form.show();
    ClickHeader(Form.LV_Baremo, 2);
    ClickHeader(Form.LV_ValorCapturas, 1);
    ExpectEditing(Form, false);

    Form.LV_Baremo->selectRow(1);
    ClickHeader(Form.LV_Baremo, 0);
    Form.LV_ValorCapturas->selectRow(1);
    ClickHeader(Form.LV_ValorCapturas, 0);
    ExpectEditing(Form, false);
    EXPECT_EQ(Form.FilaEditada, nullptr);
    EXPECT_EQ(Form.Edt_Valor->text(), QStringLiteral("0"));
}

// "Cambiar" takes 0 to 2^28 into the cell as typed; OK stores through the
// setters, which refuse 2^28. Anything else resets the box and keeps editing.
TEST_F(EditFormTest, CambiarAcceptsZeroTo2Pow28AndOkStoresWhatTheSettersTake) {
    const struct {
        const char* Tecleado;
        bool Aceptado;
        std::int32_t Guardado;  // the entry after OK; -1: its old value
    } Casos[] = {
        {"-1", false, -1},        {"-268435456", false, -1},
        {"abc", false, -1},       {"", false, -1},
        {"12a", false, -1},       {" 5", false, -1},
        {"5 ", false, -1},        {"0x10", false, -1},
        {"1e3", false, -1},       {"+", false, -1},
        {"268435457", false, -1}, {"99999999999", false, -1},
        {"0", true, 0},           {"268435455", true, 268435455},
        {"268435456", true, -1},  {"007", true, 7},
        {"+12", true, 12},        {"-0", true, 0},
    };
    // One line value ("4 en linea", "Semitapada") and one capture value ("Segunda").
    const struct {
        bool Capturas;
        int Fila, Columna;
        std::function<std::int32_t()> Valor;
    } Celdas[] = {{false, 3, 2, [] { return IA.ValorLinea(4, 1); }}, {true, 1, 1, [] { return IA.ValorCaptura(2); }}};

    for (const auto& Celda : Celdas)
        for (const auto& Caso : Casos) {
            SCOPED_TRACE(std::string(Celda.Capturas ? "capture value, typed \"" : "line value, typed \"") +
                         Caso.Tecleado + "\"");
            Reiniciar();
            const std::int32_t Antes = Celda.Valor();
            TEditForm Form{Jugador};
            Form.show();
            QTableWidget* Lista = Celda.Capturas ? Form.LV_ValorCapturas : Form.LV_Baremo;
            EditValue(Lista, Celda.Fila, Celda.Columna);
            ASSERT_TRUE(Form.Editando());
            Change(Form, QString::fromUtf8(Caso.Tecleado));

            if (!Caso.Aceptado) {
                EXPECT_EQ(Form.Edt_Valor->text(), QStringLiteral("0"));
                ExpectEditing(Form, true);
                EXPECT_EQ(Cell(Lista, Celda.Fila, Celda.Columna), QString::number(Antes));
                // The edit goes on: a number in range now ends it.
                Change(Form, QStringLiteral("5"));
                ExpectEditing(Form, false);
                EXPECT_EQ(Cell(Lista, Celda.Fila, Celda.Columna), QStringLiteral("5"));
                continue;
            }
            ExpectEditing(Form, false);
            EXPECT_EQ(Cell(Lista, Celda.Fila, Celda.Columna), QString::fromUtf8(Caso.Tecleado));
            QTest::mouseClick(Form.Btn_Ok, Qt::LeftButton);
            const std::int32_t Esperado = Caso.Guardado < 0 ? Antes : Caso.Guardado;
            EXPECT_EQ(Celda.Valor(), Esperado);
            Form.show();
            EXPECT_EQ(Cell(Lista, Celda.Fila, Celda.Columna), QString::number(Esperado));
        }
}

TEST_F(EditFormTest, CancelEscAndTheCloseBoxWriteNothing) {
    const struct {
        const char* Forma;
        std::function<void(TEditForm&)> Cerrar;
    } Formas[] = {
        {"Cancel", [](TEditForm& Form) { QTest::mouseClick(Form.Btn_Cancel, Qt::LeftButton); }},
        {"Esc", [](TEditForm& Form) { QTest::keyClick(Form.Edt_Id, Qt::Key_Escape); }},
        {"close box", [](TEditForm& Form) { Form.close(); }},
    };
    for (const auto& Forma : Formas) {
        SCOPED_TRACE(Forma.Forma);
        TEditForm Form{Jugador};
        Form.show();
        EditValue(Form.LV_Baremo, 0, 1);
        Change(Form, QStringLiteral("11"));
        EditValue(Form.LV_ValorCapturas, 2, 1);
        Change(Form, QStringLiteral("22"));
        Form.TB_Prof->setValue(6);
        Form.Edt_Id->setText(QStringLiteral("Otro"));

        Forma.Cerrar(Form);
        EXPECT_FALSE(Form.isVisible());
        EXPECT_EQ(Form.result(), QDialog::Rejected);
        ExpectProfile(TIA());
        EXPECT_EQ(Jugador.Profundidad(), 2);

        Form.show();
        EXPECT_EQ(Cell(Form.LV_Baremo, 0, 1), QStringLiteral("1"));
        EXPECT_EQ(Cell(Form.LV_ValorCapturas, 2, 1), QStringLiteral("7000"));
        EXPECT_EQ(Form.TB_Prof->value(), 2);
        EXPECT_EQ(Form.Edt_Id->text(), QStringLiteral("Por defecto"));
    }
}

// While a value is being edited only the close box leaves the dialog, and
// the next showing opens with the same edit over the same cell.
TEST_F(EditFormTest, AnEditLeftOpenOutlivesTheCloseBoxAndTheNextShowing) {
    TEditForm Form{Jugador};
    Form.show();
    EditValue(Form.LV_Baremo, 0, 3);  // "1 en linea", "SinTapar": 100
    Form.Edt_Valor->setText(QStringLiteral("55"));

    QTest::keyClick(Form.Edt_Valor, Qt::Key_Escape);
    EXPECT_TRUE(Form.isVisible());
    QTest::keyClick(Form.Edt_Valor, Qt::Key_Return);
    EXPECT_TRUE(Form.isVisible());
    Form.close();
    EXPECT_FALSE(Form.isVisible());
    ExpectProfile(TIA());

    // The profile changes meanwhile (a file is read, say).
    CambiarPerfil([&](TIA& p) { p.FijarValorLinea(1, 2, 444); });
    CambiarPerfil([&](TIA& p) { p.FijarValorCaptura(1, 3); });
    Jugador.FijarProfundidad(4);
    Form.show();
    ExpectEditing(Form, true);
    EXPECT_EQ(Form.Edt_Valor->text(), QStringLiteral("55"));
    EXPECT_EQ(Cell(Form.LV_Baremo, 0, 3), QStringLiteral("444"));
    EXPECT_EQ(Cell(Form.LV_ValorCapturas, 0, 1), QStringLiteral("3"));
    EXPECT_EQ(Form.TB_Prof->value(), 4);

    QTest::mouseClick(Form.Btn_Valor, Qt::LeftButton);
    ExpectEditing(Form, false);
    EXPECT_EQ(Cell(Form.LV_Baremo, 0, 3), QStringLiteral("55"));
    QTest::mouseClick(Form.Btn_Ok, Qt::LeftButton);
    EXPECT_EQ(IA.ValorLinea(1, 2), 55);
    EXPECT_EQ(IA.ValorCaptura(1), 3);
    EXPECT_EQ(Jugador.Profundidad(), 4);
}

// The keyboard alone: a row chosen with the arrows, F2 edits the value in
// the current column, Tab reaches "Cambiar" and Space presses it; the focus
// goes back to the list.
TEST_F(EditFormTest, AValueIsEditedWithTheKeyboardAlone) {
    TEditForm Form{Jugador};
    Form.show();
    QApplication::setActiveWindow(&Form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    Form.LV_Baremo->setFocus();
    Form.LV_Baremo->setCurrentCell(0, 0);
    QTest::keyClick(Form.LV_Baremo, Qt::Key_Down);  // "2 en linea"
    QTest::keyClick(Form.LV_Baremo, Qt::Key_Right);
    QTest::keyClick(Form.LV_Baremo, Qt::Key_Right);  // its second value
    QTest::keyClick(Form.LV_Baremo, Qt::Key_F2);
    ExpectEditing(Form, true);
    EXPECT_EQ(Form.Edt_Valor->text(), Cell(Form.LV_Baremo, 1, 2));
    ASSERT_TRUE(Form.Edt_Valor->hasFocus());
    QTest::keyClicks(Form.Edt_Valor, QStringLiteral("321"));
    QTest::keyClick(Form.Edt_Valor, Qt::Key_Tab);
    ASSERT_TRUE(Form.Btn_Valor->hasFocus());
    QTest::keyClick(Form.Btn_Valor, Qt::Key_Space);
    ExpectEditing(Form, false);
    EXPECT_EQ(Cell(Form.LV_Baremo, 1, 2), QStringLiteral("321"));
    EXPECT_TRUE(Form.LV_Baremo->hasFocus());

    // The captures' list likewise; F2 on its caption column edits its value.
    Form.LV_ValorCapturas->setFocus();
    Form.LV_ValorCapturas->setCurrentCell(3, 0);
    QTest::keyClick(Form.LV_ValorCapturas, Qt::Key_F2);
    ExpectEditing(Form, true);
    EXPECT_EQ(Form.Edt_Valor->text(), Cell(Form.LV_ValorCapturas, 3, 1));
}

TEST_F(EditFormTest, OkSetsTheDepthInUseAndTheStoredDepthOnlyFrom2Up) {
    CambiarPerfil([&](TIA& p) { p.FijarProfundidad(4); });
    Jugador.FijarProfundidad(4);
    TEditForm Form{Jugador};
    Form.show();
    // The up arrow moves towards position 1, at the top.
    for (int i = 0; i < 3; ++i) QTest::keyClick(Form.TB_Prof, Qt::Key_Up);
    ASSERT_EQ(Form.TB_Prof->value(), 1);
    QTest::mouseClick(Form.Btn_Ok, Qt::LeftButton);
    EXPECT_EQ(Jugador.Profundidad(), 1);
    EXPECT_EQ(IA.Profundidad, 4);

    Form.show();
    EXPECT_EQ(Form.TB_Prof->value(), 1);
    QTest::keyClick(Form.TB_Prof, Qt::Key_PageDown);
    for (int i = 0; i < 5; ++i) QTest::keyClick(Form.TB_Prof, Qt::Key_Down);
    ASSERT_EQ(Form.TB_Prof->value(), 7);
    QTest::keyClick(Form.Edt_Id, Qt::Key_Return);  // Enter presses OK
    EXPECT_FALSE(Form.isVisible());
    EXPECT_EQ(Jugador.Profundidad(), 7);
    EXPECT_EQ(IA.Profundidad, 7);
}

TEST_F(EditFormTest, EditingACaptureValueFocusesTheValueBoxAndALineValueDoesNot) {
    TEditForm Form{Jugador};
    Form.show();
    Form.TB_Prof->setFocus();

    EditValue(Form.LV_Baremo, 1, 1);
    ASSERT_TRUE(Form.Editando());
    EXPECT_NE(Form.focusWidget(), Form.Edt_Valor);
    Change(Form, QStringLiteral("3"));

    Form.TB_Prof->setFocus();
    EditValue(Form.LV_ValorCapturas, 0, 1);
    ASSERT_TRUE(Form.Editando());
    EXPECT_EQ(Form.focusWidget(), Form.Edt_Valor);
}

}  // namespace
