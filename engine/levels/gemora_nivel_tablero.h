// The levels' own board: the grid with a margin, each point's neighbours on
// the four lines kept as numbers (so that a shape is one table read), the
// capture counts, the move number and a Zobrist hash, with placing and
// taking back for the search. Built from a plain snapshot of a position.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "gemora_nivel_patrones.h"
#include "gemora_nivel_pesos.h"
#include "gemora_reglas.h"
#include "gemora_types.h"

namespace gemora::nivel {

// A position as the levels receive it: [Fila + Radio][Columna + Radio],
// each 0, 1 or Vacia.
struct TPosicionNivel {
    TFicha Celdas[Ancho][Ancho];
    std::int32_t Capturas[2] = {0, 0};
    std::int32_t Jugada = 1;  // the move about to be played, from 1; 3 is the third gem
};

inline constexpr int Margen = 4;
inline constexpr int AnchoM = Ancho + 2 * Margen;  // points per row with the margin
inline constexpr int Puntos = AnchoM * AnchoM;
inline constexpr TFicha Borde = 3;
// The four lines as index steps: row, column and the two diagonals.
inline constexpr int Paso[4] = {1, AnchoM, AnchoM + 1, AnchoM - 1};
using reglas::CapturasGanadoras;

constexpr int Indice(int Fila, int Columna) { return (Fila + Radio + Margen) * AnchoM + Columna + Radio + Margen; }
constexpr int FilaDe(int i) { return i / AnchoM - Radio - Margen; }
constexpr int ColumnaDe(int i) { return i % AnchoM - Radio - Margen; }

// What a gem of one side on a free point would make: the value of its four
// line shapes together in the order of the moves, whether it wins (a five),
// makes a four, or makes a four that blocking alone cannot stop (two fours,
// an open four, a four and an open three), and the pairs it would capture.
// Kept up to date for every point on each placement.
struct TInfoPunto {
    std::int32_t Valor = 0;
    std::uint8_t Banderas = 0;
    std::uint8_t Capturas = 0;
};
inline constexpr std::uint8_t bCinco = TPatrones::bCinco, bCuatro = TPatrones::bCuatro,
                              bImparable = TPatrones::bImparable, bTres = TPatrones::bTres;

class TTableroNivel {
public:
    // Valores: the weights the points' values are read with; kept by the
    // caller for the board's life.
    explicit TTableroNivel(const TPosicionNivel& p, const TValores& Valores = TValores::Normales());

    const TPesos& Pesos() const noexcept { return Val->Pesos(); }
    const TValores& Valores() const noexcept { return *Val; }
    // The combined index of the four shapes a gem of side s makes at free
    // point i (TValores::Estatico).
    int IndiceEn(int i, TFicha s) const noexcept { return Estado[i].Indice[s]; }

    TFicha En(int i) const noexcept { return Celda[i]; }
    bool Libre(int i) const noexcept { return Celda[i] == Vacia; }
    // Whether the rules accept a gem at i now (free, and the third gem
    // outside the central square).
    bool Legal(int i) const noexcept {
        if (i < 0 || i >= Puntos || Celda[i] != Vacia) return false;
        return !reglas::Prohibida(Jugada, FilaDe(i), ColumnaDe(i));
    }
    // A point next to the gems (within two points), where moves are tried.
    bool Cercana(int i) const noexcept { return Cerca[i] > 0 && Celda[i] == Vacia; }
    // The same for the eight points from i: bit 8 k + 7 for point i + k.
    std::uint64_t Cercanas8(int i) const noexcept {
        std::uint64_t c, v;
        std::memcpy(&c, &Cerca[i], 8);
        std::memcpy(&v, &Celda[i], 8);
        return NoCero(c) & ~NoCero(v ^ 0x0101010101010101ull * Vacia);
    }

    // The shape a gem of Color at the free point i makes on line d.
    TForma Forma(int i, int d, TFicha Color) const noexcept {
        return Pat->Forma((Lineas[i][d] >> (16 * Color)) & 0xFFFF);
    }
    // Pairs a gem of Color at the free point i would capture.
    int CapturasEn(int i, TFicha Color) const noexcept { return Estado[i].Info[Color].Capturas; }
    const TInfoPunto& InfoEn(int i, TFicha Color) const noexcept { return Estado[i].Info[Color]; }
    // Points where a gem of either side would make a five, a four, an open
    // three or a capture, 64 to a word in index order (row by row); never
    // a point that holds a gem.
    static constexpr int PalabrasAmenaza = (Puntos + 63) / 64;
    std::uint64_t Amenazas(int Palabra) const noexcept { return Amenaza[Palabra]; }

