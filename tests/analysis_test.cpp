// The expert's view of a position (the chance of winning and the line it
// expects) and the review of a game, through the engine program's protocol
// and the analyst itself.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "gemora_analisis.h"
#include "gemora_juego.h"
#include "gemora_nivel_evaluacion.h"
#include "gemora_protocol.h"

namespace gemora {
namespace {

std::string Sesion(Protocolo& Motor, const std::vector<std::string>& Lineas) {
    std::string r;
    for (const auto& l : Lineas) r += Motor.Ejecutar(l);
    return r;
}

// "= PROB DEPTH f1 c1 ...": the numbers.
std::vector<long> Numeros(const std::string& Respuesta) {
    std::istringstream s(Respuesta.substr(1));
    std::vector<long> v;
    for (long x; s >> x;) v.push_back(x);
    return v;
}

// A game in which side 1 makes a four closed at one end (0, 1) and side 0,
// instead of blocking at (-1, 1), plays (-2, -2); side 1 then wins.
const std::vector<std::string> Bloqueo = {"play 0 0 0",  "play 1 1 1", "play 0 -3 -3", "play 1 2 1",
                                          "play 0 -1 0", "play 1 3 1", "play 0 4 1",   "play 1 0 1"};

TEST(Analyze, WonLostAndOpenPositions) {
    struct Caso {
        const char* Nombre;
        std::vector<std::string> Jugadas;
        const char* Linea;
        long Min, Max;
    };
    // Side 0 has an open four on row 0 (two points win); side 1 has nothing.
    const std::vector<std::string> Cuatro = {"play 0 0 0",  "play 1 5 5", "play 0 0 3",  "play 1 6 6", "play 0 0 4",
                                             "play 1 7 -7", "play 0 0 5", "play 1 -6 6", "play 0 0 6", "play 1 -7 9"};
    const Caso Casos[] = {
        {"won at once", Cuatro, "analyze 0 200", 1000, 1000},
        {"lost: two points win", Cuatro, "analyze 1 200", 0, 0},
        {"open: the empty grid", {}, "analyze 0 200", 1, 999},
        {"open: a closed four to block", Bloqueo, "analyze 0 200", 1, 999},
    };
    for (const Caso& k : Casos) {
        Protocolo Motor;
        std::vector<std::string> l = {"threads 1", "nodelimit 20000"};
        l.insert(l.end(), k.Jugadas.begin(), k.Jugadas.end());
        Sesion(Motor, l);
        const std::string r = Motor.Ejecutar(k.Linea);
        ASSERT_EQ(r.substr(0, 2), "= ") << k.Nombre << ": " << r;
        const std::vector<long> v = Numeros(r);
        ASSERT_GE(v.size(), 4u) << k.Nombre << ": " << r;
        EXPECT_GE(v[0], k.Min) << k.Nombre;
        EXPECT_LE(v[0], k.Max) << k.Nombre;
        EXPECT_EQ(v.size() % 2, 0u) << k.Nombre << ": " << r;
        // The best point first, one the rules accept now.
        EXPECT_EQ(Motor.Ejecutar("choose 0 " + std::to_string(v[2]) + " " + std::to_string(v[3]))[0], '=');
        EXPECT_EQ(Motor.Tablero().Rechazo(static_cast<std::int32_t>(v[2]), static_cast<std::int32_t>(v[3])), nullptr)
            << k.Nombre << ": " << r;
    }
    // The block is the expert's line; on the empty grid the centre.
    Protocolo Motor;
    std::vector<std::string> l = {"threads 1", "nodelimit 20000"};
    l.insert(l.end(), Bloqueo.begin(), Bloqueo.end());
    Sesion(Motor, l);
    std::vector<long> v = Numeros(Motor.Ejecutar("analyze 0 200"));
    EXPECT_EQ(v[2], -1);
    EXPECT_EQ(v[3], 1);
    Protocolo Vacio;
    v = Numeros(Vacio.Ejecutar("analyze 1 50"));
    EXPECT_EQ(v[2], 0);
    EXPECT_EQ(v[3], 0);
}

// Analysing changes nothing: the game, the player in use and its budgets,
// the last search's node count, and the draws of the random generator (a
// level that draws among its moves plays the same game with or without
// analyses between its moves). Bad arguments fail.
TEST(Analyze, ChangesNothing) {
    auto Partida = [](bool Analizar) {
        Protocolo Motor;
        std::string r = Sesion(Motor, {"player level 2", "threads 1", "nodelimit 3000", "movetime 900", "seed 11"});
        for (int m = 0; m < 10; ++m) {
            const std::string Antes = Sesion(
                Motor, {"state", "history", "player", "threads", "movetime", "nodelimit", "nodes", "depth", "profile"});
            if (Analizar) {
                EXPECT_EQ(Motor.Ejecutar("analyze " + std::to_string(m % 2) + " 30").substr(0, 2), "= ");
                EXPECT_EQ(Sesion(Motor, {"state", "history", "player", "threads", "movetime", "nodelimit", "nodes",
                                         "depth", "profile"}),
                          Antes);
            }
            r += Motor.Ejecutar("genmove " + std::to_string(m % 2));
        }
        return r;
    };
    EXPECT_EQ(Partida(true), Partida(false));

    Protocolo Motor;
    Sesion(Motor, {"play 0 0 0"});
    const std::string Antes = Motor.Ejecutar("state");
    for (const char* l : {"analyze 2 100", "analyze 0 0", "analyze 0 600001", "analyze 0 -5", "analyze 0 1x",
                          "analyze 0", "analyze 0 100 1"})
        EXPECT_EQ(Motor.Ejecutar(l)[0], '?') << l;
    EXPECT_EQ(Motor.Ejecutar("analyze 1 100 7"), "? too many arguments\n\n");
    EXPECT_EQ(Motor.Ejecutar("analyze 1 0"), "? milliseconds not between 1 and 600000: 0\n\n");
    EXPECT_EQ(Motor.Ejecutar("state"), Antes);
    EXPECT_EQ(Motor.Ejecutar("known_command analyze"), "= true\n\n");
}

// The review of the game above: the move that ignores the four loses its
// whole chance and is a grave error with the block as the better move; the
// winning move keeps 1000; a stopped review gives nothing.
TEST(Review, MarksTheMoveThatIgnoresAFour) {
    std::vector<TJugadaGuardada> Jugadas;
    for (const std::string& l : Bloqueo) {
        std::istringstream s(l.substr(5));
        int Lado, f, c;
        s >> Lado >> f >> c;
        Jugadas.push_back({static_cast<TFicha>(Lado), f, c, {}});
    }
    Jugadas.push_back({0, -2, -2, {}});
    Jugadas.push_back({1, -1, 1, {}});
    TAnalista Analista;
    const TLimites Limites{1000, 20000, 0, 1};
    int Ultimo = 0, Total = 0;
    const std::vector<TRevisionJugada> r = Analista.Revisar(Jugadas, Limites, nullptr, [&](int Hechas, int De) {
        EXPECT_EQ(Hechas, Ultimo + 1);
        Ultimo = Hechas;
        Total = De;
    });
    ASSERT_EQ(r.size(), Jugadas.size());
    EXPECT_EQ(Ultimo, 10);  // the game ended with the win: no search after it
    EXPECT_EQ(Total, 10);
    const TRevisionJugada& Error = r[8];
    EXPECT_EQ(Error.Marca, TMarca::ErrorGrave) << Error.Antes << " -> " << Error.Despues;
    EXPECT_EQ(Error.Despues, 0);
    EXPECT_EQ(Error.MejorFila, -1);
    EXPECT_EQ(Error.MejorColumna, 1);
    EXPECT_EQ(r[9].Antes, 1000);
    EXPECT_EQ(r[9].Despues, 1000);
    EXPECT_EQ(r[9].Marca, TMarca::Ninguna);
    for (std::size_t k = 0; k + 1 < r.size(); ++k) {
        EXPECT_GE(r[k].Antes, 0);
        EXPECT_LE(r[k].Antes, 1000);
        // After a move, the other side's chance is what is left of it.
        EXPECT_EQ(r[k].Despues, 1000 - r[k + 1].Antes) << k;
    }

    TControlBusqueda Parada;
    Parada.Parar = true;
    EXPECT_TRUE(Analista.Revisar(Jugadas, Limites, &Parada).empty());
}

// The game keeps a review for the moves it still shares with the game
// reviewed: a move taken back and played elsewhere loses its entry, the
// moves before keep theirs; a game opened brings its own.
TEST(Review, TheGameKeepsItsReviewForTheMovesItShares) {
    TJuego Juego;
    for (const auto& [f, c] : {std::pair{0, 0}, {1, 1}, {-3, -3}}) ASSERT_EQ(Juego.Jugar(f, c).Rechazo, nullptr);
    const std::vector<TJugadaGuardada> Jugadas = Juego.Describir({}).Jugadas;
    const std::vector<TRevisionJugada> r = {
        {500, 480, TMarca::Ninguna, 0, 0}, {520, 300, TMarca::Error, 1, 2}, {700, 650, TMarca::Ninguna, -3, -3}};
    Juego.FijarRevision(Jugadas, r);
    EXPECT_EQ(Juego.Describir({}).Revision, r);
    TListaEstados Cambiadas;
    std::int32_t f, c;
    ASSERT_TRUE(Juego.Deshacer(Cambiadas, f, c));
    EXPECT_EQ(Juego.Describir({}).Revision.size(), 2u);
    ASSERT_EQ(Juego.Jugar(4, 4).Rechazo, nullptr);
    EXPECT_EQ(Juego.Describir({}).Revision, std::vector<TRevisionJugada>(r.begin(), r.begin() + 2));
    ASSERT_TRUE(Juego.Deshacer(Cambiadas, f, c));
    ASSERT_TRUE(Juego.Deshacer(Cambiadas, f, c));
    ASSERT_EQ(Juego.Jugar(2, 2).Rechazo, nullptr);
    EXPECT_EQ(Juego.Describir({}).Revision.size(), 1u);

    TPartidaGuardada p = LeerPartida(TextoPartida(Juego.Describir({})), "prueba");
    p.Revision.clear();
    Juego.Abrir(std::move(p));
    EXPECT_TRUE(Juego.Describir({}).Revision.empty());
}

TEST(Review, MarksByTheChanceLost) {
    struct Caso {
        std::int32_t Antes, Despues;
        bool LaMejor;
        TMarca Marca;
    };
    const Caso Casos[] = {
        {600, 501, false, TMarca::Ninguna},   {600, 500, false, TMarca::Imprecision},
        {600, 400, false, TMarca::Error},     {600, 300, false, TMarca::ErrorGrave},
        {1000, 0, false, TMarca::ErrorGrave}, {700, 100, true, TMarca::Ninguna},
        {300, 900, false, TMarca::Ninguna},
    };
    for (const Caso& k : Casos)
        EXPECT_EQ(Marcar(k.Antes, k.Despues, k.LaMejor), k.Marca) << k.Antes << " -> " << k.Despues;
    EXPECT_STREQ(NombreMarca(TMarca::Imprecision), "Imprecisión");
    // Proven results are exact; any other value stays inside.
    EXPECT_EQ(ProbabilidadDeValor(nivel::VictoriaSegura + 1), 1000);
    EXPECT_EQ(ProbabilidadDeValor(-nivel::VictoriaSegura - 1), 0);
    EXPECT_EQ(ProbabilidadDeValor(nivel::VictoriaSegura), 999);
    EXPECT_EQ(ProbabilidadDeValor(-nivel::VictoriaSegura), 1);
    EXPECT_LT(ProbabilidadDeValor(-500), ProbabilidadDeValor(500));
}

}  // namespace
}  // namespace gemora
