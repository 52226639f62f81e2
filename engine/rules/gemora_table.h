// The state of one game: grid, history, a score and a capture count per
// side, the move number and the last move. Placing a gem finds and removes
// the pairs it captures, keeps both scores up to date incrementally and
// records everything a take-back needs. The classic look-ahead works on a
// copy of the position alone (TPosicion), with tables of its own
// (gemora_busqueda_clasica.h).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "gemora_ia.h"
#include "gemora_log.h"
#include "gemora_reglas.h"
#include "gemora_state.h"
#include "gemora_types.h"
#include "gemora_zj.h"

namespace gemora {

class TBusquedaClasica;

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

private:
    std::int32_t FJugada = 1;
    std::int32_t FUltimaFila = SinPunto;
    std::int32_t FUltimaColumna = SinPunto;
    TLog FHistoria;

    void Aplicar(const TRegistro& Registro) noexcept;
};

// The gems of the longest line of one side through the gem at (Fila,
// Columna), from one end to the other, as rows and columns; empty on a free
// point. Of two lines as long, the first axis's.
std::vector<std::pair<std::int32_t, std::int32_t>> LineaPor(const TZonaJuego& Zona, std::int32_t Fila,
                                                            std::int32_t Columna);

}  // namespace gemora
