/*
 * Gives players a worker thread, created on first use by ConHilo or Encargar and destroyed by
 * TerminarHilo.
 */
#include "gemora_jugador.h"

#include <utility>

#include "gemora_trabajador.h"

namespace gemora {

// Defined here, where TTrabajador is a complete type, as the unique_ptr needs to delete it.
TJugador::TJugador() = default;
TJugador::~TJugador() = default;

void TJugador::TerminarHilo() noexcept { Trabajador.reset(); }

std::future<TEleccion> TJugador::Pensar(const TTablero& Tablero, TFicha Lado, std::int32_t Fila, std::int32_t Columna,
                                        const TLimites& Limites, TControlBusqueda*) {
    // The search runs before this returns, so the future is already ready.
    std::promise<TEleccion> Hecha;
    Hecha.set_value(ElegirJugada(Tablero, Lado, Fila, Columna, Limites));
    return Hecha.get_future();
}

bool TJugador::ConHilo() {
    if (!Trabajador) Trabajador = std::make_unique<TTrabajador>();
    return Trabajador->Disponible();
}

std::future<TEleccion> TJugador::Encargar(std::function<TEleccion()> Trabajo) {
    if (!Trabajador) Trabajador = std::make_unique<TTrabajador>();
    return Trabajador->Encargar(std::move(Trabajo));
}

}  // namespace gemora
