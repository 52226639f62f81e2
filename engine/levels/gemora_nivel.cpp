#include "gemora_nivel.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

#include "gemora_tiempo.h"

#include "gemora_nivel_busqueda.h"

namespace gemora {

namespace {

using namespace nivel;

// The search's horizon hides slow attacks by threes: of the best moves in
// turn, the first after which the other side has none; the best when the
// check finds none such or runs out of time.
int SinAtaqueLento(TBuscador& b, const std::vector<TRaiz>& Hechas, int Jugadas, std::uint64_t Presupuesto) {
    for (std::size_t k = 0; k < Hechas.size() && k < 5 && !b.Cortada(); ++k) {
        if (Hechas[k].Valor < -VictoriaSegura) break;
        if (!b.PierdeTras(Hechas[k].Punto, Jugadas, Presupuesto)) return Hechas[k].Punto;
    }
    return Hechas.front().Punto;
}

// A draw among the moves within Margen of the best, each weighted by how
// close it comes to the best: a worse move is less likely, never impossible
// within the margin. Sorteo is a uniform 32-bit draw.
int SortearCerca(const std::vector<TRaiz>& Hechas, std::int32_t Margen, std::uint32_t Sorteo) {
    const std::int32_t Mejor = Hechas.front().Valor;
    int Punto = Hechas.front().Punto;
    std::vector<std::pair<int, double>> Cerca;
    double Total = 0;
    for (const TRaiz& m : Hechas)
        if (m.Exacto && m.Valor >= Mejor - Margen && m.Valor >= -VictoriaSegura) {
            const double w = std::exp(-4.0 * (Mejor - m.Valor) / Margen);
            Cerca.emplace_back(m.Punto, w);
            Total += w;
        }
    double x = Total * (Sorteo / 4294967296.0);
    for (const auto& [p, w] : Cerca) {
        Punto = p;
        if ((x -= w) < 0) break;
    }
    return Punto;
}

// The line the search expects after its choice: the table's best answer in
// each position in turn, as far as the table knows them, up to a win.
std::vector<std::pair<std::int32_t, std::int32_t>> LineaEsperada(const TPosicionNivel& Posicion, TFicha Lado, int Punto,
                                                                 const TTablaTransposicion& Tabla) {
    std::vector<std::pair<std::int32_t, std::int32_t>> r{{FilaDe(Punto), ColumnaDe(Punto)}};
    TTableroNivel t(Posicion);
    TFicha S = Lado;
    for (int k = 0; k < 12; ++k) {
        const bool Cinco = (t.InfoEn(Punto, S).Banderas & bCinco) != 0;
        t.Poner(Punto, S);
        if (Cinco || t.Capturas[S] >= CapturasGanadoras) break;
        S = Contrario(S);
        TEntrada e;
        if (!Tabla.Leer(t.Hash() ^ (S == 1 ? TZobrist::Claves().Lado : 0), e) || !t.Legal(e.Punto)) break;
        Punto = e.Punto;
        r.emplace_back(FilaDe(Punto), ColumnaDe(Punto));
    }
    return r;
}

}  // namespace

TJugadorNivel::TJugadorNivel(int n, TPoolHilos::TArranque Arranque_)
    : NumNivel(std::clamp(n, 1, NumNiveles)), Arranque(std::move(Arranque_)) {}

TJugadorNivel::~TJugadorNivel() { TerminarHilo(); }

TPosicionNivel TJugadorNivel::Situacion(const TTablero& Tablero) {
    TPosicionNivel p;
    for (std::int32_t i = -Radio; i <= Radio; ++i)
        for (std::int32_t j = -Radio; j <= Radio; ++j) p.Celdas[i + Radio][j + Radio] = Tablero.Zona().Ficha(i, j);
    p.Capturas[0] = Tablero.Capturas(0);
    p.Capturas[1] = Tablero.Capturas(1);
    p.Jugada = Tablero.Jugada();
    return p;
}

TEleccion TJugadorNivel::ElegirJugada(const TTablero& Tablero, TFicha Lado, std::int32_t Fila, std::int32_t Columna,
                                      const TLimites& Limites, TControlBusqueda* Control) {
    TEleccion r = Elegir(Situacion(Tablero), Lado, Limites, Control);
    if (!r.Hecha && Control == nullptr) {
        r.Fila = Fila;
        r.Columna = Columna;
    }
    return r;
}

std::future<TEleccion> TJugadorNivel::Pensar(const TTablero& Tablero, TFicha Lado, std::int32_t, std::int32_t,
                                             const TLimites& Limites, TControlBusqueda* Control) {
    auto Posicion = std::make_shared<const TPosicionNivel>(Situacion(Tablero));
    return Encargar([this, Posicion, Lado, Limites, Control] { return Elegir(*Posicion, Lado, Limites, Control); });
}

void TJugadorNivel::FijarNivel(int n) { NumNivel = std::clamp(n, 1, NumNiveles); }

void TJugadorNivel::FijarPesos(const TPesos& Pesos) {
    if (Pesos == TValores::Normales().Pesos()) {
        Propios.reset();
        Valores = &TValores::Normales();
        return;
    }
    Propios = std::make_unique<const TValores>(Pesos);
    Valores = Propios.get();
}

TPoolHilos* TJugadorNivel::Ayudantes(int Hilos) {
    if (Hilos <= 1) return nullptr;
    if (PoolPara != Hilos) {
        Pool.reset();
        Pool = std::make_unique<TPoolHilos>(Hilos - 1, Arranque);
        PoolPara = Hilos;
    }
    return Pool.get();
}

namespace {

// Tells the helper threads to stop when the main search ends, however it
// ends.
struct TAvisarFin {
    std::atomic<bool>& Fin;
    ~TAvisarFin() { Fin.store(true, std::memory_order_relaxed); }
};

// One choice in the making: the level and the limits, read once, what the
// search threads share, and the main thread's search with its root moves.
class TUnaEleccion {
public:
    TUnaEleccion(const TNivel& Nivel, const TPosicionNivel& Posicion, TFicha Lado, const TLimites& Limites,
                 TControlBusqueda* Control, TTablaTransposicion& Tabla, const TValores& Valores)
        : Nv(Nivel),
          Posicion(Posicion),
          Lado(Lado),
          Control(Control),
          ProfMax(Limites.Profundidad > 0 ? std::min(Limites.Profundidad, 64) : Nivel.Profundidad),
          // A budget given by the caller repeats exactly (the time does not
          // apply); a level's own budget of positions is still capped by its
          // time.
          Presupuesto(Limites.Nodos > 0 ? Limites.Nodos : Nivel.Nodos),
          Tiempo(Limites.Reloj != nullptr ? *Limites.Reloj : TReloj::Sistema(), Limites.Nodos > 0 ? 0
                                                                                : Limites.TiempoMs > 0
                                                                                    ? Limites.TiempoMs
                                                                                    : Nivel.TiempoMs),
          C(Compartir(Tabla, Control, Presupuesto, Tiempo, Valores)),
          B(Posicion, Lado, *C, 0),
          Raices(B.MovimientosRaiz()) {}