    // Places a gem of Color at the free point i: captures, hash, move
    // number. Returns the pairs captured.
    int Poner(int i, TFicha Color);
    // Takes back the latest Poner.
    void Quitar();

    std::uint64_t Hash() const noexcept { return Clave; }
    std::int32_t Capturas[2];
    std::int32_t Jugada;
    int Gemas = 0;  // gems on the grid
    // Rows and columns (with margin) that hold gems, widened by two: where
    // moves are looked for.
    int Fmin, Fmax, Cmin, Cmax;

private:
    // The top bit of each byte of x that is not zero.
    static constexpr std::uint64_t NoCero(std::uint64_t x) noexcept {
        constexpr std::uint64_t Bajos = 0x7F7F7F7F7F7F7F7Full;
        return (((x & Bajos) + Bajos) | x) & ~Bajos;
    }
    // The gem itself: the cell, its neighbours' lines, Cerca and Gemas.
    void Colocar(int i, TFicha Color) noexcept;
    void Retirar(int i, TFicha Color) noexcept;
    // Colocar or Retirar, then what the gem changes on the free points
    // around it, each point's old state noted in the journal first.
    void Fijar(int i, TFicha Color);
    void Vaciar(int i, TFicha Color);
    void Vecinas(int i, int Delta);
    // A free point's state read afresh from its lines.
    void Recalcular(int i) noexcept;
    void RefrescarLineas(int i);
    // Poner makes room first: a placement notes at most its own point and
    // the free points on its lines, and as much for each gem it takes.
    static constexpr std::size_t NotasPorJugada = 17 * 33;
    void Apuntar(int i) noexcept {
        TApunte& a = Diario[Notas++];
        a.Antes = Estado[i];
        a.Punto = i;
    }
    void Senalar(int i, bool Amenazado) noexcept {
        const auto u = static_cast<unsigned>(i);
        std::uint64_t& w = Amenaza[u / 64];
        w = (w & ~(1ull << (u % 64))) | std::uint64_t{Amenazado} << (u % 64);
    }

    struct TDeshacer {
        TDeshacer() noexcept {}  // Poner fills every field it reads back
        int Punto;
        TFicha Color;
        int Hechas;
        int Quitadas[16];
        int Fmin, Fmax, Cmin, Cmax;
        std::size_t Diario;                                  // the journal's length before the placement
        std::array<std::uint64_t, PalabrasAmenaza> Amenaza;  // the threat bits before it
    };
    // What the board knows of a free point for each side: the combined
    // info; in Lados the table byte of TPatrones for line d (shape and
    // captures), byte d for side 0 and byte 4 + d for side 1; and the index
    // of the four shapes in the weights' tables (TValores::Combinada and
    // TValores::Estatico). Kept current while the point is free; one block,
    // so that updating a point touches one cache line and noting it is one
    // copy.
    struct TEstado {
        TInfoPunto Info[2];
        std::uint64_t Lados;
        std::uint16_t Indice[2];
    };
    // A point's state before a placement changed it. Taking back copies
    // the notes back, newest first, instead of reading the lines again.
    struct TApunte {
        TEstado Antes;
        int Punto;
    };

    std::array<TFicha, Puntos> Celda;
    // Per point and line: the neighbours as TPatrones reads them for side 0
    // (bits 0 to 15) and for side 1 (16 to 31). A gem placed or lifted adds
    // or takes its digit.
    std::array<std::array<std::uint32_t, 4>, Puntos> Lineas;
    std::array<std::uint8_t, Puntos> Cerca;
    alignas(64) std::array<TEstado, Puntos> Estado{};
    std::array<std::uint64_t, PalabrasAmenaza> Amenaza{};
    const TPatrones* Pat = &TPatrones::Tabla();
    const TValores* Val;
    std::vector<TDeshacer> Pila;
    std::vector<TApunte> Diario;  // the notes in use are the first Notas
    std::size_t Notas = 0;
    std::uint64_t Clave = 0;
};

// The Zobrist keys: a gem of each colour on each point, each capture count
// of each side, and the side to move (for the table, added by the search).
struct TZobrist {
    static const TZobrist& Claves();
    std::uint64_t Gema[Puntos][2];
    std::uint64_t Captura[2][16];
    std::uint64_t Tercera;  // the third gem is to be played: the central square is closed
    std::uint64_t Lado;

private:
    TZobrist();
};

}  // namespace gemora::nivel
