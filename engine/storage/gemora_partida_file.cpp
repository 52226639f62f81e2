// Game files, versions 1 and 2 (with a review): the layout is described in
// docs/game-format.md.
#include "gemora_partida_file.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "gemora_archivo.h"
#include "gemora_cp1252.h"
#include "gemora_niveles.h"
#include "gemora_reglas.h"

namespace gemora {

namespace {

constexpr std::string_view Cabecera = "gemora-partida";
// A game with a review is written as version 2, which older readers refuse
// by its number; any other game as version 1, as before.
constexpr std::int32_t Version = 1;
constexpr std::int32_t VersionRevision = 2;
constexpr std::size_t NombreMaximo = 255;

// A problem of the content, without the file's name: the callers say which
// file, and whether it was being opened or saved.
struct EContenido {
    std::string Problema;
};

// Linea comes from TLineas::Actual, which also counts skipped lines, so the number matches the one
// an editor shows.
[[noreturn]] void Mal(std::size_t Linea, const std::string& Problema) {
    throw EContenido{"línea " + std::to_string(Linea) + ": " + Problema};
}

// Compares the same values that EscribirPerfil writes. TextoPartida leaves out a profile equal to
// the one before, so a value written there but not compared here could be lost from the file.
bool MismoPerfil(const TIA& a, const TIA& b) {
    for (std::int32_t n = 1; n <= 4; ++n) {
        if (a.ValorCaptura(n) != b.ValorCaptura(n)) return false;
        for (std::uint8_t k = 0; k <= 2; ++k)
            if (a.ValorLinea(n, k) != b.ValorLinea(n, k)) return false;
    }
    return a.Profundidad == b.Profundidad && a.Id == b.Id;
}

// The name on one line: '%', control characters and DEL as %XX.
std::string Escapar(std::string_view s) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string r;
    for (const char ch : s) {
        // Without the cast, a signed char above 0x7F would be negative, pass the test for control
        // characters and index Hex wrongly. As it is, UTF-8 bytes go through unchanged, while
        // "50%" becomes "50%25".
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x20 || b == 0x7F || b == '%') {
            r += '%';
            r += Hex[b >> 4];
            r += Hex[b & 0xF];
        } else {
            r += ch;
        }
    }
    return r;
}

// Undoes Escapar, and takes only capital hexadecimal digits, as Escapar writes them. On failure r
// holds the part decoded so far, so callers must not use it.
bool Desescapar(std::string_view s, std::string& r) {
    auto Valor = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1; };
    r.clear();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            r += s[i];
            continue;
        }
        // Two digits must follow the sign: "%4" has i + 2 = 2 and size 2 and is refused, while
        // "%41" has size 3 and goes on.
        if (i + 2 >= s.size()) return false;
        const int a = Valor(s[i + 1]), b = Valor(s[i + 2]);
        if (a < 0 || b < 0) return false;
        r += static_cast<char>(a * 16 + b);
        i += 2;
    }
    return true;
}

// LeerPerfil expects these lines in exactly this order, so the two must change together. Escaping
// the name keeps a line break in it from starting a new line.
void EscribirPerfil(std::string& t, const TIA& p) {
    t += "perfil\nnombre " + Escapar(p.Id) + "\nprofundidad " + std::to_string(p.Profundidad) + "\ncapturas";
    for (std::int32_t n = 1; n <= 4; ++n) t += ' ' + std::to_string(p.ValorCaptura(n));
    t += '\n';
    for (std::int32_t n = 1; n <= 4; ++n) {
        t += "linea " + std::to_string(n);
        for (std::uint8_t k = 0; k <= 2; ++k) t += ' ' + std::to_string(p.ValorLinea(n, k));
        t += '\n';
    }
}

