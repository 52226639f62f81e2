// The state of one game: grid, history, a score and a capture count per
// side, the move number and the last move. Placing a gem finds and removes
// the pairs it captures, keeps both scores up to date incrementally and
// records everything a take-back needs. The search works on a copy of the
// position alone (TPosicion), with tables of its own
// (gemora_busqueda_clasica.h).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "gemora_control.h"
#include "gemora_ia.h"
#include "gemora_log.h"
#include "gemora_random.h"
#include "gemora_reglas.h"
#include "gemora_state.h"
#include "gemora_types.h"
#include "gemora_zj.h"

namespace gemora {

class TBusquedaClasica;
class TPoolHilos;

// What a placement changes, apart from the history: the grid, both scores and
// both capture counts, scored by a profile. A search copies this alone.
class TPosicion {
public:
    std::int32_t GetPuntos(TFicha Lado) const noexcept { return FPuntos[Lado]; }
    std::int32_t Capturas(TFicha Lado) const noexcept { return FCapturas[Lado]; }
    const TZonaJuego& Zona() const noexcept { return FZona; }
    // The profile that scores every placement; a board starts with the
    // default one. The owner of the profile keeps it alive and unchanged
    // while the board places gems or searches; nullptr stands for the
    // default profile.
    const TIA& Perfil() const noexcept { return *FPerfil; }
    void FijarPerfil(const TIA* Perfil) noexcept { FPerfil = Perfil != nullptr ? Perfil : &TIA::Predeterminado(); }

    // Stores the value clamped to +-VALOR_GANADOR. Updates are computed in
    // 64 bits so that no sum wraps around before the clamp.
    void SetPuntos(TFicha Lado, std::int64_t Valor) noexcept {
        FPuntos[Lado] = static_cast<std::int32_t>(Valor > VALOR_GANADOR    ? VALOR_GANADOR
                                                  : Valor < -VALOR_GANADOR ? -VALOR_GANADOR
                                                                           : Valor);
    }
    // Setting up a position by hand (tests, tools): a point's content and a
    // capture count, written as they are, with no scoring and no history.
    void PonerFicha(std::int32_t Fila, std::int32_t Columna, TFicha Ficha) { FZona.PonerFicha(Fila, Columna, Ficha); }
    void SetCapturas(TFicha Lado, std::int32_t Valor) noexcept { FCapturas[Lado] = Valor; }

protected:
    friend class TBusquedaClasica;

    std::int32_t FPuntos[2] = {0, 0};
    TZonaJuego FZona;
    std::int32_t FCapturas[2] = {0, 0};
    const TIA* FPerfil = &TIA::Predeterminado();

    // A placement's effect on the grid, the scores and the captures, without
    // history: the captured points' storage indices land in Quitadas.
    // Returns the pairs captured. The game's own walking code, which the
    // search falls back on.
    std::int32_t Efectuar(std::int32_t X, TFicha Lado, std::int32_t& Linea, std::int32_t (&Quitadas)[16]) noexcept;

private:
    // A captured point; left uninitialised until written, unlike TCelda.
    struct TPuntoQuitado {
        std::int32_t Fila, Columna;
    };
    void RachaRapida(std::int32_t i, std::int32_t d, TFicha Color, std::int32_t& Cuenta,
                     std::uint8_t& Extremo) const noexcept;
    std::int32_t BuscarCapturas(std::int32_t Fila, std::int32_t Columna, TFicha Lado,
                                TPuntoQuitado (&Quitadas)[16]) const noexcept;
    void RevaluarVecinas(std::int32_t i, TFicha Lado) noexcept;
    std::int32_t EvaluarLineas(std::int32_t i, TFicha Lado) noexcept;
};

// The position as the game knows it: the position, with its history, move
// number and last move.
class TTablero : public TPosicion {
public:
    TTablero();

    // Starts a game: empty grid and history, move 1, no last move, scores
    // and captures 0.
    void Nueva() noexcept;

