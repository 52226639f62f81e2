/*
 * Turns a command line into a framed answer. Ejecutar splits the line into tokens, takes an
 * optional leading number as the id, finds the command word in the table that Comandos builds and
 * checks the argument count against its entry. It then runs the handler with a Contexto of
 * references to the session's game, limits and node count, so what a handler changes lasts to the
 * next line. Handlers hand back a Respuesta, and Enmarcar alone writes the marker, the id and the
 * closing empty line. Arguments are views that live only during the call.
 */
#include "gemora_protocol.h"

#include <charconv>
#include <functional>
#include <limits>
#include <span>
#include <vector>

#include "gemora_analisis.h"
#include "gemora_cp1252.h"
#include "gemora_ia.h"
#include "gemora_numero.h"
#include "gemora_random.h"

#ifndef GEMORA_VERSION
// Used when the build does not define the version; the "version" command answers with it.
#define GEMORA_VERSION "0.0.0"
#endif

namespace gemora {

namespace {

constexpr bool EsBlanco(char c) { return c == ' ' || c == '\t'; }

// An optional '-' then decimal digits, within the signed 32-bit range.
bool LeerNumero(std::string_view t, std::int32_t& v) { return LeerEntero(t, v, false); }

// The name as the "profile" answer shows it: control characters as spaces.
std::string NombreVisible(std::string_view s) {
    // A line feed left in the name would add lines to the multi-line "profile" answer, and two in
    // a row would look like its end.
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        // Bytes are compared as unsigned, since a UTF-8 byte of 0x80 or more may be negative as a
        // plain char and would pass for a control character.
        if (b < 0x20 || b == 0x7F)
            r += ' ';
        else if (b == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) >= 0x80 &&
                 static_cast<unsigned char>(s[i + 1]) <= 0x9F) {
            r += ' ';  // a C1 control character
            ++i;
        } else
            r += s[i];
    }
    return r;
}

// What a command returns: a result text, or a failure message.
struct Respuesta {
    bool Exito = true;
    std::string Texto;
};
Respuesta Bien(std::string t = {}) { return {true, std::move(t)}; }
Respuesta Mal(std::string t) { return {false, std::move(t)}; }

// Tokens and Resto overlap: both describe what follows the command word, one split at blanks and
// the other raw.
struct Argumentos {
    std::span<const std::string_view> Tokens;  // after the command word
    std::string_view Resto;                    // TEXT/FILE: after one separator
    bool HayResto = false;
};

// Built afresh for each command, but it owns nothing: each reference leads to a member of the
// Protocolo that runs the line.
struct Contexto {
    TJuego& Juego;
    TOpcionesPartida& Opciones;
    std::uint64_t& Nodos;
    bool& Salir;

    const TTablero& Tab() const noexcept { return Juego.Tablero(); }
    TJugadorClasico& Jugador() noexcept { return Juego.Clasico(); }
    // Changes the profile through a copy: a setter that ignores the value
    // leaves it as it was.
    template <class F>
    void CambiarPerfil(F&& Cambio) {
        TIA p = Jugador().Perfil();
        Cambio(p);
        Jugador().FijarPerfil(p);
    }
    TLimites& Limites;
};

using Manejador = std::function<Respuesta(Contexto&, const Argumentos&)>;

struct Comando {
    std::string_view Nombre;
    // -2 passes both count checks in Ejecutar, so such a handler must count its tokens itself.
    int Aridad;  // number of tokens; -1 for a TEXT or FILE argument
    Manejador Ejecutar;
};

// Reads the numbers of a command; the first failure names the bad token.
bool LeerTodos(const Argumentos& a, std::span<std::int32_t> v, std::string& Error) {
    // The caller must have at least v.size() tokens, which the arity in the command table ensures.
    // After a failure the earlier numbers are already stored, so v must not be used.
    for (std::size_t i = 0; i < v.size(); ++i)
        if (!LeerNumero(a.Tokens[i], v[i])) {
            Error = "not a 32-bit integer: " + std::string(a.Tokens[i]);
            return false;
        }
    return true;
}

