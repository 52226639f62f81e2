// The levels' game-tree search, one per thread: negamax with principal
// variation search and late move reductions, under iterative deepening, with
// the shared transposition table, killer moves and a history of cut-offs;
// a position the table has not seen is searched one ply less deep.
// Where the position demands it, only the moves that answer the threat are
// tried; at the horizon a threat search looks for a win by fours.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "gemora_control.h"
#include "gemora_nivel_amenazas.h"
#include "gemora_nivel_evaluacion.h"
#include "gemora_nivel_tablero.h"
#include "gemora_nivel_tt.h"
#include "gemora_tiempo.h"

namespace gemora::nivel {

// What all threads of one choice share.
struct TCompartido {
    TTablaTransposicion* Tabla = nullptr;
    TControlBusqueda* Control = nullptr;       // the caller's stop request and progress, or null
    std::atomic<bool> Fin{false};              // the main thread is done: helpers stop
    std::atomic<std::uint64_t> NodosAyuda{0};  // positions visited by the helper threads
    const TTiempo* Tiempo = nullptr;           // the move's time rules, read by the main thread; null: none
    std::uint64_t NodosMax = 0;                // 0: no node budget
    // The evaluation's weights, kept by the player for the choice.
    const TValores* Valores = &TValores::Normales();
    // With helper threads, the moves some thread is searching now, each a
    // key made of the position and the move: another thread that comes to
    // one of them as a later move of its node leaves it for the end, so
    // that the threads share a node's moves out instead of searching the
    // same ones side by side.
    bool Repartir = false;
    static constexpr int BitsEnCurso = 13;
    std::array<std::atomic<std::uint64_t>, 1 << BitsEnCurso> EnCurso{};
};

// A root move with its value in the last finished iteration.
struct TRaiz {
    int Punto;
    std::int32_t Valor;
    bool Exacto;  // Valor is exact (else an upper bound below the window)
};

class TBuscador final : public TVigia {
public:
    TBuscador(const TPosicionNivel& p, TFicha Lado, TCompartido& c, int Hilo);

    // One iteration at Profundidad over Raices (reordered by value). With
    // Margen >= 0 every move within Margen of the best gets its exact value.
    // False when it was cut short.
    bool Iteracion(std::vector<TRaiz>& Raices, int Profundidad, std::int32_t Margen);
    // Root moves: the answers the position demands, or every candidate.
    std::vector<TRaiz> MovimientosRaiz();
    // A win by fours for the side to move: its first move, or -1.
    int VcfRaiz(int Jugadas, std::uint64_t Presupuesto);
    // The same by fours and open threes.
    int VctRaiz(int Jugadas, std::uint64_t Presupuesto);
    // Whether, after our move at Punto, the other side wins by fours and
    // open threes (as far as the budget shows).
    bool PierdeTras(int Punto, int Jugadas, std::uint64_t Presupuesto);

    bool Basta() override;
    bool Cortada() const noexcept { return Corte; }
    // Lifts a cut after the time limit moved; a stop request or the node
    // budget cut again at the next check.
    void Reanudar() noexcept { Corte = false; }
    // A helper thread adds the positions it has not yet counted to the
    // shared count.
    void PublicarNodos() noexcept;
    std::uint64_t Nodos = 0;
    TTableroNivel Tablero;

private:
    std::int32_t Negamax(int Prof, std::int32_t Alfa, std::int32_t Beta, int Ply, TFicha S);
    // What the moves of one node share: the side to move, the node's depth
    // and ply, the depth below each move, and whether the other side
    // threatens to win next move.
    struct TNodo {
        TFicha S;
        int Prof, Ply, Sig;
        bool Amenazado;
    };
    // The checks that decide a node before any move is tried (a win now, a
    // window the distance to a win closes, two wins against us that no
    // capture answers, the deepest ply): true with its value in v. Narrows
    // the window to what the distance to a win allows.
    bool Decidido(const TAnalisis& a, TFicha S, int Ply, std::int32_t& Alfa, std::int32_t& Beta, std::int32_t& v) const;
    // The horizon: a win by fours, or the static value.
    std::int32_t Horizonte(const TAnalisis& a, TFicha S, int Ply);
    // The table's entry for the position: its move in TTPunto, to try first,
    // and true with its value in v when it is deep enough to decide the node.
    bool LeerTabla(std::uint64_t Clave, int Prof, int Ply, std::int32_t Alfa, std::int32_t Beta, int& TTPunto,
                   std::int32_t& v) const;
    // The value of move i, the q-th tried: the first with the whole window,
    // a later one first with a null window (and at first less deep when it
    // is late and quiet), again in full only when it may be better.
    std::int32_t Probar(const TNodo& Nodo, int q, int i, std::int32_t Alfa, std::int32_t Beta);
    // Move i cut the node off: a quiet one becomes a killer of its ply and
    // gains in the history.
    void RecordarCorte(const TAnalisis& a, const TNodo& Nodo, int i);
    void GuardarEnTabla(std::uint64_t Clave, int Prof, int Ply, std::int32_t Mejor, int MejorPunto, TCota Cota);
    // The moves to try at Ply, best first, in Lista; returns their number.
    int Generar(const TAnalisis& a, TFicha S, int Ply, int TTPunto, int Prof, std::int16_t* Lista);
    TAnalisis& En(int Ply);

    TFicha Lado;
    TCompartido& C;
    int Hilo;
    bool Corte = false;
    std::vector<std::unique_ptr<TAnalisis>> Pila;
    std::vector<std::array<std::int16_t, 2>> Asesinas;
    std::vector<std::int32_t> Historia[2];
    TBuscaAmenazas Amenazas;
    std::uint64_t Publicados = 0;
};

}  // namespace gemora::nivel
