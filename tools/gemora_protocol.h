// The engine program's text protocol: one command line in, one answer out.
// The framing follows GTP: "=[id] result" or "?[id] message", then an empty
// line. A failing line changes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "gemora_juego.h"

namespace gemora {

class Protocolo {
public:
    // Reloj: where a level's search reads the time (the system's by
    // default; tests give one of their own).
    explicit Protocolo(const TReloj* Reloj = nullptr) { Limites.Reloj = Reloj; }
    Protocolo(const Protocolo&) = delete;
    Protocolo& operator=(const Protocolo&) = delete;

    // Longest line accepted, without its line ending.
    static constexpr std::size_t LineaMaxima = 64 * 1024;

    // Runs one line (without its "\n"; a trailing "\r" is allowed) and
    // returns the whole answer, empty lines included; an empty string for a
    // blank or comment line, which gets no answer.
    std::string Ejecutar(std::string_view Linea);
    // The answer for a line that exceeded LineaMaxima.
    static std::string LineaDemasiadoLarga();

    // True once "quit" has been answered.
    bool Terminado() const noexcept { return Salir; }

    const TTablero& Tablero() const noexcept { return Juego.Tablero(); }
    // The classic player, whichever player is in use: its profile scores
    // the board's placements.
    TJugadorClasico& Clasico() noexcept { return Juego.Clasico(); }
    const TJugadorClasico& Clasico() const noexcept { return Juego.Clasico(); }
    // The level in use (0: the classic) and the limits every choice is
    // asked with ("threads", "movetime", "nodelimit").
    int NivelEnUso() const noexcept { return Juego.Nivel(); }
    const TLimites& LimitesEnUso() const noexcept { return Limites; }
    std::int32_t LimiteNodos() const noexcept { return static_cast<std::int32_t>(Limites.Nodos); }

private:
    // The game: the board, the profile that scored each move, the player.
    // The engine keeps no side to move and ends no game: "play" places for
    // either side at any time.
    TJuego Juego;
    // The options of the last game file read, which savegame writes back.
    TOpcionesPartida Opciones;
    TLimites Limites{.Hilos = HilosDelSistema()};
    std::uint64_t Nodos = 0;  // placements, or a level's positions, of the last search
    bool Salir = false;
};

}  // namespace gemora
