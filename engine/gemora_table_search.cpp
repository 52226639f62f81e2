// The computer's move choice: fixed opening rules for the first three moves,
// then a depth-limited look-ahead of two mutually recursive levels played on
// a board of its own. Levels hand up points, never values: a level places the
// reply chosen below again and reads the scores itself.
#include "gemora_random.h"
#include "gemora_table.h"

namespace gemora {

bool TTablero::ElegirJugada(std::int32_t& Fila, std::int32_t& Columna, TFicha Side, std::int32_t Profundidad,
                            TAleatorio& Azar, TControlBusqueda* Control) {
    Nodos = 0;
    switch (Jugada) {
        case 1:
            Fila = 0;
            Columna = 0;
            return true;
        case 2:  // a diagonal neighbour of the centre
            do {
                Fila = Azar.Aleatorio(3) - 1;
                Columna = Azar.Aleatorio(3) - 1;
            } while (Fila == 0 || Columna == 0);
            return true;
        case 3:  // one of the eight points at (+-3 or 0, +-3 or 0) but the centre
            do {
                Fila = 3 * (Azar.Aleatorio(3) - 1);
                Columna = 3 * (Azar.Aleatorio(3) - 1);
            } while (Fila >= -2 && Fila <= 2 && Columna >= -2 && Columna <= 2);
            return true;
        default:
            return Buscar(Fila, Columna, Side, Profundidad, Control);
    }
}

bool TTablero::Buscar(std::int32_t& Fila, std::int32_t& Columna, TFicha Side, std::int32_t Profundidad,
                      TControlBusqueda* Vigilante) {
    Nodos = 0;
    Control = Vigilante;
    // Depths below 1 search like depth 1: the level's own placements only.
    NivelRaiz = Profundidad < 1 ? 1 : Profundidad;
    std::int32_t f = Fila, c = Columna;
    Maximizar(Profundidad, f, c, Side, VALOR_GANADOR);
    const bool Completa = !Detenida();
    Control = nullptr;
    NivelRaiz = 0;
    if (Completa) {
        Fila = f;
        Columna = c;
    }
    return Completa;
}

TListaEstados& TTablero::ListaDeNivel(std::int32_t Profundidad) {
    // Levels below have smaller depths, so only the topmost level ever grows
    // the storage: the lists of the levels above it stay where they are.
    const auto n = static_cast<std::size_t>(Profundidad < 1 ? 1 : Profundidad);
    if (Listas.size() < n) Listas.resize(n);
    return Listas[n - 1];
}

// When the level below records no reply (no candidates, or none beat its
// starting value) the reply variables keep SinPunto: no reply is placed, the
// position after the candidate alone is judged, and it is taken back once.
void TTablero::Maximizar(std::int32_t Profundidad, std::int32_t& Fila, std::int32_t& Columna, TFicha Side,
                         std::int64_t Cota) {
    TListaEstados& Lista = ListaDeNivel(Profundidad);
    Zona.Candidatas(Lista);
    // The top level reports its progress: one relaxed store per candidate.
    const bool Raiz = Control != nullptr && (Profundidad < 1 ? 1 : Profundidad) == NivelRaiz;
    std::int32_t Decididas = 0;
    if (Raiz) {
        Control->Total.store(static_cast<std::int32_t>(Lista.Count()), std::memory_order_relaxed);
        Control->Decididas.store(0, std::memory_order_relaxed);
    }
    std::int64_t Mejor = -VALOR_GANADOR;
    const TFicha Rival = Contrario(Side);
    std::int32_t f, c, Linea, Hechas;
    while (!Lista.Extraer(f, c)) {
        if (Mejor >= Cota || Detenida()) break;
        PonerGema(f, c, Side, Linea, Hechas);
        ++Nodos;
        if (GetPuntos(Side) >= VALOR_GANADOR) {  // an immediate win ends the level
            Fila = f;
            Columna = c;
            Deshacer();
            if (Raiz) Control->Decididas.store(Control->Total.load(std::memory_order_relaxed),
                                               std::memory_order_relaxed);  // the rest need no look
            return;
        }
        bool ConRespuesta = false;
        if (Profundidad > 1) {
            std::int32_t rf = SinPunto, rc = SinPunto;
            Minimizar(Profundidad - 1, rf, rc, Side, Mejor);
            if (rf <= 31) {
                PonerGema(rf, rc, Rival, Linea, Hechas);
                ++Nodos;
                ConRespuesta = true;
            }
        }
        const std::int64_t Valor = std::int64_t{GetPuntos(Side)} - GetPuntos(Rival);
        if (Valor > Mejor) {
            Mejor = Valor;
            Fila = f;
            Columna = c;
        }
        Deshacer();
        if (ConRespuesta) Deshacer();
        if (Raiz) Control->Decididas.store(++Decididas, std::memory_order_relaxed);
    }
    // A top level that cut off has decided every candidate it skipped.
    if (Raiz && !Detenida())
        Control->Decididas.store(Control->Total.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

void TTablero::Minimizar(std::int32_t Profundidad, std::int32_t& Fila, std::int32_t& Columna, TFicha Side,
                         std::int64_t Cota) {
    TListaEstados& Lista = ListaDeNivel(Profundidad);
    Zona.Candidatas(Lista);
    std::int64_t Mejor = VALOR_GANADOR;
    const TFicha Rival = Contrario(Side);
    std::int32_t f, c, Linea, Hechas;
    while (!Lista.Extraer(f, c)) {
        if (Mejor <= Cota || Detenida()) break;
        PonerGema(f, c, Rival, Linea, Hechas);
        ++Nodos;
        bool ConRespuesta = false;
        if (Profundidad > 1) {
            std::int32_t rf = SinPunto, rc = SinPunto;
            Maximizar(Profundidad - 1, rf, rc, Side, Mejor);
            if (rf <= 31) {
                PonerGema(rf, rc, Side, Linea, Hechas);
                ++Nodos;
                ConRespuesta = true;
            }
        }
        const std::int64_t Valor = std::int64_t{GetPuntos(Side)} - GetPuntos(Rival);
        if (Valor < Mejor) {
            Mejor = Valor;
            Fila = f;
            Columna = c;
        }
        Deshacer();
        if (ConRespuesta) Deshacer();
    }
}

}  // namespace gemora
