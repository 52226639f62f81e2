// The state of one game: grid, history, a score and a capture count per
// side, the move number and the last move. Placing a gem finds and removes
// the pairs it captures, keeps both scores up to date incrementally and
// records everything a take-back needs.
#pragma once

#include <cstdint>
#include <vector>

#include "gemora_control.h"
#include "gemora_ia.h"
#include "gemora_log.h"
#include "gemora_random.h"
#include "gemora_state.h"
#include "gemora_types.h"
#include "gemora_zj.h"

namespace gemora {

// The texts with which the game refuses a move.
inline constexpr const char* RechazoCuadradoCentral = "Movimiento inválido : sitúe su gema fuera del cuadrado central.";
inline constexpr const char* RechazoOcupada = "Movimiento inválido : casilla ya ocupada.";

class TTablero {
public:
    TTablero();

    // Starts a game: empty grid and history, move 1, no last move, scores
    // and captures 0.
    void Nueva() noexcept;

    std::int32_t Jugada() const noexcept { return FJugada; }
    std::int32_t GetPuntos(TFicha Lado) const noexcept { return FPuntos[Lado]; }
    std::int32_t Capturas(TFicha Lado) const noexcept { return FCapturas[Lado]; }
    const TZonaJuego& Zona() const noexcept { return FZona; }
    const TLog& Historia() const noexcept { return FHistoria; }
    std::int32_t UltimaFila() const noexcept { return FUltimaFila; }
    std::int32_t UltimaColumna() const noexcept { return FUltimaColumna; }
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
    // Setting up a position by hand (tests, tools): a point's content, a
    // capture count and the move number, written as they are, with no
    // scoring and no history.
    void PonerFicha(std::int32_t Fila, std::int32_t Columna, TFicha Ficha) { FZona.PonerFicha(Fila, Columna, Ficha); }
    void SetCapturas(TFicha Lado, std::int32_t Valor) noexcept { FCapturas[Lado] = Valor; }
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
    // from the look-ahead of depth Profundidad on this board, which is back
    // to its state on entry when it returns. The search runs on the board it
    // is called on: the game hands it a copy (see TJugador), so that the
    // live board stays free for the windows.
    //
    // Control, when given, is watched: a stop request ends the search within
    // a few placements; it then returns false, leaving the two variables and
    // the board as they were. Its progress counters are written as the top
    // level decides its candidates. Returns true otherwise.
    //
    // Hilos threads search the top level's candidates side by side (this
    // one among them): the choice, the board and Nodos are the same for any
    // number of threads.
    bool ElegirJugada(std::int32_t& Fila, std::int32_t& Columna, TFicha Lado, std::int32_t Profundidad,
                      TAleatorio& Azar, TControlBusqueda* Control = nullptr, std::int32_t Hilos = 1);
    // The scores a gem of Lado at the free point would lead to, as the
    // look-ahead computes them; the board is left as it was. Raises
    // EInvalidOperation for a point that is not free.
    void PuntosTras(std::int32_t Fila, std::int32_t Columna, TFicha Lado, std::int32_t (&q)[2]);
    // The look-ahead alone (no opening rules), with the same contract.
    bool Buscar(std::int32_t& Fila, std::int32_t& Columna, TFicha Lado, std::int32_t Profundidad,
                TControlBusqueda* Control = nullptr, std::int32_t Hilos = 1);
    // Gems placed by the last search on this board (each candidate and each
    // reply counts once, and a reply read from the level below once more, as
    // if placed again); 0 for an opening move.
    std::uint64_t Nodos() const noexcept { return FNodos; }

private:
    std::int32_t FJugada = 1;
    std::int32_t FUltimaFila = SinPunto;
    std::int32_t FUltimaColumna = SinPunto;
    std::int32_t FPuntos[2] = {0, 0};
    TZonaJuego FZona;
    std::int32_t FCapturas[2] = {0, 0};
    TLog FHistoria;
    const TIA* FPerfil = &TIA::Predeterminado();
    std::uint64_t FNodos = 0;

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
    void Aplicar(const TRegistro& Registro) noexcept;
    // A placement's effect on the grid, the scores and the captures, without
    // history: the captured points' storage indices land in Quitadas.
    // Returns the pairs captured.
    std::int32_t Efectuar(std::int32_t X, TFicha Lado, std::int32_t& Linea, std::int32_t (&Quitadas)[16]) noexcept;

