/*
 * Runs the expert's work on a kept thread and reports it by signals. Revisar replaces any job
 * under way, while Valorar gives way to a running review. Both hand Empezar a task that writes
 * into a shared TEstado, and the future only tells when it has ended. Sondear polls it and emits
 * the progress or the result.
 */
#include "gemora_revisor.h"

#include <chrono>
#include <utility>

#include "gemora_jugador.h"

TRevisor::TRevisor(QObject* Parent) : QObject(Parent) {
    // On the machine's threads.
    LimitesRevision.TiempoMs = MsRevision;
    LimitesValoracion.TiempoMs = MsValoracion;
    Sondeo.setInterval(50);
    connect(&Sondeo, &QTimer::timeout, this, &TRevisor::Sondear);
}

TRevisor::~TRevisor() { Detener(); }

void TRevisor::FijarLimites(const gemora::TLimites& Revision, const gemora::TLimites& Valoracion) {
    LimitesRevision = Revision;
    LimitesValoracion = Valoracion;
}

void TRevisor::Empezar(std::function<gemora::TEleccion()> Tarea, bool Revision) {
    EsRevision = Revision;
    Trabajo = Hilo.Encargar(std::move(Tarea));
    Sondeo.start();
}

void TRevisor::Revisar(std::vector<gemora::TJugadaGuardada> Jugadas) {
    Detener();
    Copia = std::move(Jugadas);
    Estado = std::make_shared<TEstado>();
    // The task gets its own copies of the moves and limits, so FijarLimites affects only later
    // jobs.
    Empezar(
        [this, e = Estado, j = Copia, l = LimitesRevision] {
            // The counters only feed the progress signal, so relaxed order is enough; the results
            // are read after get().
            e->Revision = Analista.Revisar(j, l, &e->Control, [&e](int Hechas, int Total) {
                e->Hechas.store(Hechas, std::memory_order_relaxed);
                e->Total.store(Total, std::memory_order_relaxed);
            });
            return gemora::TEleccion{};
        },
        true);
    emit Avance(0, static_cast<int>(Copia.size()));
}

void TRevisor::Valorar(const gemora::TTablero& Tablero, gemora::TFicha Lado) {
    if (Revisando()) return;
    Detener();
    Estado = std::make_shared<TEstado>();
    LadoValorado = Lado;
    Empezar(
        [this, e = Estado, p = gemora::TJugadorNivel::Situacion(Tablero), Lado, l = LimitesValoracion] {
            e->Valoracion = Analista.Valorar(p, Lado, l, &e->Control);
            return gemora::TEleccion{};
        },
        false);
}

void TRevisor::Detener() {
    if (!Trabajo.valid()) return;
    Estado->Control.Parar.store(true, std::memory_order_relaxed);
    // Waits for the task to return, since it uses Analista through this; the destructor and the
    // next job both rely on that.
    Trabajo.get();
    Sondeo.stop();
    Estado.reset();
}

void TRevisor::Sondear() {
    if (!Trabajo.valid()) {
        Sondeo.stop();
        return;
    }
    if (Trabajo.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        if (EsRevision)
            emit Avance(Estado->Hechas.load(std::memory_order_relaxed), Estado->Total.load(std::memory_order_relaxed));
        return;
    }
    Trabajo.get();
    Sondeo.stop();
    // Taken out first: a slot may start another job, which replaces Estado, while the signal still
    // refers to this result.
    const std::shared_ptr<TEstado> e = std::move(Estado);
    if (EsRevision) {
        // Empty only when it was stopped, which Detener already dropped.
        if (e->Revision.size() == Copia.size()) emit Revisada(e->Revision);
    } else if (e->Valoracion.Hecha) {
        emit Valorada(LadoValorado, e->Valoracion.Probabilidad);
    }
}
