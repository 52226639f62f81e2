// The 31-by-31 grid of points. Reads never fail (outside reads as empty);
// a write outside the grid is a programming error.
//
// The grid is stored with a one-point border so that the board's run scans
// need no bounds test, and with a bitset of gems per row, from which the
// candidate list is computed a whole row at a time.
#pragma once

#include <array>
#include <cstdint>

#include "gemora_state.h"
#include "gemora_types.h"

namespace gemora {

class TTablero;

class TZonaJuego {
public:
    TZonaJuego() { Vaciar(); }

    // Every point becomes empty.
    void Vaciar() noexcept;
    // Stores the value at the point; raises EInvalidOperation outside the grid.
    void PonerFicha(std::int32_t Fila, std::int32_t Columna, TFicha Valor) {
        if (!Dentro(Fila, Columna)) FueraDelTablero();
        Poner(Indice(Fila, Columna), Valor);
    }
    // The point's value; Vacia outside the grid.
    TFicha Ficha(std::int32_t Fila, std::int32_t Columna) const noexcept {
        return Dentro(Fila, Columna) ? Celdas[Indice(Fila, Columna)] : Vacia;
    }
    // Inside the grid and empty.
    bool Libre(std::int32_t Fila, std::int32_t Columna) const noexcept {
        return Dentro(Fila, Columna) && Celdas[Indice(Fila, Columna)] == Vacia;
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
    friend class TTablero;

    // Storage: rows and columns -16..16, the outer ring holding Borde.
    static constexpr std::int32_t Paso = Ancho + 2;
    static constexpr TFicha Borde = 3;
    static constexpr std::int32_t Indice(std::int32_t Fila, std::int32_t Columna) noexcept {
        return (Fila + Radio + 1) * Paso + (Columna + Radio + 1);
    }
    static constexpr std::int32_t Desplazamiento(std::int32_t df, std::int32_t dc) noexcept {
        return df * Paso + dc;
    }

    // Writes a point given by its index, keeping the row bitsets up to date.
    void Poner(std::int32_t i, TFicha Valor) noexcept {
        const std::uint64_t Bit = std::uint64_t{1} << (i % Paso);
        if (Valor < Vacia) Gemas[i / Paso] |= Bit;
        else Gemas[i / Paso] &= ~Bit;
        Celdas[i] = Valor;
    }
    [[noreturn]] static void FueraDelTablero();

    std::array<TFicha, Paso * Paso> Celdas{};
    // Per storage row, bit (column + 16) set where a gem stands; the border
    // rows stay 0.
    std::array<std::uint64_t, Paso> Gemas{};
};

}  // namespace gemora
