#include "gemora_game.h"

using gemora::TFicha;

TPartida::TPartida(QObject* Parent) : QObject(Parent) {
    Tablero.FijarPerfil(&Computadora.IA);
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
    RelojRepeticion.setInterval(IntervaloRepeticion);
    connect(&RelojRepeticion, &QTimer::timeout, this, &TPartida::PasoSiguiente);
    RelojProgreso.setInterval(250);
    connect(&RelojProgreso, &QTimer::timeout, this, [this] { emit Progreso(Decididas(), Total(), Milisegundos()); });
}

TPartida::~TPartida() { Detener(); }

void TPartida::Nueva(TFicha Inicial, bool ContraComputadora) {
    Detener();
    DetenerRepeticion();
    if (Terminada)
        UltimaGanada =
            std::make_unique<gemora::TPartidaGuardada>(gemora::DescribirPartida(Tablero, Perfiles, Computadora, {}));
    Tablero.Nueva();
    Perfiles.clear();
    Turno = Inicial;
    Empieza = Inicial;
    Terminada = false;
    EsComputadora[0] = false;
    EsComputadora[1] = ContraComputadora;
    Arranque.start();
}

void TPartida::FijarContrincante(bool ContraComputadora) { EsComputadora[1] = ContraComputadora; }

TPartida::TJugadaHecha TPartida::Jugar(std::int32_t Fila, std::int32_t Columna) {
    DetenerRepeticion();
    TJugadaHecha r;
    r.Rechazo = Terminada ? RechazoTerminada : Tablero.Rechazo(Fila, Columna);
    if (r.Rechazo != nullptr) {
        // A refused choice of the computer (the opening rules do not look
        // at the board) leaves the turn with it; playing by itself, it
        // draws again at once, otherwise a click asks again.
        if (TurnoDeComputadora() && JugarSolo) Arranque.start();
        return r;
    }
    Tablero.PonerGema(Fila, Columna, Turno, r.Linea, r.CapturasHechas);
    Perfiles.push_back(Computadora.IA);
    r.Ganadora = r.Linea >= 5 || Tablero.Capturas(Turno) >= 5;
    Terminada = r.Ganadora;
    if (!r.Ganadora) {
        Turno = gemora::Contrario(Turno);
        Arranque.start();
    }
    return r;
}

bool TPartida::Deshacer(gemora::TListaEstados& Cambiadas, std::int32_t& Fila, std::int32_t& Columna) {
    Detener();
    DetenerRepeticion();
    Arranque.stop();
    if (Tablero.Historia().Vacio()) return false;
    // The newest record is the gem of the newest move: its side moves again.
    Turno = Tablero.Historia()[Tablero.Historia().Count() - 1].Ficha;
    Tablero.DeshacerJugada(Cambiadas, Fila, Columna);
    if (!Perfiles.empty()) Perfiles.pop_back();
    Terminada = false;
    return true;
}

gemora::TPartidaGuardada TPartida::Describir(const gemora::TOpcionesPartida& Opciones) const {
    gemora::TOpcionesPartida o = Opciones;
    o.Empieza = Empieza;
    return gemora::DescribirPartida(Repeticion ? Repeticion->Final : Tablero, Perfiles, Computadora, o);
}

void TPartida::Abrir(gemora::TPartidaGuardada&& Partida) {
    Detener();
    DetenerRepeticion();
    Arranque.stop();
    Turno = Partida.Turno;
    Terminada = Partida.Terminada;
    Empieza = Partida.Opciones.Empieza;
    EsComputadora[0] = false;
    EsComputadora[1] = Partida.Opciones.ContraComputadora;
    gemora::AplicarPartida(std::move(Partida), Tablero, Computadora, Perfiles);
    Arranque.start();
}

std::size_t TPartida::TotalRepeticion() const noexcept { return Repeticion ? Repeticion->Partida.Jugadas.size() : 0; }

void TPartida::Repetir() {
    Detener();
    DetenerRepeticion();
    Arranque.stop();
    if (!HayRepeticion()) return;
    Repeticion = std::make_unique<TRepeticion>();
    Repeticion->Partida =
        Tablero.Historia().Vacio() ? *UltimaGanada : gemora::DescribirPartida(Tablero, Perfiles, Computadora, {});
    Repeticion->Final = Tablero;
    Paso = 0;
    Tablero.Nueva();
    Tablero.FijarPerfil(&Repeticion->Perfil);
    RelojRepeticion.start();
    emit RepeticionCambio(true);
}

void TPartida::PasoSiguiente() {
    if (!Repeticion) return;
    const gemora::TJugadaGuardada& j = Repeticion->Partida.Jugadas[Paso++];
    Repeticion->Perfil = j.Perfil;
    std::int32_t Linea = 0, Hechas = 0;
    Tablero.PonerGema(j.Fila, j.Columna, j.Lado, Linea, Hechas);
    emit JugadaRepetida(j.Fila, j.Columna, j.Lado, Hechas);
    if (Repeticion && Paso == Repeticion->Partida.Jugadas.size()) DetenerRepeticion();
}

void TPartida::DetenerRepeticion() {
    if (!Repeticion) return;
    RelojRepeticion.stop();
    // The game exactly as it was before the replay, history included.
    Tablero = std::move(Repeticion->Final);
    Tablero.FijarPerfil(&Computadora.IA);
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
    // Prepared here: the copy of the board and profile, and the opening
    // draws from the player's generator, all on this thread.
    gemora::TBusqueda Busqueda = Computadora.Preparar(Tablero, Turno, Fila, Columna);
    Control = std::make_unique<gemora::TControlBusqueda>();
    Listo.store(false, std::memory_order_relaxed);
    Cronometro.start();
    Hilo = std::thread([this, Busqueda = std::move(Busqueda), C = Control.get()]() mutable {
        // Written field by field: GCC's ThreadSanitizer does not instrument
        // a whole-struct copy, and the test build checks this hand-off.
        const gemora::TEleccion r = Busqueda.Ejecutar(C);
        Resultado.Hecha = r.Hecha;
        Resultado.Fila = r.Fila;
        Resultado.Columna = r.Columna;
        Resultado.Nodos = r.Nodos;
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
    // Read field by field, as the worker writes it.
    const gemora::TEleccion r = {Resultado.Hecha, Resultado.Fila, Resultado.Columna, Resultado.Nodos};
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

std::int32_t TPartida::Total() const noexcept { return Control ? Control->Total.load(std::memory_order_relaxed) : 0; }

qint64 TPartida::Milisegundos() const noexcept { return Pensando() ? Cronometro.elapsed() : 0; }

void TPartida::FijarAutomatico(bool Activo) {
    JugarSolo = Activo;
    Arranque.start();
}

void TPartida::QuizaPensar() {
    if (JugarSolo && TurnoDeComputadora() && !Pensando() && !Repitiendo() && !Terminada) emit DebePensar();
}