    // The look-ahead. It never reads the history, so a placement it tries
    // keeps its take-back data on the stack (TDeshacer), and a placement it
    // only needs the scores of is scored without touching the grid.
    struct TDeshacer {
        std::int32_t Puntos[2], Capturas[2];
        std::int32_t X, Hechas;
        std::int32_t Filas[2];
        std::int32_t Quitadas[16];
    };
    // A level's choice, with both scores right after its gem is placed (what
    // the level above would read if it placed the choice again); Fila > 31
    // when the level records none.
    struct TElegida {
        std::int32_t Fila = SinPunto, Columna = SinPunto;
        std::int32_t Puntos[2] = {0, 0};
    };
    void Colocar(std::int32_t X, TFicha Lado, TDeshacer& u) noexcept;
    // Keeps what Retirar restores, and widens the rows searched for the gem.
    void Guardar(std::int32_t X, TDeshacer& u) noexcept;
    // The same with the walking code, for a gem Puntuar leaves to it.
    void ColocarCaminando(std::int32_t X, TFicha Lado, TDeshacer& u) noexcept;
    void Retirar(const TDeshacer& u) noexcept;
    // The scores after a gem of Lado at X, the grid untouched; false when
    // the gem would capture or is next to a run too long for its reads (the
    // caller then places it for real, with the walking code).
    bool Puntuar(std::int32_t X, TFicha Lado, std::int32_t (&q)[2]) const noexcept;
    // The same with every update clamped in turn, for the cases Puntuar
    // has checked.
    void PuntuarAcotado(std::int32_t X, TFicha Lado, std::int32_t (&q)[2]) const noexcept;
    // Both scores after the gem, however it is computed.
    void Resultado(std::int32_t X, TFicha Lado, std::int32_t (&q)[2]) noexcept;
    // The scores for a gem the fast path leaves: one pair captured is scored
    // from reads, anything else placed for real.
    void ResultadoCaminando(std::int32_t X, TFicha Lado, std::int32_t (&q)[2]) noexcept;
    // The parallel top level (gemora_table_parallel.cpp) records a reply
    // level's results. A reply level hands its children its own best so far,
    // never the bound it was given, so the sequence of its per-reply results
    // does not depend on that bound, which only decides where the sequence is
    // cut. TPaso is one reply's result: the value the level compares, the
    // scores right after the reply, and the placements it took.
    struct TPaso {
        std::int64_t Valor;
        std::int32_t Puntos[2];
        std::uint64_t Nodos;
    };
    template <bool Raiz>
    void Maximizar(std::int32_t Profundidad, TFicha Lado, std::int64_t Cota, TElegida& r);
    // The reply level. Cota is a value, or an atomic bound read again before
    // each reply; Pasos, when given, receives every reply's result.
    template <class TCota>
    void Minimizar(std::int32_t Profundidad, TFicha Lado, const TCota& Cota, TElegida& r,
                   std::vector<TPaso>* Pasos = nullptr);
    void BuscarEnParalelo(TFicha Lado, std::int32_t Profundidad, std::int32_t Hilos, TElegida& r);

