// The classic computer player. It owns the opponent profile, the depth in
// use and the random source of the opening moves, so that any number of
// players can exist in one process. A choice is prepared on the caller's
// thread (TJugadorClasico::Preparar copies the position and the profile,
// and draws the opening moves) and then run anywhere (TBusqueda::Ejecutar):
// on the caller's thread, or on the player's own kept thread (Pensar), so
// that the live board and the player stay with their owner while a search
// runs.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>

#include "gemora_control.h"
#include "gemora_ia.h"
#include "gemora_jugador.h"
#include "gemora_limites.h"
#include "gemora_random.h"
#include "gemora_table.h"

namespace gemora {

class TPoolHilos;

// One choice of the classic computer, self-contained: the position, a copy
// of the profile and the depth. Running it reads and writes only its own
// data and the control it is given.
class TBusqueda {
public:
    // The choice, or Hecha false when Control asked it to stop first. Fila
    // and Columna start as the caller's point, which the search keeps when
    // it records no choice.
    TEleccion Ejecutar(TControlBusqueda* Control = nullptr);

private:
    friend class TJugadorClasico;
    TBusqueda(const TTablero& Posicion, const TIA& Perfil, std::int32_t Profundidad, TFicha Lado, std::int32_t Hilos,
              TPoolHilos* Pool);

    TIA Perfil;
    TTablero Tablero;
    std::int32_t Profundidad;
    TFicha Lado;
    std::int32_t Hilos;
    TPoolHilos* Pool;       // the player's kept threads, or none
    bool Apertura = false;  // the choice was made by the opening rules
    TEleccion Eleccion;
};

// The classic computer: the opening rules, then the look-ahead with the
// opponent profile and the depth in use. Of a request's limits it takes the
// threads only: its choice is fixed by its depth, never by time or
// positions.
class TJugadorClasico final : public TJugador {
public:
    TJugadorClasico();
    ~TJugadorClasico() override;

    bool Piensa() const noexcept override { return true; }
    TEleccion ElegirJugada(const TTablero& Tablero, TFicha Lado, std::int32_t Fila, std::int32_t Columna,
                           const TLimites& Limites = {}, TControlBusqueda* Control = nullptr) override;
    std::future<TEleccion> Pensar(const TTablero& Tablero, TFicha Lado, std::int32_t Fila, std::int32_t Columna,
                                  const TLimites& Limites, TControlBusqueda* Control) override;

    // A choice for side Lado on the position of Tablero, which is copied.
    // The opening moves are drawn here, on the caller's thread. The search
    // shares its work with the player's kept threads: it runs while the
    // player lives.
    TBusqueda Preparar(const TTablero& Tablero, TFicha Lado, std::int32_t Fila, std::int32_t Columna,
                       const TLimites& Limites = {});

    // The opponent profile, which also scores the game's board: it keeps its
    // place in memory for the player's whole life.
    const TIA& Perfil() const noexcept { return IA; }
    void FijarPerfil(const TIA& Perfil) { IA = Perfil; }
    // Reads a profile file and makes its stored depth the depth in use;
    // raises EArchivoOponente and changes nothing on a bad file.
    void CargarPerfil(const std::string& Archivo);
    // The depth in use, apart from the profile's stored depth.
    std::int32_t Profundidad() const noexcept { return ProfundidadMaxima; }
    void FijarProfundidad(std::int32_t Profundidad) noexcept { ProfundidadMaxima = Profundidad; }

    // A search of depth ProfundidadConHilos or more runs on the threads the
    // request asks for; the choice is the same for any number. The player
    // keeps them between searches.
    static constexpr std::int32_t ProfundidadConHilos = 4;
    // The machine's hardware threads (at least 1).
    static std::int32_t HilosDisponibles() noexcept { return HilosDelSistema(); }

    // The generator in use: Generador when set (tests), else the player's own.
    TAleatorio& Azar() noexcept { return Generador != nullptr ? *Generador : AzarPropio; }
    void FijarGenerador(TAleatorio* Otro) noexcept { Generador = Otro; }
    void Sembrar(std::uint32_t Semilla) { AzarPropio.Sembrar(Semilla); }
    void SembrarDelReloj() { AzarPropio.SembrarDelReloj(); }

private:
    TIA IA;
    std::int32_t ProfundidadMaxima = ProfundidadInicial;
    // The kept threads beside the one that searches, started at the first
    // search that shares its work, for PoolPara threads in all.
    std::unique_ptr<TPoolHilos> Pool;
    std::int32_t PoolPara = 0;
    TAleatorioMT AzarPropio;
    TAleatorio* Generador = nullptr;
};

}  // namespace gemora
