// The benchmark positions of positions/ and the recorded search signature of
// golden.txt, read for the benchmark programs.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "gemora_table.h"

namespace gemora::bench {

struct Posicion {
    std::string Nombre;
    std::vector<std::array<std::int32_t, 3>> Movimientos;  // side, row, column
    TFicha Turno = 0;
};

// Every position of GEMORA_BENCH_DIR/positions, in file name order.
const std::vector<Posicion>& Posiciones();

// The middle-game positions: ten or more gems on the board.
std::vector<const Posicion*> MedioJuego();

// Starts a game on t and plays the position's moves.
void Cargar(TTablero& t, const Posicion& p);

// Recorded (row, column, nodes) by position and depth.
using TFirma = std::map<std::pair<std::string, int>, std::array<std::int64_t, 3>>;
TFirma Firma();

}  // namespace gemora::bench