    // Tables made from the profile when a search starts. Linea: the line
    // values by length (every length from 5 on is worth VALOR_GANADOR) and
    // open ends. ParEje: what the two runs next to a new gem along one axis
    // mean for the scores, by the state of each side (see CalcularCodigos in
    // gemora_table_search.cpp): the values subtracted from the gem's side
    // and from the other (runs losing an open end), the value the other
    // side gets back (runs with one open end left), and the value of the
    // new gem's line along the axis. Rapido: every profile value is at
    // least 0, which the fast path's exactness proof relies on.
    void PrepararTablas() noexcept;
    struct TParEje {
        std::uint32_t NegLado, NegRival, PosRival, PosLado;
    };
    static constexpr std::int32_t EstadosVecina = 26;
    std::int32_t Linea[16][3] = {};
    TParEje ParEje[EstadosVecina * 32] = {};
    bool Rapido = false;
    // The same as PosLado - NegLado and PosRival - NegRival, for levels far
    // enough from the bounds (TLectura::Libre), and the most the runs next
    // to a gem can take off its side, take off the other, and give the
    // other back, runs of five left out.
    struct TParLibre {
        std::int32_t Lado, Rival;
    };
    TParLibre ParEjeLibre[EstadosVecina * 32] = {};
    std::int64_t MaxNegLado = 0, MaxNegRival = 0, MaxPosRival = 0;

    // What scoring gems of one side reads that stays the same while a level
    // tries its candidates, so that a level's loop holds it in registers.
    struct TLectura {
        const std::uint8_t* Empaquetado;
        const std::uint8_t* Codigos;  // the side's two tables, one per reading direction
        const TParEje* ParEje;
        const TParLibre* ParEjeLibre;
        std::int64_t pLado, pRival, Captura;
        // Rapido, and neither score can reach a bound whatever the runs next
        // to a gem short of five: no update is ever clamped.
        bool Libre;
    };
    TLectura Lectura(TFicha Lado) const noexcept;
    // Every way of scoring a gem, fastest first: the leaf levels' and
    // PuntosTras's.
    void Puntuacion(const TLectura& L, TFicha Lado, std::int32_t X, std::int64_t& qLado, std::int64_t& qRival) noexcept;
    // The codes of the two directions of each axis at X, masked, as indices
    // into the pair tables; returns the codes or'ed together.
    static std::uint32_t LeerEjes(const TLectura& L, std::int32_t X, std::uint8_t Mascara,
                                  std::uint32_t (&Par)[4]) noexcept;
    // A free level's path (TLectura::Libre); false for a run of five, a
    // capture or a run too long for its reads.
    static bool PuntuarLibre(const TLectura& L, std::int32_t X, std::int64_t& qLado, std::int64_t& qRival) noexcept;
    // The fast path of Puntuar for a gem of the side L was made for: Hecho
    // with both scores; Acotado when the other side's score may reach a
    // bound on the way (PuntuarAcotado then replays the updates); Caminar
    // for a capture or a run too long for its reads (the gem is then placed
    // for real, with the walking code).
    enum class TPuntuacion { Hecho, Acotado, Caminar };
    static TPuntuacion PuntuarRapido(const TLectura& L, std::int32_t X, std::int64_t& qLado,
                                     std::int64_t& qRival) noexcept;
    // A gem that captures one pair, scored from reads: Hecho or Caminar.
    TPuntuacion PuntuarCaptura(std::int32_t X, TFicha Lado, std::int64_t& qLado, std::int64_t& qRival) const noexcept;
    // The leaf levels (depth 1) below the top level: Max for the side to
    // move, else for its opponent.
    template <bool Max>
    void Hoja(TFicha Lado, std::int64_t Cota, TElegida& r);

    // The rows a search level looks at for candidates (-14..14 at most):
    // every row that touches a gem is in it. AcotarFilas makes the range
    // when a search starts; each gem the search places widens it.
    void AcotarFilas() noexcept;
    std::int32_t FilaPrimera = -Radio + 1, FilaUltima = Radio - 1;

    // The running search's watcher, or nullptr.
    TControlBusqueda* Control = nullptr;
    bool Detenida() const noexcept { return Control != nullptr && Control->Detenida(); }
};

}  // namespace gemora
