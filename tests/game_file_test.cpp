// Game files: round trips through the engine program's savegame and
// loadgame that give back every part of the game, and files that are
// refused with their message, changing nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gemora_partida_file.h"
#include "gemora_protocol.h"
#include "test_support.h"

namespace gemora {
namespace {

namespace fs = std::filesystem;

using test::EscribirArchivo;
using test::LeerArchivo;

// GoogleTest builds a new fixture object for each test, so Temporal and Carpeta are made anew
// every time and no test reads another's games. The helpers drive a Protocolo only through its
// text commands and compare the answers as text, so a difference in anything printed counts as a
// difference in the game.
class GameFile : public ::testing::Test {
protected:
    // Runs the lines in order and joins their answers. A refused line does not stop the session:
    // its "?" answer is just part of the returned text, so a test that depends on the lines having
    // worked must check the answers or the state reached.
    static std::string Sesion(Protocolo& m, std::initializer_list<std::string> Lineas) {
        std::string r;
        for (const auto& l : Lineas) r += m.Ejecutar(l);
        return r;
    }
    // Everything the engine program shows of a game.
    static std::string Todo(Protocolo& m) {
        return Sesion(m, {"state", "history", "showboard", "profile", "depth", "candidates"});
    }
    // Saves A's game, opens it in a fresh engine and checks that the two are
    // equal, then takes both back move by move to the start, equal at
    // every step.
    void IdaYVuelta(Protocolo& A, const std::string& Nombre) {
        // Leaves A taken back to the empty board, so a caller that still needs the game must read
        // it from the file. The ASSERT macros need a function returning void, and here they leave
        // only this helper: the calling test goes on after a failure.
        const std::string f = (Carpeta / Nombre).string();
        ASSERT_EQ(A.Ejecutar("savegame " + f), "=\n\n");
        Protocolo B;
        ASSERT_EQ(B.Ejecutar("loadgame " + f), "=\n\n");
        EXPECT_EQ(Todo(B), Todo(A));
        // Written again from the opened game, the file is the same.
        ASSERT_EQ(B.Ejecutar("savegame " + f + ".2"), "=\n\n");
        EXPECT_EQ(LeerArchivo(f + ".2"), LeerArchivo(f));
        int Deshechas = 0;
        for (;;) {
            const std::string a = A.Ejecutar("undo"), b = B.Ejecutar("undo");
            ASSERT_EQ(b, a);
            ASSERT_EQ(Todo(B), Todo(A)) << "after " << Deshechas << " take-backs";
            if (a[0] == '?') break;
            ++Deshechas;
        }
        // "jugada" is the number of the next move, so an empty game shows 1, and 40000 40000
        // stands where the last placement would be.
        EXPECT_EQ(B.Ejecutar("state"), "= jugada 1 ultima 40000 40000 puntos 0 0 capturas 0 0 registros 0\n\n");
    }