// Lado is written only on success; callers return the error before they read it.
bool LeerLado(std::string_view t, TFicha& Lado, std::string& Error) {
    std::int32_t v;
    if (!LeerNumero(t, v)) {
        Error = "not a 32-bit integer: " + std::string(t);
        return false;
    }
    if (v != 0 && v != 1) {
        Error = "invalid side (0 or 1): " + std::string(t);
        return false;
    }
    Lado = static_cast<TFicha>(v);
    return true;
}

// The 64-bit elements let row, column and count types mix in one list. A number's text is never
// empty, so an empty r marks the first element: {3, -2} gives "3 -2".
std::string Unir(std::initializer_list<std::int64_t> v) {
    std::string r;
    for (auto x : v) {
        if (!r.empty()) r += ' ';
        r += std::to_string(x);
    }
    return r;
}

const std::vector<Comando>& Comandos();

// The first token is the side, and subspan(1) leaves the two coordinates. The || stops at the
// first bad token, so the message in e is about that one.
Respuesta CmdPlay(Contexto& x, const Argumentos& a) {
    std::string e;
    TFicha Lado;
    std::int32_t p[2];
    if (!LeerLado(a.Tokens[0], Lado, e) || !LeerTodos({a.Tokens.subspan(1), {}, false}, p, e)) return Mal(e);
    const TJuego::TJugadaHecha h = x.Juego.Colocar(Lado, p[0], p[1]);
    if (h.Rechazo != nullptr) return Mal(h.Rechazo);
    return Bien(Unir({h.Linea, h.CapturasHechas}));
}

// Answers the point taken back, the number of changed points and then their coordinates. For point
// 0 1 with 0 1 and 0 2 changed, the text is "0 1 2 0 1 0 2".
Respuesta CmdUndo(Contexto& x, const Argumentos&) {
    TListaEstados Cambiadas;
    std::int32_t f = SinPunto, c = SinPunto;
    if (!x.Juego.Deshacer(Cambiadas, f, c)) return Mal("No hay movimientos que deshacer.");
    std::string r = Unir({f, c, static_cast<std::int64_t>(Cambiadas.Count())});
    for (std::size_t i = 0; i < Cambiadas.Count(); ++i) r += ' ' + Unir({Cambiadas[i].Fila, Cambiadas[i].Columna});
    return Bien(r);
}

// One line of labelled fields; the paired values for points and captures give side 0 first, then
// side 1.
Respuesta CmdState(Contexto& x, const Argumentos&) {
    const TTablero& t = x.Tab();
    return Bien("jugada " + std::to_string(t.Jugada()) + " ultima " + Unir({t.UltimaFila(), t.UltimaColumna()}) +
                " puntos " + Unir({t.GetPuntos(0), t.GetPuntos(1)}) + " capturas " +
                Unir({t.Capturas(0), t.Capturas(1)}) + " registros " + std::to_string(t.Historia().Count()));
}

// One line for each record, oldest index first. An empty history gives an empty text, so the
// answer is a bare "=".
Respuesta CmdHistory(Contexto& x, const Argumentos&) {
    std::string r;
    for (std::size_t i = 0; i < x.Tab().Historia().Count(); ++i) {
        const TRegistro& g = x.Tab().Historia()[i];
        if (i > 0) r += '\n';
        r += Unir({g.Jugada, g.Tipo, g.A, g.B}) + ' ';
        // Only these two kinds of record show a gem; the dash keeps five columns in the others, so
        // a reader can split each line alike.
        r += (g.Tipo == rgPuesta || g.Tipo == rgQuitada) ? std::to_string(g.Ficha) : std::string("-");
    }
    return Bien(r);
}

Respuesta CmdCandidates(Contexto& x, const Argumentos&) {
    TListaEstados l;
    x.Tab().Zona().Candidatas(l);
    std::string r;
    for (std::size_t i = 0; i < l.Count(); ++i) r += (i ? " " : "") + Unir({l[i].Fila, l[i].Columna});
    return Bien(r);
}

