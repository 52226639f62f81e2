// The opponent profile: line values by length and open ends, capture values
// by capture count, a stored search depth and a name. The game and the
// computer player own their profile; a board scores every placement from the
// profile it is given.
#pragma once

#include <cstdint>
#include <string>

#include "gemora_types.h"

namespace gemora {

// A profile file that cannot be read, created or written, or whose content
// is not a profile. The message names the file and the problem.
class EArchivoOponente : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TIA {
public:
    // The largest value a setter accepts (values lie below 2^28).
    static constexpr std::int32_t ValorMaximo = 268435455;

    TIA() { PorDefecto(); }

    // A profile that always holds the default values, for boards that are
    // given no other.
    static const TIA& Predeterminado();

    // Writes the default profile into every field.
    void PorDefecto();

    // Value of a line of n gems with k (0..2) open ends: the table for n in
    // 1..4, VALOR_GANADOR above 4, 0 below 1.
    std::int32_t ValorLinea(std::int32_t n, std::uint8_t k) const noexcept {
        if (n > 4) return VALOR_GANADOR;
        if (n < 1) return 0;
        return Baremo[n][k];
    }
    // Value of having n captures: the table for 1..4, VALOR_GANADOR above 4,
    // 0 below 1.
    std::int32_t ValorCaptura(std::int32_t n) const noexcept {
        if (n > 4) return VALOR_GANADOR;
        if (n < 1) return 0;
        return ValorCapturas[n];
    }
    // The setters store only n in 1..4 and v in 0..ValorMaximo; anything
    // else is ignored silently.
    void FijarValorLinea(std::int32_t n, std::int32_t k, std::int32_t v) noexcept;
    void FijarValorCaptura(std::int32_t n, std::int32_t v) noexcept;
    // Stores p when it is greater than 1.
    void FijarProfundidad(std::int32_t p) noexcept {
        if (p > 1) Profundidad = p;
    }

    // Writes the profile to the file: stored depth, name (Windows-1252, at
    // most 255 characters, zero-terminated), capture values 1..4, line values
    // for lengths 1..4, little-endian 32-bit numbers. The file is written
    // whole or not at all: an existing file is replaced only once the new
    // content is safely on disk. A stored depth outside 2..10, which Cargar
    // would refuse, is refused here too, before anything is written. Raises
    // EArchivoOponente.
    void Grabar(const std::string& Archivo) const;
    // Reads a profile file. The whole file is checked before anything is
    // changed: a file that is not a profile as Grabar writes it (with depth
    // 2..10 and values 0..ValorMaximo) raises EArchivoOponente and leaves
    // the profile as it was. The length-5 and fifth-capture entries keep
    // their values.
    void Cargar(const std::string& Archivo);

    std::int32_t Profundidad = 2;
    std::string Id;  // UTF-8

private:
    // Only the setters and PorDefecto write the values, so that every
    // value in use lies in 0..ValorMaximo. The tests reach the unused
    // entries, and plant values no setter stores, through this friend.
    friend struct TIAPorDentro;

    // Indexed [length 1..5][open ends 0..2] and [captures 1..5]; entry 0 is
    // unused. The fifth entries are filled but never read: the getters
    // answer VALOR_GANADOR above 4.
    std::int32_t Baremo[6][3] = {};
    std::int32_t ValorCapturas[6] = {};
};

}  // namespace gemora
