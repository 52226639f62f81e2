#include "gemora_nivel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "gemora_nivel_busqueda.h"

namespace gemora {

namespace {

using namespace nivel;

// The ladder, calibrated by matches between neighbours. The lower levels
// search shallower and draw among the moves within their margin of the
// best; "Difícil" is the expert's search cut to a few thousand positions.
// clang-format off
constexpr TNivel Niveles[NumNiveles] = {
    // name            ms  depth margin fours  positions
    {"Principiante",  150,  1,  5000,   0,      0},
    {"Fácil",         250,  1,   400,   0,      0},
    {"Normal",        400,  2,   300,   0,      0},
    {"Difícil",       500, 64,     0,  12,   7000},
    {"Experto",      1000, 64,     0,  12,      0},
};
// clang-format on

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

const TNivel& Nivel(int n) { return Niveles[std::clamp(n, 1, NumNiveles) - 1]; }

TJugadorNivel::TJugadorNivel(int n) : NumNivel(std::clamp(n, 1, NumNiveles)) {}

TJugadorNivel::~TJugadorNivel() {
    TerminarHilo();
    Parar();
}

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
                                      TControlBusqueda* Control) {
    TEleccion r = Elegir(Situacion(Tablero), Lado, Control);
    if (!r.Hecha && Control == nullptr) {
        r.Fila = Fila;
        r.Columna = Columna;
    }
    return r;
}

std::future<TEleccion> TJugadorNivel::Pensar(const TTablero& Tablero, TFicha Lado, std::int32_t, std::int32_t,
                                             TControlBusqueda* Control) {
    auto Posicion = std::make_shared<const TPosicionNivel>(Situacion(Tablero));
    return Encargar([this, Posicion, Lado, Control] { return Elegir(*Posicion, Lado, Control); });
}

void TJugadorNivel::FijarNivel(int n) { NumNivel = std::clamp(n, 1, NumNiveles); }

void TJugadorNivel::Parar() {
    {
        std::lock_guard<std::mutex> l(M);
        Salir = true;
    }
    Cv.notify_all();
    for (auto& h : Ayudantes) h.join();
    Ayudantes.clear();
    Salir = false;
}

void TJugadorNivel::Trabajar(int Hilo) {
    std::uint64_t Vista = 0;
    for (;;) {
        std::function<void(int)> t;
        {
            std::unique_lock<std::mutex> l(M);
            Cv.wait(l, [&] { return Salir || Ronda != Vista; });
            if (Salir) return;
            Vista = Ronda;
            if (Hilo > Activos) continue;
            t = Tarea;
        }
        t(Hilo);
        {
            std::lock_guard<std::mutex> l(M);
            --Pendientes;
        }
        CvFin.notify_all();
    }
}

void TJugadorNivel::Despachar(int n, const std::function<void(int)>& t) {
    if (static_cast<int>(Ayudantes.size()) < n)
        for (int k = static_cast<int>(Ayudantes.size()) + 1; k <= n; ++k)
            Ayudantes.emplace_back([this, k] { Trabajar(k); });
    {
        std::lock_guard<std::mutex> l(M);
        Tarea = t;
        Activos = n;
        Pendientes = n;
        ++Ronda;
    }
    Cv.notify_all();
}

void TJugadorNivel::Esperar() {
    std::unique_lock<std::mutex> l(M);
    CvFin.wait(l, [&] { return Pendientes == 0; });
}

TEleccion TJugadorNivel::Elegir(const TPosicionNivel& Posicion, TFicha Lado, TControlBusqueda* Control) {
    const TNivel& Nv = Nivel(NumNivel);
    const auto Inicio = TReloj::now();
    const std::int32_t Tiempo = TiempoMs > 0 ? TiempoMs : Nv.TiempoMs;
    TCompartido c;
    // The table (16 MiB) is made at the first choice: a player that never
    // chooses costs nothing.
    if (!Tabla) Tabla = std::make_unique<TTablaTransposicion>(20);
    c.Tabla = Tabla.get();
    c.Control = Control;
    // A budget given by the caller repeats exactly (the time does not
    // apply); a level's own budget of positions is still capped by its time.
    const std::uint64_t Presupuesto = NodosMax > 0 ? NodosMax : Nv.Nodos;
    c.NodosMax = Presupuesto;
    c.ConLimite = NodosMax == 0;
    // The search proper ends by three quarters of the time; the last
    // quarter is for the check against slow attacks.
    c.Limite = Inicio + std::chrono::milliseconds(Tiempo) * 3 / 4;
    Tabla->Limpiar();
    // A draw for this choice, taken whether or not it is used, so that the
    // sequence of choices depends only on the seed and the positions.
    const std::uint32_t Sorteo = Azar();

    TEleccion r;
    TBuscador b(Posicion, Lado, c, 0);
    std::vector<TRaiz> Raices = b.MovimientosRaiz();
    if (Raices.empty()) {
        // A full grid: no point at all.
        r.Nodos = b.Nodos;
        return r;
    }
    const int Primero = Raices.front().Punto;
    r.Fila = FilaDe(Primero);
    r.Columna = ColumnaDe(Primero);
    auto Publicar = [&](int Punto, int Prof) {
        if (Control == nullptr) return;
        Control->MejorFila.store(FilaDe(Punto), std::memory_order_relaxed);
        Control->MejorColumna.store(ColumnaDe(Punto), std::memory_order_relaxed);
        Control->Profundidad.store(Prof, std::memory_order_relaxed);
    };
    if (Control != nullptr) Control->Total.store(static_cast<std::int32_t>(Raices.size()), std::memory_order_relaxed);
    if (Control != nullptr && Control->Detenida()) return r;
    if (Raices.size() == 1) {
        // A win at once, or the only answer.
        r.Hecha = !(Control != nullptr && Control->Detenida());
        r.Nodos = b.Nodos;
        r.Linea = {{r.Fila, r.Columna}};
        // A win at once is valued; the only answer is played unsearched.
        r.Valorada = Raices.front().Exacto;
        r.Valor = Raices.front().Valor;
        Publicar(Primero, 0);
        return r;
    }
    // A forced win found by the threat search at the root is played at once.
    auto Ganadora = [&](int v) {
        if (v < 0 || b.Cortada()) return false;
        r.Fila = FilaDe(v);
        r.Columna = ColumnaDe(v);
        r.Hecha = true;
        r.Nodos = b.Nodos;
        r.Valorada = true;
        r.Valor = VictoriaSegura + 1;
        r.Profundidad = 1;
        r.Linea = {{r.Fila, r.Columna}};
        Publicar(v, 1);
        return true;
    };
    // By fours; then, for the levels that never draw, by fours and open
    // threes.
    if (Nv.Vcf > 0 &&
        Ganadora(b.VcfRaiz(Nv.Vcf, Presupuesto > 0 ? std::min<std::uint64_t>(Presupuesto / 4, 20000) : 20000)))
        return r;
    if (Nv.Margen == 0 &&
        Ganadora(b.VctRaiz(Nv.Vcf / 2, Presupuesto > 0 ? std::min<std::uint64_t>(Presupuesto / 8, 5000) : 5000)))
        return r;

    const int NAyudantes = Hilos - 1;
    if (NAyudantes > 0)
        Despachar(NAyudantes, [&](int k) {
            TBuscador h(Posicion, Lado, c, k);
            std::vector<TRaiz> Rh = h.MovimientosRaiz();
            for (int p = 1 + (k & 1); p <= Nv.Profundidad && !h.Cortada(); ++p) h.Iteracion(Rh, p, -1);
            c.NodosAyuda.fetch_add(h.Nodos, std::memory_order_relaxed);
        });

    std::vector<TRaiz> Hechas;  // the last iteration finished
    int Prof = 0;
    for (int p = 1; p <= Nv.Profundidad; ++p) {
        const bool Completa = b.Iteracion(Raices, p, Nv.Margen > 0 ? Nv.Margen : -1);
        if (Completa || (Nv.Margen == 0 && Raices.front().Exacto)) {
            Prof = Completa ? p : Prof;
            Hechas = Raices;
            Publicar(Raices.front().Punto, Prof);
        }
        if (!Completa) break;
        if (std::abs(Raices.front().Valor) > VictoriaSegura) break;
        // An iteration takes several times the one before: do not start one
        // that cannot end in time.
        if (c.ConLimite && TReloj::now() - Inicio > std::chrono::milliseconds(Tiempo) / 2) break;
    }
    c.Fin.store(true, std::memory_order_relaxed);
    if (NAyudantes > 0) Esperar();
    r.Nodos = b.Nodos + c.NodosAyuda.load(std::memory_order_relaxed);

    if (Hechas.empty()) {
        r.Hecha = !(Control != nullptr && Control->Detenida());
        return r;
    }
    int Punto = Hechas.front().Punto;
    const std::int32_t Mejor = Hechas.front().Valor;
    if (Nv.Margen == 0 && std::abs(Mejor) <= VictoriaSegura) {
        c.Limite = Inicio + std::chrono::milliseconds(Tiempo);
        b.Reanudar();
        Punto = SinAtaqueLento(b, Hechas, Nv.Vcf / 2, Presupuesto > 0 ? Presupuesto / 20 + 1 : 3000);
        r.Nodos = b.Nodos + c.NodosAyuda.load(std::memory_order_relaxed);
    }
    if (Nv.Margen > 0 && Mejor <= VictoriaSegura) Punto = SortearCerca(Hechas, Nv.Margen, Sorteo);
    r.Fila = FilaDe(Punto);
    r.Columna = ColumnaDe(Punto);
    r.Hecha = true;
    r.Valorada = true;
    r.Valor = std::find_if(Hechas.begin(), Hechas.end(), [&](const TRaiz& m) { return m.Punto == Punto; })->Valor;
    r.Profundidad = Prof;
    r.Linea = LineaEsperada(Posicion, Lado, Punto, *Tabla);
    return r;
}

}  // namespace gemora
