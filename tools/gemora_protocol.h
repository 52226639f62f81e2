// The engine program's text protocol: one command line in, one answer out.
// The framing follows GTP: "=[id] result" or "?[id] message", then an empty
// line. A failing line changes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <vector>

#include "gemora_jugador.h"
#include "gemora_nivel.h"
#include "gemora_partida_file.h"
#include "gemora_table.h"

namespace gemora {

class Protocolo {
public:
    Protocolo() { Tab.Perfil = &Jugador.IA; }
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

    TTablero& Tablero() noexcept { return Tab; }
    const TTablero& Tablero() const noexcept { return Tab; }
    // The computer player: its profile scores the board's placements.
    TJugador& Computadora() noexcept { return Jugador; }
    // The level in use (0: the classic) and its budgets.
    int NivelEnUso() const noexcept { return Oponente.Nivel; }
    std::int32_t LimiteNodos() const noexcept { return Oponente.Nodelimit; }

    // The level that choose and genmove use instead of the classic player
    // (0: the classic), with its time and node budgets.
    struct TOponente {
        int Nivel = 0;
        std::int32_t Movetime = 0;
        std::int32_t Nodelimit = 0;
        TJugadorNivel Jugador;
    };

private:
    TJugador Jugador;
    TTablero Tab;
    // The profile that scored each move on the board, for savegame, and the
    // options of the last game file read, which savegame writes back.
    std::vector<TIA> Perfiles;
    TOpcionesPartida Opciones;
    TOponente Oponente;
    std::uint64_t Nodos = 0;  // placements, or a level's positions, of the last search
    bool Salir = false;
};

}  // namespace gemora
