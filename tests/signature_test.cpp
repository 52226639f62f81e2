// The search signature: on every benchmark position, the point chosen and the
// number of gems placed at depths 1 to 3 must equal the recorded ones. The
// look-ahead's rules fix both; a change that moves them is a bug. Both ways
// in are checked: the board's own search, and the computer player's on a
// copy of the board with a control watching it, each on 1, 2 and 8 threads,
// the board's own also on workers kept from one search to the next.
// (The benchmark checks depths 4 and 5.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "gemora_pool.h"
#include "test_support.h"

namespace gemora {
namespace {

class Signature : public test::EngineTest {};

TEST_F(Signature, ChoicesAndNodeCountsMatchTheRecordedOnes) {
    const std::filesystem::path Dir(GEMORA_BENCH_DIR);
    std::ifstream Golden(Dir / "golden.txt");
    ASSERT_TRUE(Golden) << "missing golden file";
    int Comprobadas = 0;
    TPoolHilos Pool(7);
    for (std::string l; std::getline(Golden, l);) {
        if (l.empty() || l[0] == '#') continue;
        std::istringstream s(l);
        std::string Nombre;
        int Prof, Fila, Columna;
        std::uint64_t Nodos;
        s >> Nombre >> Prof >> Fila >> Columna >> Nodos;
        if (Prof > 3) continue;
        const test::Posicion p = test::LeerPosicion(Dir / "positions" / (Nombre + ".txt"));
        test::Cargar(Tablero, p);
        const test::Foto Antes(Tablero);
        ProfundidadMaxima = Prof;
        for (const std::int32_t Hilos : {1, 2, 8}) {
            const std::string Caso = Nombre + " depth " + std::to_string(Prof) + " threads " + std::to_string(Hilos);
            std::int32_t f = SinPunto, c = SinPunto;
            EXPECT_TRUE(Hecho =
                            ElegirClasica(Tablero, f, c, p.Turno, ProfundidadMaxima, Jugador().Azar(), nullptr, Hilos));
            EXPECT_EQ(TCelda(f, c), TCelda(Fila, Columna)) << Caso;
            EXPECT_EQ(Hecho.Nodos, Nodos) << Caso;
            EXPECT_TRUE(test::Foto(Tablero) == Antes) << Caso;

            f = c = SinPunto;
            EXPECT_TRUE(Hecho = ElegirClasica(Tablero, f, c, p.Turno, ProfundidadMaxima, Jugador().Azar(), nullptr,
                                              Hilos, &Pool));
            EXPECT_EQ(TCelda(f, c), TCelda(Fila, Columna)) << Caso << " kept workers";
            EXPECT_EQ(Hecho.Nodos, Nodos) << Caso << " kept workers";

            // The player's choice, on its own copy of the board and watched
            // by a control, is the same search: progress reporting changes
            // nothing, and at the end every top-level candidate is decided.
            TControlBusqueda Control;
            const TEleccion e =
                Jugador().ElegirJugada(Tablero, p.Turno, SinPunto, SinPunto, TLimites{.Hilos = Hilos}, &Control);
            EXPECT_TRUE(e.Hecha);
            EXPECT_EQ(TCelda(e.Fila, e.Columna), TCelda(Fila, Columna)) << Caso;
            EXPECT_EQ(e.Nodos, Nodos) << Caso;
            TListaEstados Candidatas;
            Tablero.Zona().Candidatas(Candidatas);
            EXPECT_EQ(Control.Total.load(), static_cast<std::int32_t>(Candidatas.Count())) << Caso;
            EXPECT_EQ(Control.Decididas.load(), Control.Total.load()) << Caso;
        }
        ++Comprobadas;
    }
    EXPECT_GE(Comprobadas, 30);  // every position at depths 1 to 3
}

}  // namespace
}  // namespace gemora
