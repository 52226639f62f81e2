// The move history: a stack of small records from which moves are taken
// back. Every placement writes its records with its move number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gemora_types.h"

namespace gemora {

enum TTipoRegistro : std::uint8_t {
    rgPuesta = 0,    // the placed gem: A row, B column, Ficha its colour
    rgQuitada = 1,   // a captured gem: A row, B column, Ficha its colour
    rgPuntos = 3,    // both scores before the move
    rgCapturas = 4,  // both capture counts before the move
    rgUltima = 5,    // the last move before this one
};

struct TRegistro {
    std::int32_t Jugada = 0;
    TTipoRegistro Tipo = rgPuesta;
    std::int32_t A = 0;
    std::int32_t B = 0;
    TFicha Ficha = Vacia;  // kinds rgPuesta and rgQuitada only
};

class TLog {
public:
    void Vaciar() noexcept { Tope = 0; }
    bool Vacio() const noexcept { return Tope == 0; }
    // True when the newest record carries this move number.
    bool UltimoEsDe(std::int32_t Jugada) const noexcept { return Tope != 0 && Registros[Tope - 1].Jugada == Jugada; }
    void Anotar(const TRegistro& Registro) {
        if (Tope == Registros.size()) Registros.resize(Registros.empty() ? 1024 : 2 * Registros.size());
        Registros[Tope++] = Registro;
    }
    // Moves the newest record into the variable. The history must not be
    // empty: callers ask UltimoEsDe first.
    void Sacar(TRegistro& Registro) noexcept { Registro = Registros[--Tope]; }

    void AnotarPuesta(std::int32_t Jugada, std::int32_t Fila, std::int32_t Columna, TFicha Ficha) {
        Anotar({Jugada, rgPuesta, Fila, Columna, Ficha});
    }
    void AnotarQuitada(std::int32_t Jugada, std::int32_t Fila, std::int32_t Columna, TFicha Ficha) {
        Anotar({Jugada, rgQuitada, Fila, Columna, Ficha});
    }
    void AnotarPuntos(std::int32_t Jugada, std::int32_t Puntos0, std::int32_t Puntos1) {
        Anotar({Jugada, rgPuntos, Puntos0, Puntos1, Vacia});
    }
    void AnotarCapturas(std::int32_t Jugada, std::int32_t Capturas0, std::int32_t Capturas1) {
        Anotar({Jugada, rgCapturas, Capturas0, Capturas1, Vacia});
    }
    void AnotarUltima(std::int32_t Jugada, std::int32_t Fila, std::int32_t Columna) {
        Anotar({Jugada, rgUltima, Fila, Columna, Vacia});
    }

    std::size_t Count() const noexcept { return Tope; }
    const TRegistro& operator[](std::size_t i) const noexcept { return Registros[i]; }

private:
    // Records 0 .. Tope-1, oldest first. The storage only grows, so the
    // search's placements and take-backs reuse it without allocating.
    std::vector<TRegistro> Registros;
    std::size_t Tope = 0;
};

}  // namespace gemora
