// Fuzz target for the engine program's protocol reader: each input is one
// line (up to its first '\n'), run against one live Protocolo whose board,
// profile and depth persist from input to input, the way a long session of
// a script or a tournament tool would drive them.
//
// Besides the sanitizers' checks, after every line:
// - the answer is framed: "=" or "?", the id if any, the result, then one
//   empty line and no other; a failure's message is one line;
// - a line that fails (or a blank or comment line) leaves the board
//   (everything "state", "history" and "showboard" show), the profile and
//   the depth in use exactly as they were;
// - a line that succeeds leaves both scores within the clamp and the
//   history consistent with the grid (fuzz_checks.h); it changes the board
//   only when it is play, genmove, undo, clear_board or loadgame, and the
//   profile or the depth only when it is depth, loadgame or a profile
//   command (not profile_save, not profile);
// - play and genmove add exactly one placement, as their answer says, and
//   undo brings back exactly the board from before the newest placement;
// - profile_load, profile_save, loadgame and savegame fail for a name with
//   a zero byte, which names no file; after loadgame, undo takes back the
//   game opened move by move.
//
// Every 16th input the target first plays a computer move itself (genmove
// at depth 1 for each side in turn, checked like any other line), so that
// the live board grows the lines, captures and long histories that random
// lines alone seldom build.
//
// When GEMORA_FUZZ_SESSION names a file, every line run (the target's own
// lines included) is appended to it as it runs: fed to gemora-engine in an
// empty folder, it replays the whole session up to a finding.
//
// Guards that exist in this target only, to keep every input fast and the
// machine clean:
// - choose and genmove are skipped while the depth in use is above 2: the
//   look-ahead grows exponentially with the depth (the protocol allows up
//   to 10), and a depth-10 search is slow by design, not a hang; with a
//   level in use, they are skipped unless its node budget is set and at
//   most 20000 (a level otherwise thinks for up to its time budget), and
//   analyze likewise (it searches for up to the time it is given);
// - once the game passes MaximoJugadas placements the board is cleared, so
//   that a depth-2 search never faces a nearly full grid;
// - the target works in a temporary folder of its own and runs
//   the file commands (profile_save, profile_load, savegame, loadgame) only
//   with a plain file name in it (no '/', not "." or "..", at most 16
//   bytes); other names are skipped, so no
//   input writes outside that folder. The folder is removed at exit.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_checks.h"
#include "gemora_protocol.h"

using namespace gemora;
using gemora::fuzz::Falla;