    // The answer that needs no search (none on a full grid, a stop asked
    // before the start, the only move, a win by threats at the root):
    // true with it in r.
    bool SinBuscar(TEleccion& r) {
        if (Raices.empty()) {
            r = TEleccion{};
            r.Nodos = Nodos();
            return true;
        }
        if (Control != nullptr)
            Control->Total.store(static_cast<std::int32_t>(Raices.size()), std::memory_order_relaxed);
        const int Primero = Raices.front().Punto;
        if (Detenida()) return r = Respuesta(Primero, false, 0), true;
        // A win at once, or the only answer: no search, whatever the time.
        // A win at once is valued; the only answer is played unsearched.
        if (Raices.size() == 1) {
            r = Respuesta(Primero, true, 0);
            r.Valorada = Raices.front().Exacto;
            r.Valor = Raices.front().Valor;
            r.Linea = {{r.Fila, r.Columna}};
            return true;
        }
        // A forced win found by the threat search at the root is played at
        // once: by fours; then, for the levels that never draw, by fours and
        // open threes.
        auto Ganadora = [&](int v) { return v >= 0 && !B.Cortada(); };
        if (Nv.Vcf > 0) {
            const int v = B.VcfRaiz(Nv.Vcf, Presupuesto > 0 ? std::min<std::uint64_t>(Presupuesto / 4, 20000) : 20000);
            if (Ganadora(v)) return r = Probada(v), true;
        }
        if (Nv.Margen == 0) {
            const int v =
                B.VctRaiz(Nv.Vcf / 2, Presupuesto > 0 ? std::min<std::uint64_t>(Presupuesto / 8, 5000) : 5000);
            if (Ganadora(v)) return r = Probada(v), true;
        }
        return false;
    }

