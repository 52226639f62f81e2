/*
 * Runs a game on top of the board: whose turn it is, whether play has ended, and which player
 * object sits on side 1. PerfilesJugadas runs parallel to the placed gems, one profile a move, so
 * whatever places, takes back or replaces moves must change both. Jugar adds the rules of turn and
 * end to Colocar. Describir gathers the state for saving, and Abrir puts such a description back.
 */
#include "gemora_juego.h"

#include <utility>

namespace gemora {

const char* TextoAviso(TAviso Aviso) noexcept {
    switch (Aviso) {
        case TAviso::Cuatro: return "4 en linea";
        case TAviso::PenultimaCaptura: return "Penúltima captura";
        case TAviso::Tres: return "3 en linea";
        default: return "";
    }
}

TJuego::TJuego()
    : ElClasico(std::make_unique<TJugadorClasico>()),
      Niveles(std::make_unique<TJugadorNivel>()),
      Jugadores{&Persona, ElClasico.get()} {
    Tab.FijarPerfil(&ElClasico->Perfil());
}

void TJuego::Nueva(TTurnoInicial Regla, bool ContraComputadora) {
    TFicha Inicial = 0;
    switch (Regla) {
        case TTurnoInicial::Jugador: break;
        case TTurnoInicial::Oponente: Inicial = 1; break;
        case TTurnoInicial::Aleatorio: Inicial = ElClasico->Azar().Aleatorio(100) >= 50 ? 1 : 0; break;
        // After a win the turn holds the winner: the loser starts.
        case TTurnoInicial::Perdedor: Inicial = Contrario(Lado); break;
    }
    // A finished game must be described before the lines below wipe the board, the profiles and
    // Primero, from which the description is built.
    if (Fin) Ganada = std::make_unique<TPartidaGuardada>(Describir({}));
    Tab.Nueva();
    PerfilesJugadas.clear();
    Lado = Inicial;
    Primero = Inicial;
    Fin = false;
    FijarContrincante(ContraComputadora);
}

// Only the moves go: turn, end flag and opponent stay as they were, unlike in Nueva.
void TJuego::Vaciar() noexcept {
    Tab.Nueva();
    PerfilesJugadas.clear();
}

void TJuego::Situar(const TTablero& Posicion, TFicha Turno) {
    Tab = Posicion;
    Tab.FijarPerfil(&ElClasico->Perfil());
    Lado = Turno;
    Fin = false;
    PerfilesJugadas.clear();
    // Only rgPuesta records count as moves; each gets the present profile, which keeps one entry a
    // move.
    for (std::size_t i = 0; i < Tab.Historia().Count(); ++i)
        if (Tab.Historia()[i].Tipo == rgPuesta) PerfilesJugadas.push_back(ElClasico->Perfil());
}

void TJuego::FijarContrincante(bool ContraComputadora) noexcept {
    ConComputadora = ContraComputadora;
    Jugadores[1] = ContraComputadora ? &Computadora() : static_cast<TJugador*>(&Persona);
}

TJugador& TJuego::Computadora() noexcept {
    return ConNivel ? static_cast<TJugador&>(*Niveles) : static_cast<TJugador&>(*ElClasico);
}

int TJuego::Nivel() const noexcept { return ConNivel ? Niveles->NivelActual() : 0; }

void TJuego::FijarNivel(int Nivel) {
    // A number that is no level selects the classic player and leaves the level player's own
    // setting alone.
    ConNivel = EsNivel(Nivel);
    if (ConNivel) Niveles->FijarNivel(Nivel);
    // Jugadores[1] still points at the player chosen before, so it has to be picked again.
    FijarContrincante(ConComputadora);
}

TJugadorNivel& TJuego::Consejero() {
    if (!Consejo) Consejo = std::make_unique<TJugadorNivel>(NumNiveles);
    return *Consejo;
}

// Checks neither the turn nor the end of the game and changes neither; a refused point returns
// before the board or the profiles are touched.
TJuego::TJugadaHecha TJuego::Colocar(TFicha Quien, std::int32_t Fila, std::int32_t Columna) {
    TJugadaHecha r;
    r.Lado = Quien;
    r.Rechazo = Tab.Rechazo(Fila, Columna);
    if (r.Rechazo != nullptr) return r;
    Tab.PonerGema(Fila, Columna, Quien, r.Linea, r.CapturasHechas);
    PerfilesJugadas.push_back(ElClasico->Perfil());
    r.Ganadora = EsGanadora(r.Linea, Tab.Capturas(Quien));
    r.Aviso = Aviso(r, Tab.Capturas(Quien), {});
    return r;
}

TJuego::TJugadaHecha TJuego::Jugar(std::int32_t Fila, std::int32_t Columna) {
    if (Fin) {
        TJugadaHecha r;
        r.Lado = Lado;
        r.Rechazo = RechazoTerminada;
        return r;
    }
    const TJugadaHecha r = Colocar(Lado, Fila, Columna);
    if (r.Rechazo != nullptr) return r;
    Fin = r.Ganadora;
    // The turn stays with the winner, which the Perdedor rule in Nueva relies on.
    if (!Fin) Lado = Contrario(Lado);
    return r;
}

// Gives one notice at most, the first that fits: a line of 3 whose capture brings the side to 4
// gives PenultimaCaptura, or Tres when Captura is off. Requiring a capture in this move keeps the
// notice from repeating while the total stays at 4.
TAviso TJuego::Aviso(const TJugadaHecha& Hecha, std::int32_t CapturasDelLado, TAvisosActivos Activos) noexcept {
    if (Activos.Cuatro && Hecha.Linea == 4) return TAviso::Cuatro;
    if (Activos.Captura && Hecha.CapturasHechas > 0 && CapturasDelLado == 4) return TAviso::PenultimaCaptura;
    if (Activos.Tres && Hecha.Linea == 3) return TAviso::Tres;
    return TAviso::Ninguno;
}

bool TJuego::Deshacer(TListaEstados& Cambiadas, std::int32_t& Fila, std::int32_t& Columna) {
    if (Tab.Historia().Vacio()) return false;
    // The newest record is the gem of the newest move: its side moves again.
    Lado = Tab.Historia()[Tab.Historia().Count() - 1].Ficha;
    // The side to move has to be read before this call, which takes the move out of the history.
    Tab.DeshacerJugada(Cambiadas, Fila, Columna);
    if (!PerfilesJugadas.empty()) PerfilesJugadas.pop_back();
    // Taking back a winning move reopens the game.
    Fin = false;
    return true;
}

TPartidaGuardada TJuego::Describir(const TOpcionesPartida& Opciones) const {
    TOpcionesPartida o = Opciones;
    // The caller's choice of starter is overridden by the side that really started.
    o.Empieza = Primero;
    TPartidaGuardada p = DescribirPartida(Tab, PerfilesJugadas, *ElClasico, o);
    p.Nivel = Nivel();
    p.Revision = RevisionDe(p.Jugadas);
    return p;
}

void TJuego::FijarRevision(const std::vector<TJugadaGuardada>& Jugadas, std::vector<TRevisionJugada> Revision) {
    Revisadas.clear();
    // The profile is left empty because RevisionDe compares only side and point.
    for (const TJugadaGuardada& j : Jugadas) Revisadas.push_back({j.Lado, j.Fila, j.Columna, {}});
    Revisiones = std::move(Revision);
    if (Ganada) Ganada->Revision = RevisionDe(Ganada->Jugadas);
}

// Hands out review entries for the common beginning only: with 10 moves reviewed and a game that
// differs at the 8th, the first 7 entries are returned.
std::vector<TRevisionJugada> TJuego::RevisionDe(const std::vector<TJugadaGuardada>& Jugadas) const {
    std::size_t n = 0;
    while (n < Jugadas.size() && n < Revisadas.size() && n < Revisiones.size() &&
           Jugadas[n].Lado == Revisadas[n].Lado && Jugadas[n].Fila == Revisadas[n].Fila &&
           Jugadas[n].Columna == Revisadas[n].Columna)
        ++n;
    return {Revisiones.begin(), Revisiones.begin() + static_cast<std::ptrdiff_t>(n)};
}

void TJuego::Abrir(TPartidaGuardada&& Partida) {
    Lado = Partida.Turno;
    Fin = Partida.Terminada;
    Primero = Partida.Opciones.Empieza;
    FijarNivel(Partida.Nivel);
    FijarContrincante(Partida.Opciones.ContraComputadora);
    Tab = std::move(Partida.Tablero);
    Tab.FijarPerfil(&ElClasico->Perfil());
    ElClasico->FijarPerfil(Partida.Perfil);
    ElClasico->FijarProfundidad(Partida.Profundidad);
    FijarRevision(Partida.Jugadas, std::move(Partida.Revision));
    PerfilesJugadas.clear();
    // The profiles are moved out last, once FijarRevision has gone through the same moves.
    for (TJugadaGuardada& j : Partida.Jugadas) PerfilesJugadas.push_back(std::move(j.Perfil));
}

void TJuego::Grabar(const std::string& Archivo, const TOpcionesPartida& Opciones) const {
    GrabarPartida(Archivo, Describir(Opciones));
}

}  // namespace gemora
