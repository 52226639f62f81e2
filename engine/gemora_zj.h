// The 31-by-31 grid of points. Reads never fail (outside reads as empty);
// a write outside the grid is a programming error.
#pragma once

#include <array>
#include <cstdint>

#include "gemora_state.h"
#include "gemora_types.h"

namespace gemora {

class TZonaJuego {
public:
    TZonaJuego() { Vaciar(); }

    // Every point becomes empty.
    void Vaciar() noexcept { Puntos.fill(Vacia); }
    // Stores the value at the point; raises EInvalidOperation outside the grid.
    void PonerFicha(std::int32_t Fila, std::int32_t Columna, TFicha Valor);
    // The point's value; Vacia outside the grid.
    TFicha Ficha(std::int32_t Fila, std::int32_t Columna) const noexcept {
        return Dentro(Fila, Columna) ? Puntos[Indice(Fila, Columna)] : Vacia;
    }
    // Inside the grid and empty.
    bool Libre(std::int32_t Fila, std::int32_t Columna) const noexcept {
        return Dentro(Fila, Columna) && Puntos[Indice(Fila, Columna)] == Vacia;
    }
    // All eight neighbours read as empty (the point itself is not looked at).
    bool Aislada(std::int32_t Fila, std::int32_t Columna) const noexcept;
    // Fills the list with the points the search tries: every free point of
    // rows and columns -14..14 touching a gem, in row-major order.
    void Candidatas(TListaEstados& Lista) const;

    static constexpr bool Dentro(std::int32_t Fila, std::int32_t Columna) noexcept {
        return Fila >= -Radio && Fila <= Radio && Columna >= -Radio && Columna <= Radio;
    }

private:
    static constexpr std::size_t Indice(std::int32_t Fila, std::int32_t Columna) noexcept {
        return static_cast<std::size_t>((Fila + Radio) * Ancho + (Columna + Radio));
    }
    std::array<TFicha, Ancho * Ancho> Puntos{};  // by row, then column
};

}  // namespace gemora
