// The expert's work for the windows, on a kept thread of its own so that
// the window stays usable: the review of a whole game (a copy of its moves),
// with its progress, and the short valuation of one position that the
// status bar shows. One job at a time; either is stopped at once and its
// result then dropped, so that nothing half done ever arrives.
#pragma once

#include <QObject>
#include <QTimer>

#include <atomic>
#include <future>
#include <memory>
#include <vector>

#include "gemora_analisis.h"
#include "gemora_trabajador.h"

class TRevisor : public QObject {
    Q_OBJECT
public:
    // The budget of each position of a review, and of a valuation.
    static constexpr int MsRevision = 800;
    static constexpr int MsValoracion = 500;

    explicit TRevisor(QObject* Parent = nullptr);
    // Stops the job under way and waits for it.
    ~TRevisor() override;

    // The budgets, for tests that want repeatable results (a node budget on
    // one thread); by default the times above on the machine's threads.
    void FijarLimites(const gemora::TLimites& Revision, const gemora::TLimites& Valoracion);

    // Starts the review of these moves; a valuation under way is dropped.
    // Ends with Revisada, unless stopped first.
    void Revisar(std::vector<gemora::TJugadaGuardada> Jugadas);
    bool Revisando() const noexcept { return Trabajo.valid() && EsRevision; }
    // The moves under review, or reviewed last.
    const std::vector<gemora::TJugadaGuardada>& Jugadas() const noexcept { return Copia; }

    // Starts the valuation of Lado to move on the board; ends with Valorada.
    // Nothing starts while a review runs.
    void Valorar(const gemora::TTablero& Tablero, gemora::TFicha Lado);
    bool Valorando() const noexcept { return Trabajo.valid() && !EsRevision; }

    // Stops the job under way, if any, and waits for it: nothing of it
    // arrives.
    void Detener();

signals:
    // Positions valued so far, out of how many.
    void Avance(int Hechas, int Total);
    void Revisada(const std::vector<gemora::TRevisionJugada>& Revision);
    // The chance of the side to move, in thousandths.
    void Valorada(gemora::TFicha Lado, int Probabilidad);

private:
    void Sondear();
    void Empezar(std::function<gemora::TEleccion()> Tarea, bool Revision);

    // What the kept thread writes while the job runs, read here once it
    // has ended (the progress, while it runs).
    struct TEstado {
        gemora::TControlBusqueda Control;
        std::atomic<int> Hechas{0};
        std::atomic<int> Total{0};
        std::vector<gemora::TRevisionJugada> Revision;
        gemora::TValoracion Valoracion;
    };

    gemora::TLimites LimitesRevision;
    gemora::TLimites LimitesValoracion;
    gemora::TAnalista Analista;  // used by the kept thread alone
    gemora::TTrabajador Hilo;
    std::shared_ptr<TEstado> Estado;
    std::future<gemora::TEleccion> Trabajo;
    bool EsRevision = false;
    gemora::TFicha LadoValorado = 0;
    std::vector<gemora::TJugadaGuardada> Copia;
    QTimer Sondeo;
};
