// The expert's view of a position as a person reads it: the chance that a
// side wins, in thousandths, with the line of play the expert expects; and
// the review of a whole game, move by move, built on it.
//
// The chance comes from the strongest level's search value through a
// logistic curve whose constants were fitted on self-play games of the
// levels (bench/fit_chance.py). Proven wins and losses are exactly 1000 and
// 0; any other value stays within 1 to 999.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "gemora_control.h"
#include "gemora_limites.h"
#include "gemora_nivel.h"
#include "gemora_partida_file.h"
#include "gemora_revision.h"

namespace gemora {

// chance = 1000 / (1 + exp(-(value + ValorTurno) / EscalaValor)), the value
// on the search's scale for the side to move.
inline constexpr double EscalaValor = 1610.0;
inline constexpr double ValorTurno = -45.0;

std::int32_t ProbabilidadDeValor(std::int32_t Valor) noexcept;

struct TValoracion {
    bool Hecha = false;                                        // false: stopped before it had a value
    std::int32_t Probabilidad = 500;                           // that the side wins, in thousandths
    std::int32_t Profundidad = 0;                              // the depth the search finished
    std::vector<std::pair<std::int32_t, std::int32_t>> Linea;  // (row, column), the best point first
    std::uint64_t Nodos = 0;
};

// The expert that values positions: a player of its own, so that analysing
// changes nothing of the game's players, their budgets or their draws.
// One request at a time.
class TAnalista {
public:
    // The chance of Lado on Posicion and the line it expects, within the
    // limits of one position's search (a time of 0 is the expert's own;
    // a node budget makes it repeat on one thread). The only
    // answer, which the level plays unsearched, is valued by the position
    // after it. Control, when given, stops it and watches it.
    TValoracion Valorar(const TPosicionNivel& Posicion, TFicha Lado, const TLimites& Limites,
                        TControlBusqueda* Control = nullptr);

    // The review of a game: one entry per move, or none when Control stopped
    // it first. Avance, when given, hears the positions valued so far and
    // their number in all, from the thread that runs the review.
    std::vector<TRevisionJugada> Revisar(const std::vector<TJugadaGuardada>& Jugadas, const TLimites& Limites,
                                         TControlBusqueda* Control = nullptr,
                                         const std::function<void(int Hechas, int Total)>& Avance = {});

private:
    TValoracion Valorar(const TPosicionNivel& Posicion, TFicha Lado, const TLimites& Limites, TControlBusqueda* Control,
                        int Forzadas);

    TJugadorNivel Experto{NumNiveles};
};

}  // namespace gemora
