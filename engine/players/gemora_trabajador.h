// A thread kept for a computer player's searches, so that asking for a move
// does not start one: it runs one job at a time and hands each result back
// through a future, in the order they were asked for. A machine that
// refuses the thread leaves the player usable: the jobs then run on the
// caller's thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

#include "gemora_eleccion.h"

namespace gemora {

class TTrabajador {
public:
    TTrabajador();
    // Waits for the job under way (its caller stops it first) and ends the
    // thread.
    ~TTrabajador();
    TTrabajador(const TTrabajador&) = delete;
    TTrabajador& operator=(const TTrabajador&) = delete;

    // Runs the job on the kept thread; its result arrives through the
    // future. Without a thread the job runs here, and the future is ready on
    // return.
    std::future<TEleccion> Encargar(std::function<TEleccion()> Trabajo);

    // Whether the thread could be started.
    bool Disponible() const noexcept { return Hilo.joinable(); }

private:
    void Bucle();

    std::mutex Cerrojo;
    std::condition_variable Aviso;
    std::deque<std::packaged_task<TEleccion()>> Pendientes;  // read and written under the lock
    bool Fin = false;
    std::thread Hilo;
};

}  // namespace gemora
