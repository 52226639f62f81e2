// Worker threads kept between searches: each round runs every part once and
// waits for all of them, and a pool the system lets start fewer threads, or
// none, still searches exactly as one thread does.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "gemora_pool.h"
#include "test_support.h"

namespace gemora {
namespace {

// Starts the first Cuantos threads, then refuses as a system out of threads
// does.
TPoolHilos::TArranque FallaTras(int Cuantos) {
    auto Arrancados = std::make_shared<int>(0);
    return [Arrancados, Cuantos](std::function<void()> Cuerpo) {
        if ((*Arrancados)++ >= Cuantos)
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        return std::thread(std::move(Cuerpo));
    };
}

TEST(Pool, EveryRoundRunsEachPartOnceAndReturnsWhenAllHave) {
    TPoolHilos Pool(3);
    ASSERT_EQ(Pool.Hilos(), 3);
    for (int Ronda = 0; Ronda < 300; ++Ronda) {
        const std::int32_t Pedidos = Ronda % 5;  // 4 is cut to the pool's 3
        std::atomic<int> Veces[5] = {};
        auto Tarea = [&](std::int32_t k) {
            if (k == Ronda % 4) std::this_thread::yield();  // a part that ends late
            Veces[k].fetch_add(1, std::memory_order_relaxed);
        };
        ASSERT_EQ(Pool.Ejecutar(Pedidos, Tarea), std::min(Pedidos, 3));
        for (int k = 0; k < 5; ++k)
            ASSERT_EQ(Veces[k].load(), k <= std::min(Pedidos, 3) ? 1 : 0) << "round " << Ronda << " part " << k;
    }
}

TEST(Pool, AnExceptionReachesTheCallerAfterEveryPartHasReturned) {
    TPoolHilos Pool(2);
    for (const std::int32_t Falla : {0, 2}) {
        std::atomic<int> Terminadas{0};
        auto Tarea = [&](std::int32_t k) {
            if (k == Falla) throw std::runtime_error("part failed");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ++Terminadas;
        };
        EXPECT_THROW(Pool.Ejecutar(2, Tarea), std::runtime_error);
        EXPECT_EQ(Terminadas.load(), 2) << "part " << Falla << " failed";
    }
    std::atomic<int> Veces{0};
    auto Cuenta = [&](std::int32_t) { ++Veces; };
    Pool.Ejecutar(2, Cuenta);
    EXPECT_EQ(Veces.load(), 3);
}

// Two owners' searches at once on one pool: one gets the workers, the other
// none; each call's parts all run once.
TEST(Pool, ACallWhileAnotherRunsDoesItsPartsOnItsOwnThread) {
    TPoolHilos Pool(2);
    auto Llamar = [&Pool](int& Mal) {
        for (int Ronda = 0; Ronda < 300; ++Ronda) {
            std::atomic<int> Veces[3] = {};
            auto Tarea = [&](std::int32_t k) { Veces[k].fetch_add(1, std::memory_order_relaxed); };
            const std::int32_t m = Pool.Ejecutar(2, Tarea);
            for (int k = 0; k < 3; ++k) Mal += Veces[k].load() != (k <= m ? 1 : 0);
        }
    };
    int Mal[2] = {0, 0};
    std::thread Otro(Llamar, std::ref(Mal[1]));
    Llamar(Mal[0]);
    Otro.join();
    EXPECT_EQ(Mal[0] + Mal[1], 0);
}

class PoolSearch : public test::EngineTest {};

// The choice and the placements counted on 8 threads from a pool that could
// start 2 of its 7 workers, or none, kept for several searches, are the one
// thread's.
TEST_F(PoolSearch, ThreadsTheSystemRefusesLeaveASmallerPoolThatSearchesTheSame) {
    TPoolHilos Cojo(7, FallaTras(2)), Vacio(7, FallaTras(0));
    EXPECT_EQ(Cojo.Hilos(), 2);
    EXPECT_EQ(Vacio.Hilos(), 0);
    const std::filesystem::path Dir(GEMORA_BENCH_DIR);
    for (const char* Nombre : {"middle", "capture", "four"}) {
        const test::Posicion p = test::LeerPosicion(Dir / "positions" / (std::string(Nombre) + ".txt"));
        test::Cargar(Tablero, p);
        std::int32_t f1 = SinPunto, c1 = SinPunto;
        ASSERT_TRUE(Hecho = BuscarClasica(Tablero, f1, c1, p.Turno, 3));
        const std::uint64_t Nodos = Hecho.Nodos;
        for (TPoolHilos* Pool : {&Cojo, &Vacio}) {
            std::int32_t f = SinPunto, c = SinPunto;
            EXPECT_TRUE(Hecho = BuscarClasica(Tablero, f, c, p.Turno, 3, nullptr, 8, Pool));
            EXPECT_EQ(TCelda(f, c), TCelda(f1, c1)) << Nombre;
            EXPECT_EQ(Hecho.Nodos, Nodos) << Nombre;
        }
    }
}

}  // namespace
}  // namespace gemora
