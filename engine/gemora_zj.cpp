#include "gemora_zj.h"

#include <bit>

namespace gemora {

namespace {

// The columns the search may use, -14..14, as bits column + 16.
constexpr std::uint64_t ColumnasInteriores = ((std::uint64_t{1} << (2 * Radio - 1)) - 1) << 2;

}  // namespace

void TZonaJuego::FueraDelTablero() { throw EInvalidOperation("Intento de poner ficha fuera del tablero"); }

void TZonaJuego::Vaciar() noexcept {
    Celdas.fill(Borde);
    for (std::int32_t f = -Radio; f <= Radio; ++f)
        for (std::int32_t c = -Radio; c <= Radio; ++c) Celdas[Indice(f, c)] = Vacia;
    Gemas.fill(0);
}

bool TZonaJuego::Aislada(std::int32_t Fila, std::int32_t Columna) const noexcept {
    for (std::int32_t df = -1; df <= 1; ++df)
        for (std::int32_t dc = -1; dc <= 1; ++dc)
            if ((df != 0 || dc != 0) && Ficha(Fila + df, Columna + dc) != Vacia) return false;
    return true;
}

void TZonaJuego::Candidatas(TListaEstados& Lista) const {
    Lista.Vaciar();
    // A point touches a gem when a gem stands in the three rows around it,
    // one column to either side at most: spread each row's gems sideways and
    // merge the rows above and below.
    auto Ensanchar = [](std::uint64_t m) { return m | (m << 1) | (m >> 1); };
    for (std::int32_t f = -Radio + 1; f <= Radio - 1; ++f) {
        const std::int32_t r = f + Radio + 1;
        const std::uint64_t Cerca = Ensanchar(Gemas[r - 1]) | Ensanchar(Gemas[r]) | Ensanchar(Gemas[r + 1]);
        for (std::uint64_t m = Cerca & ~Gemas[r] & ColumnasInteriores; m != 0; m &= m - 1)
            Lista.AnadirNueva(f, std::countr_zero(m) - Radio - 1);  // row-major, never a repeat
    }
}

}  // namespace gemora
