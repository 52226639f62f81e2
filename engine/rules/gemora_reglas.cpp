/*
 * Lists the points one and two steps from a placement in each capture direction, without checking
 * them against the grid.
 */
#include "gemora_reglas.h"

namespace gemora::reglas {

TAlcance AlcanceCaptura(std::int32_t Fila, std::int32_t Columna) noexcept {
    TAlcance Puntos{};
    std::size_t n = 0;
    for (const direcciones::Direccion& d : DireccionesCaptura)
        for (std::int32_t k = 1; k <= GemasCapturadas; ++k) Puntos[n++] = {Fila + k * d.df, Columna + k * d.dc};
    return Puntos;
}

}  // namespace gemora::reglas