namespace {

constexpr std::int32_t MaximoJugadas = 80;
constexpr std::size_t NombreArchivoMaximo = 16;
constexpr unsigned long CadaCuantas = 16;  // inputs per computer move of the target's own

std::filesystem::path Carpeta;
int Sesion = -1;  // the session file, or -1

void BorrarCarpeta() {
    std::error_code ec;
    if (!Carpeta.empty()) std::filesystem::remove_all(Carpeta, ec);
}

Protocolo& Motor() {
    static Protocolo* m = new Protocolo;  // lives for the whole run
    return *m;
}

// The boards from before each placement since the last clear, newest last:
// what undo must bring back. Their records are only counted: the history
// is a stack, so the records before a placement are still the oldest ones
// when it is taken back. Nothing here allocates once the run has started,
// so that libFuzzer's leak check (run after any input that allocates more
// than it frees) stays rare.
std::vector<fuzz::FotoTablero>& Pila() {
    static auto* p = [] {
        auto* v = new std::vector<fuzz::FotoTablero>;
        v->reserve(2 * MaximoJugadas + 4);
        return v;
    }();
    return *p;
}

// The line's tokens, split as the protocol does; the optional id dropped.
struct Partes {
    std::vector<std::string_view> Tokens;  // command word first
    std::string_view Resto;                // after the one separator that follows the word
};

bool EsBlanco(char c) { return c == ' ' || c == '\t'; }

Partes Partir(std::string_view l) {
    Partes p;
    if (l.ends_with('\r')) l.remove_suffix(1);
    std::vector<std::size_t> Fin;
    for (std::size_t i = 0; i < l.size();) {
        if (EsBlanco(l[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < l.size() && !EsBlanco(l[j])) ++j;
        p.Tokens.push_back(l.substr(i, j - i));
        Fin.push_back(j);
        i = j;
    }
    if (!p.Tokens.empty() && p.Tokens[0].find_first_not_of("0123456789") == std::string_view::npos) {
        p.Tokens.erase(p.Tokens.begin());
        Fin.erase(Fin.begin());
    }
    if (!p.Tokens.empty() && Fin[0] < l.size()) p.Resto = l.substr(Fin[0] + 1);
    return p;
}

// The commands whose argument is a file name.
bool NombraArchivo(std::string_view Cmd) {
    return Cmd == "profile_save" || Cmd == "profile_load" || Cmd == "savegame" || Cmd == "loadgame";
}

bool NombrePlano(std::string_view n) {
    return !n.empty() && n.size() <= NombreArchivoMaximo && n != "." && n != ".." &&
           n.find('/') == std::string_view::npos;
}

std::int64_t Numero(std::string_view t) { return std::strtoll(std::string(t).c_str(), nullptr, 10); }

// Checks the framing of an answer; returns true for a success.
bool Enmarcado(const std::string& r, std::string_view Linea) {
    if (r.size() < 3 || (r[0] != '=' && r[0] != '?') || !r.ends_with("\n\n"))
        Falla("badly framed answer to [%.*s]: [%s]", static_cast<int>(Linea.size()), Linea.data(), r.c_str());
    const std::size_t Vacia = r.find("\n\n");
    if (Vacia != r.size() - 2)
        Falla("an empty line inside the answer to [%.*s]", static_cast<int>(Linea.size()), Linea.data());
    if (r[0] == '?' && r.find('\n') != r.size() - 2) Falla("a failure message of several lines: [%s]", r.c_str());
    return r[0] == '=';
}

// The result text of a success, without "=id " and the final empty line.
std::string Resultado(const std::string& r) {
    const std::size_t Espacio = r.find(' ');
    const std::size_t Fin = r.size() - 2;
    if (Espacio == std::string::npos || Espacio > Fin) return {};
    return r.substr(Espacio + 1, Fin - Espacio - 1);
}

std::vector<std::int64_t> Numeros(const std::string& s) {
    std::vector<std::int64_t> v;
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t j = s.find(' ', i);
        if (j == std::string::npos) j = s.size();
        v.push_back(Numero(std::string_view(s).substr(i, j - i)));
        i = j + 1;
    }
    return v;
}

void Igual(const fuzz::FotoTablero& a, const fuzz::FotoTablero& b, const char* Que, std::string_view Linea) {
    const std::string d = a.Diferencia(b);
    if (!d.empty()) Falla("%s [%.*s]: %s", Que, static_cast<int>(Linea.size()), Linea.data(), d.c_str());
}

void Anotar(std::string_view Linea) {
    if (Sesion < 0) return;
    std::string l(Linea);
    l += '\n';
    for (std::size_t Hecho = 0; Hecho < l.size();) {
        const ssize_t n = ::write(Sesion, l.data() + Hecho, l.size() - Hecho);
        if (n <= 0) return;
        Hecho += static_cast<std::size_t>(n);
    }
}

// Runs one line and checks every property that applies to it.
void Correr(std::string_view Linea) {
    const Partes p = Partir(Linea);
    const std::string_view Cmd = p.Tokens.empty() ? std::string_view() : p.Tokens[0];
    Protocolo& m = Motor();

    Anotar(Linea);
    const fuzz::FotoTablero Antes(m.Tablero());
    const fuzz::FotoPerfil PerfilAntes(m.Clasico());
    const std::string r = m.Ejecutar(Linea);
    const fuzz::FotoTablero Despues(m.Tablero());
    const fuzz::FotoPerfil PerfilDespues(m.Clasico());

    const bool Exito = !r.empty() && Enmarcado(r, Linea);
    if (!Exito) {  // a failure, or a blank or comment line without an answer
        Igual(Antes, Despues, "the board changed on a line that failed", Linea);
        const std::string d = PerfilAntes.Diferencia(PerfilDespues);
        if (!d.empty()) Falla("a line that failed changed the profile: %s", d.c_str());
        return;
    }

    fuzz::ComprobarTablero(m.Tablero());

    const bool CambiaTablero =
        Cmd == "play" || Cmd == "genmove" || Cmd == "undo" || Cmd == "clear_board" || Cmd == "loadgame";
    const bool CambiaPerfil =
        Cmd == "depth" || Cmd == "loadgame" || (Cmd.starts_with("profile_") && Cmd != "profile_save");
    if (!CambiaTablero) Igual(Antes, Despues, "the board changed on", Linea);
    if (!CambiaPerfil) {
        const std::string d = PerfilAntes.Diferencia(PerfilDespues);
        if (!d.empty())
            Falla("[%.*s] changed the profile: %s", static_cast<int>(Linea.size()), Linea.data(), d.c_str());
    }

    const std::vector<std::int64_t> v = Numeros(Resultado(r));
    const TTablero& t = m.Tablero();
    if (Cmd == "play" || Cmd == "genmove") {
        // One placement more, at the point the answer names, with as many
        // pairs removed as it says; everything before it untouched.
        if (t.Jugada() != Antes.Jugada + 1)
            Falla("%.*s did not add one move", static_cast<int>(Cmd.size()), Cmd.data());
        const std::size_t k = Antes.Registros;
        if (Despues.Registros < k + 4) Falla("a placement wrote %zu records", Despues.Registros - k);
        for (std::size_t i = 0; i < k; ++i)
            if (!fuzz::FotoTablero::MismoRegistro(Antes.Historia[i], Despues.Historia[i]))
                Falla("a placement rewrote history record %zu", i);
        const TRegistro& x = t.Historia()[t.Historia().Count() - 1];
        const std::size_t Nuevos = Despues.Registros - k;
        const std::int64_t Fila = Cmd == "play" ? Numero(p.Tokens[2]) : v.at(0);
        const std::int64_t Columna = Cmd == "play" ? Numero(p.Tokens[3]) : v.at(1);
        const std::int64_t Pares = v.at(v.size() - 1);
        if (x.A != Fila || x.B != Columna)
            Falla("the answer names %lld %lld, the gem is at %d %d", static_cast<long long>(Fila),
                  static_cast<long long>(Columna), x.A, x.B);
        if (Nuevos != 4 + 2 * static_cast<std::size_t>(Pares))
            Falla("%zu new records for %lld pairs captured", Nuevos, static_cast<long long>(Pares));
        Pila().push_back(Antes.Resumen());
    } else if (Cmd == "undo") {
        if (Pila().empty()) Falla("undo succeeded with no placement to take back");
        const fuzz::FotoTablero& Previo = Pila().back();
        Igual(Previo, Despues, "undo did not restore the board before the newest placement", Linea);
        if (Antes.Registros < Previo.Registros + 4) Falla("undo with %zu records to take back", Antes.Registros);
        for (std::size_t i = 0; i < Previo.Registros; ++i)
            if (!fuzz::FotoTablero::MismoRegistro(Antes.Historia[i], Despues.Historia[i]))
                Falla("undo changed history record %zu", i);
        // "UF UC N" and then the N changed points, the placed gem first.
        if (v.size() < 5 || v[0] != Previo.UltimaFila || v[1] != Previo.UltimaColumna ||
            v[2] != static_cast<std::int64_t>(Antes.Registros - Previo.Registros - 3) ||
            v.size() != 3 + 2 * static_cast<std::size_t>(v[2]) || v[3] != Antes.UltimaFila ||
            v[4] != Antes.UltimaColumna)
            Falla("undo answered [%s]", Resultado(r).c_str());
        Pila().pop_back();
    } else if (Cmd == "clear_board") {
        Igual(fuzz::FotoTablero(TTablero(), false), Despues, "clear_board did not give an empty game", Linea);
        Pila().clear();
    } else if (Cmd == "choose") {
        if (v.size() != 2) Falla("choose answered [%s]", Resultado(r).c_str());
    } else if (Cmd == "depth" && p.Tokens.size() == 2) {
        const std::int32_t Prof = m.Clasico().Profundidad();
        if (Prof != Numero(p.Tokens[1]) || Prof > 10)
            Falla("depth %d after [%.*s]", Prof, static_cast<int>(Linea.size()), Linea.data());
    } else if (NombraArchivo(Cmd) && p.Resto.find('\0') != std::string_view::npos) {
        Falla("[%.*s] succeeded, but a name with a zero byte names no file", static_cast<int>(Cmd.size()), Cmd.data());
    } else if (Cmd == "loadgame") {
        // The game opened replaces the placements to take back: the boards
        // before each of its moves, found by taking them back on a copy.
        TTablero Copia = t;
        std::vector<fuzz::FotoTablero> Previos;
        while (!Copia.Historia().Vacio()) {
            Copia.Deshacer();
            Previos.push_back(fuzz::FotoTablero(Copia).Resumen());
        }
        Pila().assign(Previos.rbegin(), Previos.rend());
        if (m.Clasico().Profundidad() > 10) Falla("loadgame gave a depth in use above 10");
    } else if (Cmd == "profile_load") {
        const TJugadorClasico& j = m.Clasico();
        if (j.Profundidad() != j.Perfil().Profundidad || j.Perfil().Profundidad < 2 || j.Perfil().Profundidad > 10)
            Falla("after profile_load the stored depth is %d and the depth in use %d", j.Perfil().Profundidad,
                  j.Profundidad());
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* s = std::getenv("GEMORA_FUZZ_SESSION"); s != nullptr && *s != '\0') {
        Sesion = ::open(s, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
        if (Sesion < 0) {
            std::perror(s);
            std::abort();
        }
    }
    std::error_code ec;
    std::string Plantilla = (std::filesystem::temp_directory_path(ec) / "gemora_fuzz_XXXXXX").string();
    if (ec || ::mkdtemp(Plantilla.data()) == nullptr || ::chdir(Plantilla.c_str()) != 0) {
        std::perror("gemora fuzz: temporary folder");
        std::abort();
    }
    Carpeta = Plantilla;
    std::atexit(BorrarCarpeta);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Datos, std::size_t Tamano) {
    static unsigned long Entradas = 0;
    std::string_view Linea(reinterpret_cast<const char*>(Datos), Tamano);
    if (const std::size_t n = Linea.find('\n'); n != std::string_view::npos) Linea = Linea.substr(0, n);

    const Partes p = Partir(Linea);
    const std::string_view Cmd = p.Tokens.empty() ? std::string_view() : p.Tokens[0];
    if ((Cmd == "choose" || Cmd == "genmove") && Motor().Clasico().Profundidad() > 2) return 0;
    const bool NivelRapido = Motor().LimiteNodos() > 0 && Motor().LimiteNodos() <= 20000;
    if ((Cmd == "choose" || Cmd == "genmove") && Motor().NivelEnUso() != 0 && !NivelRapido) return 0;
    if (Cmd == "analyze" && !NivelRapido) return 0;
    if (NombraArchivo(Cmd) && !NombrePlano(p.Resto)) return 0;

    if (Motor().Tablero().Jugada() > MaximoJugadas) Correr("clear_board");
    if (++Entradas % CadaCuantas == 0) {
        const std::string Profundidad = "depth " + std::to_string(Motor().Clasico().Profundidad());
        // The classic player at depth 1, then the depth and player as they were.
        const int Nivel = Motor().NivelEnUso();
        Correr("depth 1");
        if (Nivel != 0) Correr("player classic");
        Correr(Entradas / CadaCuantas % 2 ? "genmove 1" : "genmove 0");
        if (Nivel != 0) Correr("player level " + std::to_string(Nivel));
        Correr(Profundidad);
    }
    Correr(Linea);
    return 0;
}
