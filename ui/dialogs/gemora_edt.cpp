#include "gemora_edt.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPalette>
#include <QScreen>
#include <QShowEvent>
#include <QTableWidget>
#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "gemora_boton.h"
#include "gemora_ia.h"
#include "gemora_letra.h"
#include "gemora_numero.h"
#include "gemora_textos.h"
#include "gemora_types.h"
#include "gemora_ventana.h"

namespace {

using namespace gemora::letra;

// The classic sixteen-colour names the dialog's texts use.
const QColor Negro(0x00, 0x00, 0x00);
const QColor Marino(0x00, 0x00, 0x80);
const QColor Granate(0x80, 0x00, 0x00);
const QColor Purpura(0x80, 0x00, 0x80);
const QColor VerdeAzulado(0x00, 0x80, 0x80);

// Column widths of the two lists, from the first column on.
constexpr int AnchosBaremo[] = {100, 70, 70, 70};
constexpr int AnchosCapturas[] = {70, 70};

// The value of a cell as OK writes it: 0 when it is not a whole number.
std::int32_t ValorDeCelda(const QTableWidget* Lista, int Fila, int Columna) {
    std::int32_t Valor = 0;
    return LeerEntero(Lista->item(Fila, Columna)->text(), Valor) ? Valor : 0;
}

}  // namespace

bool LeerEntero(const QString& Texto, std::int32_t& Valor) {
    // Any character outside ASCII makes bytes that are not digits.
    return gemora::LeerEntero(Texto.toStdString(), Valor, true);
}

TEditForm::TEditForm(gemora::TJugadorClasico& Jugador_, QWidget* Parent) : QDialog(Parent), Jugador(Jugador_) {
    setupUi(this);
    // A title and a close box, nothing else.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    NuncaMinimizada(*this);

    const QString Times = QStringLiteral("Times New Roman");
    for (QWidget* Grupo : {static_cast<QWidget*>(GB_Prof), static_cast<QWidget*>(GB_Baremo)})
        FijarLetra(*Grupo, Times, 15, Negrita, Marino, {QPalette::WindowText, QPalette::Text});
    FijarLetra(*StaticText1, Times, 15, Normal, Negro, {QPalette::WindowText});
    AjustarLetraAlTamano(*StaticText1);  // the whole text, its colon included
    for (QLabel* Marca : {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9, Label10})
        FijarLetra(*Marca, Times, 11, Negrita, Marino, {QPalette::WindowText});
    for (QTableWidget* Lista : {LV_Baremo, LV_ValorCapturas}) {
        FijarLetra(*Lista, Times, 11, Cursiva, Purpura, {QPalette::Text});
        // The header shows the list's type too (Qt gives headers a font of
        // their own), and the rows are as tall as that type needs, within
        // what lets the header and the four rows fit the list's height.
        QHeaderView* Cabecera = Lista->horizontalHeader();
        Cabecera->setFont(Lista->font());
        Cabecera->setSectionsClickable(true);
        const int Cabe = (Lista->height() - 2 * Lista->frameWidth() - Cabecera->sizeHint().height()) / 4;
        Lista->verticalHeader()->setMinimumSectionSize(1);
        Lista->verticalHeader()->setDefaultSectionSize(std::min(QFontMetrics(Lista->font()).height() + 2, Cabe));
    }
    FijarLetra(*Edt_Id, QStringLiteral("Arial Narrow"), 16, Normal, VerdeAzulado, {QPalette::Text});
    FijarLetra(*Btn_Valor, Times, 27, Negrita, Granate, {QPalette::ButtonText, QPalette::WindowText});
    FijarLetra(*Edt_Valor, Times, 15, Normal, Purpura, {QPalette::Text});
    for (int c = 0; c < LV_Baremo->columnCount(); ++c) LV_Baremo->setColumnWidth(c, AnchosBaremo[c]);
    for (int c = 0; c < LV_ValorCapturas->columnCount(); ++c) LV_ValorCapturas->setColumnWidth(c, AnchosCapturas[c]);

    Btn_Cancel->setIcon(GlifoCancelar());
    Btn_Ok->setIcon(GlifoAceptar());

    Btn_Valor->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(Edt_Valor, Btn_Valor);
    LV_Baremo->installEventFilter(this);
    LV_ValorCapturas->installEventFilter(this);
    connect(LV_Baremo->horizontalHeader(), &QHeaderView::sectionClicked, this, &TEditForm::LV_BaremoColumnClick);
    connect(LV_ValorCapturas->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TEditForm::LV_ValorCapturasColumnClick);
    connect(Btn_Valor, &QToolButton::clicked, this, &TEditForm::Btn_ValorClick);
    connect(Btn_Ok, &QPushButton::clicked, this, [this] {
        Btn_OkClick();
        accept();
    });
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The right group box holds the focus when the dialog first opens.
    GB_Baremo->setFocus();
}

bool TEditForm::Editando() const { return !Edt_Valor->isHidden(); }

