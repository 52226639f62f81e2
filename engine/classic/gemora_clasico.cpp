/*
 * Picks a point for one side: the first three moves come from fixed rules and random draws, later
 * ones from a look-ahead set up afresh for each call with the board's profile. ElegirClasica
 * passes every other move number on to BuscarClasica, while PuntosTras puts a single placement to
 * the same kind of search object.
 */
#include "gemora_clasico.h"

#include "gemora_busqueda_clasica.h"
#include "gemora_reglas.h"

namespace gemora {

TBusquedaHecha ElegirClasica(const TTablero& Tablero, std::int32_t& Fila, std::int32_t& Columna, TFicha Lado,
                             std::int32_t Profundidad, TAleatorio& Azar, TControlBusqueda* Control, std::int32_t Hilos,
                             TPoolHilos* Pool) {
    switch (Tablero.Jugada()) {
        case 1:
            Fila = 0;
            Columna = 0;
            return {};
        case 2:  // a diagonal neighbour of the centre
            // Each draw gives -1, 0 or 1, and a pair holding a zero is drawn again, which leaves
            // the four diagonals equally likely.
            do {
                Fila = Azar.Aleatorio(3) - 1;
                Columna = Azar.Aleatorio(3) - 1;
            } while (Fila == 0 || Columna == 0);
            return {};
        case 3:  // one of the eight points at (+-3 or 0, +-3 or 0) but the centre
            do {
                Fila = 3 * (Azar.Aleatorio(3) - 1);
                Columna = 3 * (Azar.Aleatorio(3) - 1);
            } while (reglas::EnCuadradoCentral(Fila, Columna));
            return {};
        default: return BuscarClasica(Tablero, Fila, Columna, Lado, Profundidad, Control, Hilos, Pool);
    }
}

TBusquedaHecha BuscarClasica(const TTablero& Tablero, std::int32_t& Fila, std::int32_t& Columna, TFicha Lado,
                             std::int32_t Profundidad, TControlBusqueda* Control, std::int32_t Hilos,
                             TPoolHilos* Pool) {
    const TTablasPuntuacion Tablas(Tablero.Perfil());
    TBusquedaClasica Busqueda(Tablero, Tablas, Control);
    // Buscar runs in a statement of its own so that Nodos is read after the search has ended.
    const bool Completa = Busqueda.Buscar(Fila, Columna, Lado, Profundidad, Hilos, Pool);
    return {Completa, Busqueda.Nodos()};
}

void PuntosTras(const TTablero& Tablero, std::int32_t Fila, std::int32_t Columna, TFicha Lado, std::int32_t (&q)[2]) {
    const TTablasPuntuacion Tablas(Tablero.Perfil());
    TBusquedaClasica(Tablero, Tablas).PuntosTras(Fila, Columna, Lado, q);
}

}  // namespace gemora