// The position is the value of TTurnoInicial, both when writing and when Leer casts the option's
// index back. The mask in TextoPartida relies on there being four names.
const char* const NombresTurno[] = {"jugador", "oponente", "aleatorio", "perdedor"};
// The marks of a review line, in the order of TMarca.
const char* const NombresMarca[] = {"-", "imprecision", "error", "grave"};

// The meaningful lines of a text: blank lines and lines that start with '#'
// are skipped; a line may end in "\r\n".
class TLineas {
public:
    explicit TLineas(std::string_view t) : Texto(t) {}

    // The next line and its number; false at the end of the text.
    bool Siguiente(std::string_view& Linea) {
        while (Pos < Texto.size()) {
            const std::size_t Salto = Texto.find('\n', Pos);
            const std::size_t Final = Salto == std::string_view::npos ? Texto.size() : Salto;
            Linea = Texto.substr(Pos, Final - Pos);
            // After a last line without a line break this goes one past the end, which ends the
            // loop at the next call. A text that does end with a break yields no extra empty line.
            Pos = Final + 1;
            ++Numero;
            if (Linea.ends_with('\r')) Linea.remove_suffix(1);
            if (Linea.find_first_not_of(" \t") != std::string_view::npos && !Linea.starts_with('#')) return true;
        }
        return false;
    }
    std::size_t Actual() const noexcept { return Numero; }

private:
    std::string_view Texto;
    std::size_t Pos = 0;
    std::size_t Numero = 0;
};

// Runs of spaces and tabs count as one separator. Lines from TLineas hold something other than
// blanks, so the result has at least one word and callers may read w[0] without a check.
std::vector<std::string_view> Palabras(std::string_view l) {
    std::vector<std::string_view> r;
    for (std::size_t i = 0; i < l.size();) {
        if (l[i] == ' ' || l[i] == '\t') {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < l.size() && l[j] != ' ' && l[j] != '\t') ++j;
        r.push_back(l.substr(i, j - i));
        i = j;
    }
    return r;
}

// An optional '-' and decimal digits, within 32 bits.
bool Numero(std::string_view t, std::int32_t& v) {
    if (t.empty() || t[0] == '+') return false;
    // The number must fill the word: "12a" stops at the "a" and is refused, and 2147483648 gives a
    // range error.
    const auto [p, e] = std::from_chars(t.data(), t.data() + t.size(), v);
    return e == std::errc() && p == t.data() + t.size();
}

// Reads the text from top to bottom in one pass: the fixed header lines first, then profiles,
// moves, reviews and the level until "fin". Linea fetches and splits each line, Entero and Opcion
// check its form, and the first problem leaves through Mal as EContenido. It holds views of the
// text, which must outlive it. Whether the moves are legal is left to Reproducir.
class TLector {
public:
    explicit TLector(std::string_view Texto) : Lineas(Texto) {}

