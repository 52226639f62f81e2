// The rules of a game as the windows and the engine program share them:
// the starting side, the turn, the end of a game, take-back, the warnings,
// and a computer's choice handed back from its kept thread.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "gemora_juego.h"
#include "gemora_reglas.h"
#include "test_support.h"

namespace gemora {
namespace {

// Draws that always give the same number.
class Siempre : public TAleatorio {
public:
    explicit Siempre(std::int32_t v) : Valor(v) {}
    std::int32_t Aleatorio(std::int32_t) override { return Valor; }

private:
    std::int32_t Valor;
};

// The winner makes a row of five, the other side answering far away.
void GanaLado(TJuego& j, TFicha Ganador) {
    std::int32_t Propias = 0, Otras = 0;
    while (!j.Terminada()) {
        const bool Gana = j.Turno() == Ganador;
        const std::int32_t c = Gana ? Propias++ : Otras++;
        ASSERT_EQ(j.Jugar(Gana ? 5 : -5, Gana ? c - 2 : 3 * c - 6).Rechazo, nullptr);
    }
}

// The board view redraws the rule book's reach of a placement: every gem the
// game takes away, in each direction and at the grid's edge, lies in it, the
// two of each direction in its place.
TEST(GameRules, EveryCaptureLiesInTheReachTheViewRedraws) {
    for (const std::int32_t Centro : {0, Radio - 3}) {
        for (std::size_t k = 0; k < 8; ++k) {
            const auto& d = reglas::DireccionesCaptura[k];
            TTablero t;
            t.FijarJugada(10);
            const std::int32_t f = d.df > 0 ? -Centro : Centro, c = d.dc > 0 ? -Centro : Centro;
            t.PonerFicha(f + d.df, c + d.dc, 1);
            t.PonerFicha(f + 2 * d.df, c + 2 * d.dc, 1);
            t.PonerFicha(f + 3 * d.df, c + 3 * d.dc, 0);
            std::int32_t Linea = 0, Hechas = 0;
            t.PonerGema(f, c, 0, Linea, Hechas);
            ASSERT_EQ(Hechas, 1) << k;
            const reglas::TAlcance Alcance = reglas::AlcanceCaptura(f, c);
            for (std::size_t i = 0; i < Alcance.size(); ++i) {
                const auto [af, ac] = Alcance[i];
                if (i / 2 == k) {
                    EXPECT_EQ(t.Zona().Ficha(af, ac), Vacia) << k << " " << i;
                } else if (af >= -Radio && af <= Radio && ac >= -Radio && ac <= Radio) {
                    EXPECT_NE(t.Zona().Ficha(af, ac), 1) << k << " " << i;
                }
            }
        }
    }
}

TEST(GameRules, TheStartingSideFollowsTheRuleAndTheLoserStartsAfterAWin) {
    struct Caso {
        TTurnoInicial Regla;
        int Ganador;  // -1: no game won before
        std::int32_t Sorteo;
        TFicha Empieza;
    } const Casos[] = {
        {TTurnoInicial::Jugador, 1, 0, 0},     {TTurnoInicial::Oponente, 0, 0, 1},
        {TTurnoInicial::Aleatorio, -1, 49, 0}, {TTurnoInicial::Aleatorio, -1, 50, 1},
        {TTurnoInicial::Perdedor, 0, 0, 1},    {TTurnoInicial::Perdedor, 1, 0, 0},
        {TTurnoInicial::Perdedor, -1, 0, 1},  // side 0 to move at the end: side 1 "lost"
    };
    for (const Caso& k : Casos) {
        SCOPED_TRACE(static_cast<int>(k.Regla) * 100 + k.Ganador);
        TJuego j;
        Siempre Azar(k.Sorteo);
        j.Clasico().FijarGenerador(&Azar);
        j.Nueva(TTurnoInicial::Jugador, false);
        if (k.Ganador >= 0) {
            if (k.Ganador == 1) j.Nueva(TTurnoInicial::Oponente, false);
            GanaLado(j, static_cast<TFicha>(k.Ganador));
            ASSERT_TRUE(j.Terminada());
        }
        j.Nueva(k.Regla, true);
        EXPECT_EQ(j.Turno(), k.Empieza);
        EXPECT_EQ(j.Empieza(), k.Empieza);
        EXPECT_FALSE(j.Terminada());
        EXPECT_TRUE(j.Tablero().Historia().Vacio());
        EXPECT_EQ(j.UltimaGanada() != nullptr, k.Ganador >= 0);
        EXPECT_TRUE(j.Jugador(1).Piensa());
        EXPECT_FALSE(j.Jugador(0).Piensa());
    }
}

TEST(GameRules, AWinEndsTheGameUntilItIsTakenBackAndTakeBackGivesTheTurnBack) {
    TJuego j;
    j.Nueva(TTurnoInicial::Jugador, false);
    GanaLado(j, 0);
    ASSERT_TRUE(j.Terminada());
    EXPECT_EQ(j.Turno(), 0);  // the winner
    const std::size_t Jugadas = j.Perfiles().size();
    EXPECT_EQ(Jugadas, 9u);
    const TJuego::TJugadaHecha r = j.Jugar(10, 10);
    EXPECT_STREQ(r.Rechazo, TJuego::RechazoTerminada);
    EXPECT_EQ(j.Perfiles().size(), Jugadas);

    TListaEstados Cambiadas;
    std::int32_t f = 0, c = 0;
    ASSERT_TRUE(j.Deshacer(Cambiadas, f, c));
    EXPECT_FALSE(j.Terminada());
    EXPECT_EQ(j.Turno(), 0);  // the side of the move taken back
    EXPECT_EQ(TCelda(f, c), TCelda(-5, 3 * 3 - 6));
    ASSERT_TRUE(j.Deshacer(Cambiadas, f, c));
    EXPECT_EQ(j.Turno(), 1);
    while (j.Deshacer(Cambiadas, f, c)) {}
    EXPECT_EQ(j.Turno(), 0);
    EXPECT_TRUE(j.Perfiles().empty());
    EXPECT_FALSE(j.Deshacer(Cambiadas, f, c));
}

TEST(GameRules, PlacingIgnoresTheTurnButNotTheAcceptanceRules) {
    TJuego j;
    EXPECT_EQ(j.Colocar(1, 0, 0).Rechazo, nullptr);
    EXPECT_EQ(j.Colocar(1, 1, 1).Rechazo, nullptr);
    EXPECT_STREQ(j.Colocar(0, 2, 2).Rechazo, RechazoCuadradoCentral);
    EXPECT_EQ(j.Colocar(0, 3, 3).Rechazo, nullptr);
    EXPECT_STREQ(j.Colocar(0, 0, 0).Rechazo, RechazoOcupada);
    EXPECT_EQ(j.Turno(), 0);
    EXPECT_EQ(j.Perfiles().size(), 3u);
}

TEST(GameRules, AtMostOneWarningInItsOrder) {
    struct Caso {
        std::int32_t Linea, Hechas, Capturas;
        TAvisosActivos Activos;
        TAviso Esperado;
    } const Casos[] = {
        {4, 1, 4, {true, true, true}, TAviso::Cuatro},
        {4, 1, 4, {true, false, true}, TAviso::PenultimaCaptura},
        {3, 1, 4, {true, true, true}, TAviso::PenultimaCaptura},
        {3, 1, 4, {false, true, true}, TAviso::Tres},
        {3, 0, 4, {true, true, false}, TAviso::Ninguno},  // no capture made by this move
        {2, 1, 3, {true, true, true}, TAviso::Ninguno},
        {5, 0, 0, {true, true, true}, TAviso::Ninguno},
    };
    for (const Caso& k : Casos) {
        TJuego::TJugadaHecha h;
        h.Linea = k.Linea;
        h.CapturasHechas = k.Hechas;
        EXPECT_EQ(TJuego::Aviso(h, k.Capturas, k.Activos), k.Esperado) << k.Linea << ' ' << k.Hechas;
    }
    EXPECT_STREQ(TextoAviso(TAviso::PenultimaCaptura), "Penúltima captura");
}

// The level in use is part of a game file; a file without one is a game
// against the classic computer.
TEST(GameRules, AGameFileRecordsTheLevelThatPlayed) {
    TJuego j;
    j.FijarNivel(4);
    EXPECT_EQ(&j.Computadora(), static_cast<TJugador*>(&j.JugadorNivel()));
    EXPECT_EQ(&j.Jugador(1), &j.Computadora());
    j.Colocar(0, 0, 0);
    const std::string Texto = TextoPartida(j.Describir({}));
    EXPECT_NE(Texto.find("\noponente-nivel 4\n"), std::string::npos);
    TJuego Otro;
    Otro.Abrir(LeerPartida(Texto, "prueba"));
    EXPECT_EQ(Otro.Nivel(), 4);
    EXPECT_EQ(&Otro.Jugador(1), &Otro.Computadora());

    j.FijarNivel(0);
    const std::string Clasica = TextoPartida(j.Describir({}));
    EXPECT_EQ(Clasica.find("oponente-nivel"), std::string::npos);
    Otro.Abrir(LeerPartida(Clasica, "prueba"));
    EXPECT_EQ(Otro.Nivel(), 0);
    EXPECT_EQ(&Otro.Computadora(), static_cast<TJugador*>(&Otro.Clasico()));

    std::string Mala = Texto;
    Mala.replace(Mala.find("oponente-nivel 4"), 16, "oponente-nivel 9");
    EXPECT_THROW(LeerPartida(Mala, "prueba"), EArchivoPartida);
}

// The kept thread gives what the same search gives on the caller's thread,
// search after search, and a stop arrives through the same future.
TEST(GameRules, TheComputerThinksOnItsKeptThreadAndCanBeStopped) {
    const test::Posicion p = test::LeerPosicion(std::filesystem::path(GEMORA_BENCH_DIR) / "positions" / "middle.txt");
    TTablero t;
    test::Cargar(t, p);
    TJugadorClasico Jugador;
    Jugador.FijarProfundidad(3);
    const TLimites UnHilo{.Hilos = 1};
    t.FijarPerfil(&Jugador.Perfil());
    const TEleccion Esperada = Jugador.ElegirJugada(t, p.Turno, SinPunto, SinPunto, UnHilo);
    ASSERT_TRUE(Jugador.ConHilo());
    for (int i = 0; i < 3; ++i) {
        TControlBusqueda Control;
        const TEleccion e = Jugador.Pensar(t, p.Turno, SinPunto, SinPunto, UnHilo, &Control).get();
        EXPECT_TRUE(e.Hecha);
        EXPECT_EQ(TCelda(e.Fila, e.Columna), TCelda(Esperada.Fila, Esperada.Columna));
        EXPECT_EQ(e.Nodos, Esperada.Nodos);
    }
    Jugador.FijarProfundidad(6);  // far longer than the test waits
    TControlBusqueda Control;
    std::future<TEleccion> f = Jugador.Pensar(t, p.Turno, SinPunto, SinPunto, UnHilo, &Control);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Control.Parar.store(true);
    EXPECT_FALSE(f.get().Hecha);
}

}  // namespace
}  // namespace gemora
