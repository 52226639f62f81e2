/*
 * Reads the benchmark positions and recorded search results from disk. Positions are loaded once,
 * on first use, and replayed move by move onto a board; the recorded results are parsed again at
 * each call. A file's stem is the name that joins the two.
 */
#include "bench_positions.h"

#include "position_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace gemora::bench {

namespace fs = std::filesystem;

namespace {

std::vector<Posicion> LeerPosiciones() {
    std::vector<Posicion> r;
    std::vector<fs::path> Archivos;
    for (const auto& e : fs::directory_iterator(fs::path(GEMORA_BENCH_DIR) / "positions")) Archivos.push_back(e.path());
    // Directory iteration has no specified order; sorting keeps indices into the list stable
    // between runs.
    std::sort(Archivos.begin(), Archivos.end());
    for (const auto& a : Archivos) {
        const TArchivoPosicion Archivo = LeerArchivoPosicion(a);
        Posicion p;
        p.Nombre = a.stem().string();
        p.Movimientos = Archivo.Movimientos;
        p.Turno = Archivo.Turno;
        r.push_back(std::move(p));
    }
    return r;
}

}  // namespace

const std::vector<Posicion>& Posiciones() {
    // Built once and const, so the pointers MedioJuego hands out stay valid.
    static const auto p = LeerPosiciones();
    return p;
}

std::vector<const Posicion*> MedioJuego() {
    std::vector<const Posicion*> r;
    for (const auto& p : Posiciones())
        if (p.Movimientos.size() >= 10) r.push_back(&p);
    return r;
}

void Cargar(TTablero& t, const Posicion& p) {
    t.Nueva();
    std::int32_t l, h;
    // Moves are stored side first, so 0 7 8 places side 0 at row 7, column 8.
    for (const auto& m : p.Movimientos) t.PonerGema(m[1], m[2], static_cast<TFicha>(m[0]), l, h);
}

TFirma Firma() {
    TFirma r;
    std::ifstream f(fs::path(GEMORA_BENCH_DIR) / "golden.txt");
    for (std::string l; std::getline(f, l);) {
        if (l.empty() || l[0] == '#') continue;
        std::istringstream s(l);
        std::string n;
        int d;
        std::int64_t fi, co, no;
        s >> n >> d >> fi >> co >> no;
        // A repeated name and depth overwrites the earlier entry.
        r[{n, d}] = {fi, co, no};
    }
    return r;
}

}  // namespace gemora::bench
