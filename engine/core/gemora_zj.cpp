/*
 * Empties the grid in each of its stored forms together, so that they agree before Poner changes
 * them point by point, and lists the candidates.
 */
#include "gemora_zj.h"

#include <bit>

namespace gemora {

void TZonaJuego::FueraDelTablero() { throw EInvalidOperation("Intento de poner ficha fuera del tablero"); }

void TZonaJuego::Vaciar() noexcept {
    Celdas.fill(Borde);
    for (std::int32_t f = -Radio; f <= Radio; ++f)
        for (std::int32_t c = -Radio; c <= Radio; ++c) Celdas[Indice(f, c)] = Vacia;
    Gemas.fill(0);
    Ejes.fill(Borde);
    for (std::int32_t f = -Radio; f <= Radio; ++f)
        for (std::int32_t c = -Radio; c <= Radio; ++c)
            for (const std::uint16_t j : EnEjes[Indice(f, c)]) Ejes[j] = Vacia;
    Empaquetado.fill(0xFF);  // Borde at every point
    // Borde is 3 and Vacia 2, so clearing a point's low bit is enough: j = 5 clears bit 2 of byte
    // 1.
    for (std::int32_t j = 0; j < TamanoEjes; ++j)
        if (Ejes[j] == Vacia) Empaquetado[j >> 2] &= static_cast<std::uint8_t>(~(1 << ((j & 3) * 2)));
}

void TZonaJuego::Candidatas(TListaEstados& Lista) const {
    Lista.Vaciar();
    for (std::int32_t f = -Radio + 1; f <= Radio - 1; ++f) {
        // Bit 2, for example, gives column 2 - 15 - 1 = -14.
        for (std::uint64_t m = CandidatasFila(f); m != 0; m &= m - 1)
            Lista.AnadirNueva(f, std::countr_zero(m) - Radio - 1);  // row-major, never a repeat
    }
}

}  // namespace gemora