void TEditForm::FormShow() {
    for (int n = 1; n <= 4; ++n)
        for (int k = 0; k <= 2; ++k)
            LV_Baremo->item(n - 1, k + 1)
                ->setText(QString::number(Jugador.Perfil().ValorLinea(n, static_cast<std::uint8_t>(k))));
    for (int c = 1; c <= 4; ++c)
        LV_ValorCapturas->item(c - 1, 1)->setText(QString::number(Jugador.Perfil().ValorCaptura(c)));
    TB_Prof->setValue(std::clamp(Jugador.Profundidad(), TB_Prof->minimum(), TB_Prof->maximum()));
    Edt_Id->setText(QString::fromStdString(Jugador.Perfil().Id));
}

void TEditForm::MostrarEdicion(bool Editar) {
    for (QWidget* Control :
         {static_cast<QWidget*>(LV_Baremo), static_cast<QWidget*>(LV_ValorCapturas), static_cast<QWidget*>(Btn_Cancel),
          static_cast<QWidget*>(Btn_Ok), static_cast<QWidget*>(Edt_Id)})
        Control->setEnabled(!Editar);
    Btn_Valor->setVisible(Editar);
    Edt_Valor->setVisible(Editar);
}

bool TEditForm::EmpezarEdicion(QTableWidget* Lista, int Columna) {
    const QModelIndexList Seleccion = Lista->selectionModel()->selectedRows();
    if (Seleccion.isEmpty() || Columna <= 0 || Columna >= Lista->columnCount()) return false;
    const int Fila = Seleccion.first().row();
    MostrarEdicion(true);
    ColumnaEditada = Columna - 1;
    FilaEditada = Lista->item(Fila, 0);
    Edt_Valor->setText(Lista->item(Fila, Columna)->text());
    return true;
}

void TEditForm::LV_BaremoColumnClick(int Columna) { EmpezarEdicion(LV_Baremo, Columna); }

void TEditForm::LV_ValorCapturasColumnClick(int Columna) {
    if (EmpezarEdicion(LV_ValorCapturas, Columna)) Edt_Valor->setFocus();
}

void TEditForm::Btn_ValorClick() {
    std::int32_t Valor = -1;
    if (!LeerEntero(Edt_Valor->text(), Valor)) Valor = -1;
    if (Valor < 0 || Valor > ValorEditableMaximo) {
        Edt_Valor->setText(QStringLiteral("0"));
        return;
    }
    // The keyboard goes on from the list it left.
    const bool ConTeclado = Btn_Valor->hasFocus() || Edt_Valor->hasFocus();
    MostrarEdicion(false);
    if (FilaEditada != nullptr) {
        FilaEditada->tableWidget()->item(FilaEditada->row(), ColumnaEditada + 1)->setText(Edt_Valor->text());
        if (ConTeclado) FilaEditada->tableWidget()->setFocus();
    }
}

void TEditForm::Btn_OkClick() {
    gemora::TIA Perfil = Jugador.Perfil();
    for (int n = 1; n <= 4; ++n)
        for (int k = 0; k <= 2; ++k) Perfil.FijarValorLinea(n, k, ValorDeCelda(LV_Baremo, n - 1, k + 1));
    for (int c = 1; c <= 4; ++c) Perfil.FijarValorCaptura(c, ValorDeCelda(LV_ValorCapturas, c - 1, 1));
    Perfil.FijarProfundidad(TB_Prof->value());
    Perfil.Id = Edt_Id->text().toStdString();
    Jugador.FijarPerfil(Perfil);
    Jugador.FijarProfundidad(TB_Prof->value());
}

void TEditForm::showEvent(QShowEvent* Event) {
    // A window restored by the window system is no new showing.
    if (!Event->spontaneous()) {
        FormShow();
        if (const QScreen* Pantalla = screen()) {
            QRect Marco = frameGeometry();
            Marco.moveCenter(Pantalla->availableGeometry().center());
            move(Marco.topLeft());
        }
    }
    QDialog::showEvent(Event);
}

bool TEditForm::eventFilter(QObject* Objeto, QEvent* Evento) {
    auto* Lista = qobject_cast<QTableWidget*>(Objeto);
    if (Lista != nullptr && Evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(Evento)->key() == Qt::Key_F2) {
        if (EmpezarEdicion(Lista, std::max(1, Lista->currentColumn()))) {
            Edt_Valor->setFocus();
            Edt_Valor->selectAll();
        }
        return true;
    }
    return QDialog::eventFilter(Objeto, Evento);
}

void TEditForm::keyPressEvent(QKeyEvent* Event) {
    // Esc presses the Cancel button, which is disabled while a value is
    // being edited: then Esc does nothing and only the close box closes.
    if (Event->matches(QKeySequence::Cancel)) {
        if (Btn_Cancel->isEnabled()) Btn_Cancel->click();
        return;
    }
    QDialog::keyPressEvent(Event);
}
