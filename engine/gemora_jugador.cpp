#include "gemora_jugador.h"

#include <algorithm>
#include <thread>

namespace gemora {

TBusqueda::TBusqueda(const TTablero& Posicion, const TIA& Perfil_, std::int32_t Profundidad_, TFicha Lado_,
                     std::int32_t Hilos_)
    : Perfil(Perfil_), Tablero(Posicion), Profundidad(Profundidad_), Lado(Lado_), Hilos(Hilos_) {}

TEleccion TBusqueda::Ejecutar(TControlBusqueda* Control) {
    if (Control != nullptr && Control->Detenida()) {
        TEleccion r = Eleccion;
        r.Hecha = false;
        return r;
    }
    if (Apertura) return Eleccion;
    // The copy scores with the copied profile; pointed at here, since the
    // search may have been moved since it was prepared.
    Tablero.FijarPerfil(&Perfil);
    TEleccion r = Eleccion;
    r.Hecha = Tablero.Buscar(r.Fila, r.Columna, Lado, Profundidad, Control, Hilos);
    r.Nodos = Tablero.Nodos();
    return r;
}

std::int32_t TJugador::HilosDisponibles() noexcept {
    const unsigned n = std::thread::hardware_concurrency();  // 0 when unknown
    return n == 0 ? 1 : static_cast<std::int32_t>(std::min(n, 256u));
}

TBusqueda TJugador::Preparar(const TTablero& Tablero, TFicha Lado, std::int32_t Fila, std::int32_t Columna) {
    // A search shallower than ProfundidadConHilos ends in about a
    // millisecond, sooner than threads start: it runs on one. The choice is
    // the same for any number of threads.
    TBusqueda b(Tablero, IA, ProfundidadMaxima, Lado, ProfundidadMaxima >= ProfundidadConHilos ? Hilos : 1);
    b.Eleccion.Fila = Fila;
    b.Eleccion.Columna = Columna;
    if (Tablero.Jugada() <= 3) {
        // The opening rules draw from the player's generator and look at
        // nothing else; the copy keeps the caller's board untouched.
        b.Apertura = true;
        b.Eleccion.Hecha = b.Tablero.ElegirJugada(b.Eleccion.Fila, b.Eleccion.Columna, Lado, ProfundidadMaxima, Azar());
    }
    return b;
}

TEleccion TJugador::ElegirJugada(const TTablero& Tablero, TFicha Lado, std::int32_t Fila, std::int32_t Columna,
                                 TControlBusqueda* Control) {
    return Preparar(Tablero, Lado, Fila, Columna).Ejecutar(Control);
}

}  // namespace gemora
