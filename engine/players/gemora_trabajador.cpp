/*
 * Queues jobs for one thread and gives back a future for each. Encargar wraps the job in a
 * packaged_task, which carries its result or its exception to the future; Bucle takes tasks from
 * the front and runs them with the lock released, so new jobs can be queued meanwhile.
 */
#include "gemora_trabajador.h"

#include <system_error>
#include <utility>

namespace gemora {

TTrabajador::TTrabajador() {
    try {
        Hilo = std::thread([this] { Bucle(); });
    } catch (const std::system_error&) {
        // No thread: Encargar runs every job itself.
    }
}

TTrabajador::~TTrabajador() {
    if (!Hilo.joinable()) return;
    {
        std::lock_guard<std::mutex> l(Cerrojo);
        Fin = true;
    }
    Aviso.notify_one();
    Hilo.join();
}

std::future<TEleccion> TTrabajador::Encargar(std::function<TEleccion()> Trabajo) {
    std::packaged_task<TEleccion()> Tarea(std::move(Trabajo));
    std::future<TEleccion> Resultado = Tarea.get_future();
    if (!Hilo.joinable()) {
        Tarea();
        return Resultado;
    }
    {
        std::lock_guard<std::mutex> l(Cerrojo);
        Pendientes.push_back(std::move(Tarea));
    }
    Aviso.notify_one();
    return Resultado;
}

void TTrabajador::Bucle() {
    for (;;) {
        std::packaged_task<TEleccion()> Tarea;
        {
            std::unique_lock<std::mutex> l(Cerrojo);
            Aviso.wait(l, [this] { return !Pendientes.empty() || Fin; });
            // Fin alone does not end the loop: jobs still queued run first, so their futures get a
            // result.
            if (Pendientes.empty()) return;
            Tarea = std::move(Pendientes.front());
            Pendientes.pop_front();
        }
        Tarea();
    }
}

}  // namespace gemora
