// A theme of the board: the picture of each piece the board is drawn from.
// The board view loads its pictures through a theme and asks it which tile
// a point uses, so that another look of the board (high contrast, say) is
// another table of pictures and nothing more.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace gemora::tema {

// The pieces of the board: the empty tiles by their place (named after the
// keys of a numeric keypad: 7 the top left corner, 8 the top edge, 5 the
// field), the four marked points, the centre, and the two gems (white is
// transparent in them).
enum class TPieza {
    Casilla7,
    Casilla8,
    Casilla9,
    Casilla4,
    Casilla5,
    Casilla6,
    Casilla1,
    Casilla2,
    Casilla3,
    CasillaMarca,
    CasillaCentro,
    GemaAmarilla,
    GemaVerde,
};
inline constexpr int NumPiezas = static_cast<int>(TPieza::GemaVerde) + 1;

// A picture's name in the resources (":/pictures/<name>") for every piece,
// in the order of TPieza.
struct TTema {
    std::array<const char*, NumPiezas> Imagenes;

    QString Imagen(TPieza Pieza) const { return QString::fromLatin1(Imagenes[static_cast<int>(Pieza)]); }
};

// The board as it has always looked.
const TTema& Clasico();

// The tile of an empty point, by its place on the board (points inside the
// grid).
TPieza CasillaDe(std::int32_t Fila, std::int32_t Columna);

}  // namespace gemora::tema
