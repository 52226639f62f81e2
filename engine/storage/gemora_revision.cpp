/*
 * Grades a move by the winning chance it gives up, in thousandths, and gives each grade its
 * Spanish name.
 */
#include "gemora_revision.h"

namespace gemora {

TMarca Marcar(std::int32_t Antes, std::int32_t Despues, bool EsLaMejor) noexcept {
    if (EsLaMejor) return TMarca::Ninguna;
    const std::int32_t Perdida = Antes - Despues;
    // Largest threshold first: a loss of 350 passes the two lower tests as well, so another order
    // would understate it.
    if (Perdida >= PerdidaErrorGrave) return TMarca::ErrorGrave;
    if (Perdida >= PerdidaError) return TMarca::Error;
    if (Perdida >= PerdidaImprecision) return TMarca::Imprecision;
    return TMarca::Ninguna;
}

const char* NombreMarca(TMarca Marca) noexcept {
    switch (Marca) {
        case TMarca::ErrorGrave: return "Error grave";
        case TMarca::Error: return "Error";
        case TMarca::Imprecision: return "Imprecisión";
        case TMarca::Ninguna: break;
    }
    return "";
}

}  // namespace gemora
