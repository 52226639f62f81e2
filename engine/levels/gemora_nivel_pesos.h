// The weights the levels' static value adds up: the value of each line
// shape at a point, the extra for two threats at one point, the value of
// the capture counts and how the two sides' sums are set against each
// other. The defaults were fitted to self-play games by the tuner
// (bench/tune_games); it plays with others. The moves are ordered by
// values of their own (PesosDeOrden), which no fit moves.
// A board reads them through TValores, which combines the shape values of
// a point's four lines into one table when it is made.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "gemora_nivel_patrones.h"

namespace gemora::nivel {

// The crossings a point's two best line shapes make where no double threat
// is counted: two shapes from a two to an open three, or a four with a two,
// an open two or a three. CruceDe gives a pair's place in TPesos::Cruces,
// or -1 for a pair that has none (the best shape first).
inline constexpr int NumCruces = 12;
constexpr int CruceDe(int Mejor, int Segunda) noexcept {
    if (Segunda < fDos || Mejor > fCuatro) return -1;
    if (Mejor == fCuatro) return Segunda >= fTresAbierto ? -1 : 9 + (Segunda - fDos);
    if (Segunda == fTresAbierto) return -1;
    // The pairs of fDos..fTresAbierto in turn: two twos 0, an open two with
    // a two 1, two open twos 2, a three with a two 3, and so on to 8.
    const int a = Mejor - fDos, b = Segunda - fDos;
    return a * (a + 1) / 2 + b;
}

struct TPesos {
    // One line shape at a point, for its owner, by TForma.
    std::array<std::int32_t, NumFormas> Forma = {0, 6, 11, 0, 52, 136, 567, 841, 10000};
    // Added at a point where one gem makes two fours (an open four counts
    // as two), a four and an open three, or two open threes.
    std::int32_t DosCuatros = 547;
    std::int32_t CuatroTres = 647;
    std::int32_t DosTreses = 0;
    // Added at a point for the crossing of its two best shapes (CruceDe).
    std::array<std::int32_t, NumCruces> Cruces = {0, 0, 16, 0, 14, 0, 0, 100, 0, 84, 349, 389};
    // The capture counts 0..4 (the fifth wins).
    std::array<std::int32_t, 5> Capturas = {0, 764, 1726, 2964, 5129};
    // In thousandths: the side to move's shapes against the other side's,
    // the best capture at hand, and the other side's captures at hand.
    std::int32_t Propias = 1378;
    std::int32_t CapturaAMano = 2119;
    std::int32_t Expuestas = 829;
    std::int32_t TopeExpuestas = 8000;  // the most the other side's captures at hand take off
    // In thousandths, for ordering moves: spoiling the other side's shapes
    // and taking the point it would capture from, against our own.
    std::int32_t OrdenSuyas = 900;
    std::int32_t OrdenSuCaptura = 750;

    bool operator==(const TPesos&) const = default;
};

// The shape, double-threat and capture values that order the moves, and so
// choose the few a quiet node tries (the rest of TPesos is not read from
// here). A fit of the static value gives the open two no value, and a move
// of no value would never be tried: the order keeps values of its own.
inline constexpr TPesos PesosDeOrden{.Forma = {0, 5, 0, 12, 52, 134, 542, 632, 10000},
                                     .DosCuatros = 560,
                                     .CuatroTres = 334,
                                     .DosTreses = 0,
                                     .Capturas = {0, 1212, 2280, 3459, 5142}};

// Why a set of weights cannot be used (a value negative or above 100000,
// an ordering factor above 2000: the sums could overflow), or an empty
// string.
std::string PesosInvalidos(const TPesos& p);

// The weights with the tables of a point's four shapes combined (index
// f0 + 9 f1 + 81 f2 + 729 f3): their value in the order of the moves with
// the flags of TPatrones, and their value in the static value.
class TValores {
public:
    // Raises std::invalid_argument for weights PesosInvalidos refuses.
    explicit TValores(const TPesos& p);
    // The default weights, made once.
    static const TValores& Normales();

    const TPesos& Pesos() const noexcept { return P; }
    struct TCombinada {
        std::int32_t Valor;
        std::uint8_t Banderas;
    };
    // The value for the order (PesosDeOrden) and the flags.
    TCombinada Combinada(int Indice) const noexcept {
        const std::uint32_t c = Combinadas[Indice];
        return {static_cast<std::int32_t>(c >> 4), static_cast<std::uint8_t>(c & 0xF)};
    }
    // The value in the static value.
    std::int32_t Estatico(int Indice) const noexcept { return Estaticos[Indice]; }

    // What Nuevas more pairs add to the capture value of a side that has
    // taken Tenia: Ganancias(Tenia)[Nuevas], up to MaxPares (two on each of
    // a point's lines). GananciasOrden gives the same for the order of the
    // moves, and GananciasOrdenSuyas as it weighs the other side's
    // (OrdenSuCaptura).
    static constexpr int MaxPares = 8;
    const std::int32_t* Ganancias(std::int32_t Tenia) const noexcept { return Ganancia[std::min(Tenia, 4)].data(); }
    const std::int32_t* GananciasOrden(std::int32_t Tenia) const noexcept {
        return GananciaOrden[std::min(Tenia, 4)].data();
    }
    const std::int32_t* GananciasOrdenSuyas(std::int32_t Tenia) const noexcept {
        return GananciaOrdenSuya[std::min(Tenia, 4)].data();
    }

private:
    TPesos P;
    std::array<std::array<std::int32_t, MaxPares + 1>, 5> Ganancia, GananciaOrden, GananciaOrdenSuya;
    // Value and flags packed in one word (value above the four flag bits),
    // so that the table is half the size for the cache.
    std::uint32_t Combinadas[NumFormas * NumFormas * NumFormas * NumFormas];
    std::int32_t Estaticos[NumFormas * NumFormas * NumFormas * NumFormas];
};

}  // namespace gemora::nivel