    TPartidaGuardada Leer() {
        TPartidaGuardada p;
        auto w = Linea("gemora-partida");
        if (w.size() != 2 || w[0] != Cabecera) Mal(Lineas.Actual(), "no empieza por «gemora-partida 1»");
        std::int32_t v;
        if (!Numero(w[1], v)) Mal(Lineas.Actual(), "la versión «" + std::string(w[1]) + "» no es un número");
        if (v != Version && v != VersionRevision)
            Mal(Lineas.Actual(), "es de la versión " + std::to_string(v) + " y este programa lee las versiones " +
                                     std::to_string(Version) + " y " + std::to_string(VersionRevision));
        // Opcion returns the position in the list, so the order of the values carries the meaning:
        // "persona" is 0 and "computadora" 1. The calls must also follow the order of the lines in
        // the file, as each one takes the next line.
        p.Opciones.ContraComputadora = Opcion("contrincante", {"persona", "computadora"}) == 1;
        p.Opciones.OponenteAmarillo = Opcion("color-oponente", {"verde", "amarillo"}) == 1;
        p.Opciones.TurnoInicial = static_cast<TTurnoInicial>(
            Opcion("turno-inicial", {NombresTurno[0], NombresTurno[1], NombresTurno[2], NombresTurno[3]}));
        p.Opciones.Empieza = static_cast<TFicha>(Opcion("empieza", {"0", "1"}));
        p.Profundidad = Entero(Linea("profundidad-en-uso"), "profundidad-en-uso", 1)[0];
        if (p.Profundidad > 10)
            Mal(Lineas.Actual(), "la profundidad en uso (" + std::to_string(p.Profundidad) + ") pasa de 10");

        bool HayPerfil = false, HayNivel = false;
        for (;;) {
            // "fin" is only the word for the message if the text ends here; the line may be any
            // that the loop knows.
            w = Linea("fin");
            // Reads the mark and clears it in one step, so only the line right after a move sees
            // it. A profile or a level between a move and its review, or a second review of the
            // same move, is therefore refused.
            const bool SigueAJugada = std::exchange(TrasJugada, false);
            if (w[0] == "revision" && !SigueAJugada) Mal(Lineas.Actual(), "«revision» no sigue a una jugada");
            if (w[0] == "oponente-nivel") {
                if (HayNivel) Mal(Lineas.Actual(), "«oponente-nivel» está dos veces");
                // The level has no fixed place among the profiles and moves, hence the flag
                // against a second one.
                p.Nivel = Entero(w, "oponente-nivel", 1)[0];
                if (!EsNivel(p.Nivel))
                    Mal(Lineas.Actual(),
                        "el nivel (" + std::to_string(p.Nivel) + ") no está entre 1 y " + std::to_string(NumNiveles));
                HayNivel = true;
                continue;
            }
            if (w[0] == "fin") {
                if (w.size() != 1) Mal(Lineas.Actual(), "«fin» lleva algo detrás");
                break;
            }
            if (w[0] == "revision") {
                if (v != VersionRevision) Mal(Lineas.Actual(), "«revision» en un archivo de la versión 1");
                LeerRevision(w, p);
                continue;
            }
            if (w[0] == "perfil") {
                if (w.size() != 1) Mal(Lineas.Actual(), "«perfil» lleva algo detrás");
                // Replaces the profile in force. Moves read later copy it, earlier ones keep their
                // own copy, and the last profile of the file stays in p.Perfil.
                LeerPerfil(p.Perfil);
                HayPerfil = true;
            } else if (w[0] == "jugada") {
                if (!HayPerfil) Mal(Lineas.Actual(), "una jugada antes de todo perfil");
                // Tested before the move is added, so the list never grows past the limit, however
                // long the text.
                if (p.Jugadas.size() == PartidaJugadasMaximas)
                    Mal(Lineas.Actual(),
                        "más de " + std::to_string(PartidaJugadasMaximas) + " jugadas, más que cualquier partida");
                const auto n = Entero(w, "jugada", 3);
                // Must come before the cast to TFicha, which would take any number.
                if (n[0] != 0 && n[0] != 1) Mal(Lineas.Actual(), "el lado (" + std::to_string(n[0]) + ") no es 0 ni 1");
                p.Jugadas.push_back({static_cast<TFicha>(n[0]), n[1], n[2], p.Perfil});
                TrasJugada = true;
                continue;
            } else {
                Mal(Lineas.Actual(), "se esperaba «jugada», «perfil» o «fin» y no «" + std::string(w[0]) + "»");
            }
        }
        // A game without moves still needs a profile; TextoPartida writes one in that case too.
        if (!HayPerfil) Mal(Lineas.Actual(), "no hay ningún perfil");
        std::string_view Resto;
        // Siguiente skips blank lines and lines that start with '#', so those may still follow
        // "fin".
        if (Lineas.Siguiente(Resto)) Mal(Lineas.Actual(), "hay texto después de «fin»");
        return p;
    }

private:
    // "revision ANTES DESPUES MARCA FILA COLUMNA" for the move just read;
    // the moves reviewed are the first ones, with no gap.
    void LeerRevision(const std::vector<std::string_view>& w, TPartidaGuardada& p) {
        if (w.size() != 6) Mal(Lineas.Actual(), "«revision» lleva dos números, una marca y un punto");
        // The move is already in the list while its review is not. For the third move, two earlier
        // reviews give 2 + 1 = 3; if one were missing, 1 + 1 would not match and the line is
        // refused.
        if (p.Revision.size() + 1 != p.Jugadas.size())
            Mal(Lineas.Actual(), "«revision» de una jugada cuyas anteriores no tienen revisión");
        std::int32_t n[4];
        // Word 3 is the mark and is left out, so n[0] and n[1] are the probabilities, and n[2] and
        // n[3] the row and column.
        const std::string_view Numeros[4] = {w[1], w[2], w[4], w[5]};
        for (int i = 0; i < 4; ++i)
            if (!Numero(Numeros[i], n[i]))
                Mal(Lineas.Actual(), "«" + std::string(Numeros[i]) + "» no es un número entero de 32 bits");
        for (int i = 0; i < 2; ++i)
            if (n[i] < 0 || n[i] > 1000)
                Mal(Lineas.Actual(), "una probabilidad (" + std::to_string(n[i]) + ") no está entre 0 y 1000");
        // The message shows both coordinates even when only one is wrong; both were read in the
        // loop before.
        for (int i = 2; i < 4; ++i)
            if (n[i] < -Radio || n[i] > Radio)
                Mal(Lineas.Actual(),
                    "el punto (" + std::to_string(n[2]) + ", " + std::to_string(n[3]) + ") está fuera del tablero");
        int Marca = -1;
        // The position of the name is the value cast to TMarca below.
        for (int i = 0; i < 4; ++i)
            if (w[3] == NombresMarca[i]) Marca = i;
        if (Marca < 0)
            Mal(Lineas.Actual(), "la marca «" + std::string(w[3]) + "» no es -, imprecision, error ni grave");
        p.Revision.push_back({n[0], n[1], static_cast<TMarca>(Marca), n[2], n[3]});
    }

