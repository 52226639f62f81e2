// The levels' threat search: a win by continuous fours (Vcf), or by fours
// and open threes (Vct). With fours alone the attacker plays only moves
// that make a four (or, one capture from winning, that open a capture),
// and the defender answers at the point that completes the five or with
// any capture (a capture can break the four or win outright); Vct also
// lets the attacker make open threes and widens the defender's answers to
// match. Vcf runs at the root and at the search's horizon; Vct at the
// root, and on the root's choice for the other side.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gemora_nivel_evaluacion.h"
#include "gemora_nivel_tablero.h"

namespace gemora::nivel {

// Tells a long search when to give up: time, node budget or a stop request.
class TVigia {
public:
    virtual ~TVigia() = default;
    virtual bool Basta() = 0;
};

class TBuscaAmenazas {
public:
    // Whether Atacante, to move on t, wins by fours within Jugadas of its
    // own moves, visiting at most Presupuesto positions (counted in Nodos).
    // Primera: the first move of the win. t is left as it was.
    bool Vcf(TTableroNivel& t, TFicha Atacante, int Jugadas, std::uint64_t Presupuesto, std::uint64_t& Nodos,
             TVigia* Vigia, int& Primera);

    // The same with open threes among the attacker's moves: the defender
    // then also answers at any point where the attacker would make a four,
    // with a four of its own, or with a capture.
    bool Vct(TTableroNivel& t, TFicha Atacante, int Jugadas, std::uint64_t Presupuesto, std::uint64_t& Nodos,
             TVigia* Vigia, int& Primera);
    // The last search ran out of budget or was stopped: a false answer
    // proves nothing.
    bool Agotado() const noexcept { return Agotada; }

private:
    // Either search from its start; Tres: open threes among the attacks.
    bool Empezar(TTableroNivel& t, TFicha Atacante, int Jugadas, std::uint64_t Presupuesto, std::uint64_t& Nodos,
                 TVigia* Vigia, int& Primera, bool Tres);
    bool Atacar(TTableroNivel& t, TFicha A, int Jugadas, int Nivel, int* Primera);
    TAnalisis& En(std::size_t Nivel);

    // One analysis per level, each in its own allocation: the callers keep
    // references to theirs while deeper levels are added.
    std::vector<std::unique_ptr<TAnalisis>> Pila;
    std::uint64_t Resto = 0;
    std::uint64_t* Cuenta = nullptr;
    TVigia* Vigia_ = nullptr;
    bool Agotada = false;
    bool ConTres = false;
};

}  // namespace gemora::nivel
