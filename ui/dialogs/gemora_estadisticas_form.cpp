/*
 * Shows the scores of the opponents as a read-only table and offers to clear them. The constructor
 * builds the table, the buttons and the default confirmation question; Mostrar then fills the rows
 * from the statistics it is given, sorted by Orden, and fits the window to them. The dialog
 * changes no statistics itself: a confirmed "Borrar" only emits BorrarPedido, and the table stays
 * as it is until Mostrar is called again.
 */
#include "gemora_estadisticas_form.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gemora_nivel.h"

TEstadisticasForm::TEstadisticasForm(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("EstadisticasForm"));
    setWindowTitle(QStringLiteral("Estadísticas"));
    Cuadro = new QTableWidget(0, 5, this);
    Cuadro->setObjectName(QStringLiteral("Tabla"));
    Cuadro->setHorizontalHeaderLabels({QStringLiteral("Oponente"), QStringLiteral("Ganadas"),
                                       QStringLiteral("Perdidas"), QStringLiteral("Abandonadas"),
                                       QStringLiteral("Mejor racha")});
    Cuadro->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Cuadro->setSelectionMode(QAbstractItemView::NoSelection);
    Cuadro->verticalHeader()->hide();
    // One line a row: a long name widens its column rather than the row.
    Cuadro->setWordWrap(false);
    Cuadro->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // This must follow the call for the whole header, which would otherwise set the first column
    // back to ResizeToContents.
    Cuadro->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    auto* Botones = new QDialogButtonBox(QDialogButtonBox::Close, this);
    Borrar = Botones->addButton(QStringLiteral("&Borrar"), QDialogButtonBox::ResetRole);
    Borrar->setObjectName(QStringLiteral("Borrar"));
    // Enter closes the table; clearing it takes a click.
    Borrar->setAutoDefault(false);
    Botones->button(QDialogButtonBox::Close)->setDefault(true);
    connect(Botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(Borrar, &QPushButton::clicked, this, [this] {
        // Confirmar is read at the moment of the click, so a function assigned after construction
        // is the one asked; an empty one means nothing is emitted.
        if (Confirmar && Confirmar()) emit BorrarPedido();
    });
    Confirmar = [this] {
        return QMessageBox::question(this, QStringLiteral("Estadísticas"),
                                     QStringLiteral("¿Borrar las estadísticas de todos los oponentes?"),
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    };
    auto* Capas = new QVBoxLayout(this);
    Capas->addWidget(Cuadro);
    Capas->addWidget(Botones);
    resize(520, 240);
}

namespace {

// Where an opponent's row goes: the classic profiles first, then the levels
// from the weakest to the strongest, then a person; in the order of their
// keys within each.
int Orden(const std::string& Clave) {
    constexpr std::string_view Nivel = "nivel:";
    if (Clave.rfind("clasico:", 0) == 0) return 0;
    if (Clave.rfind(Nivel, 0) == 0) {
        for (int n = 1; n <= gemora::NumNiveles; ++n)
            if (Clave.substr(Nivel.size()) == gemora::Nivel(n).Nombre) return n;
        // A level whose name is not in the list goes after the known ones, which hold 1 to
        // NumNiveles, and before the keys with neither prefix.
        return gemora::NumNiveles + 1;
    }
    return gemora::NumNiveles + 2;
}

}  // namespace

void TEstadisticasForm::Mostrar(const gemora::TEstadisticas& Estadisticas) {
    std::vector<std::pair<std::string, const gemora::TMarcador*>> Filas;
    // The rows keep pointers to the scores, not copies, so the scores must stay in place until the
    // table is filled.
    for (const auto& [Clave, m] : Estadisticas.Todos()) Filas.emplace_back(Clave, &m);
    std::stable_sort(Filas.begin(), Filas.end(),
                     [](const auto& a, const auto& b) { return Orden(a.first) < Orden(b.first); });
    // The rows must exist before setItem puts cells in them. The table owns its cells and deletes
    // the old ones when they are replaced or their rows removed.
    Cuadro->setRowCount(static_cast<int>(Filas.size()));
    int Fila = 0;
    for (const auto& [Clave, m] : Filas) {
        Cuadro->setItem(Fila, 0, new QTableWidgetItem(QString::fromStdString(m->Nombre)));
        int Columna = 1;
        for (int n : {m->Ganadas, m->Perdidas, m->Abandonadas, m->MejorRacha}) {
            auto* Celda = new QTableWidgetItem(QString::number(n));
            Celda->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Cuadro->setItem(Fila, Columna++, Celda);
        }
        ++Fila;
    }
    Borrar->setEnabled(!Estadisticas.Vacias());
    // Tall enough for every row, as far as the screen allows; the table
    // scrolls beyond that.
    int Alto = Cuadro->horizontalHeader()->height() + 2 * Cuadro->frameWidth();
    for (int f = 0; f < Cuadro->rowCount(); ++f) Alto += Cuadro->rowHeight(f);
    if (Cuadro->horizontalScrollBar()->isVisible()) Alto += Cuadro->horizontalScrollBar()->height();
    // Without a screen the limit is Alto itself, so nothing is cut; with 1000 pixels available the
    // table asks for at most 500.
    int Maximo = Alto;
    if (const QScreen* Pantalla = screen()) Maximo = Pantalla->availableGeometry().height() / 2;
    Cuadro->setMinimumHeight(std::min(Alto, Maximo));
    adjustSize();
    // adjustSize may have made the window narrower than its first width of 520, which is restored
    // here while the new height is kept.
    resize(std::max(width(), 520), height());
}