    // The next line, split into words; Esperada names what was expected
    // when the text ends first.
    std::vector<std::string_view> Linea(std::string_view Esperada) {
        std::string_view l;
        if (!Lineas.Siguiente(l))
            Mal(Lineas.Actual(), "el texto termina donde se esperaba «" + std::string(Esperada) + "»");
        // The unsplit line is kept for LeerPerfil, because splitting would lose the spaces inside
        // a name.
        Cruda = l;
        return Palabras(l);
    }

    // A keyword and N whole numbers.
    std::vector<std::int32_t> Entero(const std::vector<std::string_view>& w, std::string_view Clave, std::size_t N) {
        // Checks the keyword first and then the exact count: "capturas 1 2 3" with N = 4 has four
        // words instead of five and is refused. The vector returned has exactly N numbers, so
        // callers index it without checks.
        if (w[0] != Clave) Mal(Lineas.Actual(), "se esperaba «" + std::string(Clave) + "»");
        if (w.size() != N + 1)
            Mal(Lineas.Actual(), "«" + std::string(Clave) + "» lleva " + std::to_string(N) + " números");
        std::vector<std::int32_t> r(N);
        for (std::size_t i = 0; i < N; ++i)
            if (!Numero(w[i + 1], r[i]))
                Mal(Lineas.Actual(), "«" + std::string(w[i + 1]) + "» no es un número entero de 32 bits");
        return r;
    }

