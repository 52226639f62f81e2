// The rule book: where the third gem may go, which gems a placement
// captures, and what wins. Every board asks it (the game's position, the
// levels' board, the classic look-ahead, the board view's redraw), each on
// its own storage.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "gemora_direcciones.h"
#include "gemora_types.h"

namespace gemora {

// The texts with which the game refuses a move.
inline constexpr const char* RechazoCuadradoCentral = "Movimiento inválido : sitúe su gema fuera del cuadrado central.";
inline constexpr const char* RechazoOcupada = "Movimiento inválido : casilla ya ocupada.";

namespace reglas {

// The third gem of a game goes outside the central square: the points at
// most RadioCentral from the centre on both axes.
inline constexpr std::int32_t JugadaTercera = 3;
inline constexpr std::int32_t RadioCentral = 2;
constexpr bool EnCuadradoCentral(std::int32_t Fila, std::int32_t Columna) noexcept {
    return Fila >= -RadioCentral && Fila <= RadioCentral && Columna >= -RadioCentral && Columna <= RadioCentral;
}
// Whether the central square is closed for the move Jugada (from 1).
constexpr bool CuadradoCerrado(std::int32_t Jugada) noexcept { return Jugada == JugadaTercera; }
constexpr bool Prohibida(std::int32_t Jugada, std::int32_t Fila, std::int32_t Columna) noexcept {
    return CuadradoCerrado(Jugada) && EnCuadradoCentral(Fila, Columna);
}

// A capture: in one direction from the new gem, the points at distances 1
// to LargoCaptura hold exactly these, two gems of the other side closed by
// one of the gem's own. The two taken are the two nearer ones.
enum class TDueno : std::uint8_t { Propia, Rival };
inline constexpr std::int32_t LargoCaptura = 3;
inline constexpr std::int32_t GemasCapturadas = 2;  // per direction
inline constexpr TDueno PatronCaptura[LargoCaptura] = {TDueno::Rival, TDueno::Rival, TDueno::Propia};

// What the k-th point (1 to LargoCaptura) from a gem of Lado holds in a
// capture.
constexpr TFicha EnCaptura(std::int32_t k, TFicha Lado) noexcept {
    return PatronCaptura[k - 1] == TDueno::Propia ? Lado : Contrario(Lado);
}
// Whether a gem of Lado captures in a direction whose points, from the
// nearest, Leer(k) reads; reading stops at the first that does not fit.
template <typename TLeer>
constexpr bool CapturaEn(TFicha Lado, TLeer&& Leer) {
    for (std::int32_t k = 1; k <= LargoCaptura; ++k)
        if (Leer(k) != EnCaptura(k, Lado)) return false;
    return true;
}
// The same for a direction whose first three points hold these.
constexpr bool Captura(TFicha Primera, TFicha Segunda, TFicha Tercera, TFicha Lado) noexcept {
    const TFicha Leidas[LargoCaptura] = {Primera, Segunda, Tercera};
    return CapturaEn(Lado, [&Leidas](std::int32_t k) { return Leidas[k - 1]; });
}

// The directions are looked at in this order; the captured points are
// recorded and restored in it.
inline constexpr const auto& DireccionesCaptura = direcciones::Captura;

// Finds the captures of a gem of Lado about to be placed, on any storage:
// Leer(d, k) reads the k-th point (1 to LargoCaptura) from the gem in
// direction d; Tomar(d) is called for each direction that captures, in
// order. Returns the pairs captured.
template <typename TLeer, typename TTomar>
constexpr std::int32_t BuscarCapturas(TFicha Lado, TLeer&& Leer, TTomar&& Tomar) {
    std::int32_t Hechas = 0;
    for (const direcciones::Direccion& d : DireccionesCaptura)
        if (CapturaEn(Lado, [&](std::int32_t k) { return Leer(d, k); })) {
            Tomar(d);
            ++Hechas;
        }
    return Hechas;
}

// Every point a placement at (Fila, Columna) could capture, direction by
// direction in capture order, nearer first; some may lie off the grid.
using TAlcance = std::array<std::pair<std::int32_t, std::int32_t>, 8 * GemasCapturadas>;
TAlcance AlcanceCaptura(std::int32_t Fila, std::int32_t Columna) noexcept;

// A move wins with a line of LineaGanadora or more gems through the new
// gem, or with the side's CapturasGanadoras-th capture.
inline constexpr std::int32_t LineaGanadora = 5;
inline constexpr std::int32_t CapturasGanadoras = 5;

}  // namespace reglas

constexpr bool EsGanadora(std::int32_t Linea, std::int32_t CapturasDelLado) noexcept {
    return Linea >= reglas::LineaGanadora || CapturasDelLado >= reglas::CapturasGanadoras;
}

}  // namespace gemora
