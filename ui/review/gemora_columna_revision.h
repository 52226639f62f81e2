// The review's column in the list of moves: for each reviewed move the
// chance of the side that played it before and after the move, and its
// mark in the mark's colour with the move the expert would have made,
// named as the status bar names points.
#pragma once

#include <QString>

#include <vector>

#include "gemora_revision.h"

class QTreeWidget;

inline constexpr int ColumnaRevision = 4;

// A chance in thousandths as a whole percentage: "55 %".
QString TextoPorcentaje(int Probabilidad);
// "55 % → 0 %", then for a marked move "  Error grave: mejor ( 1 , -1 )".
QString TextoRevision(const gemora::TRevisionJugada& Revision);
// Fills the column for the first Revision.size() rows (the other rows are
// left empty); without a review the column is hidden.
void PonerColumnaRevision(QTreeWidget& Lista, const std::vector<gemora::TRevisionJugada>& Revision);