    std::size_t Opcion(std::string_view Clave, std::initializer_list<std::string_view> Valores) {
        const auto w = Linea(Clave);
        if (w[0] != Clave) Mal(Lineas.Actual(), "se esperaba «" + std::string(Clave) + "»");
        std::string Lista;
        std::size_t i = 0;
        for (const auto v : Valores) {
            if (w.size() == 2 && w[1] == v) return i;
            // One step does two jobs: it moves the index on to the next value and gathers the
            // values already tried for the message. The comma is left out before the first.
            Lista += (i++ ? ", " : "") + std::string(v);
        }
        // Mal does not return, so no value is needed after it.
        Mal(Lineas.Actual(), "«" + std::string(Clave) + "» lleva uno de estos valores: " + Lista);
    }

    // Both limits are allowed. Called on each capture and line value before it reaches the
    // profile.
    std::int32_t Valor(std::int32_t v) {
        if (v < 0 || v > TIA::ValorMaximo)
            Mal(Lineas.Actual(), "un valor (" + std::to_string(v) + ") no está entre 0 y 268435455");
        return v;
    }

    void LeerPerfil(TIA& Perfil) {
        // Filled apart and moved into Perfil only at the end, so a bad line leaves the profile in
        // force as it was.
        TIA Nuevo;
        // The words are not needed; the call is made to advance and to set Cruda.
        Linea("nombre");
        if (!Cruda.starts_with("nombre ") && Cruda != "nombre") Mal(Lineas.Actual(), "se esperaba «nombre»");
        std::size_t Caracteres = 0;
        // The name starts after the seven characters of "nombre ", and a line with nothing more
        // gives an empty name. Further spaces belong to the name: with two spaces after the
        // keyword, it begins with one.
        if (!Desescapar(Cruda.substr(Cruda.size() > 7 ? 7 : Cruda.size()), Nuevo.Id) ||
            !ContarUtf8(Nuevo.Id, Caracteres))
            Mal(Lineas.Actual(), "el nombre no es texto UTF-8 bien escrito");
        // The limit applies to the count from ContarUtf8, not to the bytes of the name, which can
        // be more.
        if (Caracteres > NombreMaximo) Mal(Lineas.Actual(), "el nombre pasa de 255 caracteres");
        const std::int32_t Profundidad = Entero(Linea("profundidad"), "profundidad", 1)[0];
        // Only the lower limit is checked for a profile; the upper limit of 10 applies to
        // "profundidad-en-uso".
        if (Profundidad < 2) Mal(Lineas.Actual(), "la profundidad del perfil es menor que 2");
        Nuevo.FijarProfundidad(Profundidad);
        const auto c = Entero(Linea("capturas"), "capturas", 4);
        for (std::int32_t n = 1; n <= 4; ++n) Nuevo.FijarValorCaptura(n, Valor(c[n - 1]));
        for (std::int32_t n = 1; n <= 4; ++n) {
            const auto l = Entero(Linea("linea"), "linea", 4);
            // The first number is the length and must run 1, 2, 3, 4 in this order. The three
            // values follow it, hence l[k + 1] below.
            if (l[0] != n) Mal(Lineas.Actual(), "se esperaba la línea de longitud " + std::to_string(n));
            for (int k = 0; k <= 2; ++k) Nuevo.FijarValorLinea(n, k, Valor(l[k + 1]));
        }
        Perfil = std::move(Nuevo);
    }

    TLineas Lineas;
    std::string_view Cruda;
    bool TrasJugada = false;  // the line before was a move
};