// A square of 2 * Radio + 1 lines with as many characters each. The first character is row -Radio,
// column -Radio, so a reader must subtract Radio from its indexes to get coordinates.
Respuesta CmdShowboard(Contexto& x, const Argumentos&) {
    std::string r;
    for (std::int32_t f = -Radio; f <= Radio; ++f) {
        if (f > -Radio) r += '\n';
        for (std::int32_t c = -Radio; c <= Radio; ++c) {
            const TFicha v = x.Tab().Zona().Ficha(f, c);
            r += v == Vacia ? '.' : static_cast<char>('0' + v);
        }
    }
    return Bien(r);
}

// Without an argument it reads the classic player's depth, with one it sets it. Only the upper
// bound is checked here; what lies below goes on to FijarProfundidad, and asking again shows the
// depth in force.
Respuesta CmdDepth(Contexto& x, const Argumentos& a) {
    if (a.Tokens.empty()) return Bien(std::to_string(x.Jugador().Profundidad()));
    if (a.Tokens.size() > 1) return Mal("too many arguments");
    std::int32_t n;
    if (!LeerNumero(a.Tokens[0], n)) return Mal("not a 32-bit integer: " + std::string(a.Tokens[0]));
    if (n > 10) return Mal("depth above 10: " + std::string(a.Tokens[0]));
    x.Jugador().FijarProfundidad(n);
    return Bien();
}

Respuesta CmdThreads(Contexto& x, const Argumentos& a) {
    if (a.Tokens.empty()) return Bien(std::to_string(x.Limites.Hilos));
    if (a.Tokens.size() > 1) return Mal("too many arguments");
    std::int32_t n;
    if (!LeerNumero(a.Tokens[0], n)) return Mal("not a 32-bit integer: " + std::string(a.Tokens[0]));
    if (n < 1 || n > 256) return Mal("threads not between 1 and 256: " + std::string(a.Tokens[0]));
    // Kept with the session's limits, so it applies to later "choose", "genmove" and "analyze"
    // commands alike.
    x.Limites.Hilos = n;
    return Bien();
}

Respuesta CmdProfile(Contexto& x, const Argumentos&) {
    const TIA& IA = x.Jugador().Perfil();
    std::string r = "profundidad " + std::to_string(IA.Profundidad) + "\nid " + NombreVisible(IA.Id) + "\ncapturas " +
                    Unir({IA.ValorCaptura(1), IA.ValorCaptura(2), IA.ValorCaptura(3), IA.ValorCaptura(4)});
    // Each line holds n and then its values for 0, 1 and 2 open ends, the same numbers that
    // "profile_line" takes as its first two arguments.
    for (std::int32_t n = 1; n <= 4; ++n)
        r += "\nlinea " + Unir({n, IA.ValorLinea(n, 0), IA.ValorLinea(n, 1), IA.ValorLinea(n, 2)});
    return Bien(r);
}

Respuesta CmdProfileLine(Contexto& x, const Argumentos& a) {
    std::int32_t v[3];
    std::string e;
    if (!LeerTodos(a, v, e)) return Mal(e);
    if (v[1] < 0 || v[1] > 2) return Mal("open ends must be 0, 1 or 2: " + std::string(a.Tokens[1]));
    x.CambiarPerfil([&](TIA& p) { p.FijarValorLinea(v[0], v[1], v[2]); });
    return Bien();
}

// The computer player in use, asked with the session's limits.
TEleccion Elegir(Contexto& x, TFicha Lado, std::int32_t f, std::int32_t c) {
    return x.Juego.Computadora().ElegirJugada(x.Tab(), Lado, f, c, x.Limites);
}

// Level 0 is the internal mark for the classic player. It is never accepted as "level 0": the word
// "classic" selects it, and the reading form answers in the same words that the setting form
// takes.
Respuesta CmdPlayer(Contexto& x, const Argumentos& a) {
    const auto& t = a.Tokens;
    if (t.empty()) return Bien(x.Juego.Nivel() == 0 ? "classic" : "level " + std::to_string(x.Juego.Nivel()));
    if (t[0] == "classic") {
        if (t.size() > 1) return Mal("too many arguments");
        x.Juego.FijarNivel(0);
        return Bien();
    }
    if (t[0] != "level") return Mal("unknown player: " + std::string(t[0]));
    if (t.size() < 2) return Mal("missing argument");
    if (t.size() > 2) return Mal("too many arguments");
    std::int32_t n;
    if (!LeerNumero(t[1], n)) return Mal("not a 32-bit integer: " + std::string(t[1]));
    if (!EsNivel(n)) return Mal("level not between 1 and " + std::to_string(NumNiveles) + ": " + std::string(t[1]));
    x.Juego.FijarNivel(n);
    return Bien();
}

