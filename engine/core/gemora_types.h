// Shared types of the game engine: gem colours, sides, the win value, the
// starting search depth, and the engine's own error kinds.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace gemora {

// One grid point, and the colour of a gem: 0 and 1 are the sides' gems,
// Vacia an empty point. Sides use the same numbers as their gems.
using TFicha = std::uint8_t;
inline constexpr TFicha Vacia = 2;

// The value of a win: every score is clamped to +-VALOR_GANADOR, and it is
// the infinity of the look-ahead.
inline constexpr std::int32_t VALOR_GANADOR = 1073741824;

// "No point" in a last-move row or column. Every consumer treats a row
// greater than 31 as no point.
inline constexpr std::int32_t SinPunto = 40000;
// Whether a row names a point (or stands for none, as SinPunto does).
constexpr bool EsPunto(std::int32_t Fila) noexcept { return Fila <= 31; }

// Grid coordinates run from -Radio to Radio, (0, 0) being the centre.
inline constexpr std::int32_t Radio = 15;
inline constexpr std::int32_t Ancho = 2 * Radio + 1;  // points per row and column

// The opposite colour: 0 <-> 1, anything else gives Vacia.
constexpr TFicha Contrario(TFicha f) noexcept { return f == 0 ? 1 : f == 1 ? 0 : Vacia; }

// The depth the look-ahead uses when a player is created. The depth in use
// is a separate value from the profile's stored depth.
inline constexpr std::int32_t ProfundidadInicial = 2;

// A programming error such as writing outside the grid.
class EInvalidOperation : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// An assignment between objects of unrelated kinds.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Base of objects that can copy their content from another one of their
// kind; Assign raises EConvertError for a source of another kind.
class TPersistent {
public:
    virtual ~TPersistent() = default;
    virtual void Assign(const TPersistent& Origen) = 0;

protected:
    TPersistent() = default;
    TPersistent(const TPersistent&) = default;
    TPersistent& operator=(const TPersistent&) = default;
};

}  // namespace gemora