// Replays the moves on a board of its own, each scored with its profile.
void Reproducir(TPartidaGuardada& p) {
    TIA Perfil;
    p.Tablero.Nueva();
    // The board works with this local profile by its address, so assigning to Perfil before each
    // move changes what the board scores with. The pointer must be replaced before the function
    // ends.
    p.Tablero.FijarPerfil(&Perfil);
    p.Terminada = false;
    // With no moves to replay, the side that starts stays to move.
    p.Turno = p.Opciones.Empieza;
    if (!p.Jugadas.empty() && p.Jugadas[0].Lado != p.Opciones.Empieza)
        throw EContenido{"la primera jugada no es del lado que empieza"};
    for (std::size_t i = 0; i < p.Jugadas.size(); ++i) {
        const TJugadaGuardada& j = p.Jugadas[i];
        const std::string Cual = "la jugada " + std::to_string(i + 1) + " (" + std::to_string(j.Fila) + ", " +
                                 std::to_string(j.Columna) + ")";
        // Tested before the move is placed: the winning move itself passes, and any move after it
        // is refused.
        if (p.Terminada) throw EContenido{Cual + " sigue a la jugada ganadora"};
        // A null result means the move is allowed; otherwise it is the reason, which goes into the
        // message.
        if (const char* Motivo = p.Tablero.Rechazo(j.Fila, j.Columna))
            throw EContenido{Cual + " no se admite: " + Motivo};
        Perfil = j.Perfil;
        std::int32_t Linea = 0, Hechas = 0;
        p.Tablero.PonerGema(j.Fila, j.Columna, j.Lado, Linea, Hechas);
        // The captures are read after the gem is placed, because the win is judged on the board as
        // this move leaves it.
        p.Terminada = EsGanadora(Linea, p.Tablero.Capturas(j.Lado));
        // After a win the turn stays with the winner; otherwise it passes to the other side.
        p.Turno = p.Terminada ? j.Lado : Contrario(j.Lado);
    }
    // Perfil is about to go out of scope, and the board lives on in p, so it must not keep that
    // address.
    p.Tablero.FijarPerfil(&TIA::Predeterminado());
}

TPartidaGuardada LeerYReproducir(std::string_view Texto) {
    // LeerRegular hands over up to one byte beyond the limit, so a file that is too long is
    // refused here, before any parsing. GrabarPartida goes through the same check.
    if (Texto.size() > PartidaBytesMaximos)
        throw EContenido{"pasa de " + std::to_string(PartidaBytesMaximos) + " bytes, más que cualquier partida"};
    TLector Lector(Texto);
    TPartidaGuardada p = Lector.Leer();
    Reproducir(p);
    return p;
}

}  // namespace

// Builds the record from the board's history. Perfiles[n] belongs to the n-th gem placed, and
// Perfil is the one in force now. The level, the review and the record's own board are not filled
// in here.
TPartidaGuardada DescribirPartida(const TTablero& Tablero, const std::vector<TIA>& Perfiles, const TIA& Perfil,
                                  std::int32_t Profundidad, const TOpcionesPartida& Opciones) {
    TPartidaGuardada p;
    p.Opciones = Opciones;
    p.Profundidad = Profundidad;
    p.Perfil = Perfil;
    for (std::size_t i = 0; i < Tablero.Historia().Count(); ++i) {
        const TRegistro& r = Tablero.Historia()[i];
        // Other kinds of record are passed over, so the index into Perfiles counts moves and not
        // records.
        if (r.Tipo != rgPuesta) continue;
        const std::size_t n = p.Jugadas.size();
        // A move beyond the end of Perfiles takes the current profile.
        p.Jugadas.push_back({r.Ficha, r.A, r.B, n < Perfiles.size() ? Perfiles[n] : Perfil});
    }
    // The side that really moved first wins over the option passed in, because Reproducir refuses
    // a game whose first move is by another side.
    if (!p.Jugadas.empty()) p.Opciones.Empieza = p.Jugadas[0].Lado;
    return p;
}