// "movetime" and "nodelimit": read, or set within 0..Max.
template <class T>
Respuesta CmdPresupuesto(const Argumentos& a, T& Valor, std::string_view Nombre, std::int32_t Max) {
    // Valor is a reference into the session's limits, so the assignment below is the whole effect
    // of the command.
    if (a.Tokens.empty()) return Bien(std::to_string(Valor));
    if (a.Tokens.size() > 1) return Mal("too many arguments");
    std::int32_t n;
    if (!LeerNumero(a.Tokens[0], n)) return Mal("not a 32-bit integer: " + std::string(a.Tokens[0]));
    if (n < 0 || n > Max)
        return Mal(std::string(Nombre) + " not between 0 and " + std::to_string(Max) + ": " + std::string(a.Tokens[0]));
    // The range check has refused negative numbers, so the cast cannot wrap even where T is
    // unsigned.
    Valor = static_cast<T>(n);
    return Bien();
}

// Asks for a move without playing it. The two numbers are the point handed to the player with the
// question, as the first candidate is in "genmove".
Respuesta CmdChoose(Contexto& x, const Argumentos& a) {
    std::string e;
    TFicha Lado;
    std::int32_t p[2];
    if (!LeerLado(a.Tokens[0], Lado, e) || !LeerTodos({a.Tokens.subspan(1), {}, false}, p, e)) return Mal(e);
    const TEleccion r = Elegir(x, Lado, p[0], p[1]);
    // Kept for the "nodes" command, which reports the last search.
    x.Nodos = r.Nodos;
    return Bien(Unir({r.Fila, r.Columna}));
}

// Chooses and plays: the opening rules do not look at the board, so a
// refused choice is asked for again, up to 100 times, before the first
// candidate is played instead.
Respuesta CmdGenmove(Contexto& x, const Argumentos& a) {
    std::string e;
    TFicha Lado;
    if (!LeerLado(a.Tokens[0], Lado, e)) return Mal(e);
    auto PrimeraCandidata = [&](std::int32_t& f, std::int32_t& c) {
        TListaEstados l;
        x.Tab().Zona().Candidatas(l);
        // Presets the point, so that f and c are defined even if Extraer leaves them alone on an
        // empty list.
        f = 0;
        c = 0;
        l.Extraer(f, c);
    };
    std::int32_t f, c;
    bool Aceptada = false;
    for (int Intento = 0; Intento < 100 && !Aceptada; ++Intento) {
        // Each try starts from the first candidate again, because f and c hold the refused choice
        // of the try before.
        PrimeraCandidata(f, c);
        const TEleccion r = Elegir(x, Lado, f, c);
        x.Nodos = r.Nodos;
        f = r.Fila;
        c = r.Columna;
        // Rechazo only tests the point; nothing is placed until the loop is over.
        Aceptada = x.Tab().Rechazo(f, c) == nullptr;
    }
    if (!Aceptada) PrimeraCandidata(f, c);
    // Colocar has the last word: the fallback point has not been tested, so its refusal still
    // becomes a failure answer.
    const TJuego::TJugadaHecha h = x.Juego.Colocar(Lado, f, c);
    if (h.Rechazo != nullptr) return Mal(h.Rechazo);
    return Bien(Unir({f, c, h.Linea, h.CapturasHechas}));
}

