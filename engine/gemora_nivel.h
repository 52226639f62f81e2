// The levels: a second kind of computer player beside the classic
// look-ahead, with a search of its own (gemora_nivel_busqueda) and five
// strengths from "Principiante" to "Experto". The level table is here.
//
// Elegir blocks until the choice is made: the window runs it on a worker
// thread and watches and stops it through TControlBusqueda. The player
// keeps its helper threads and its transposition table between choices.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "gemora_control.h"
#include "gemora_jugador.h"
#include "gemora_nivel_tablero.h"
#include "gemora_nivel_tt.h"

namespace gemora {

using nivel::TPosicionNivel;

struct TNivel {
    const char* Nombre;
    std::int32_t TiempoMs;     // time per move
    std::int32_t Profundidad;  // deepest iteration
    std::int32_t Margen;       // moves this close to the best may be drawn; 0: always the best
    std::int32_t Vcf;          // own moves of the root's search for a win by fours
    std::uint64_t Nodos;       // positions per move, the same on any machine; 0: none (the time decides)
};

inline constexpr int NumNiveles = 5;
// Levels 1 to NumNiveles.
const TNivel& Nivel(int n);

class TJugadorNivel final : public TJugador {
public:
    explicit TJugadorNivel(int Nivel = NumNiveles);
    ~TJugadorNivel() override;
    TJugadorNivel(const TJugadorNivel&) = delete;
    TJugadorNivel& operator=(const TJugadorNivel&) = delete;

    int NivelActual() const noexcept { return NumNivel; }
    void FijarNivel(int n);  // 1..NumNiveles
    void FijarHilos(int n) { Hilos = n < 1 ? 1 : n; }
    void FijarTiempo(std::int32_t Ms) { TiempoMs = Ms < 0 ? 0 : Ms; }  // 0: the level's own
    void FijarNodos(std::uint64_t n) { NodosMax = n; }                 // 0: none; then time does not apply
    void Sembrar(std::uint32_t Semilla) { Azar.seed(Semilla); }

    // A move for Lado. Never a point the rules refuse, when one exists;
    // on a full grid, Hecha false and the point (0, 0).
    // Hecha is false when Control stopped it before its first iteration
    // ended; Fila and Columna then hold a legal point all the same.
    TEleccion Elegir(const TPosicionNivel& Posicion, TFicha Lado, TControlBusqueda* Control = nullptr);

    // As a side's player: the choice on the game's position, here or on the
    // player's kept thread. The point given is kept only when no legal
    // point is left.
    bool Piensa() const noexcept override { return true; }
    TEleccion ElegirJugada(const TTablero& Tablero, TFicha Lado, std::int32_t Fila, std::int32_t Columna,
                           TControlBusqueda* Control = nullptr) override;
    std::future<TEleccion> Pensar(const TTablero& Tablero, TFicha Lado, std::int32_t Fila, std::int32_t Columna,
                                  TControlBusqueda* Control) override;
    // The snapshot a level searches, of the game's position.
    static TPosicionNivel Situacion(const TTablero& Tablero);

private:
    void Trabajar(int Hilo);
    void Despachar(int Ayudantes, const std::function<void(int)>& Tarea);
    void Esperar();
    void Parar();

    int NumNivel;
    int Hilos = 1;
    std::int32_t TiempoMs = 0;
    std::uint64_t NodosMax = 0;
    std::mt19937 Azar;
    std::unique_ptr<nivel::TTablaTransposicion> Tabla;

    // The helper threads: each waits for a new Ronda, runs Tarea, then
    // counts itself out of Pendientes.
    std::vector<std::thread> Ayudantes;
    std::mutex M;
    std::condition_variable Cv, CvFin;
    std::function<void(int)> Tarea;
    std::uint64_t Ronda = 0;
    int Activos = 0;  // helpers that take part in this round
    int Pendientes = 0;
    bool Salir = false;
};

}  // namespace gemora
