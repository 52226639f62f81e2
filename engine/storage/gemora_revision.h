// What a review of a game keeps of each move: the chance that the side
// that played it wins, in thousandths, before and after the move, the mark
// the move earns, and the move the expert would have made instead. The game
// files keep it with the game.
#pragma once

#include <cstdint>

namespace gemora {

enum class TMarca : std::uint8_t { Ninguna, Imprecision, Error, ErrorGrave };

struct TRevisionJugada {
    std::int32_t Antes = 500;
    std::int32_t Despues = 500;
    TMarca Marca = TMarca::Ninguna;
    std::int32_t MejorFila = 0;
    std::int32_t MejorColumna = 0;
    bool operator==(const TRevisionJugada&) const = default;
};

// The chance a move may lose, in thousandths, before it earns each mark.
inline constexpr std::int32_t PerdidaImprecision = 100;
inline constexpr std::int32_t PerdidaError = 200;
inline constexpr std::int32_t PerdidaErrorGrave = 300;

// The mark of a move from its chances before and after; the expert's own
// move earns none.
TMarca Marcar(std::int32_t Antes, std::int32_t Despues, bool EsLaMejor) noexcept;
// "Error grave", "Error", "Imprecisión" (UTF-8), or "" for none.
const char* NombreMarca(TMarca Marca) noexcept;

}  // namespace gemora