// The expert's view for a side, by an analyst of its own: the game's
// players, their budgets and their draws stay as they were.
Respuesta CmdAnalyze(Contexto& x, const Argumentos& a) {
    std::string e;
    TFicha Lado;
    std::int32_t Ms[1];
    if (!LeerLado(a.Tokens[0], Lado, e) || !LeerTodos({a.Tokens.subspan(1), {}, false}, Ms, e)) return Mal(e);
    if (Ms[0] < 1 || Ms[0] > 600000) return Mal("milliseconds not between 1 and 600000: " + std::string(a.Tokens[1]));
    TLimites l;
    // The time comes from the argument and not from "movetime", while nodes and threads are the
    // session's. The count behind "nodes" is left alone, so it still tells of the last "choose" or
    // "genmove".
    l.TiempoMs = Ms[0];
    l.Nodos = x.Limites.Nodos;
    l.Hilos = x.Limites.Hilos;
    TAnalista Analista;
    const TValoracion v = Analista.Valorar(TJugadorNivel::Situacion(x.Tab()), Lado, l);
    std::string r = Unir({v.Probabilidad, v.Profundidad});
    // The expected line follows the probability and depth as pairs of row and column, so the
    // answer has two numbers plus two for each move.
    for (const auto& [f, c] : v.Linea) r += ' ' + Unir({f, c});
    return Bien(r);
}

Respuesta CmdProfileLoad(Contexto& x, const Argumentos& a) {
    // A command word followed by a single blank passes the check in Ejecutar with an empty Resto,
    // so emptiness is tested here. The path is the raw rest of the line and may hold spaces.
    if (a.Resto.empty()) return Mal("missing argument");
    try {
        x.Jugador().CargarPerfil(std::string(a.Resto));
    } catch (const EArchivoOponente& e) {
        return Mal(e.what());
    }
    return Bien();
}

Respuesta CmdProfileSave(Contexto& x, const Argumentos& a) {
    if (a.Resto.empty()) return Mal("missing argument");
    try {
        x.Jugador().Perfil().Grabar(std::string(a.Resto));
    } catch (const EArchivoOponente& e) {
        return Mal(e.what());
    }
    return Bien();
}

Respuesta CmdSaveGame(Contexto& x, const Argumentos& a) {
    if (a.Resto.empty()) return Mal("missing argument");
    try {
        // The options go along because the game itself does not hold them.
        x.Juego.Grabar(std::string(a.Resto), x.Opciones);
    } catch (const EArchivoPartida& e) {
        return Mal(e.what());
    }
    return Bien();
}

// The whole file is read and replayed on a board of its own before
// anything changes.
Respuesta CmdLoadGame(Contexto& x, const Argumentos& a) {
    if (a.Resto.empty()) return Mal("missing argument");
    try {
        TPartidaGuardada p = CargarPartida(std::string(a.Resto));
        // Copied before the next line moves p away. CargarPartida throws before either assignment,
        // so a file that fails to load leaves game and options as they were.
        x.Opciones = p.Opciones;
        x.Juego.Abrir(std::move(p));
    } catch (const EArchivoPartida& e) {
        return Mal(e.what());
    }
    return Bien();
}

// The name is the raw rest of the line, inner and trailing blanks included. Unlike the file
// commands, it has no test for an empty text.
Respuesta CmdProfileName(Contexto& x, const Argumentos& a) {
    std::size_t n;
    if (!ContarUtf8(a.Resto, n)) return Mal("name is not valid UTF-8 text without zero characters");
    // The limit counts characters and not bytes: 255 letters of two bytes each take 510 bytes and
    // pass.
    if (n > 255) return Mal("name longer than 255 characters");
    x.CambiarPerfil([&](TIA& p) { p.Id = std::string(a.Resto); });
    return Bien();
}

