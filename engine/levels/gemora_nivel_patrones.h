// Line shapes of the levels' search: what a gem placed on an empty point
// makes of one line through it, read from the eight points around it on that
// line (four each side). Five or more in a line wins, so a long line counts
// as a five.
#pragma once

#include <cstdint>

namespace gemora::nivel {

// From worst to best; each shape is one move from the next-but-one.
enum TForma : std::uint8_t {
    fNada = 0,       // no five can ever pass through here on this line
    fUno,            // room for a five
    fDos,            // two moves from a four
    fDosAbierto,     // two moves from an open four
    fTres,           // one move from a four
    fTresAbierto,    // one move from an open four
    fCuatro,         // one move from five, at one point
    fCuatroAbierto,  // one move from five at two points or more
    fCinco,
    NumFormas
};

// The eight neighbours of a point on one line: bit k for k = 0..3 is the
// point 4 - k before it, bit 4 + k the point k + 1 after it.
// Forma(Propias, Cerradas): the shape a gem on the point makes, given the
// neighbours holding the mover's gems and those it cannot use (the other
// side's gems and the points off the grid).
class TPatrones {
public:
    static const TPatrones& Tabla();
    TForma Forma(std::uint32_t Propias, std::uint32_t Cerradas) const noexcept {
        return static_cast<TForma>(Formas[(Propias & 0xFF) | ((Cerradas & 0xFF) << 8)]);
    }

    // The flags of a point's four shapes together (TValores combines them):
    // bTres marks an open three.
    static constexpr std::uint8_t bCinco = 1, bCuatro = 2, bImparable = 4, bTres = 8;

private:
    TPatrones();
    std::uint8_t Formas[1 << 16];
};

}  // namespace gemora::nivel
