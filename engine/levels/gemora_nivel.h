// The levels: a second kind of computer player beside the classic
// look-ahead, with a search of its own (gemora_nivel_busqueda) and five
// strengths from "Principiante" to "Experto" (gemora_niveles.h).
//
// Elegir blocks until the choice is made: the window runs it on a worker
// thread and watches and stops it through TControlBusqueda. The player
// keeps its helper threads (a TPoolHilos) and the memory of its
// transposition table between choices, but not what the table holds: it
// is emptied at the start of every choice.
#pragma once

#include <cstdint>
#include <memory>
#include <random>

#include "gemora_control.h"
#include "gemora_jugador.h"
#include "gemora_limites.h"
#include "gemora_nivel_tablero.h"
#include "gemora_nivel_tt.h"
#include "gemora_niveles.h"
#include "gemora_pool.h"

namespace gemora {

using nivel::TPosicionNivel;

class TJugadorNivel final : public TJugador {
public:
    // Arranque starts the helper threads (tests give one that fails).
    explicit TJugadorNivel(int Nivel = NumNiveles, TPoolHilos::TArranque Arranque = {});
    ~TJugadorNivel() override;
    TJugadorNivel(const TJugadorNivel&) = delete;
    TJugadorNivel& operator=(const TJugadorNivel&) = delete;

    // The level this player plays, 1..NumNiveles.
    int NivelActual() const noexcept { return NumNivel; }
    void FijarNivel(int n);
    void Sembrar(std::uint32_t Semilla) { Azar.seed(Semilla); }
    // The weights of the evaluation (the defaults until given others).
    // Raises std::invalid_argument for weights nivel::PesosInvalidos refuses,
    // keeping those it had.
    const nivel::TPesos& Pesos() const noexcept { return Valores->Pesos(); }
    void FijarPesos(const nivel::TPesos& Pesos);

    // A move for Lado within Limites: a time of 0 is the level's own; a node
    // budget makes the choice repeat exactly on one thread (the time then
    // does not apply). Never a point the rules refuse, when one exists; on
    // a full grid, Hecha false and the point (0, 0).
    // Hecha is false when Control stopped it before its first iteration
    // ended; Fila and Columna then hold a legal point all the same.
    TEleccion Elegir(const TPosicionNivel& Posicion, TFicha Lado, const TLimites& Limites = {},
                     TControlBusqueda* Control = nullptr);

    // As a side's player: the choice on the game's position, here or on the
    // player's kept thread. The point given is kept only when no legal
    // point is left.
    bool Piensa() const noexcept override { return true; }
    TEleccion ElegirJugada(const TTablero& Tablero, TFicha Lado, std::int32_t Fila, std::int32_t Columna,
                           const TLimites& Limites = {}, TControlBusqueda* Control = nullptr) override;
    std::future<TEleccion> Pensar(const TTablero& Tablero, TFicha Lado, std::int32_t Fila, std::int32_t Columna,
                                  const TLimites& Limites, TControlBusqueda* Control) override;
    // The snapshot a level searches, of the game's position.
    static TPosicionNivel Situacion(const TTablero& Tablero);

    // The helper threads the last choice had beside its own (fewer than
    // asked when the system refused some).
    int AyudantesUsados() const noexcept { return Usados; }

private:
    // The kept helper threads for a search on Hilos threads in all, or null
    // when it runs on one.
    TPoolHilos* Ayudantes(int Hilos);

    int NumNivel;
    std::mt19937 Azar;
    std::unique_ptr<nivel::TTablaTransposicion> Tabla;
    // Null for the defaults (TValores::Normales).
    std::unique_ptr<const nivel::TValores> Propios;
    const nivel::TValores* Valores = &nivel::TValores::Normales();
    TPoolHilos::TArranque Arranque;
    std::unique_ptr<TPoolHilos> Pool;
    int PoolPara = 0;  // the threads in all Pool was made for
    int Usados = 0;
};

}  // namespace gemora
