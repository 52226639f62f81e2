// Whoever plays a side: a person, who is asked nothing, or a computer
// player, which chooses moves. The game asks the side's player and never
// looks at its kind. A computer player may run its searches on a thread of
// its own, kept between moves (Pensar).
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>

#include "gemora_control.h"
#include "gemora_eleccion.h"
#include "gemora_limites.h"
#include "gemora_table.h"

namespace gemora {

class TTrabajador;

class TJugador {
public:
    TJugador();
    virtual ~TJugador();
    TJugador(const TJugador&) = delete;
    TJugador& operator=(const TJugador&) = delete;

    // Whether the side's moves come from this player (true) or from a
    // person's click (false).
    virtual bool Piensa() const noexcept = 0;

    // The choice for side Lado on the position of Tablero, which is never
    // touched, made on this thread within Limites. (Fila, Columna) is the
    // point to keep when the search records none; Control, when given,
    // stops the search and watches its progress.
    virtual TEleccion ElegirJugada(const TTablero& Tablero, TFicha Lado, std::int32_t Fila, std::int32_t Columna,
                                   const TLimites& Limites = {}, TControlBusqueda* Control = nullptr) = 0;

    // The same choice made on the player's kept thread: everything it needs
    // of the position and the limits is copied here, and the result arrives
    // through the future. Control must outlive the search; it is the way to
    // stop it.
    virtual std::future<TEleccion> Pensar(const TTablero& Tablero, TFicha Lado, std::int32_t Fila, std::int32_t Columna,
                                          const TLimites& Limites, TControlBusqueda* Control);

    // Whether the player's thread could be started; without it, Pensar
    // runs the search on the caller's thread.
    bool ConHilo();

protected:
    // Runs the prepared search on the player's kept thread, started at the
    // first use.
    std::future<TEleccion> Encargar(std::function<TEleccion()> Trabajo);
    // Waits for the search under way, if any, and ends the kept thread: a
    // player calls it first thing in its destructor, while what its
    // searches use is still there.
    void TerminarHilo() noexcept;

private:
    std::unique_ptr<TTrabajador> Trabajador;
};

// A person at the screen: the side waits for a click.
class TPersona final : public TJugador {
public:
    bool Piensa() const noexcept override { return false; }
    // A person is asked nothing: the point given stays.
    TEleccion ElegirJugada(const TTablero&, TFicha, std::int32_t Fila, std::int32_t Columna, const TLimites& = {},
                           TControlBusqueda* = nullptr) override {
        TEleccion r;
        r.Hecha = true;
        r.Fila = Fila;
        r.Columna = Columna;
        return r;
    }
};

}  // namespace gemora
