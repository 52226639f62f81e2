// Game files: a game written as plain text (see docs/game-format.md), with
// the options that shaped it, the depth in use, every move in order and the
// opponent profile in effect at each move. Opening one replays its moves
// through the board's own placement, so that the board, its scores, the
// capture counts, the history, the last move and the side to move are what
// they were when it was saved. The engine program and the windows share it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "gemora_ia.h"
#include "gemora_revision.h"
#include "gemora_table.h"
#include "gemora_types.h"

namespace gemora {

// A game file that cannot be read or written, or whose content is not a
// game this program can replay. The message, in Spanish, names the file and
// the problem.
class EArchivoPartida : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The starting side option of the windows ("&Turno inicial").
enum class TTurnoInicial : std::uint8_t { Jugador, Oponente, Aleatorio, Perdedor };

// The options that shape a game.
struct TOpcionesPartida {
    bool ContraComputadora = true;  // side 1 is the computer, else a person
    bool OponenteAmarillo = false;  // the opponent's gems are yellow, else green
    TTurnoInicial TurnoInicial = TTurnoInicial::Jugador;
    TFicha Empieza = 0;  // the side that made, or makes, the first move
};

// One move of a game and the profile that scored it.
struct TJugadaGuardada {
    TFicha Lado = 0;
    std::int32_t Fila = 0;
    std::int32_t Columna = 0;
    TIA Perfil;
};

// A whole game as a file holds it, and, once read, the game replayed.
struct TPartidaGuardada {
    TOpcionesPartida Opciones;
    std::int32_t Profundidad = ProfundidadInicial;  // the depth in use
    std::int32_t Nivel = 0;                         // the computer's level, 0 for the classic one
    std::vector<TJugadaGuardada> Jugadas;
    TIA Perfil;  // the profile in effect now
    // The expert's review of the first Revision.size() moves, if one was
    // made: one entry per move, from the first on.
    std::vector<TRevisionJugada> Revision;

    // Filled by LeerPartida and CargarPartida: the board after the last
    // move (its Perfil points at the default profile: the owner points it at
    // its own), the side to move (after a winning move, the winner) and
    // whether the last move won.
    TTablero Tablero;
    TFicha Turno = 0;
    bool Terminada = false;
};

// Files larger than any real game are refused without reading them whole.
inline constexpr std::size_t PartidaBytesMaximos = 4 * 1024 * 1024;
// More moves than a real game can hold: 961 points and at most 18 gems
// captured before the fifth capture wins.
inline constexpr std::size_t PartidaJugadasMaximas = 1000;

// The game on Tablero, whose history holds its moves: Perfiles[i] is the
// profile that scored move i (Perfil, the one in effect now, for any move it
// lacks); Profundidad is the depth in use.
TPartidaGuardada DescribirPartida(const TTablero& Tablero, const std::vector<TIA>& Perfiles, const TIA& Perfil,
                                  std::int32_t Profundidad, const TOpcionesPartida& Opciones);

// The text of a game file.
std::string TextoPartida(const TPartidaGuardada& Partida);
// Reads and replays the text of a game file; Archivo names it in messages.
// Raises EArchivoPartida on anything that is not a game as TextoPartida
// writes it, or that does not replay under the rules.
TPartidaGuardada LeerPartida(std::string_view Texto, const std::string& Archivo);

// Writes the game, whole or not at all; a game that would not open again
// (a move after the win, say) is not written. Raises EArchivoPartida.
void GrabarPartida(const std::string& Archivo, const TPartidaGuardada& Partida);
// Reads, checks and replays a file. Raises EArchivoPartida.
TPartidaGuardada CargarPartida(const std::string& Archivo);

}  // namespace gemora