    // Iterative deepening on this thread; Ayudantes helpers from Pool (none
    // without one) search the same tree in a slightly different order,
    // sharing the table and the moves in progress, until it ends. For the
    // levels that never draw, a helper that finished a deeper iteration than
    // this thread gives the result. Returns the helpers that took part.
    int Profundizar(TPoolHilos* Pool, int Ayudantes) {
        auto Tarea = [&](std::int32_t k) {
            if (k > 0) {
                TBuscador h(Posicion, Lado, *C, k);
                std::vector<TRaiz> Rh = h.MovimientosRaiz();
                for (int p = 1 + (k & 1); p <= ProfMax && h.Iteracion(Rh, p, -1); ++p) {
                    if (Nv.Margen > 0) continue;
                    const std::lock_guard<std::mutex> Cerrado(Ayuda.Cerrojo);
                    if (p > Ayuda.Prof) {
                        Ayuda.Prof = p;
                        Ayuda.Raices = Rh;
                    }
                }
                h.PublicarNodos();
                return;
            }
            const TAvisarFin Aviso{C->Fin};
            for (int p = 1; p <= ProfMax; ++p) {
                const bool Completa = B.Iteracion(Raices, p, Nv.Margen > 0 ? Nv.Margen : -1);
                if (Completa || (Nv.Margen == 0 && Raices.front().Exacto)) {
                    Prof = Completa ? p : Prof;
                    Hechas = Raices;
                    Publicar(Raices.front().Punto, Prof);
                }
                if (!Completa || std::abs(Raices.front().Valor) > VictoriaSegura || !Tiempo.PuedeEmpezar()) break;
            }
        };
        if (Pool == nullptr) {
            Tarea(0);
            return 0;
        }
        C->Repartir = Ayudantes > 0;
        const int Tomaron = Pool->Ejecutar(Ayudantes, Tarea);
        // The helpers are done: their results are read without the lock.
        // Their values are bounds but for the best, so a level that draws
        // among near moves keeps its own. A win this thread proved stays:
        // a deeper iteration, ordered otherwise, may not find it again.
        const bool Ganada = !Hechas.empty() && Hechas.front().Valor > VictoriaSegura;
        if (Nv.Margen == 0 && Ayuda.Prof > Prof && !Ganada) {
            Prof = Ayuda.Prof;
            Hechas = std::move(Ayuda.Raices);
            Publicar(Hechas.front().Punto, Prof);
        }
        return Tomaron;
    }

