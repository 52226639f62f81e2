// The opponent editor: a dialog showing the computer player's profile IA
// (line values, capture values, name) and its depth in use
// ProfundidadMaxima, in which the
// user changes one value at a time and confirms everything with OK.
//
// A value is edited by selecting a row of either list and then clicking the
// header of the column whose value is to change: the lists, OK, Cancel and
// the name are disabled and the value box with its button "Cambiar" appears
// until "Cambiar" accepts a number. That editing state belongs to the dialog
// and lasts across showings; every showing refills the cells, the depth and
// the name from the profile.
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>

#include "gemora_jugador_clasico.h"
#include "ui_gemora_edt.h"

class QKeyEvent;
class QShowEvent;
class QTableWidget;
class QTableWidgetItem;

// Reads a whole number as the editor understands one: an optional '+' or
// '-' followed by one or more decimal digits (leading zeros allowed), and
// nothing else: no blanks around it, no other bases or notations. A number
// outside the signed 32-bit range is not a whole number either. False, and
// Valor untouched, for any other text.
bool LeerEntero(const QString& Texto, std::int32_t& Valor);

class TEditForm : public QDialog, public Ui::TEditForm {
    Q_OBJECT
public:
    // The largest number "Cambiar" accepts into a cell: 2^28, one more than
    // the profile's setters store (TIA::ValorMaximo). A cell holding 2^28 is
    // refused silently when OK writes it, and that entry keeps its value.
    static constexpr std::int32_t ValorEditableMaximo = 268435456;

    // Edits the profile and depth of Jugador, which outlives the dialog.
    explicit TEditForm(gemora::TJugadorClasico& Jugador, QWidget* Parent = nullptr);

    // Every showing: the cells, the track bar (kept within 1..10) and the
    // name from IA and ProfundidadMaxima. The editing state is left alone.
    void FormShow();
    // A click on a column header: with a row selected and a column other
    // than the first, starts editing that row's value of that column.
    void LV_BaremoColumnClick(int Columna);
    void LV_ValorCapturasColumnClick(int Columna);
    // "Cambiar": a number from 0 to ValorEditableMaximo goes into the edited
    // cell as typed and ends the edit; anything else puts "0" into the value
    // box and the edit stays open.
    void Btn_ValorClick();
    // OK: every cell through the profile's bounded setters (a cell that is
    // not a whole number writes 0), then the depth in use and the stored
    // depth from the track bar, then the name.
    void Btn_OkClick();

    // Whether a value is being edited (the value box is there).
    bool Editando() const;

    // The row whose value is being edited, as its caption cell (column 0),
    // which names both the list and the row; null until the first edit.
    QTableWidgetItem* FilaEditada = nullptr;
    // The number of the edited value within that row: the clicked column's
    // number minus one.
    int ColumnaEditada = 0;

protected:
    void showEvent(QShowEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    // F2 on a list edits the selected row's value in the current column, as
    // a click on that column's header does, so that the dialog can be
    // worked from the keyboard: Tab then reaches "Cambiar".
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;

private:
    gemora::TJugadorClasico& Jugador;
    bool EmpezarEdicion(QTableWidget* Lista, int Columna);
    void MostrarEdicion(bool Editar);
};