std::string TextoPartida(const TPartidaGuardada& p) {
    // Reviews beyond the last move are dropped. With 5 moves and 3 reviews, the first three moves
    // get a review line and the file is version 2; with no reviews it is version 1.
    const std::size_t Revisadas = std::min(p.Revision.size(), p.Jugadas.size());
    std::string t = std::string(Cabecera) + ' ' + std::to_string(Revisadas > 0 ? VersionRevision : Version) + '\n';
    t += std::string("contrincante ") + (p.Opciones.ContraComputadora ? "computadora" : "persona") + '\n';
    t += std::string("color-oponente ") + (p.Opciones.OponenteAmarillo ? "amarillo" : "verde") + '\n';
    // The mask keeps the index within the four names whatever the value.
    t += std::string("turno-inicial ") + NombresTurno[static_cast<int>(p.Opciones.TurnoInicial) & 3] + '\n';
    t += "empieza " + std::to_string(p.Opciones.Empieza) + '\n';
    t += "profundidad-en-uso " + std::to_string(p.Profundidad) + '\n';
    // The line is left out when there is no positive level; the reader does not require it.
    if (p.Nivel > 0) t += "oponente-nivel " + std::to_string(p.Nivel) + '\n';
    // The profile last in force for the reader. It points into p, which does not change while the
    // text is built.
    const TIA* Escrito = nullptr;
    for (std::size_t i = 0; i < p.Jugadas.size(); ++i) {
        const TJugadaGuardada& j = p.Jugadas[i];
        // A profile is written before the first move and then only when it changes: moves with
        // profiles A, A, B give two blocks, one before the first move and one before the third.
        if (Escrito == nullptr || !MismoPerfil(*Escrito, j.Perfil)) EscribirPerfil(t, j.Perfil);
        Escrito = &j.Perfil;
        t += "jugada " + std::to_string(j.Lado) + ' ' + std::to_string(j.Fila) + ' ' + std::to_string(j.Columna) + '\n';
        // The review must come straight after its move, since the reader refuses it anywhere else.
        if (i < Revisadas) {
            const TRevisionJugada& r = p.Revision[i];
            t += "revision " + std::to_string(r.Antes) + ' ' + std::to_string(r.Despues) + ' ' +
                 NombresMarca[static_cast<int>(r.Marca) & 3] + ' ' + std::to_string(r.MejorFila) + ' ' +
                 std::to_string(r.MejorColumna) + '\n';
        }
    }
    // The reader takes the last profile as the current one, so it is written again if it differs
    // from that of the last move. In a game without moves this writes the only profile.
    if (Escrito == nullptr || !MismoPerfil(*Escrito, p.Perfil)) EscribirPerfil(t, p.Perfil);
    t += "fin\n";
    return t;
}

// Works on text already in memory; Archivo is used only to name the file in the message.
TPartidaGuardada LeerPartida(std::string_view Texto, const std::string& Archivo) {
    try {
        return LeerYReproducir(Texto);
    } catch (const EContenido& e) {
        throw EArchivoPartida("El archivo " + Archivo + " no es una partida válida: " + e.Problema);
    }
}

void GrabarPartida(const std::string& Archivo, const TPartidaGuardada& Partida) {
    const std::string Texto = TextoPartida(Partida);
    // What is written must open again.
    try {
        // The result is dropped, as only the checks matter. They run before EscribirEntero, so a
        // game that is refused leaves an existing file untouched.
        LeerYReproducir(Texto);
    } catch (const EContenido& e) {
        throw EArchivoPartida("No se puede guardar la partida en " + Archivo + ": " + e.Problema);
    }
    std::string Causa;
    switch (EscribirEntero(Archivo, Texto, Causa)) {
        case TEscritura::Hecha: return;
        case TEscritura::NoCreable: throw EArchivoPartida("No se puede crear el archivo " + Archivo);
        case TEscritura::Fallida:
            throw EArchivoPartida("No se pudo escribir el archivo " + Archivo + " (" + Causa + ")");
    }
}

TPartidaGuardada CargarPartida(const std::string& Archivo) {
    std::string Texto;
    // False covers a missing file, a read error and anything that is not a regular file. One that
    // is too long passes here and is refused by LeerYReproducir, which names the limit.
    if (!LeerRegular(Archivo, PartidaBytesMaximos, Texto))
        throw EArchivoPartida("No se puede abrir el archivo " + Archivo);
    return LeerPartida(Texto, Archivo);
}

}  // namespace gemora