    // The move the search leads to: for the levels that never draw, the
    // best one that the check against slow attacks lets pass; for the
    // others, a draw among those near the best (Sorteo).
    TEleccion Concluir(std::uint32_t Sorteo) {
        if (Hechas.empty()) return Respuesta(Raices.front().Punto, !Detenida(), 0);
        int Punto = Hechas.front().Punto;
        const std::int32_t Mejor = Hechas.front().Valor;
        if (Nv.Margen == 0 && std::abs(Mejor) <= VictoriaSegura) {
            // The last part of the time is for this check.
            Tiempo.Prorrogar();
            B.Reanudar();
            Punto = SinAtaqueLento(B, Hechas, Nv.Vcf / 2, Presupuesto > 0 ? Presupuesto / 20 + 1 : 3000);
        }
        if (Nv.Margen > 0 && Mejor <= VictoriaSegura) Punto = SortearCerca(Hechas, Nv.Margen, Sorteo);
        TEleccion r = Respuesta(Punto, true, Prof);
        r.Valorada = true;
        r.Valor = std::find_if(Hechas.begin(), Hechas.end(), [&](const TRaiz& m) { return m.Punto == Punto; })->Valor;
        r.Profundidad = Prof;
        r.Linea = LineaEsperada(Posicion, Lado, Punto, *C->Tabla);
        return r;
    }

private:
    static std::unique_ptr<TCompartido> Compartir(TTablaTransposicion& Tabla, TControlBusqueda* Control,
                                                  std::uint64_t Presupuesto, const TTiempo& Tiempo,
                                                  const TValores& Valores) {
        auto c = std::make_unique<TCompartido>();
        c->Tabla = &Tabla;
        c->Control = Control;
        c->NodosMax = Presupuesto;
        c->Tiempo = &Tiempo;
        c->Valores = &Valores;
        return c;
    }
    bool Detenida() const noexcept { return Control != nullptr && Control->Detenida(); }
    std::uint64_t Nodos() const noexcept { return B.Nodos + C->NodosAyuda.load(std::memory_order_relaxed); }
    void Publicar(int Punto, int Profundidad) {
        if (Control == nullptr) return;
        Control->MejorFila.store(FilaDe(Punto), std::memory_order_relaxed);
        Control->MejorColumna.store(ColumnaDe(Punto), std::memory_order_relaxed);
        Control->Profundidad.store(Profundidad, std::memory_order_relaxed);
    }
    TEleccion Respuesta(int Punto, bool Hecha, int Profundidad) {
        TEleccion r;
        r.Fila = FilaDe(Punto);
        r.Columna = ColumnaDe(Punto);
        r.Hecha = Hecha;
        r.Nodos = Nodos();
        r.NodosAyuda = C->NodosAyuda.load(std::memory_order_relaxed);
        if (Hecha) Publicar(Punto, Profundidad);
        return r;
    }
    // A win the threat search proved at the root.
    TEleccion Probada(int Punto) {
        TEleccion r = Respuesta(Punto, true, 1);
        r.Valorada = true;
        r.Valor = VictoriaSegura + 1;
        r.Profundidad = 1;
        r.Linea = {{r.Fila, r.Columna}};
        return r;
    }

    const TNivel& Nv;
    const TPosicionNivel& Posicion;
    const TFicha Lado;
    TControlBusqueda* const Control;
    const int ProfMax;
    const std::uint64_t Presupuesto;
    TTiempo Tiempo;
    std::unique_ptr<TCompartido> C;  // its atomics stay in place
    TBuscador B;
    std::vector<TRaiz> Raices;
    std::vector<TRaiz> Hechas;  // the last iteration finished
    int Prof = 0;               // its depth
    // The deepest iteration a helper finished, and its root moves.
    struct {
        std::mutex Cerrojo;
        int Prof = 0;
        std::vector<TRaiz> Raices;
    } Ayuda;
};

}  // namespace

TEleccion TJugadorNivel::Elegir(const TPosicionNivel& Posicion, TFicha Lado, const TLimites& Limites,
                                TControlBusqueda* Control) {
    // The table (16 MiB) is made at the first choice: a player that never
    // chooses costs nothing.
    if (!Tabla) Tabla = std::make_unique<TTablaTransposicion>(20);
    Tabla->Limpiar();
    // A draw for this choice, taken whether or not it is used, so that the
    // sequence of choices depends only on the seed and the positions.
    const std::uint32_t Sorteo = Azar();
    Usados = 0;
    TUnaEleccion e(Nivel(NumNivel), Posicion, Lado, Limites, Control, *Tabla, *Valores);
    TEleccion r;
    if (e.SinBuscar(r)) return r;
    const int Hilos = HilosPedidos(Limites);
    Usados = e.Profundizar(Ayudantes(Hilos), Hilos - 1);
    return e.Concluir(Sorteo);
}

}  // namespace gemora