    // Must stay declared before Carpeta: members are initialized in the order of declaration, and
    // Carpeta is a reference into this object.
    test::CarpetaTemporal Temporal{"gemora_games"};
    const fs::path& Carpeta = Temporal.Ruta;
};

TEST_F(GameFile, CapturesRoundTrip) {
    Protocolo A;
    // Side 0 captures (0,1) and (0,2), then the game goes on.
    Sesion(A, {"play 0 0 0", "play 1 0 1", "play 0 3 0", "play 1 0 2", "play 0 0 3", "play 1 4 4", "play 0 1 1",
               "play 1 2 2", "play 0 3 3"});
    // Nine placements make the next move number 10. Each placement writes 4 history records and
    // each captured pair 2 more: 9 * 4 + 1 * 2 = 38.
    ASSERT_EQ(A.Ejecutar("state"), "= jugada 10 ultima 3 3 puntos 22651 1300 capturas 1 0 registros 38\n\n");
    IdaYVuelta(A, "capturas.gpa");
}

TEST_F(GameFile, ProfileChangesMidGameRoundTrip) {
    Protocolo A;
    // The order of edits and moves decides the number of profiles in the file. The first two moves
    // use the initial one; the three edits before the third move give a single new one, shared by
    // moves three and four; profile_depth comes before the fifth move, profile_default before the
    // sixth, and the last name follows every move. That makes 5.
    Sesion(A, {"play 0 0 0", "play 1 0 1", "profile_capture 1 9", "profile_line 2 1 12345",
               "profile_name Rival\t100% duro  ", "play 0 3 0", "play 1 0 2", "depth 4", "profile_depth 7",
               "play 0 0 3", "profile_default", "play 1 5 5", "profile_name otro"});
    IdaYVuelta(A, "perfiles.gpa");
    // The file writes a profile where it changes: the first, the edited
    // one, the one with the new stored depth, the default and the current.
    const std::string t = LeerArchivo(Carpeta / "perfiles.gpa");
    std::size_t n = 0;
    // The newline on both sides counts only lines that are exactly "perfil", not the word within a
    // longer line such as "profundidad" or a name.
    for (std::size_t i = t.find("\nperfil\n"); i != std::string::npos; i = t.find("\nperfil\n", i + 1)) ++n;
    EXPECT_EQ(n, 5u);
    // The tab is written as %09 and the percent sign as %25, two hexadecimal digits each, so
    // "%09100" reads back as a tab followed by "100". The two spaces at the end of the name are
    // kept.
    EXPECT_NE(t.find("\nnombre Rival%09100%25 duro  \n"), std::string::npos);
}

TEST_F(GameFile, AWonGameRoundTripsFinishedAndIsNotContinuedInAFile) {
    Protocolo A;
    Sesion(A, {"play 0 0 3", "play 1 10 10", "play 0 0 4", "play 1 10 11", "play 0 0 5", "play 1 10 12", "play 0 0 6",
               "play 1 11 10"});
    // Side 0 already holds (0, 3) to (0, 6); this gem makes a line of 5 and captures no pair,
    // hence "5 0".
    ASSERT_EQ(A.Ejecutar("play 0 0 7"), "= 5 0\n\n");
    IdaYVuelta(A, "ganada.gpa");
    const TPartidaGuardada p = CargarPartida((Carpeta / "ganada.gpa").string());
    EXPECT_TRUE(p.Terminada);
    EXPECT_EQ(p.Turno, 0);  // the winner
    EXPECT_EQ(p.Opciones.Empieza, 0);

    // A move after the win would not open again: it is not saved, and the
    // file keeps the won game.
    Protocolo B;
    ASSERT_EQ(B.Ejecutar("loadgame " + (Carpeta / "ganada.gpa").string()), "=\n\n");
    const std::string Antes = LeerArchivo(Carpeta / "ganada.gpa");
    // The engine still accepts a placement after the win, so the refusal has to come from
    // savegame.
    ASSERT_EQ(B.Ejecutar("play 1 7 7"), "= 1 0\n\n");
    const std::string r = B.Ejecutar("savegame " + (Carpeta / "ganada.gpa").string());
    // rfind with position 0 can match only at the start of the text, so this checks a prefix.
    EXPECT_EQ(r.rfind("? No se puede guardar la partida en ", 0), 0u) << r;
    EXPECT_NE(r.find("la jugada 10 (7, 7) sigue a la jugada ganadora"), std::string::npos) << r;
    EXPECT_EQ(LeerArchivo(Carpeta / "ganada.gpa"), Antes);
}

TEST_F(GameFile, AComputerGameRoundTrips) {
    Protocolo A;
    Sesion(A, {"seed 7", "depth 2"});
    for (int i = 0; i < 40; ++i) {
        const std::string r = A.Ejecutar("genmove " + std::to_string(i % 2));
        ASSERT_EQ(r[0], '=') << r;
        std::istringstream s(r.substr(2));
        int f, c, Linea;
        s >> f >> c >> Linea;
        // Stops at the winning line: one more genmove would follow the win, and savegame refuses
        // such a game. substr(2) above dropped the "= " so that the row comes first.
        if (Linea >= 5) break;
    }
    IdaYVuelta(A, "computadora.gpa");
}

TEST_F(GameFile, TheSideToMoveAndTheOptionsComeBack) {
    TPartidaGuardada p;
    // In order: ContraComputadora, OponenteAmarillo, TurnoInicial and Empieza. Empieza is 1, so
    // the first move below must be side 1's; a file whose first move belongs to the other side is
    // refused.
    p.Opciones = {false, true, TTurnoInicial::Perdedor, 1};
    p.Profundidad = 5;
    p.Jugadas.push_back({1, 0, 0, TIA()});
    p.Jugadas.push_back({0, 4, 4, TIA()});
    const std::string f = (Carpeta / "opciones.gpa").string();
    GrabarPartida(f, p);
    const TPartidaGuardada q = CargarPartida(f);
    EXPECT_FALSE(q.Opciones.ContraComputadora);
    EXPECT_TRUE(q.Opciones.OponenteAmarillo);
    EXPECT_EQ(q.Opciones.TurnoInicial, TTurnoInicial::Perdedor);
    EXPECT_EQ(q.Opciones.Empieza, 1);
    EXPECT_EQ(q.Profundidad, 5);
    // Side 0 made the last of the two moves, so side 1 is next.
    EXPECT_EQ(q.Turno, 1);
    EXPECT_FALSE(q.Terminada);
    // An empty game: the side that starts is to move.
    p.Jugadas.clear();
    GrabarPartida(f, p);
    EXPECT_EQ(CargarPartida(f).Turno, 1);
    // Comments, blank lines and "\r\n" endings are read too.
    std::string t = "# a comment\r\n\r\n";
    // The text starts with a comment and a blank line, so the "gemora-partida" line need not be
    // the first one of the file.
    for (const char c : TextoPartida(p)) t += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(LeerPartida(t, f).Opciones.TurnoInicial, TTurnoInicial::Perdedor);
}

// Replaces the first occurrence of a text.
std::string Cambiar(std::string t, const std::string& De, const std::string& A) {
    // When De is missing the text comes back unchanged, and the recorded failure tells that the
    // case was never built, rather than leaving only a puzzling mismatch later on.
    const std::size_t i = t.find(De);
    if (i == std::string::npos)
        ADD_FAILURE() << "not found: " << De;
    else
        t.replace(i, De.size(), A);
    return t;
}

TEST_F(GameFile, RefusedFilesChangeNothing) {
    // A valid file: two moves, the default profile.
    Protocolo Origen;
    const std::string Valido = (Carpeta / "valido.gpa").string();
    Sesion(Origen, {"play 0 0 0", "play 1 0 1", "savegame " + Valido});
    const std::string v = LeerArchivo(Valido);
    // The cases below edit this text by exact substring, so they depend on the version line and on
    // how savegame writes the rest.
    ASSERT_EQ(v.substr(0, 17), "gemora-partida 1\n");

    // The same game with a review of both moves.
    const std::string Rev1 = "revision 600 480 imprecision 1 1\n", Rev2 = "revision 520 200 error -1 15\n";
    const std::string v2 =
        Cambiar(Cambiar(Cambiar(v, "gemora-partida 1", "gemora-partida 2"), "jugada 0 0 0\n", "jugada 0 0 0\n" + Rev1),
                "jugada 1 0 1\n", "jugada 1 0 1\n" + Rev2);
    const TPartidaGuardada Revisada = LeerPartida(v2, "v2");
    ASSERT_EQ(Revisada.Revision.size(), 2u);
    EXPECT_EQ(Revisada.Revision[1], (TRevisionJugada{520, 200, TMarca::Error, -1, 15}));
    // v2 is exactly what the writer produces, so each case built from it differs from a valid file
    // only by its own edit.
    EXPECT_EQ(TextoPartida(Revisada), v2);
    // A review of the first move alone, and a game without one, which stays
    // a version 1 file.
    EXPECT_EQ(LeerPartida(Cambiar(v2, Rev2, ""), "v2").Revision.size(), 1u);
    TPartidaGuardada Sin = Revisada;
    Sin.Revision.clear();
    EXPECT_EQ(TextoPartida(Sin), v);

    // All 1001 moves are on the same point. The expected message is the one about the number of
    // moves, so that limit has to be applied before the second move is refused as occupied.
    std::string MilUna = Cambiar(v, "jugada 0 0 0\njugada 1 0 1\n", "");
    std::string Jugadas;
    for (int i = 0; i < 1001; ++i) Jugadas += "jugada 0 0 0\n";
    MilUna = Cambiar(MilUna, "fin\n", Jugadas + "fin\n");
    // A single comment line followed by a valid game: only its size gives a reason to refuse it.
    const std::string Enorme = std::string(PartidaBytesMaximos, '#') + "\n" + v;

    // Nombre also becomes the file's name, so it must be unique and usable as one. Mensaje is a
    // fragment looked for anywhere in the answer.
    struct Caso {
        std::string Nombre, Texto, Mensaje;
    };
    // Each case breaks one rule, and its fragment shows which check answered. "truncado" cuts the
    // last 4 bytes, "fin" and its newline. "sin_perfil" turns the "perfil" line into a comment, so
    // the reader meets "nombre" instead. "fuera" gets the same message as an occupied point, since
    // a row of 16 is refused with that text. "valor_2_28" is one above the highest value allowed,
    // 268435455.
    const std::vector<Caso> Casos = {
        {"vacio", "", "línea 0: el texto termina donde se esperaba «gemora-partida»"},
        {"otro_formato", Cambiar(v, "gemora-partida 1", "gemora-oponente 1"), "línea 1: no empieza por"},
        {"version_3", Cambiar(v, "gemora-partida 1", "gemora-partida 3"),
         "línea 1: es de la versión 3 y este programa lee las versiones 1 y 2"},
        {"revision_en_version_1", Cambiar(v, "jugada 0 0 0\n", "jugada 0 0 0\n" + Rev1),
         "«revision» en un archivo de la versión 1"},
        {"revision_con_hueco", Cambiar(v2, Rev1, ""), "«revision» de una jugada cuyas anteriores no tienen revisión"},
        {"revision_doble", Cambiar(v2, Rev1, Rev1 + Rev1), "«revision» no sigue a una jugada"},
        {"revision_sin_jugada", Cambiar(v2, "perfil\n", "revision 1 2 - 0 0\nperfil\n"),
         "«revision» no sigue a una jugada"},
        {"revision_1001", Cambiar(v2, "revision 600", "revision 1001"),
         "una probabilidad (1001) no está entre 0 y 1000"},
        {"revision_marca", Cambiar(v2, "imprecision", "leve"), "la marca «leve» no es -, imprecision, error ni grave"},
        {"revision_fuera", Cambiar(v2, "error -1 15", "error -1 -16"), "el punto (-1, -16) está fuera del tablero"},
        {"revision_corta", Cambiar(v2, "error -1 15", "error -1"),
         "«revision» lleva dos números, una marca y un punto"},
        {"version_texto", Cambiar(v, "gemora-partida 1", "gemora-partida uno"), "la versión «uno» no es un número"},
        {"contrincante", Cambiar(v, "computadora", "robot"),
         "línea 2: «contrincante» lleva uno de estos valores: persona, computadora"},
        {"sin_color", Cambiar(v, "color-oponente verde\n", ""), "línea 3: se esperaba «color-oponente»"},
        {"empieza_2", Cambiar(v, "empieza 0", "empieza 2"), "«empieza» lleva uno de estos valores: 0, 1"},
        {"profundidad_11", Cambiar(v, "profundidad-en-uso 2", "profundidad-en-uso 11"),
         "la profundidad en uso (11) pasa de 10"},
        {"truncado", v.substr(0, v.size() - 4), "el texto termina donde se esperaba «fin»"},
        {"tras_fin", v + "jugada 0 5 5\n", "hay texto después de «fin»"},
        {"palabra_rara", Cambiar(v, "jugada 1 0 1", "jugar 1 0 1"),
         "se esperaba «jugada», «perfil» o «fin» y no «jugar»"},
        {"lado_2", Cambiar(v, "jugada 1 0 1", "jugada 2 0 1"), "el lado (2) no es 0 ni 1"},
        {"numero_largo", Cambiar(v, "jugada 1 0 1", "jugada 1 0 99999999999"),
         "«99999999999» no es un número entero de 32 bits"},
        {"numero_mas", Cambiar(v, "jugada 1 0 1", "jugada 1 0 +1"), "«+1» no es un número entero de 32 bits"},
        {"faltan_numeros", Cambiar(v, "jugada 1 0 1", "jugada 1 0"), "«jugada» lleva 3 números"},
        {"ocupada", Cambiar(v, "jugada 1 0 1", "jugada 1 0 0"),
         "la jugada 2 (0, 0) no se admite: Movimiento inválido : casilla ya ocupada."},
        {"fuera", Cambiar(v, "jugada 1 0 1", "jugada 1 16 0"),
         "la jugada 2 (16, 0) no se admite: Movimiento inválido : casilla ya ocupada."},
        {"cuadrado_central", Cambiar(v, "jugada 1 0 1\n", "jugada 1 0 1\njugada 0 2 -2\n"),
         "la jugada 3 (2, -2) no se admite: Movimiento inválido : sitúe su gema fuera del cuadrado central."},
        {"primera_del_otro", Cambiar(v, "empieza 0", "empieza 1"), "la primera jugada no es del lado que empieza"},
        {"sin_perfil", Cambiar(v, "perfil\n", "# perfil\n"), "se esperaba «jugada», «perfil» o «fin» y no «nombre»"},
        {"jugada_sin_perfil", Cambiar(v, "perfil\n", "jugada 0 9 9\nperfil\n"), "una jugada antes de todo perfil"},
        {"valor_negativo", Cambiar(v, "capturas 7000", "capturas -1"), "un valor (-1) no está entre 0 y 268435455"},
        {"valor_2_28", Cambiar(v, "linea 4 4500", "linea 4 268435456"),
         "un valor (268435456) no está entre 0 y 268435455"},
        {"linea_desordenada", Cambiar(v, "linea 2 ", "linea 3 "), "se esperaba la línea de longitud 2"},
        {"profundidad_perfil_1", Cambiar(v, "\nprofundidad 2\n", "\nprofundidad 1\n"),
         "la profundidad del perfil es menor que 2"},
        {"escape_malo", Cambiar(v, "nombre Por defecto", "nombre Por %G0"), "el nombre no es texto UTF-8 bien escrito"},
        {"escape_cortado", Cambiar(v, "nombre Por defecto", "nombre Por %4"),
         "el nombre no es texto UTF-8 bien escrito"},
        {"utf8_malo", Cambiar(v, "nombre Por defecto", "nombre Por \xFF"), "el nombre no es texto UTF-8 bien escrito"},
        {"cero_escapado", Cambiar(v, "nombre Por defecto", "nombre Por %00"),
         "el nombre no es texto UTF-8 bien escrito"},
        {"nombre_largo", Cambiar(v, "nombre Por defecto", "nombre " + std::string(256, 'n')),
         "el nombre pasa de 255 caracteres"},
        {"mil_una_jugadas", MilUna, "más de 1000 jugadas, más que cualquier partida"},
        {"enorme", Enorme, "pasa de 4194304 bytes, más que cualquier partida"},
    };

    // A game in progress with its own profile, depth and options, which
    // nothing refused may touch.
    Protocolo B;
    const std::string Propia = (Carpeta / "propia.gpa").string();
    // Board, capture value, depth in use and profile name are all set away from a new engine's, so
    // a refused file that reset any of them would show.
    Sesion(B, {"play 1 5 5", "profile_capture 2 77", "play 0 6 6", "depth 3", "profile_name mío"});
    const std::string Antes = Todo(B);
    ASSERT_EQ(B.Ejecutar("savegame " + Propia), "=\n\n");
    const std::string ArchivoAntes = LeerArchivo(Propia);
    for (const Caso& c : Casos) {
        const fs::path f = Carpeta / (c.Nombre + ".gpa");
        EscribirArchivo(f, c.Texto);
        const std::string r = B.Ejecutar("loadgame " + f.string());
        EXPECT_EQ(r.rfind("? El archivo " + f.string() + " no es una partida válida: ", 0), 0u)
            << c.Nombre << ": " << r;
        EXPECT_NE(r.find(c.Mensaje), std::string::npos) << c.Nombre << ": " << r;
        EXPECT_EQ(Todo(B), Antes) << c.Nombre;
        ASSERT_EQ(B.Ejecutar("savegame " + Propia), "=\n\n");
        EXPECT_EQ(LeerArchivo(Propia), ArchivoAntes) << c.Nombre;
    }
    // Files that cannot be read at all.
    for (const std::string& f : {(Carpeta / "no_existe.gpa").string(), Carpeta.string(), std::string("/dev/null/x")}) {
        EXPECT_EQ(B.Ejecutar("loadgame " + f), "? No se puede abrir el archivo " + f + "\n\n");
        EXPECT_EQ(Todo(B), Antes);
    }
}

TEST_F(GameFile, AFailedSaveLeavesTheOldFile) {
    Protocolo A;
    Sesion(A, {"play 0 0 0"});
    const std::string f = (Carpeta / "vieja.gpa").string();
    EscribirArchivo(f, "contenido anterior");
    // The target is a folder, or lies in a folder that does not exist.
    fs::create_directory(Carpeta / "carpeta.gpa");
    EXPECT_EQ(A.Ejecutar("savegame " + (Carpeta / "carpeta.gpa").string()),
              "? No se puede crear el archivo " + (Carpeta / "carpeta.gpa").string() + "\n\n");
    EXPECT_EQ(A.Ejecutar("savegame " + (Carpeta / "no" / "hay.gpa").string()),
              "? No se puede crear el archivo " + (Carpeta / "no" / "hay.gpa").string() + "\n\n");
    EXPECT_EQ(LeerArchivo(f), "contenido anterior");
    EXPECT_EQ(A.Ejecutar("savegame"), "? missing argument\n\n");
    // No temporary file is left behind.
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(Carpeta)) ++n;
    // The two entries are vieja.gpa and carpeta.gpa, both made by the test itself. The count also
    // shows that savegame did not create the missing folder "no".
    EXPECT_EQ(n, 2u);
}

}  // namespace
}  // namespace gemora
