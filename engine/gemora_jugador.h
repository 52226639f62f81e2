// The computer player: the opponent profile IA, the depth in use
// ProfundidadMaxima and the random source of the opening moves, owned
// together so that any number of players can exist in one process.
//
// A choice is prepared on the caller's thread (TJugador::Preparar copies the
// position and the profile, and draws the opening moves) and then run
// anywhere (TBusqueda::Ejecutar), so that the live board and the player stay
// with their owner while a search runs on a worker.
#pragma once

#include <cstdint>

#include "gemora_control.h"
#include "gemora_ia.h"
#include "gemora_random.h"
#include "gemora_table.h"

namespace gemora {

// What a search gives back.
struct TEleccion {
    bool Hecha = false;  // false: stopped before it chose
    std::int32_t Fila = 0;
    std::int32_t Columna = 0;
    std::uint64_t Nodos = 0;
};

// One choice of the computer, self-contained: the position, a copy of the
// profile and the depth. Running it reads and writes only its own data and
// the control it is given.
class TBusqueda {
public:
    // The choice, or Hecha false when Control asked it to stop first. Fila
    // and Columna start as the caller's point, which the search keeps when
    // it records no choice.
    TEleccion Ejecutar(TControlBusqueda* Control = nullptr);

private:
    friend class TJugador;
    TBusqueda(const TTablero& Posicion, const TIA& Perfil, std::int32_t Profundidad, TFicha Lado, std::int32_t Hilos);

    TIA Perfil;
    TTablero Tablero;
    std::int32_t Profundidad;
    TFicha Lado;
    std::int32_t Hilos;
    bool Apertura = false;  // the choice was made by the opening rules
    TEleccion Eleccion;
};

class TJugador {
public:
    TJugador() = default;
    TJugador(const TJugador&) = delete;
    TJugador& operator=(const TJugador&) = delete;

    // A choice for side Lado on the position of Tablero, which is copied:
    // Tablero is never touched. (Fila, Columna) is the point to keep when
    // the search records none. The opening moves are drawn here, on the
    // caller's thread.
    TBusqueda Preparar(const TTablero& Tablero, TFicha Lado, std::int32_t Fila, std::int32_t Columna);
    // Prepares and runs at once, on this thread.
    TEleccion ElegirJugada(const TTablero& Tablero, TFicha Lado, std::int32_t Fila, std::int32_t Columna,
                           TControlBusqueda* Control = nullptr);

    // The generator in use: Generador when set (tests), else the player's own.
    TAleatorio& Azar() noexcept { return Generador != nullptr ? *Generador : AzarPropio; }

    // The machine's hardware threads (at least 1).
    static std::int32_t HilosDisponibles() noexcept;

    TIA IA;
    std::int32_t ProfundidadMaxima = ProfundidadInicial;
    // The threads a search of depth ProfundidadConHilos or more runs on;
    // the choice is the same for any number.
    std::int32_t Hilos = HilosDisponibles();
    static constexpr std::int32_t ProfundidadConHilos = 4;
    TAleatorioMT AzarPropio;
    TAleatorio* Generador = nullptr;
};

}  // namespace gemora
