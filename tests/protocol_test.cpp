// The engine program's protocol: framing, answers and failures, line by line
// through the protocol reader, and whole sessions through the program's
// standard input.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "gemora_protocol.h"
#include "test_support.h"

namespace gemora {
namespace {

class ProtocolTest : public ::testing::Test {
protected:
    // Runs the lines in order and returns all answers.
    std::string Sesion(std::initializer_list<std::string_view> Lineas) {
        std::string r;
        for (auto l : Lineas) r += Motor.Ejecutar(l);
        return r;
    }
    Protocolo Motor;
    // The engine program's computer player: its profile and depth in use.
    const TIA& IA = Motor.Clasico().Perfil();
};

// A first move, the state and history it leaves, and a refused move.
TEST_F(ProtocolTest, PlayStateHistoryAndAnOccupiedPoint) {
    EXPECT_EQ(Sesion({"clear_board", "play 0 0 0", "state", "history", "play 1 0 0"}),
              "=\n\n"
              "= 1 0\n\n"
              "= jugada 2 ultima 0 0 puntos 400 0 capturas 0 0 registros 4\n\n"
              "= 1 5 40000 40000 -\n1 3 0 0 -\n1 4 0 0 -\n1 0 0 0 0\n\n"
              "? Movimiento inválido : casilla ya ocupada.\n\n");
}

// Five moves ending in a capture, then two take-backs: the answers carry the
// same scores and records as the board's own placement.
TEST_F(ProtocolTest, PlacementsAndTakeBacksMatchTheBoard) {
    EXPECT_EQ(Sesion({"play 0 0 0", "play 1 0 1", "play 0 3 0", "play 1 0 2", "play 0 0 3", "state"}),
              "= 1 0\n\n= 1 0\n\n= 1 0\n\n= 2 0\n\n= 1 1\n\n"
              "= jugada 6 ultima 0 3 puntos 8150 650 capturas 1 0 registros 22\n\n");
    EXPECT_EQ(Sesion({"undo", "state", "undo"}),
              "= 0 2 3 0 3 0 1 0 2\n\n"
              "= jugada 5 ultima 0 2 puntos 750 600 capturas 0 0 registros 16\n\n"
              "= 3 0 1 0 2\n\n");
}

// One line on a board holding the gems (0,0) of side 0 and (0,1) of side 1,
// with the default profile at depth 2; where Consulta is given, the answer
// it reads back afterwards: what a setter answering "=" really stored.
struct Caso {
    std::string_view Linea, Respuesta;
    std::string_view Consulta = {};
    std::string Leido = {};
};

// The answer to "profile" for the default profile at depth 2, and the same
// with one line of it changed.
const std::string PerfilPorDefecto =
    "= profundidad 2\nid Por defecto\ncapturas 7000 7000 7000 7000\nlinea 1 1 50 100\n"
    "linea 2 2 0 400\nlinea 3 3 3500 6000\nlinea 4 4500 6000 400000\n\n";
std::string PerfilCon(std::string_view Antes, std::string_view Despues) {
    std::string r = PerfilPorDefecto;
    return r.replace(r.find(Antes), Antes.size(), Despues);
}

TEST_F(ProtocolTest, LinesAndTheirAnswers) {
    const Caso Casos[] = {
        // Framing.
        {"", ""},
        {"   \t ", ""},
        {"# a comment", ""},
        {"  #play 0 5 5", ""},
        {"name", "= gemora-engine\n\n"},
        {"12 name", "=12 gemora-engine\n\n"},
        {"007 protocol_version", "=7 1\n\n"},
        {"\tname\r", "= gemora-engine\n\n"},
        {"3 known_command undo", "=3 true\n\n"},
        {"known_command frobnicate", "= false\n\n"},
        {"99999999999 name", "? invalid id: 99999999999\n\n"},
        {"42", "?42 missing command\n\n"},
        {"frobnicate 1", "? unknown command: frobnicate\n\n"},
        {"5 Name", "?5 unknown command: Name\n\n"},
        {"name now", "? too many arguments\n\n"},
        {"known_command", "? missing argument\n\n"},
        // Numbers and sides.
        {"play 0", "? missing argument\n\n"},
        {"play 0 5 5 5", "? too many arguments\n\n"},
        {"play 2 5 5", "? invalid side (0 or 1): 2\n\n"},
        {"play -0 +5 5", "? not a 32-bit integer: +5\n\n"},
        {"play 0 5 5x", "? not a 32-bit integer: 5x\n\n"},
        {"play 0 - 5", "? not a 32-bit integer: -\n\n"},
        {"play 0 2147483648 0", "? not a 32-bit integer: 2147483648\n\n"},
        {"play 0 -2147483648 0", "? Movimiento inválido : casilla ya ocupada.\n\n"},
        {"play 1 0 16", "? Movimiento inválido : casilla ya ocupada.\n\n"},
        {"play 1 2 2", "? Movimiento inválido : sitúe su gema fuera del cuadrado central.\n\n"},
        {"play 1 -3 2", "= 1 0\n\n"},
        // Reading the board.
        {"candidates", "= -1 -1 -1 0 -1 1 -1 2 0 -1 0 2 1 -1 1 0 1 1 1 2\n\n"},
        {"depth", "= 2\n\n"},
        {"depth 11", "? depth above 10: 11\n\n"},
        {"depth -5", "=\n\n", "depth", "= -5\n\n"},
        {"depth 1 2", "? too many arguments\n\n"},
        {"threads 3", "=\n\n"},
        {"threads 256", "=\n\n"},
        {"threads 0", "? threads not between 1 and 256: 0\n\n"},
        {"threads 257", "? threads not between 1 and 256: 257\n\n"},
        {"threads x", "? not a 32-bit integer: x\n\n"},
        {"threads 1 2", "? too many arguments\n\n"},
        // The level player and its budgets.
        {"player", "= classic\n\n"},
        {"player level 3", "=\n\n", "player", "= level 3\n\n"},
        {"player level 5", "=\n\n", "player", "= level 5\n\n"},
        {"player classic", "=\n\n", "player", "= classic\n\n"},
        {"player level 0", "? level not between 1 and 5: 0\n\n"},
        {"player level 6", "? level not between 1 and 5: 6\n\n"},
        {"player level x", "? not a 32-bit integer: x\n\n"},
        {"player level", "? missing argument\n\n"},
        {"player level 2 3", "? too many arguments\n\n"},
        {"player classic 1", "? too many arguments\n\n"},
        {"player expert", "? unknown player: expert\n\n"},
        {"movetime", "= 0\n\n"},
        {"movetime 600000", "=\n\n", "movetime", "= 600000\n\n"},
        {"movetime 600001", "? movetime not between 0 and 600000: 600001\n\n"},
        {"movetime -1", "? movetime not between 0 and 600000: -1\n\n"},
        {"movetime 5 5", "? too many arguments\n\n"},
        {"nodelimit", "= 0\n\n"},
        {"nodelimit 2147483647", "=\n\n", "nodelimit", "= 2147483647\n\n"},
        {"nodelimit -1", "? nodelimit not between 0 and 2147483647: -1\n\n"},
        {"nodelimit 2147483648", "? not a 32-bit integer: 2147483648\n\n"},
        // The profile.
        {"profile_line 1 3 5", "? open ends must be 0, 1 or 2: 3\n\n"},
        {"profile_line 9 0 5", "=\n\n", "profile", PerfilPorDefecto},
        {"profile_line 2 1 77", "=\n\n", "profile", PerfilCon("linea 2 2 0 400", "linea 2 2 77 400")},
        {"profile_capture 1 268435456", "=\n\n", "profile", PerfilPorDefecto},
        {"profile_capture 2 8000", "=\n\n", "profile", PerfilCon("7000 7000 7000 7000", "7000 8000 7000 7000")},
        {"profile_depth 1", "=\n\n", "profile", PerfilPorDefecto},
        {"profile_depth 5", "=\n\n", "profile", PerfilCon("profundidad 2", "profundidad 5")},
        {"profile_name", "? missing argument\n\n"},
        {"profile", PerfilPorDefecto},
    };
    for (const auto& k : Casos) {
        Motor.Clasico().FijarPerfil(TIA());
        Motor.Clasico().FijarProfundidad(2);
        Sesion({"player classic", "movetime 0", "nodelimit 0", "clear_board"});
        Motor.Ejecutar("play 0 0 0");
        Motor.Ejecutar("play 1 0 1");
        EXPECT_EQ(Motor.Ejecutar(k.Linea), k.Respuesta) << "line: " << k.Linea;
        if (!k.Consulta.empty()) {
            EXPECT_EQ(Motor.Ejecutar(k.Consulta), k.Leido) << "after: " << k.Linea;
        }
    }
}

TEST_F(ProtocolTest, FailuresChangeNothing) {
    Sesion({"play 0 0 0", "play 1 0 1", "profile_line 2 1 77", "depth 4"});
    const std::string Antes =
        Sesion({"state", "history", "showboard", "profile", "depth", "threads", "player", "movetime", "nodelimit"});
    for (std::string_view l :
         {"player level 9", "player x", "movetime 700000", "nodelimit -5", "play 0 0 0", "play 0 0 1 1", "play 1 20 20",
          "depth 11", "depth x", "threads 0", "threads 9999", "profile_line 2 3 5", "profile_capture 1", "undo 1",
          "profile_name \xff", "clear_board now", "profile_default 1"})
        EXPECT_EQ(Motor.Ejecutar(l)[0], '?') << l;
    EXPECT_EQ(
        Sesion({"state", "history", "showboard", "profile", "depth", "threads", "player", "movetime", "nodelimit"}),
        Antes);
    EXPECT_EQ(Sesion({"undo", "undo", "undo"}),
              "= 0 0 1 0 1\n\n= 40000 40000 1 0 0\n\n"
              "? No hay movimientos que deshacer.\n\n");
}

TEST_F(ProtocolTest, ProfileNames) {
    EXPECT_EQ(Motor.Ejecutar("profile_name  two  spaces "), "=\n\n");
    EXPECT_EQ(IA.Id, " two  spaces ");
    EXPECT_NE(Motor.Ejecutar("profile").find("\nid  two  spaces \n"), std::string::npos);
    EXPECT_EQ(Motor.Ejecutar("profile_name "), "=\n\n");
    EXPECT_EQ(IA.Id, "");
    EXPECT_NE(Motor.Ejecutar("profile").find("\nid \n"), std::string::npos);
    EXPECT_EQ(Sesion({"profile_name\tCampeón\x01\xc2\x85!"}), "=\n\n");
    EXPECT_EQ(IA.Id, "Campeón\x01\xc2\x85!");
    EXPECT_NE(Motor.Ejecutar("profile").find("\nid Campeón  !\n"), std::string::npos);

    const std::string Largo(255, 'n');
    EXPECT_EQ(Motor.Ejecutar("profile_name " + Largo), "=\n\n");
    EXPECT_EQ(Motor.Ejecutar("profile_name " + Largo + "n"), "? name longer than 255 characters\n\n");
    std::string Acentos;
    for (int i = 0; i < 255; ++i) Acentos += "é";
    EXPECT_EQ(Motor.Ejecutar("profile_name " + Acentos), "=\n\n");  // characters, not bytes
    EXPECT_EQ(IA.Id, Acentos);
    for (std::string_view Mala :
         {std::string_view("\xc3"), std::string_view("a\xc3("), std::string_view("\xed\xa0\x80"),
          std::string_view("\xc0\xaf"), std::string_view("a\0b", 3)})
        EXPECT_EQ(Motor.Ejecutar("profile_name " + std::string(Mala))[0], '?');
    EXPECT_EQ(IA.Id, Acentos);
}

TEST_F(ProtocolTest, ShowboardAndListCommands) {
    Sesion({"play 0 -15 -15", "play 1 15 14"});
    const std::string r = Motor.Ejecutar("showboard");
    ASSERT_EQ(r.size(), 2 + 31 * 32 + 1);
    EXPECT_EQ(r.substr(0, 4), "= 0.");
    // Strings built by appending: GCC 12 warns falsely (-Wrestrict) on a
    // literal plus a string at -O3.
    std::string Ultima(1, '\n');
    Ultima.append(29, '.').append("1.\n\n");
    EXPECT_EQ(r.substr(r.size() - 34), Ultima);
    std::string l(1, '\n');
    l += Motor.Ejecutar("list_commands").substr(2);
    for (std::string_view c : {"protocol_version",
                               "name",
                               "version",
                               "list_commands",
                               "known_command",
                               "quit",
                               "clear_board",
                               "play",
                               "choose",
                               "genmove",
                               "undo",
                               "nodes",
                               "state",
                               "history",
                               "candidates",
                               "showboard",
                               "depth",
                               "threads",
                               "player",
                               "movetime",
                               "nodelimit",
                               "seed",
                               "profile",
                               "profile_default",
                               "profile_line",
                               "profile_capture",
                               "profile_depth",
                               "profile_name",
                               "profile_load",
                               "profile_save",
                               "analyze",
                               "savegame",
                               "loadgame"}) {
        std::string Renglon(1, '\n');
        Renglon.append(c).append(1, '\n');
        EXPECT_NE(l.find(Renglon), std::string::npos) << c;
        EXPECT_EQ(Motor.Ejecutar("known_command " + std::string(c)), "= true\n\n");
    }
}

TEST_F(ProtocolTest, ComputerMovesAndProfileFiles) {
    EXPECT_EQ(Sesion({"nodes", "genmove 1", "nodes", "state"}),
              "= 0\n\n= 0 0 1 0\n\n= 0\n\n"
              "= jugada 2 ultima 0 0 puntos 0 400 capturas 0 0 registros 4\n\n");
    // The same seed gives the same opening moves.
    const std::string Una = Sesion({"seed 17", "genmove 0", "genmove 1"});
    Sesion({"undo", "undo"});
    EXPECT_EQ(Sesion({"seed 17", "genmove 0", "genmove 1"}), Una);
    // After the openings the look-ahead runs and counts its placements; choose
    // places nothing.
    Sesion({"play 0 5 5"});
    const std::string Antes = Sesion({"state"});
    const std::string Eleccion = Motor.Ejecutar("choose 0 40000 40000");
    EXPECT_EQ(Sesion({"state"}), Antes);
    const std::string Nodos = Motor.Ejecutar("nodes");
    EXPECT_NE(Nodos, "= 0\n\n");
    // Searching on all the machine's threads by default, or on any other
    // number, gives the same choice and node count.
    EXPECT_EQ(Motor.Ejecutar("threads"), "= " + std::to_string(TJugadorClasico::HilosDisponibles()) + "\n\n");
    Sesion({"depth 3"});
    std::string Primera;
    for (const char* n : {"threads 1", "threads 2", "threads 3"}) {
        const std::string r = Sesion({n, "choose 0 40000 40000", "nodes"});
        EXPECT_EQ(r.substr(0, 4), "=\n\n=") << n;
        if (Primera.empty()) Primera = r;
        EXPECT_EQ(r, Primera) << n;
    }
    Sesion({"depth 2"});
    EXPECT_EQ(Motor.Ejecutar("genmove 0").substr(0, Eleccion.size() - 2), Eleccion.substr(0, Eleccion.size() - 2));

    const std::string Archivo = testing::TempDir() + "gemora_protocol_profile.gia";
    EXPECT_EQ(Sesion({"profile_depth 7", "profile_line 3 1 99", "profile_name Rápido", "depth 4",
                      "profile_save " + Archivo, "profile_default", "profile_load " + Archivo, "depth"}),
              "=\n\n=\n\n=\n\n=\n\n=\n\n=\n\n=\n\n= 7\n\n");
    EXPECT_EQ(IA.Id, "Rápido");
    EXPECT_EQ(IA.ValorLinea(3, 1), 99);
    std::remove(Archivo.c_str());
    EXPECT_EQ(Sesion({"depth 3", "profile_load " + Archivo, "depth"}),
              "=\n\n? Cannot open file " + Archivo + "\n\n= 3\n\n");
    EXPECT_EQ(Motor.Ejecutar("profile_save /no/such/folder/x.gia"), "? Cannot create file /no/such/folder/x.gia\n\n");
    // A depth the loader refuses is not saved either.
    EXPECT_EQ(Sesion({"profile_depth 50", "profile_save " + Archivo}),
              "=\n\n? No se graba el oponente en " + Archivo + ": la profundidad (50) no está entre 2 y 10\n\n");
    EXPECT_FALSE(std::ifstream(Archivo).good());
    EXPECT_EQ(Motor.Ejecutar("profile_load"), "? missing argument\n\n");
    EXPECT_EQ(Motor.Ejecutar("profile_save "), "? missing argument\n\n");
}

// A level plays through choose and genmove: legal points from the first
// move on (the third gem outside the central square), nodes counts its
// positions, and one thread with a node budget and a seed repeats a game.
TEST_F(ProtocolTest, ALevelPlaysAndRepeatsWithASeedAndNodeBudget) {
    auto Partida = [&] {
        std::string r = Sesion({"clear_board", "player level 2", "threads 1", "nodelimit 3000", "seed 5"});
        for (int m = 0; m < 8; ++m) {
            const std::string g = Motor.Ejecutar("genmove " + std::to_string(m % 2));
            EXPECT_EQ(g[0], '=') << g;
            r += g + Motor.Ejecutar("nodes");
        }
        return r;
    };
    const std::string Una = Partida();
    EXPECT_EQ(Partida(), Una);
    EXPECT_EQ(Una.find("= 0\n\n"), std::string::npos) << Una;  // every search visited positions
    Sesion({"clear_board", "play 0 0 0", "play 1 1 1", "player level 1"});
    const std::string Antes = Motor.Ejecutar("state");
    const std::string c = Motor.Ejecutar("choose 0 40000 40000");
    EXPECT_EQ(Motor.Ejecutar("state"), Antes);
    EXPECT_EQ(Motor.Ejecutar("play 0 " + c.substr(2, c.size() - 4)).substr(0, 2), "= ") << c;
}

// A level's time is the session's movetime: on a clock that moves a
// millisecond at each reading, the same time visits the same positions and
// four times the time more of them.
TEST(Protocol, ALevelsTimeIsTheSessionsMovetime) {
    auto Nodos = [](const char* Movetime) {
        const test::TRelojDePrueba Reloj(1);
        Protocolo m(&Reloj);
        for (const char* l : {"play 0 0 0", "play 1 0 1", "play 0 3 0", "play 1 1 1", "play 0 2 2", "play 1 -1 2",
                              "player level 5", "threads 1", Movetime})
            m.Ejecutar(l);
        EXPECT_EQ(m.Ejecutar("choose 0 0 0")[0], '=');
        return std::stoull(m.Ejecutar("nodes").substr(2));
    };
    const auto Corto = Nodos("movetime 50");
    EXPECT_EQ(Nodos("movetime 50"), Corto);
    EXPECT_GT(Nodos("movetime 200"), Corto);
}

TEST_F(ProtocolTest, QuitAnswersThenStops) {
    EXPECT_FALSE(Motor.Terminado());
    EXPECT_EQ(Motor.Ejecutar("9 quit"), "=9\n\n");
    EXPECT_TRUE(Motor.Terminado());
}

// Runs the real program on the given input and returns what it printed.
std::string Programa(const std::string& Entrada, int& Estado) {
    const std::string Archivo = testing::TempDir() + "gemora_engine_input.txt";
    std::ofstream(Archivo, std::ios::binary) << Entrada;
    FILE* p = popen((std::string("'") + GEMORA_ENGINE_BIN + "' < '" + Archivo + "'").c_str(), "r");
    std::string r;
    char b[4096];
    std::size_t n;
    while ((n = std::fread(b, 1, sizeof b, p)) > 0) r.append(b, n);
    Estado = pclose(p);
    return r;
}

TEST(EngineProgram, SessionsThroughStandardInput) {
    const std::string Enorme = "profile_name " + std::string(200000, 'x');
    const std::string Justa = "#" + std::string(Protocolo::LineaMaxima - 1, 'x');
    struct Sesion {
        const char* Nombre;
        std::string Entrada, Salida;
    };
    const Sesion Sesiones[] = {
        {"CRLF endings, a last line without its newline", "play 0 0 0\r\n\r\n# note\nstate\r\n1 name",
         "= 1 0\n\n= jugada 2 ultima 0 0 puntos 400 0 capturas 0 0 registros 4\n\n=1 gemora-engine\n\n"},
        {"quit ends the session; nothing after it runs", "quit\nname\n", "=\n\n"},
        {"a line over 64 KiB fails as a whole and the session goes on", Enorme + "\nname\n",
         "? line too long\n\n= gemora-engine\n\n"},
        {"the longest line, then one character more", Justa + "\r\n" + Justa + "x\nname\n",
         "? line too long\n\n= gemora-engine\n\n"},
    };
    for (const Sesion& s : Sesiones) {
        int Estado = -1;
        EXPECT_EQ(Programa(s.Entrada, Estado), s.Salida) << s.Nombre;
        EXPECT_EQ(Estado, 0) << s.Nombre;
    }
    // Binary junk gets answers, never a crash.
    int Estado = -1;
    EXPECT_EQ(Programa(std::string("\0\xff play\n", 8), Estado).substr(0, 1), "?");
    EXPECT_EQ(Estado, 0);
}

// A tool that waits for each answer before it sends the next line must get
// the answer while the program's input is still open.
TEST(EngineProgram, AnswersEachLineAsItArrives) {
    int Entrada[2], Salida[2];
    ASSERT_EQ(pipe(Entrada), 0);
    ASSERT_EQ(pipe(Salida), 0);
    const pid_t Hijo = fork();
    ASSERT_GE(Hijo, 0);
    if (Hijo == 0) {
        dup2(Entrada[0], 0);
        dup2(Salida[1], 1);
        close(Entrada[1]);
        close(Salida[0]);
        execl(GEMORA_ENGINE_BIN, GEMORA_ENGINE_BIN, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(Entrada[0]);
    close(Salida[1]);
    auto Preguntar = [&](const std::string& Linea) {
        EXPECT_EQ(write(Entrada[1], Linea.data(), Linea.size()), static_cast<ssize_t>(Linea.size()));
        std::string r;
        while (!r.ends_with("\n\n")) {
            pollfd p{Salida[0], POLLIN, 0};
            if (poll(&p, 1, 10000) != 1) break;  // no answer within 10 s
            char b[256];
            const ssize_t n = read(Salida[0], b, sizeof b);
            if (n <= 0) break;
            r.append(b, static_cast<std::size_t>(n));
        }
        return r;
    };
    EXPECT_EQ(Preguntar("name\n"), "= gemora-engine\n\n");
    EXPECT_EQ(Preguntar("play 0 0 0\n"), "= 1 0\n\n");
    EXPECT_EQ(Preguntar("quit\n"), "=\n\n");
    // "quit" ends the program while its input is still open: the end of
    // its output shows it, well within 10 s.
    pollfd p{Salida[0], POLLIN, 0};
    char b[16];
    const bool Termino = poll(&p, 1, 10000) == 1 && read(Salida[0], b, sizeof b) == 0;
    EXPECT_TRUE(Termino) << "still running after quit";
    if (!Termino) kill(Hijo, SIGKILL);
    close(Entrada[1]);
    close(Salida[0]);
    int Estado = -1;
    waitpid(Hijo, &Estado, 0);
    EXPECT_TRUE(WIFEXITED(Estado) && WEXITSTATUS(Estado) == 0);
}

}  // namespace
}  // namespace gemora
