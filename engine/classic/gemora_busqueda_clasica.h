// The classic computer player's look-ahead, apart from the board the game
// keeps: the tables made from the profile once per search and shared by
// every search thread (TTablasPuntuacion), and one thread's context
// (TBusquedaClasica): its own copy of the position, the rows it scans, the
// watcher and the placements it counts. ElegirClasica, BuscarClasica and
// PuntosTras build them; a copy of a context costs the position alone.
#pragma once

#include <cstdint>
#include <vector>

#include "gemora_control.h"
#include "gemora_ia.h"
#include "gemora_table.h"
#include "gemora_types.h"
#include "gemora_zj.h"

namespace gemora {

class TPoolHilos;

// Tables made from a profile, read-only once made. Linea: the line values
// by length (every length from 5 on is worth VALOR_GANADOR) and open ends.
// ParEje: what the two runs next to a new gem along one axis mean for the
// scores, by the state of each side (see CalcularCodigos in
// gemora_busqueda_clasica.cpp): the values subtracted from the gem's side
// and from the other (runs losing an open end), the value the other side
// gets back (runs with one open end left), and the value of the new gem's
// line along the axis. Rapido: every profile value is at least 0, which the
// fast path's exactness proof relies on.
struct TTablasPuntuacion {
    explicit TTablasPuntuacion(const TIA& Perfil) noexcept;

    struct TParEje {
        std::uint32_t NegLado, NegRival, PosRival, PosLado;
    };
    // The same as PosLado - NegLado and PosRival - NegRival, for levels far
    // enough from the bounds (TLectura::Libre).
    struct TParLibre {
        std::int32_t Lado, Rival;
    };
    static constexpr std::int32_t EstadosVecina = 26;

    const TIA* Perfil;
    bool Rapido = false;
    std::int32_t Linea[16][3] = {};
    TParEje ParEje[EstadosVecina * 32] = {};
    TParLibre ParEjeLibre[EstadosVecina * 32] = {};
    // The most the runs next to a gem can take off its side, take off the
    // other, and give the other back, runs of five left out.
    std::int64_t MaxNegLado = 0, MaxNegRival = 0, MaxPosRival = 0;
};

class TBusquedaClasica {
public:
    // A search on a copy of Posicion, scored by Tablas (made from the
    // position's profile; kept alive and unchanged by the caller while the
    // search runs). Control, when given, is watched as BuscarClasica says.
    TBusquedaClasica(const TPosicion& Posicion, const TTablasPuntuacion& Tablas,
                     TControlBusqueda* Control = nullptr) noexcept;

    // The look-ahead of BuscarClasica, with the same contract. Hilos > 1
    // searches the top level on the workers of Pool when given (as many as
    // it has, up to Hilos - 1), else on threads started for this search.
    bool Buscar(std::int32_t& Fila, std::int32_t& Columna, TFicha Lado, std::int32_t Profundidad,
                std::int32_t Hilos = 1, TPoolHilos* Pool = nullptr);
    // The scores a gem of Lado at the free point leads to, as the free
    // function PuntosTras says.
    void PuntosTras(std::int32_t Fila, std::int32_t Columna, TFicha Lado, std::int32_t (&q)[2]);
    // Gems placed by the last Buscar, counted as TBusquedaHecha says.
    std::uint64_t Nodos() const noexcept { return FNodos; }

private:
    using TParEje = TTablasPuntuacion::TParEje;
    using TParLibre = TTablasPuntuacion::TParLibre;

    // The position as the search changes it: never the history, so a
    // placement it tries keeps its take-back data on the stack (TDeshacer),
    // and a placement it only needs the scores of is scored without touching
    // the grid.
    TPosicion Pos;
    const TTablasPuntuacion* T;
    bool Rapido;  // T->Rapido, read on every placement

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
    // The parallel top level (gemora_busqueda_paralela.cpp) records a reply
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
    void BuscarEnParalelo(TFicha Lado, std::int32_t Profundidad, std::int32_t Hilos, TPoolHilos* Pool, TElegida& r);
    class TParalela;  // one such search's shared state and steps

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
    std::uint64_t FNodos = 0;
};

}  // namespace gemora
