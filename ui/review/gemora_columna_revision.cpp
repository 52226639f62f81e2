/*
 * Turns a finished review into text and colour in the list of moves. Row i shows Revision[i], so
 * the list and the review must be in the same order. TextoRevision builds each cell from two
 * rounded percentages and, for a marked move, the better point.
 */
#include "gemora_columna_revision.h"

#include <QBrush>
#include <QTreeWidget>

#include "gemora_grafico_revision.h"

// Adding 5 before the integer division rounds to the nearest: 554 gives 55, 555 gives 56.
QString TextoPorcentaje(int Probabilidad) { return QStringLiteral("%1 %").arg((Probabilidad + 5) / 10); }

QString TextoRevision(const gemora::TRevisionJugada& r) {
    QString t = TextoPorcentaje(r.Antes) + QStringLiteral(" → ") + TextoPorcentaje(r.Despues);
    if (r.Marca != gemora::TMarca::Ninguna)
        t += QStringLiteral("  %1: mejor ( %2 , %3 )")
                 .arg(QString::fromUtf8(gemora::NombreMarca(r.Marca)))
                 .arg(r.MejorColumna)
                 .arg(r.MejorFila);
    return t;
}

void PonerColumnaRevision(QTreeWidget& Lista, const std::vector<gemora::TRevisionJugada>& Revision) {
    if (Lista.columnCount() <= ColumnaRevision) {
        Lista.setColumnCount(ColumnaRevision + 1);
        Lista.headerItem()->setText(ColumnaRevision, QStringLiteral("Valoración"));
    }
    Lista.setColumnHidden(ColumnaRevision, Revision.empty());
    for (int i = 0; i < Lista.topLevelItemCount(); ++i) {
        QTreeWidgetItem* Fila = Lista.topLevelItem(i);
        if (i >= static_cast<int>(Revision.size())) {
            Fila->setText(ColumnaRevision, QString());
            continue;
        }
        const gemora::TRevisionJugada& r = Revision[static_cast<std::size_t>(i)];
        Fila->setText(ColumnaRevision, TextoRevision(r));
        if (r.Marca != gemora::TMarca::Ninguna) {
            Fila->setForeground(ColumnaRevision, QBrush(ColorMarca(r.Marca)));
        } else {
            // Drops a colour left by an earlier review, so the cell goes back to the list's
            // default.
            Fila->setData(ColumnaRevision, Qt::ForegroundRole, QVariant());
        }
    }
}
