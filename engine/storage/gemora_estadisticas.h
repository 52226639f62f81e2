// How a player fares against each opponent: games won, lost and abandoned,
// and the longest run of games won. Kept in a small text file of its own,
// written whole or not at all.
#pragma once

#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace gemora {

// A statistics file that cannot be read or written, or whose content is not
// one this program writes. The message, in Spanish, names the file.
class EArchivoEstadisticas : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The results of the games against one opponent, from the player's side.
struct TMarcador {
    std::string Nombre;  // as the table shows it, UTF-8
    int Ganadas = 0;
    int Perdidas = 0;
    int Abandonadas = 0;
    int Racha = 0;       // games won in a row, up to now
    int MejorRacha = 0;  // the longest run of games won

    bool operator==(const TMarcador&) const = default;
};

enum class TResultado { Ganada, Perdida, Abandonada };

// Files larger than any real record are refused without reading them whole.
inline constexpr std::size_t EstadisticasBytesMaximos = 256 * 1024;

class TEstadisticas {
public:
    // A game given up before its end counts as abandoned only once both
    // sides have moved: a game that has just started is not a loss.
    static bool CuentaComoAbandonada(std::size_t Jugadas, bool Terminada) noexcept {
        return !Terminada && Jugadas >= 2;
    }

    // One game more against the opponent known by Clave, shown as Nombre
    // (the newest name is kept). A win lengthens the run, anything else ends
    // it.
    void Anotar(const std::string& Clave, const std::string& Nombre, TResultado Resultado);
    // Takes back one game abandoned against that opponent: a game left when
    // the program closed and then continued counts by how it ends instead.
    // The run of wins that the abandonment ended stays ended.
    void RetirarAbandonada(const std::string& Clave) noexcept;
    void Borrar() noexcept { Marcadores.clear(); }
    bool Vacias() const noexcept { return Marcadores.empty(); }

    // By opponent key, in the order of the keys.
    const std::map<std::string, TMarcador>& Todos() const noexcept { return Marcadores; }

    // The text of the file, and back; Leer raises EArchivoEstadisticas
    // naming Archivo on anything this program would not have written.
    std::string Texto() const;
    static TEstadisticas Leer(std::string_view Texto, const std::string& Archivo);

    // Whole or not at all; raises EArchivoEstadisticas.
    void Grabar(const std::string& Archivo) const;
    // A file that does not exist gives no games; one that cannot be read or
    // is damaged raises EArchivoEstadisticas.
    static TEstadisticas Cargar(const std::string& Archivo);

private:
    std::map<std::string, TMarcador> Marcadores;
};

}  // namespace gemora
