// One position file of bench/positions/, as the benchmarks and the tests
// read it: a line "SIDE ROW COLUMN" for each move, and a comment
// "# to move: S" naming the side to move.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gemora_types.h"

namespace gemora {

struct TArchivoPosicion {
    std::vector<std::array<std::int32_t, 3>> Movimientos;  // side, row, column
    TFicha Turno = 0;
};

inline TArchivoPosicion LeerArchivoPosicion(const std::filesystem::path& Ruta) {
    TArchivoPosicion r;
    std::ifstream f(Ruta);
    for (std::string l; std::getline(f, l);) {
        if (l.starts_with("# to move:")) r.Turno = static_cast<TFicha>(std::stoi(l.substr(10)));
        if (l.empty() || l[0] == '#') continue;
        std::istringstream s(l);
        std::array<std::int32_t, 3> m{};
        s >> m[0] >> m[1] >> m[2];
        r.Movimientos.push_back(m);
    }
    return r;
}

}  // namespace gemora