const std::vector<Comando>& Comandos() {
    // Built on the first call and never changed, so pointers to its entries stay good. Names must
    // be unique, and their order here is the order of "list_commands".
    static const std::vector<Comando> Tabla = {
        {"protocol_version", 0, [](Contexto&, const Argumentos&) { return Bien("1"); }},
        {"name", 0, [](Contexto&, const Argumentos&) { return Bien("gemora-engine"); }},
        {"version", 0, [](Contexto&, const Argumentos&) { return Bien(GEMORA_VERSION); }},
        {"list_commands", 0,
         [](Contexto&, const Argumentos&) {
             std::string r;
             // The newline goes between names only; one at the end would give the answer an extra
             // empty line.
             for (const auto& c : Comandos()) r += (r.empty() ? "" : "\n") + std::string(c.Nombre);
             return Bien(r);
         }},
        {"known_command", 1,
         [](Contexto&, const Argumentos& a) {
             for (const auto& c : Comandos())
                 if (c.Nombre == a.Tokens[0]) return Bien("true");
             // An unknown word is a normal result here, not a failure, so a tool can probe for
             // commands.
             return Bien("false");
         }},
        {"quit", 0,
         [](Contexto& x, const Argumentos&) {
             // Only sets the flag: the answer is still framed and returned, and the caller's loop
             // stops once it sees Terminado.
             x.Salir = true;
             return Bien();
         }},
        {"clear_board", 0,
         [](Contexto& x, const Argumentos&) {
             // The session's limits, its options and the node count are not touched here.
             x.Juego.Vaciar();
             return Bien();
         }},
        {"play", 3, CmdPlay},
        {"choose", 3, CmdChoose},
        {"genmove", 1, CmdGenmove},
        {"undo", 0, CmdUndo},
        {"nodes", 0, [](Contexto& x, const Argumentos&) { return Bien(std::to_string(x.Nodos)); }},
        {"state", 0, CmdState},
        {"history", 0, CmdHistory},
        {"candidates", 0, CmdCandidates},
        {"showboard", 0, CmdShowboard},
        {"depth", -2, CmdDepth},  // zero or one argument
        {"threads", -2, CmdThreads},
        {"player", -2, CmdPlayer},
        {"movetime", -2,
         [](Contexto& x, const Argumentos& a) { return CmdPresupuesto(a, x.Limites.TiempoMs, "movetime", 600000); }},
        {"nodelimit", -2,
         [](Contexto& x, const Argumentos& a) {
             // This upper limit keeps the value within what LimiteNodos can return as a signed
             // 32-bit number.
             return CmdPresupuesto(a, x.Limites.Nodos, "nodelimit", std::numeric_limits<std::int32_t>::max());
         }},
        {"seed", 1,
         [](Contexto& x, const Argumentos& a) {
             std::int32_t v[1];
             std::string e;
             if (!LeerTodos(a, v, e)) return Mal(e);
             // Both players get the same seed, so the one in use does not matter. Negative numbers
             // wrap modulo 2^32: -1 seeds with 4294967295.
             x.Jugador().Sembrar(static_cast<std::uint32_t>(v[0]));
             x.Juego.JugadorNivel().Sembrar(static_cast<std::uint32_t>(v[0]));
             return Bien();
         }},
        {"profile", 0, CmdProfile},
        {"profile_default", 0,
         [](Contexto& x, const Argumentos&) {
             x.CambiarPerfil([](TIA& p) { p.PorDefecto(); });
             return Bien();
         }},
        {"profile_line", 3, CmdProfileLine},
        {"profile_capture", 2,
         [](Contexto& x, const Argumentos& a) {
             std::int32_t v[2];
             std::string e;
             if (!LeerTodos(a, v, e)) return Mal(e);
             x.CambiarPerfil([&](TIA& p) { p.FijarValorCaptura(v[0], v[1]); });
             return Bien();
         }},
        {"profile_depth", 1,
         [](Contexto& x, const Argumentos& a) {
             std::int32_t v[1];
             std::string e;
             if (!LeerTodos(a, v, e)) return Mal(e);
             // This is the profile's own setter, while "depth" calls the player's and refuses
             // numbers above 10 first.
             x.CambiarPerfil([&](TIA& p) { p.FijarProfundidad(v[0]); });
             return Bien();
         }},
        {"profile_name", -1, CmdProfileName},
        {"profile_load", -1, CmdProfileLoad},
        {"profile_save", -1, CmdProfileSave},
        {"analyze", 2, CmdAnalyze},
        {"savegame", -1, CmdSaveGame},
        {"loadgame", -1, CmdLoadGame},
    };
    return Tabla;
}

