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

// The eight neighbours of a point on one line as one number: each a base-3
// digit, 0 free, 1 holding the mover's gem, 2 closed to it (the other
// side's gem, or off the grid); the point 4 - k before the point is digit
// k for k = 0..3, the point k + 1 after it digit 4 + k.
inline constexpr int NumLineas = 6561;  // 3 to the 8th
inline constexpr std::uint16_t Potencia3[8] = {1, 3, 9, 27, 81, 243, 729, 2187};

class TPatrones {
public:
    static const TPatrones& Tabla();
    // The shape a gem on the point makes of line l.
    TForma Forma(std::uint32_t l) const noexcept { return static_cast<TForma>(Lineas[l] & 0xF); }
    // The pairs it captures along the line: two of the other side's gems
    // closed by one of its own (the closed points between are gems: the
    // grid's edge cannot lie before the mover's gem).
    int Capturas(std::uint32_t l) const noexcept { return Lineas[l] >> 4; }
    // Both at once: the shape in bits 0 to 3, the captures above.
    std::uint8_t Linea(std::uint32_t l) const noexcept { return Lineas[l]; }

    // The flags of a point's four shapes together (TValores combines them):
    // bTres marks an open three.
    static constexpr std::uint8_t bCinco = 1, bCuatro = 2, bImparable = 4, bTres = 8;

private:
    TPatrones();
    std::uint8_t Lineas[NumLineas];
};

}  // namespace gemora::nivel
