#include "gemora_jugador_clasico.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "gemora_clasico.h"
#include "gemora_pool.h"

namespace gemora {

TBusqueda::TBusqueda(const TTablero& Posicion, const TIA& Perfil_, std::int32_t Profundidad_, TFicha Lado_,
                     std::int32_t Hilos_, TPoolHilos* Pool_)
    : Perfil(Perfil_), Tablero(Posicion), Profundidad(Profundidad_), Lado(Lado_), Hilos(Hilos_), Pool(Pool_) {}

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
    const TBusquedaHecha Hecha = BuscarClasica(Tablero, r.Fila, r.Columna, Lado, Profundidad, Control, Hilos, Pool);
    r.Hecha = Hecha.Completa;
    r.Nodos = Hecha.Nodos;
    return r;
}

TJugadorClasico::TJugadorClasico() = default;

TJugadorClasico::~TJugadorClasico() { TerminarHilo(); }

void TJugadorClasico::CargarPerfil(const std::string& Archivo) {
    IA.Cargar(Archivo);
    ProfundidadMaxima = IA.Profundidad;
}

TBusqueda TJugadorClasico::Preparar(const TTablero& Tablero, TFicha Lado, std::int32_t Fila, std::int32_t Columna,
                                    const TLimites& Limites) {
    // A search shallower than ProfundidadConHilos ends in about a
    // millisecond, sooner than threads start: it runs on one. The choice is
    // the same for any number of threads.
    const std::int32_t Pedidos = HilosPedidos(Limites);
    const std::int32_t Hilos = ProfundidadMaxima >= ProfundidadConHilos ? Pedidos : 1;
    if (Hilos > 1 && PoolPara != Pedidos) {
        Pool = std::make_unique<TPoolHilos>(Pedidos - 1);
        PoolPara = Pedidos;
    }
    TBusqueda b(Tablero, IA, ProfundidadMaxima, Lado, Hilos, Hilos > 1 ? Pool.get() : nullptr);
    b.Eleccion.Fila = Fila;
    b.Eleccion.Columna = Columna;
    if (Tablero.Jugada() <= 3) {
        // The opening rules draw from the player's generator and look at
        // nothing else; the copy keeps the caller's board untouched.
        b.Apertura = true;
        b.Eleccion.Hecha =
            ElegirClasica(b.Tablero, b.Eleccion.Fila, b.Eleccion.Columna, Lado, ProfundidadMaxima, Azar()).Completa;
    }
    return b;
}

TEleccion TJugadorClasico::ElegirJugada(const TTablero& Tablero, TFicha Lado, std::int32_t Fila, std::int32_t Columna,
                                        const TLimites& Limites, TControlBusqueda* Control) {
    return Preparar(Tablero, Lado, Fila, Columna, Limites).Ejecutar(Control);
}

std::future<TEleccion> TJugadorClasico::Pensar(const TTablero& Tablero, TFicha Lado, std::int32_t Fila,
                                               std::int32_t Columna, const TLimites& Limites,
                                               TControlBusqueda* Control) {
    // Prepared here: the copy of the board and profile, and the opening
    // draws from the player's generator, all on the caller's thread.
    auto Busqueda = std::make_shared<TBusqueda>(Preparar(Tablero, Lado, Fila, Columna, Limites));
    return Encargar([Busqueda, Control] { return Busqueda->Ejecutar(Control); });
}

}  // namespace gemora
