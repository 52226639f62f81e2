/*
 * Keeps a first-in, first-out queue of cells in which no pending cell appears twice. Extraer moves
 * Inicio forward instead of erasing, so the cells before it are spent, and Existe and Assign look
 * only at the rest.
 */
#include "gemora_state.h"

namespace gemora {

void TListaEstados::Vaciar() noexcept {
    Celdas.clear();
    Inicio = 0;
}

bool TListaEstados::Existe(std::int32_t Fila, std::int32_t Columna) const noexcept {
    for (std::size_t i = Inicio; i < Celdas.size(); ++i)
        if (Celdas[i].Fila == Fila && Celdas[i].Columna == Columna) return true;
    return false;
}

void TListaEstados::Anadir(std::int32_t Fila, std::int32_t Columna) {
    // A cell already taken out can be queued again.
    if (!Existe(Fila, Columna)) Celdas.emplace_back(Fila, Columna);
}

bool TListaEstados::Extraer(std::int32_t& Fila, std::int32_t& Columna) noexcept {
    if (Vacia()) return false;
    Fila = Celdas[Inicio].Fila;
    Columna = Celdas[Inicio].Columna;
    if (++Inicio == Celdas.size()) Vaciar();
    return true;
}

void TListaEstados::Assign(const TPersistent& Origen) {
    const auto* Lista = dynamic_cast<const TListaEstados*>(&Origen);
    if (Lista == nullptr) throw EConvertError("Asignacion invalida en TListaEstados");
    if (Lista == this) return;
    // Copied aside first, so a failed allocation leaves this list as it was.
    std::vector<TCelda> Copia(Lista->Celdas.begin() + static_cast<std::ptrdiff_t>(Lista->Inicio), Lista->Celdas.end());
    Celdas = std::move(Copia);
    Inicio = 0;
}

}  // namespace gemora
