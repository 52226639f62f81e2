// Worker threads kept between searches: started once, handed each search's
// per-thread work, and waited for. A search then costs no thread start.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace gemora {

class TPoolHilos {
public:
    // How a worker's thread is started: std::thread by default; tests give
    // one that fails.
    using TArranque = std::function<std::thread(std::function<void()>)>;

    // Starts up to Hilos workers. A thread the system refuses to start
    // (std::system_error) is left out, and so are the ones after it: Hilos()
    // tells how many run, and the pool works with fewer, or with none (the
    // caller then does all the work itself).
    explicit TPoolHilos(std::int32_t Hilos, const TArranque& Arranque = {});
    // Lets the workers finish and joins them.
    ~TPoolHilos();
    TPoolHilos(const TPoolHilos&) = delete;
    TPoolHilos& operator=(const TPoolHilos&) = delete;

    std::int32_t Hilos() const noexcept { return static_cast<std::int32_t>(Obreros.size()); }

    // Runs Tarea(0) on the calling thread and Tarea(1) .. Tarea(m) on m
    // workers, m being n cut to Hilos(), and returns m once every one has
    // returned. A call made while another runs gets no workers (m is 0):
    // work shared this way must come out the same whoever does it. An
    // exception from any part is raised here, after all have returned.
    template <class F>
    std::int32_t Ejecutar(std::int32_t n, F& Tarea) {
        return Repartir(
            n, [](void* d, std::int32_t k) { (*static_cast<F*>(d))(k); }, &Tarea);
    }

private:
    using TLlamada = void (*)(void*, std::int32_t);
    std::int32_t Repartir(std::int32_t n, TLlamada Llamar, void* Datos);
    void Obrar(std::int32_t k);

    std::vector<std::thread> Obreros;
    std::mutex EnUso;  // held by the call the workers serve
    // The round's work, under the lock: workers 1 .. Activos run it.
    std::mutex Cerrojo;
    std::condition_variable Hay, Hecho;
    std::uint64_t Ronda = 0;
    std::int32_t Activos = 0, Pendientes = 0;
    TLlamada Llamada = nullptr;
    void* Datos = nullptr;
    std::exception_ptr Error;
    bool Salir = false;
};

}  // namespace gemora
