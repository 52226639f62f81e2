#include "gemora_game.h"


using gemora::TFicha;

TPartida::TPartida(QObject* Parent) : QObject(Parent) {
    Tablero.Perfil = &Computadora.IA;
    Computadora.AzarPropio.SembrarDelReloj();
    // The computer's own start when playing by itself is queued, so that the
    // window shows the move or the new game first; a take-back or a stop
    // cancels a start still pending.
    Arranque.setSingleShot(true);
    Arranque.setInterval(0);
    connect(&Arranque, &QTimer::timeout, this, &TPartida::QuizaPensar);
    // The worker's end is noticed within this many milliseconds.
    Sondeo.setInterval(10);
    connect(&Sondeo, &QTimer::timeout, this, &TPartida::Sondear);
    RelojProgreso.setInterval(250);
    connect(&RelojProgreso, &QTimer::timeout, this,
            [this] { emit Progreso(Decididas(), Total(), Milisegundos()); });
}

TPartida::~TPartida() { Detener(); }

void TPartida::Nueva(TFicha Inicial, bool ContraComputadora) {
    Detener();
    Tablero.Nueva();
    Turno = Inicial;
    EsComputadora[0] = false;
    EsComputadora[1] = ContraComputadora;
    Arranque.start();
}

void TPartida::FijarContrincante(bool ContraComputadora) { EsComputadora[1] = ContraComputadora; }

TPartida::TJugadaHecha TPartida::Jugar(std::int32_t Fila, std::int32_t Columna) {
    TJugadaHecha r;
    r.Rechazo = Tablero.Rechazo(Fila, Columna);
    if (r.Rechazo != nullptr) {
        // A refused choice of the computer (the opening rules do not look
        // at the board) leaves the turn with it; playing by itself, it
        // draws again at once, otherwise a click asks again.
        if (TurnoDeComputadora() && JugarSolo) Arranque.start();
        return r;
    }
    Tablero.PonerGema(Fila, Columna, Turno, r.Linea, r.CapturasHechas);
    r.Ganadora = r.Linea >= 5 || Tablero.Capturas[Turno] >= 5;
    if (!r.Ganadora) {
        Turno = gemora::Contrario(Turno);
        Arranque.start();
    }
    return r;
}

bool TPartida::Deshacer(gemora::TListaEstados& Cambiadas, std::int32_t& Fila, std::int32_t& Columna) {
    Detener();
    Arranque.stop();
    if (Tablero.Historia.Vacio()) return false;
    Tablero.DeshacerJugada(Cambiadas, Fila, Columna);
    Turno = gemora::Contrario(Turno);
    return true;
}

void TPartida::Pensar(std::int32_t Fila, std::int32_t Columna) { Empezar(Fila, Columna, false); }

void TPartida::Sugerir(std::int32_t Fila, std::int32_t Columna) { Empezar(Fila, Columna, true); }

void TPartida::Empezar(std::int32_t Fila, std::int32_t Columna, bool Sugerencia) {
    if (Pensando()) return;
    EsSugerencia = Sugerencia;
    // Prepared here: the copy of the board and profile, and the opening
    // draws from the player's generator, all on this thread.
    gemora::TBusqueda Busqueda = Computadora.Preparar(Tablero, Turno, Fila, Columna);
    Control = std::make_unique<gemora::TControlBusqueda>();
    Listo.store(false, std::memory_order_relaxed);
    Cronometro.start();
    Hilo = std::thread([this, Busqueda = std::move(Busqueda), C = Control.get()]() mutable {
        Resultado = Busqueda.Ejecutar(C);
        Listo.store(true, std::memory_order_release);
    });
    Sondeo.start();
    RelojProgreso.start();
    emit PensandoCambio(true);
    emit Progreso(0, 0, 0);
}

void TPartida::Sondear() {
    if (Listo.load(std::memory_order_acquire)) Terminado();
}

void TPartida::Terminado() {
    Hilo.join();
    const gemora::TEleccion r = Resultado;
    Control.reset();
    Sondeo.stop();
    RelojProgreso.stop();
    emit PensandoCambio(false);
    if (!r.Hecha) return;
    Nodos = r.Nodos;
    if (EsSugerencia)
        emit SugerenciaElegida(r.Fila, r.Columna);
    else
        emit JugadaElegida(r.Fila, r.Columna);
}

void TPartida::Detener() {
    if (!Pensando()) return;
    Control->Parar.store(true, std::memory_order_relaxed);
    // The stopped search's result is dropped: nothing of it arrives.
    Hilo.join();
    Control.reset();
    Sondeo.stop();
    RelojProgreso.stop();
    emit PensandoCambio(false);
}

std::int32_t TPartida::Decididas() const noexcept {
    return Control ? Control->Decididas.load(std::memory_order_relaxed) : 0;
}

std::int32_t TPartida::Total() const noexcept {
    return Control ? Control->Total.load(std::memory_order_relaxed) : 0;
}

qint64 TPartida::Milisegundos() const noexcept { return Pensando() ? Cronometro.elapsed() : 0; }

void TPartida::FijarAutomatico(bool Activo) {
    JugarSolo = Activo;
    Arranque.start();
}

void TPartida::QuizaPensar() {
    if (JugarSolo && TurnoDeComputadora() && !Pensando()) emit DebePensar();
}
