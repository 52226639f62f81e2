#include "gemora_game.h"

#include <QDateTime>

#include <chrono>
#include <utility>

using gemora::TFicha;

TPartida::TPartida(QObject* Parent) : QObject(Parent) {
    Motor.Clasico().SembrarDelReloj();
    Motor.JugadorNivel().Sembrar(static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch()));
    // The computer's own start when playing by itself is queued, so that the
    // window shows the move or the new game first; a take-back or a stop
    // cancels a start still pending.
    Arranque.setSingleShot(true);
    Arranque.setInterval(0);
    connect(&Arranque, &QTimer::timeout, this, &TPartida::QuizaPensar);
    // The search's end is noticed within this many milliseconds.
    Sondeo.setInterval(10);
    connect(&Sondeo, &QTimer::timeout, this, &TPartida::Sondear);
    RelojRepeticion.setInterval(IntervaloRepeticion);
    connect(&RelojRepeticion, &QTimer::timeout, this, &TPartida::PasoSiguiente);
    RelojProgreso.setInterval(250);
    connect(&RelojProgreso, &QTimer::timeout, this, [this] { emit Progreso(Decididas(), Total(), Milisegundos()); });
}

TPartida::~TPartida() { Detener(); }

void TPartida::Nueva(gemora::TTurnoInicial Regla, bool ContraComputadora) {
    Detener();
    DetenerRepeticion();
    Motor.Nueva(Regla, ContraComputadora);
    DesdeJugada.invalidate();
    Arranque.start();
}

void TPartida::FijarContrincante(bool ContraComputadora) { Motor.FijarContrincante(ContraComputadora); }

TPartida::TJugadaHecha TPartida::Jugar(std::int32_t Fila, std::int32_t Columna) {
    DetenerRepeticion();
    const TJugadaHecha r = Motor.Jugar(Fila, Columna);
    if (r.Rechazo == nullptr) DesdeJugada.start();
    if (r.Rechazo != nullptr) {
        // A refused choice of the computer (the opening rules do not look
        // at the board) leaves the turn with it; playing by itself, it
        // draws again at once, otherwise a click asks again.
        if (TurnoDeComputadora() && JugarSolo) Arranque.start();
        return r;
    }
    if (!r.Ganadora) Arranque.start();
    return r;
}

bool TPartida::Deshacer(gemora::TListaEstados& Cambiadas, std::int32_t& Fila, std::int32_t& Columna) {
    Detener();
    DetenerRepeticion();
    Arranque.stop();
    DesdeJugada.invalidate();
    return Motor.Deshacer(Cambiadas, Fila, Columna);
}

void TPartida::Situar(const gemora::TTablero& Posicion, TFicha Turno) {
    Detener();
    DetenerRepeticion();
    Arranque.stop();
    Motor.Situar(Posicion, Turno);
    DesdeJugada.invalidate();
}

gemora::TPartidaGuardada TPartida::Describir(const gemora::TOpcionesPartida& Opciones) const {
    if (Motor.Tablero().Historia().Vacio() && Motor.UltimaGanada() != nullptr) {
        gemora::TPartidaGuardada Ganada = *Motor.UltimaGanada();
        const gemora::TFicha Empieza = Ganada.Opciones.Empieza;
        Ganada.Opciones = Opciones;
        Ganada.Opciones.Empieza = Empieza;
        return Ganada;
    }
    return Motor.Describir(Opciones);
}

void TPartida::Abrir(gemora::TPartidaGuardada&& Partida) {
    Detener();
    DetenerRepeticion();
    Arranque.stop();
    Motor.Abrir(std::move(Partida));
    DesdeJugada.invalidate();
    Arranque.start();
}

const gemora::TTablero& TPartida::Tablero() const noexcept {
    return Repeticion ? Repeticion->Tablero : Motor.Tablero();
}

bool TPartida::HayRepeticion() const noexcept {
    return !Motor.Tablero().Historia().Vacio() || Motor.UltimaGanada() != nullptr;
}

std::size_t TPartida::TotalRepeticion() const noexcept { return Repeticion ? Repeticion->Partida.Jugadas.size() : 0; }

void TPartida::Repetir() {
    Detener();
    DetenerRepeticion();
    Arranque.stop();
    if (!HayRepeticion()) return;
    Repeticion = std::make_unique<TRepeticion>();
    Repeticion->Partida = Motor.Tablero().Historia().Vacio() ? *Motor.UltimaGanada() : Motor.Describir({});
    Repeticion->Tablero.FijarPerfil(&Repeticion->Perfil);
    Paso = 0;
    RelojRepeticion.start();
    emit RepeticionCambio(true);
}

void TPartida::PasoSiguiente() {
    if (!Repeticion) return;
    const gemora::TJugadaGuardada& j = Repeticion->Partida.Jugadas[Paso++];
    Repeticion->Perfil = j.Perfil;
    std::int32_t Linea = 0, Hechas = 0;
    Repeticion->Tablero.PonerGema(j.Fila, j.Columna, j.Lado, Linea, Hechas);
    emit JugadaRepetida(j.Fila, j.Columna, j.Lado, Hechas);
    if (Repeticion && Paso == Repeticion->Partida.Jugadas.size()) DetenerRepeticion();
}