// Success with id 7 and text "0 1" gives "=7 0 1", and success without either gives a bare "=". A
// failure has the space even when its message is empty. The two newlines end the last line and add
// the empty one.
std::string Enmarcar(bool Exito, const std::string& Id, const std::string& Texto) {
    std::string r(1, Exito ? '=' : '?');
    r += Id;
    if (!Texto.empty() || !Exito) r += ' ' + Texto;
    r += "\n\n";
    return r;
}

}  // namespace

// Carries no id, since the tokens of such a line are never read.
std::string Protocolo::LineaDemasiadoLarga() { return Enmarcar(false, "", "line too long"); }

std::string Protocolo::Ejecutar(std::string_view Linea) {
    if (Linea.ends_with('\r')) Linea.remove_suffix(1);
    // Measured after the "\r" is gone: 65536 characters plus "\r" pass, but 65537 without one are
    // refused.
    if (Linea.size() > LineaMaxima) return LineaDemasiadoLarga();

    // Split into tokens, remembering where each one ends.
    std::vector<std::string_view> Tokens;
    // Runs parallel to Tokens: Fin[k] is the index just past token k, needed later to find the raw
    // rest of the line.
    std::vector<std::size_t> Fin;
    for (std::size_t i = 0; i < Linea.size();) {
        if (EsBlanco(Linea[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < Linea.size() && !EsBlanco(Linea[j])) ++j;
        Tokens.push_back(Linea.substr(i, j - i));
        Fin.push_back(j);
        i = j;
    }
    // A "#" counts as a comment only at the first token; after an id it is looked up as a command
    // and fails.
    if (Tokens.empty() || Tokens[0].starts_with('#')) return {};

    std::string Id;
    std::size_t Primero = 0;
    // Only digits make an id, so "-5" is taken as a command word and answered as unknown.
    if (Tokens[0].find_first_not_of("0123456789") == std::string_view::npos) {
        std::int32_t v;
        // Digits beyond the signed 32-bit range, such as 2147483648, end here, and the answer
        // carries no id.
        if (!LeerNumero(Tokens[0], v)) return Enmarcar(false, "", "invalid id: " + std::string(Tokens[0]));
        // Written back from the number, so leading zeros are lost: "007" is answered as 7.
        Id = std::to_string(v);
        Primero = 1;
        if (Tokens.size() == 1) return Enmarcar(false, Id, "missing command");
    }

    const std::string_view Palabra = Tokens[Primero];
    const Comando* Cmd = nullptr;
    for (const auto& c : Comandos())
        if (c.Nombre == Palabra) Cmd = &c;
    if (Cmd == nullptr) return Enmarcar(false, Id, "unknown command: " + std::string(Palabra));

    Argumentos a;
    // The span points into the vector, which must not grow from here on. With no arguments the
    // offset equals the size and the span is empty.
    a.Tokens = std::span<const std::string_view>(Tokens).subspan(Primero + 1);
    const std::size_t TrasPalabra = Fin[Primero];
    if (TrasPalabra < Linea.size()) {
        a.HayResto = true;
        // Skips exactly one separator, so a second blank belongs to the text: "profile_name", two
        // spaces and "Ana" give a name that starts with a space.
        a.Resto = Linea.substr(TrasPalabra + 1);
    }
    if (Cmd->Aridad == -1 && !a.HayResto) return Enmarcar(false, Id, "missing argument");
    if (Cmd->Aridad >= 0 && a.Tokens.size() < static_cast<std::size_t>(Cmd->Aridad))
        return Enmarcar(false, Id, "missing argument");
    if (Cmd->Aridad >= 0 && a.Tokens.size() > static_cast<std::size_t>(Cmd->Aridad))
        return Enmarcar(false, Id, "too many arguments");

    Contexto x{Juego, Opciones, Nodos, Salir, Limites};
    // Handlers index Tokens without a check of their own where the arity is fixed, so the count
    // checks above must come first.
    const Respuesta r = Cmd->Ejecutar(x, a);
    return Enmarcar(r.Exito, Id, r.Texto);
}

}  // namespace gemora