    std::int32_t Jugada() const noexcept { return FJugada; }
    const TLog& Historia() const noexcept { return FHistoria; }
    std::int32_t UltimaFila() const noexcept { return FUltimaFila; }
    std::int32_t UltimaColumna() const noexcept { return FUltimaColumna; }
    // The move number, set by hand as PonerFicha sets a point.
    void FijarJugada(std::int32_t Jugada) noexcept { FJugada = Jugada; }

    // Why the game refuses a move at the point (the third gem inside the
    // central five-by-five square, or a point that is not free), or nullptr
    // when it accepts it. The windows and the engine program share this.
    const char* Rechazo(std::int32_t Fila, std::int32_t Columna) const noexcept;

    // Places a gem of side Lado. Linea: the longest line of Lado through the
    // gem; CapturasHechas: the pairs captured. A point that is not free gives
    // 0 and 0 and changes nothing.
    void PonerGema(std::int32_t Fila, std::int32_t Columna, TFicha Lado, std::int32_t& Linea,
                   std::int32_t& CapturasHechas);

    // Takes back the latest placement. Nothing happens on an empty history.
    void Deshacer() noexcept;
    // The same, reporting the points whose content changed (the placed gem,
    // then the captured ones in reverse capture order) and the restored last
    // move. On an empty history nothing is touched.
    void DeshacerJugada(TListaEstados& Cambiadas, std::int32_t& Fila, std::int32_t& Columna);

    // The computer's choice for side Lado, written into the two variables;
    // they keep their values when no choice is recorded. The first three
    // moves follow the opening rules with draws from Azar; later ones come
    // from the look-ahead of depth Profundidad on a copy of the position
    // (TBusquedaClasica), which leaves the board as it was but for Nodos.
    //
    // Control, when given, is watched: a stop request ends the search within
    // a few placements; it then returns false, leaving the two variables as
    // they were. Its progress counters are written as the top level decides
    // its candidates. Returns true otherwise.
    //
    // Hilos threads search the top level's candidates side by side (the
    // calling one among them): the workers of Pool when given, as many as
    // it has up to Hilos - 1, else threads started for this search alone.
    // The choice and Nodos are the same for any number of threads.
    bool ElegirJugada(std::int32_t& Fila, std::int32_t& Columna, TFicha Lado, std::int32_t Profundidad,
                      TAleatorio& Azar, TControlBusqueda* Control = nullptr, std::int32_t Hilos = 1,
                      TPoolHilos* Pool = nullptr);
    // The scores a gem of Lado at the free point would lead to, as the
    // look-ahead computes them; the board is left as it was. Raises
    // EInvalidOperation for a point that is not free.
    void PuntosTras(std::int32_t Fila, std::int32_t Columna, TFicha Lado, std::int32_t (&q)[2]) const;
    // The look-ahead alone (no opening rules), with the same contract.
    bool Buscar(std::int32_t& Fila, std::int32_t& Columna, TFicha Lado, std::int32_t Profundidad,
                TControlBusqueda* Control = nullptr, std::int32_t Hilos = 1, TPoolHilos* Pool = nullptr);
    // Gems placed by the last search on this board (each candidate and each
    // reply counts once, and a reply read from the level below once more, as
    // if placed again); 0 for an opening move.
    std::uint64_t Nodos() const noexcept { return FNodos; }

private:
    std::int32_t FJugada = 1;
    std::int32_t FUltimaFila = SinPunto;
    std::int32_t FUltimaColumna = SinPunto;
    TLog FHistoria;
    std::uint64_t FNodos = 0;

    void Aplicar(const TRegistro& Registro) noexcept;
};

// The gems of the longest line of one side through the gem at (Fila,
// Columna), from one end to the other, as rows and columns; empty on a free
// point. Of two lines as long, the first axis's.
std::vector<std::pair<std::int32_t, std::int32_t>> LineaPor(const TZonaJuego& Zona, std::int32_t Fila,
                                                            std::int32_t Columna);

}  // namespace gemora
