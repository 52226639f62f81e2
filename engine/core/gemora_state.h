// A point of the grid, and an ordered list of points without repeats.
// Lists carry the points a take-back changes and the candidate points as a
// list (the search itself takes its candidates from the grid's row bitsets).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gemora_types.h"

namespace gemora {

struct TCelda {
    std::int32_t Fila = 0;
    std::int32_t Columna = 0;

    constexpr TCelda() = default;
    constexpr TCelda(std::int32_t F, std::int32_t C) : Fila(F), Columna(C) {}
    friend constexpr bool operator==(const TCelda&, const TCelda&) = default;
};

class TListaEstados : public TPersistent {
public:
    TListaEstados() = default;

    // Empties the list.
    void Vaciar() noexcept;
    // True when some cell holds this point.
    bool Existe(std::int32_t Fila, std::int32_t Columna) const noexcept;
    // Appends the point unless it is already in the list.
    void Anadir(std::int32_t Fila, std::int32_t Columna);
    // Appends a point the caller knows is not in the list yet.
    void AnadirNueva(std::int32_t Fila, std::int32_t Columna) { Celdas.emplace_back(Fila, Columna); }
    // Takes out the oldest cell into the two variables and returns true; on
    // an empty list returns false and leaves the variables alone.
    bool Extraer(std::int32_t& Fila, std::int32_t& Columna) noexcept;
    // Copies another list's cells in its order; any other source raises
    // EConvertError and leaves this list as it was.
    void Assign(const TPersistent& Origen) override;

    std::size_t Count() const noexcept { return Celdas.size() - Inicio; }
    bool Vacia() const noexcept { return Count() == 0; }
    const TCelda& operator[](std::size_t i) const noexcept { return Celdas[Inicio + i]; }

private:
    // Cells before Inicio have been taken out; Extraer only moves Inicio, so
    // a list consumed from the front costs no shifting.
    std::vector<TCelda> Celdas;
    std::size_t Inicio = 0;
};

}  // namespace gemora
