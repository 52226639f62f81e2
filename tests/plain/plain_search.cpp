/*
 * Chooses a point by trying candidates to a given depth: Buscar starts at a maximising level,
 * which alternates with a minimising one until the depth runs out. Side stays the same player all
 * the way down, so both levels compare the same difference, Side's score less the opponent's. The
 * levels share one board and one placement count, so a level must take its gems back before it
 * tries the next candidate. Deeper levels only influence which reply is chosen; their scores are
 * not passed up.
 */
#include "plain_search.h"

#include <vector>

namespace gemora::plain {

namespace {

// Two mutually recursive levels. Levels hand up points, never values: a
// level places the reply chosen below again and reads the scores itself.
// Cota is the calling level's best so far. When the level below records no
// reply, the position after the candidate alone is judged.
struct Lectura {
    TTablero& t;
    std::uint64_t Nodos = 0;

    void Maximizar(std::int32_t Profundidad, std::int32_t& Fila, std::int32_t& Columna, TFicha Side,
                   std::int64_t Cota) {
        TListaEstados Lista;
        t.Zona().Candidatas(Lista);
        std::int64_t Mejor = -VALOR_GANADOR;
        const TFicha Rival = Contrario(Side);
        std::int32_t f, c, Linea, Hechas;
        while (Lista.Extraer(f, c)) {
            if (Mejor >= Cota) break;
            t.PonerGema(f, c, Side, Linea, Hechas);
            ++Nodos;
            if (t.GetPuntos(Side) >= VALOR_GANADOR) {  // an immediate win ends the level
                Fila = f;
                Columna = c;
                t.Deshacer();
                return;
            }
            bool ConRespuesta = false;
            if (Profundidad > 1) {
                std::int32_t rf = SinPunto, rc = SinPunto;
                Minimizar(Profundidad - 1, rf, rc, Side, Mejor);
                if (rf <= 31) {
                    t.PonerGema(rf, rc, Rival, Linea, Hechas);
                    // The reply placed again counts too: if the level below placed 20 gems, this
                    // candidate adds 1 + 20 + 1 = 22.
                    ++Nodos;
                    ConRespuesta = true;
                }
            }
            const std::int64_t Valor = std::int64_t{t.GetPuntos(Side)} - t.GetPuntos(Rival);
            // Strict, so the first of equal candidates stays, and one worth -VALOR_GANADOR or less
            // leaves Fila and Columna untouched.
            if (Valor > Mejor) {
                Mejor = Valor;
                Fila = f;
                Columna = c;
            }
            t.Deshacer();
            // Two placements need two undos, the reply coming off first; without a reply the undo
            // above has already removed the candidate.
            if (ConRespuesta) t.Deshacer();
        }
    }

    void Minimizar(std::int32_t Profundidad, std::int32_t& Fila, std::int32_t& Columna, TFicha Side,
                   std::int64_t Cota) {
        TListaEstados Lista;
        t.Zona().Candidatas(Lista);
        std::int64_t Mejor = VALOR_GANADOR;
        const TFicha Rival = Contrario(Side);
        std::int32_t f, c, Linea, Hechas;
        while (Lista.Extraer(f, c)) {
            if (Mejor <= Cota) break;
            // Unlike Maximizar, a winning gem here does not end the level: it is valued by the
            // difference like the others.
            t.PonerGema(f, c, Rival, Linea, Hechas);
            ++Nodos;
            bool ConRespuesta = false;
            if (Profundidad > 1) {
                std::int32_t rf = SinPunto, rc = SinPunto;
                Maximizar(Profundidad - 1, rf, rc, Side, Mejor);
                if (rf <= 31) {
                    t.PonerGema(rf, rc, Side, Linea, Hechas);
                    ++Nodos;
                    ConRespuesta = true;
                }
            }
            const std::int64_t Valor = std::int64_t{t.GetPuntos(Side)} - t.GetPuntos(Rival);
            if (Valor < Mejor) {
                Mejor = Valor;
                Fila = f;
                Columna = c;
            }
            t.Deshacer();
            if (ConRespuesta) t.Deshacer();
        }
    }
};

}  // namespace

void Buscar(TTablero& t, std::int32_t& Fila, std::int32_t& Columna, TFicha Side, std::int32_t Profundidad,
            std::uint64_t& Nodos) {
    Lectura l{t};
    l.Maximizar(Profundidad, Fila, Columna, Side, VALOR_GANADOR);
    Nodos = l.Nodos;
}

}  // namespace gemora::plain
