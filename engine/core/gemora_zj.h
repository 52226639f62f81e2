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

class TPosicion;
class TTablero;
class TBusquedaClasica;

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
    // Fills the list with the points the search tries: every free point of
    // rows and columns -14..14 touching a gem, in row-major order.
    void Candidatas(TListaEstados& Lista) const;
    // The candidates of one row (-14..14) as bits column + 16, so that the
    // search can take a level's points one at a time, in the same order.
    std::uint64_t CandidatasFila(std::int32_t Fila) const noexcept {
        // A point touches a gem when a gem stands in the three rows around
        // it, one column to either side at most: spread each row's gems
        // sideways and merge the rows above and below.
        auto Ensanchar = [](std::uint64_t m) { return m | (m << 1) | (m >> 1); };
        const std::int32_t r = Fila + Radio + 1;
        const std::uint64_t Cerca = Ensanchar(Gemas[r - 1]) | Ensanchar(Gemas[r]) | Ensanchar(Gemas[r + 1]);
        return Cerca & ~Gemas[r] & ColumnasInteriores;
    }

    static constexpr bool Dentro(std::int32_t Fila, std::int32_t Columna) noexcept {
        return Fila >= -Radio && Fila <= Radio && Columna >= -Radio && Columna <= Radio;
    }

private:
    friend class TPosicion;
    friend class TTablero;
    friend class TBusquedaClasica;

    // Storage: rows and columns -16..16, the outer ring holding Borde.
    static constexpr std::int32_t Paso = Ancho + 2;
    static constexpr TFicha Borde = 3;
    // The columns the search may use, -14..14, as bits column + 16.
    static constexpr std::uint64_t ColumnasInteriores = ((std::uint64_t{1} << (2 * Radio - 1)) - 1) << 2;
    static constexpr std::int32_t Indice(std::int32_t Fila, std::int32_t Columna) noexcept {
        return (Fila + Radio + 1) * Paso + (Columna + Radio + 1);
    }
    static constexpr std::int32_t Desplazamiento(std::int32_t df, std::int32_t dc) noexcept { return df * Paso + dc; }

    // Writes a point given by its index, keeping the row bitsets and the
    // copies by axis up to date.
    void Poner(std::int32_t i, TFicha Valor) noexcept {
        const std::uint64_t Bit = std::uint64_t{1} << (i % Paso);
        if (Valor < Vacia)
            Gemas[i / Paso] |= Bit;
        else
            Gemas[i / Paso] &= ~Bit;
        Celdas[i] = Valor;
        for (const std::uint16_t j : EnEjes[i]) {
            Ejes[j] = Valor;
            std::uint8_t& b = Empaquetado[j >> 2];
            const std::int32_t s = (j & 3) * 2;
            b = static_cast<std::uint8_t>((b & ~(3 << s)) | (Valor << s));
        }
    }
    [[noreturn]] static void FueraDelTablero();

    std::array<TFicha, Paso * Paso> Celdas{};
    // Per storage row, bit (column + 16) set where a gem stands; the border
    // rows stay 0.
    std::array<std::uint64_t, Paso> Gemas{};

    // The grid again, line by line along each axis, so that the points next
    // to a point in either direction of an axis lie side by side and eight
    // of them are one load: rows (towards increasing columns), columns
    // (increasing rows), diagonals (row and column increasing) and
    // antidiagonals (row increasing, column decreasing). Each line has
    // Margen points of Borde on either side, so a load of eight from any
    // grid point stays in its line and reads the outside as Borde.
    static constexpr std::int32_t Margen = 8;
    static constexpr std::int32_t PasoLinea = Ancho + 2 * Margen;
    static constexpr std::int32_t LineasPorEje[4] = {Ancho, Ancho, 2 * Ancho - 1, 2 * Ancho - 1};
    static constexpr std::int32_t InicioEje[4] = {0, Ancho* PasoLinea, 2 * Ancho* PasoLinea,
                                                  (4 * Ancho - 1) * PasoLinea};
    static constexpr std::int32_t TamanoEjes = (6 * Ancho - 2) * PasoLinea;
    static_assert(InicioEje[1] == InicioEje[0] + LineasPorEje[0] * PasoLinea &&
                  InicioEje[2] == InicioEje[1] + LineasPorEje[1] * PasoLinea &&
                  InicioEje[3] == InicioEje[2] + LineasPorEje[2] * PasoLinea &&
                  TamanoEjes == InicioEje[3] + LineasPorEje[3] * PasoLinea);
    // Where a grid point lies in each axis's copy; a = 0 rows, 1 columns,
    // 2 diagonals, 3 antidiagonals.
    static constexpr std::int32_t IndiceEje(std::int32_t a, std::int32_t Fila, std::int32_t Columna) noexcept {
        const std::int32_t f = Fila + Radio, c = Columna + Radio;
        switch (a) {
            case 0: return InicioEje[0] + f * PasoLinea + Margen + c;
            case 1: return InicioEje[1] + c * PasoLinea + Margen + f;
            case 2: return InicioEje[2] + (c - f + Ancho - 1) * PasoLinea + Margen + f;
            default: return InicioEje[3] + (c + f) * PasoLinea + Margen + f;
        }
    }
    using TEnEjes = std::array<std::array<std::uint16_t, 4>, Paso * Paso>;
    static constexpr TEnEjes CalcularEnEjes() noexcept {
        TEnEjes t{};
        for (std::int32_t f = -Radio; f <= Radio; ++f)
            for (std::int32_t c = -Radio; c <= Radio; ++c)
                for (std::int32_t a = 0; a < 4; ++a)
                    t[Indice(f, c)][a] = static_cast<std::uint16_t>(IndiceEje(a, f, c));
        return t;
    }
    // By storage index of a grid point, its place in the four copies.
    static const TEnEjes EnEjes;
    std::array<TFicha, TamanoEjes> Ejes{};
    // The same copies at two bits a point (point j at bits 2j, 2j + 1), so
    // that six points beyond a point are twelve bits of one load; the bytes
    // past the end keep the border's bits.
    std::array<std::uint8_t, TamanoEjes / 4 + 16> Empaquetado{};
};

inline constexpr TZonaJuego::TEnEjes TZonaJuego::EnEjes = TZonaJuego::CalcularEnEjes();

}  // namespace gemora
