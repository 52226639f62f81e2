// The computer's move choice: fixed opening rules for the first three moves,
// then a depth-limited look-ahead of two mutually recursive levels played on
// the live board. Levels hand up points, never values: a level places the
// reply chosen below again and reads the scores itself.
#include "gemora_ia.h"
#include "gemora_random.h"
#include "gemora_table.h"

namespace gemora {

void TTablero::ElegirJugada(std::int32_t& Fila, std::int32_t& Columna, TFicha Side) {
    Nodos = 0;
    TAleatorio& A = Generador != nullptr ? *Generador : Azar();
    switch (Jugada) {
        case 1:
            Fila = 0;
            Columna = 0;
            return;
        case 2:  // a diagonal neighbour of the centre
            do {
                Fila = A.Aleatorio(3) - 1;
                Columna = A.Aleatorio(3) - 1;
            } while (Fila == 0 || Columna == 0);
            return;
        case 3:  // one of the eight points at (+-3 or 0, +-3 or 0) but the centre
            do {
                Fila = 3 * (A.Aleatorio(3) - 1);
                Columna = 3 * (A.Aleatorio(3) - 1);
            } while (Fila >= -2 && Fila <= 2 && Columna >= -2 && Columna <= 2);
            return;
        default:
            Maximizar(ProfundidadMaxima, Fila, Columna, Side, VALOR_GANADOR);
    }
}

TListaEstados& TTablero::ListaDeNivel(std::int32_t Profundidad) {
    // Levels below have smaller depths, so only the topmost level ever grows
    // the storage: the lists of the levels above it stay where they are.
    const auto n = static_cast<std::size_t>(Profundidad < 1 ? 1 : Profundidad);
    if (Listas.size() < n) Listas.resize(n);
    return Listas[n - 1];
}

// When the level below records no reply (no candidates, or none beat its
// starting value) the reply variables keep SinPunto: no reply is placed, the
// position after the candidate alone is judged, and it is taken back once.
void TTablero::Maximizar(std::int32_t Profundidad, std::int32_t& Fila, std::int32_t& Columna, TFicha Side,
                         std::int64_t Cota) {
    TListaEstados& Lista = ListaDeNivel(Profundidad);
    Zona.Candidatas(Lista);
    std::int64_t Mejor = -VALOR_GANADOR;
    const TFicha Rival = Contrario(Side);
    std::int32_t f, c, Linea, Hechas;
    while (!Lista.Extraer(f, c)) {
        if (Mejor >= Cota) break;
        PonerGema(f, c, Side, Linea, Hechas);
        ++Nodos;
        if (GetPuntos(Side) >= VALOR_GANADOR) {  // an immediate win ends the level
            Fila = f;
            Columna = c;
            Deshacer();
            return;
        }
        bool ConRespuesta = false;
        if (Profundidad > 1) {
            std::int32_t rf = SinPunto, rc = SinPunto;
            Minimizar(Profundidad - 1, rf, rc, Side, Mejor);
            if (rf <= 31) {
                PonerGema(rf, rc, Rival, Linea, Hechas);
                ++Nodos;
                ConRespuesta = true;
            }
        }
        const std::int64_t Valor = std::int64_t{GetPuntos(Side)} - GetPuntos(Rival);
        if (Valor > Mejor) {
            Mejor = Valor;
            Fila = f;
            Columna = c;
        }
        Deshacer();
        if (ConRespuesta) Deshacer();
    }
}

void TTablero::Minimizar(std::int32_t Profundidad, std::int32_t& Fila, std::int32_t& Columna, TFicha Side,
                         std::int64_t Cota) {
    TListaEstados& Lista = ListaDeNivel(Profundidad);
    Zona.Candidatas(Lista);
    std::int64_t Mejor = VALOR_GANADOR;
    const TFicha Rival = Contrario(Side);
    std::int32_t f, c, Linea, Hechas;
    while (!Lista.Extraer(f, c)) {
        if (Mejor <= Cota) break;
        PonerGema(f, c, Rival, Linea, Hechas);
        ++Nodos;
        bool ConRespuesta = false;
        if (Profundidad > 1) {
            std::int32_t rf = SinPunto, rc = SinPunto;
            Maximizar(Profundidad - 1, rf, rc, Side, Mejor);
            if (rf <= 31) {
                PonerGema(rf, rc, Side, Linea, Hechas);
                ++Nodos;
                ConRespuesta = true;
            }
        }
        const std::int64_t Valor = std::int64_t{GetPuntos(Side)} - GetPuntos(Rival);
        if (Valor < Mejor) {
            Mejor = Valor;
            Fila = f;
            Columna = c;
        }
        Deshacer();
        if (ConRespuesta) Deshacer();
    }
}

}  // namespace gemora