void TPartida::DetenerRepeticion() {
    if (!Repeticion) return;
    RelojRepeticion.stop();
    // The game was never touched: showing it again is all.
    Repeticion.reset();
    Paso = 0;
    emit RepeticionCambio(false);
    Arranque.start();
}

void TPartida::Pensar(std::int32_t Fila, std::int32_t Columna) { Empezar(Fila, Columna, false); }

void TPartida::Sugerir(std::int32_t Fila, std::int32_t Columna) { Empezar(Fila, Columna, true); }

void TPartida::Empezar(std::int32_t Fila, std::int32_t Columna, bool Sugerencia) {
    if (Pensando()) return;
    DetenerRepeticion();
    EsSugerencia = Sugerencia;
    Pausada = std::exchange(PorSiSolo, false) && !Sugerencia && DesdeJugada.isValid();
    // A hint comes from the strongest level; otherwise the side's own player
    // when it thinks, and for a person's side (the force button) the
    // computer in use.
    gemora::TJugador& Quien = Sugerencia             ? Motor.Consejero()
                              : TurnoDeComputadora() ? Motor.Jugador(Motor.Turno())
                                                     : Motor.Computadora();
    if (!Quien.ConHilo() && !HiloAvisado) {
        HiloAvisado = true;
        emit SinHilo(QStringLiteral("No se pudo crear el hilo de la computadora: piensa con la ventana en espera."));
    }
    Control = std::make_unique<gemora::TControlBusqueda>();
    Cronometro.start();
    // Prepared on this thread (the copy of the board, the opening draws),
    // run on the player's, on the machine's cores; a hint with the hint's
    // time, any other choice with the player's own.
    const gemora::TLimites Limites = Sugerencia ? gemora::TJuego::LimitesConsejo(0) : gemora::TLimites{};
    Futuro = Quien.Pensar(Motor.Tablero(), Motor.Turno(), Fila, Columna, Limites, Control.get());
    Sondeo.start();
    RelojProgreso.start();
    emit PensandoCambio(true);
    emit Progreso(0, 0, 0);
}

void TPartida::Sondear() {
    if (!Futuro.valid() || Futuro.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // A choice that would follow the move it answers too closely waits; the
    // game is still thinking meanwhile.
    if (Pausada && DesdeJugada.elapsed() < PausaRespuesta) return;
    Terminado();
}

void TPartida::Terminado() {
    const gemora::TEleccion r = Futuro.get();
    Control.reset();
    Sondeo.stop();
    RelojProgreso.stop();
    emit PensandoCambio(false);
    if (!r.Hecha) return;
    NodosUltima = r.Nodos;
    if (EsSugerencia)
        emit SugerenciaElegida(r.Fila, r.Columna);
    else
        emit JugadaElegida(r.Fila, r.Columna);
}

void TPartida::Detener() {
    if (!Pensando()) return;
    Control->Parar.store(true, std::memory_order_relaxed);
    // The stopped search's result is dropped: nothing of it arrives.
    Futuro.get();
    Control.reset();
    Sondeo.stop();
    RelojProgreso.stop();
    emit PensandoCambio(false);
}

std::int32_t TPartida::Decididas() const noexcept {
    return Control ? Control->Decididas.load(std::memory_order_relaxed) : 0;
}

std::int32_t TPartida::Total() const noexcept { return Control ? Control->Total.load(std::memory_order_relaxed) : 0; }

qint64 TPartida::Milisegundos() const noexcept { return Pensando() ? Cronometro.elapsed() : 0; }

std::int32_t TPartida::ProfundidadAlcanzada() const noexcept {
    return Control ? Control->Profundidad.load(std::memory_order_relaxed) : 0;
}

std::pair<std::int32_t, std::int32_t> TPartida::MejorPunto() const noexcept {
    if (!Control) return {gemora::SinPunto, gemora::SinPunto};
    return {Control->MejorFila.load(std::memory_order_relaxed), Control->MejorColumna.load(std::memory_order_relaxed)};
}

std::uint64_t TPartida::NodosVistos() const noexcept {
    return Control ? Control->Nodos.load(std::memory_order_relaxed) : 0;
}

void TPartida::FijarAutomatico(bool Activo) {
    JugarSolo = Activo;
    Arranque.start();
}

void TPartida::Retener(bool Si) {
    Retenida = Si;
    if (!Retenida) Arranque.start();
}

std::vector<std::pair<std::int32_t, std::int32_t>> TPartida::LineaGanadora() const {
    const gemora::TTablero& t = Motor.Tablero();
    if (!Terminada() || !gemora::EsPunto(t.UltimaFila())) return {};
    auto Linea = gemora::LineaPor(t.Zona(), t.UltimaFila(), t.UltimaColumna());
    if (!gemora::EsGanadora(static_cast<std::int32_t>(Linea.size()), 0)) return {};
    return Linea;
}

void TPartida::QuizaPensar() {
    if (Retenida || !JugarSolo || !TurnoDeComputadora() || Pensando() || Repitiendo() || Terminada()) return;
    PorSiSolo = true;
    emit DebePensar();
    PorSiSolo = false;
}
