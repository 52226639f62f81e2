#include "gemora_nivel_busqueda.h"

#include <algorithm>

namespace gemora::nivel {

namespace {

constexpr int PlyMaximo = 96;
// Own moves of the search for a win by fours at the horizon. It runs at
// most leaves, so its cost is most of the search's: a larger budget finds
// few more wins than it costs in depth.
constexpr int VcfHorizonte = 16;
// Threads share out the moves of nodes at least this deep: below, a move
// costs too little to be worth the mark.
constexpr int ProfRepartir = 4;

std::int32_t ATabla(std::int32_t v, int Ply) {
    if (v > VictoriaSegura) return v + Ply;
    if (v < -VictoriaSegura) return v - Ply;
    return v;
}
std::int32_t DeTabla(std::int32_t v, int Ply) {
    if (v > VictoriaSegura) return v - Ply;
    if (v < -VictoriaSegura) return v + Ply;
    return v;
}

bool Contiene(const TListaPuntos& l, int i) { return std::find(l.Punto, l.Punto + l.n, i) != l.Punto + l.n; }

// A move some thread is searching: its slot in the shared marks, and its key,
// the position's with the gem placed (never 0, the empty slot). Two moves
// that clash on one slot only lose a mark: the first is then searched side
// by side, as without the marks.
class TMarca {
public:
    TMarca() = default;
    TMarca(TCompartido& c, std::uint64_t Clave, int i, TFicha S)
        : Clave_((Clave ^ TZobrist::Claves().Gema[i][S]) | 1),
          Celda(&c.EnCurso[Clave_ >> (64 - TCompartido::BitsEnCurso)]) {}
    bool Ocupada() const noexcept { return Celda->load(std::memory_order_relaxed) == Clave_; }
    void Poner() noexcept { Celda->store(Clave_, std::memory_order_relaxed); }
    // Clears the slot unless another key took it meanwhile (a thread on the
    // same move may lose its mark early: that move is then shared no more).
    void Quitar() noexcept {
        if (Celda == nullptr) return;
        std::uint64_t k = Clave_;
        Celda->compare_exchange_strong(k, 0, std::memory_order_relaxed);
    }

private:
    std::uint64_t Clave_ = 0;
    std::atomic<std::uint64_t>* Celda = nullptr;
};

}  // namespace

TBuscador::TBuscador(const TPosicionNivel& p, TFicha Lado_, TCompartido& c, int Hilo_)
    : Tablero(p, *c.Valores), Lado(Lado_), C(c), Hilo(Hilo_) {
    Asesinas.assign(PlyMaximo + 2, {-1, -1});
    Historia[0].assign(Puntos, 0);
    Historia[1].assign(Puntos, 0);
}

TAnalisis& TBuscador::En(int Ply) {
    while (static_cast<int>(Pila.size()) <= Ply) Pila.push_back(std::make_unique<TAnalisis>());
    return *Pila[Ply];
}

void TBuscador::PublicarNodos() noexcept {
    if (Hilo == 0) return;
    C.NodosAyuda.fetch_add(Nodos - Publicados, std::memory_order_relaxed);
    Publicados = Nodos;
}

bool TBuscador::Basta() {
    if (Corte) return true;
    if (Hilo > 0) {
        PublicarNodos();
        if (C.Fin.load(std::memory_order_relaxed)) Corte = true;
    }
    if (C.Control != nullptr) {
        if (C.Control->Detenida()) Corte = true;
        if (Hilo == 0)
            C.Control->Nodos.store(Nodos + C.NodosAyuda.load(std::memory_order_relaxed), std::memory_order_relaxed);
    }
    // The clock is read by the main thread alone; the helpers end with it.
    if (Hilo == 0 && C.Tiempo != nullptr && C.Tiempo->Agotado()) Corte = true;
    if (C.NodosMax > 0 && Nodos + C.NodosAyuda.load(std::memory_order_relaxed) >= C.NodosMax) Corte = true;
    return Corte;
}

int TBuscador::VcfRaiz(int Jugadas, std::uint64_t Presupuesto) {
    int Primera = -1;
    if (Amenazas.Vcf(Tablero, Lado, Jugadas, Presupuesto, Nodos, this, Primera)) return Primera;
    return -1;
}

int TBuscador::VctRaiz(int Jugadas, std::uint64_t Presupuesto) {
    int Primera = -1;
    if (Amenazas.Vct(Tablero, Lado, Jugadas, Presupuesto, Nodos, this, Primera)) return Primera;
    return -1;
}

bool TBuscador::PierdeTras(int Punto, int Jugadas, std::uint64_t Presupuesto) {
    Tablero.Poner(Punto, Lado);
    int Primera;
    const bool r = Amenazas.Vct(Tablero, Contrario(Lado), Jugadas, Presupuesto, Nodos, this, Primera);
    Tablero.Quitar();
    return r;
}

int TBuscador::Generar(const TAnalisis& a, TFicha S, int Ply, int TTPunto, int Prof, std::int16_t* Lista) {
    const TFicha O = Contrario(S);
    int n = 0;
    // The forced lists are short: a plain search keeps them free of repeats.
    auto Anadir = [&](const TListaPuntos& l) {
        for (int q = 0; q < l.n; ++q)
            if (std::find(Lista, Lista + n, l.Punto[q]) == Lista + n) Lista[n++] = l.Punto[q];
    };
    bool Forzado = true;
    if (a.Ganan[O].n > 0) {
        // Their win must be stopped: on its point, or by a capture.
        Anadir(a.Ganan[O]);
        Anadir(a.Capturan[S]);
    } else if (a.Imparables[O].n > 0) {
        // An open three or a four-three: block where it would grow, spoil
        // the three of a four-three, make a four of our own, or capture.
        Anadir(a.Cuatros[S]);
        Anadir(a.Cuatros[O]);
        Anadir(a.Treses[O]);
        Anadir(a.Capturan[S]);
    } else {
        Forzado = false;
        n = a.Candidatas.n;
        std::copy(a.Candidatas.Punto, a.Candidatas.Punto + n, Lista);
    }
    std::int32_t Clave[Puntos];
    const std::int16_t* K = Asesinas[Ply].data();
    for (int q = 0; q < n; ++q) {
        const int i = Lista[q];
        std::int32_t v = a.Orden[i] * 8 + std::min(Historia[S][i] / 16, 4000);
        if (i == TTPunto)
            v = 1 << 30;
        else if (i == K[0])
            v += 1 << 24;
        else if (i == K[1])
            v += 1 << 23;
        // Helper threads look at the moves in a slightly different order.
        if (Hilo > 0) v += static_cast<std::int32_t>((static_cast<std::uint32_t>(i) * 2654435761u * Hilo) >> 28);
        Clave[i] = v;
    }
    std::stable_sort(Lista, Lista + n, [&](int x, int y) { return Clave[x] > Clave[y]; });
    // Quiet positions: only the most promising points.
    if (!Forzado && Ply > 0) n = std::min(n, std::clamp(6 + 2 * Prof, 8, 16));
    return n;
}

std::vector<TRaiz> TBuscador::MovimientosRaiz() {
    TAnalisis& a = En(0);
    Analizar(Tablero, Lado, a);
    ++Nodos;
    std::vector<TRaiz> r;
    if (a.Ganan[Lado].n > 0) {
        r.push_back({a.Ganan[Lado].Punto[0], Victoria, true});
        return r;
    }
    std::int16_t Lista[Puntos];
    const int n = Generar(a, Lado, 0, -1, 1, Lista);
    for (int q = 0; q < n && q < 40; ++q) r.push_back({Lista[q], -Infinito, false});
    if (r.empty()) {
        // An empty grid, or nothing near the gems: the centre, else any
        // free point the rules accept.
        if (Tablero.Legal(Indice(0, 0)))
            r.push_back({Indice(0, 0), 0, false});
        else
            for (int i = 0; i < Puntos && r.empty(); ++i)
                if (Tablero.Legal(i)) r.push_back({i, 0, false});
    }
    return r;
}

bool TBuscador::Iteracion(std::vector<TRaiz>& Raices, int Profundidad, std::int32_t Margen) {
    std::int32_t Mejor = -Infinito;
    const TFicha O = Contrario(Lado);
    for (std::size_t k = 0; k < Raices.size(); ++k) {
        TRaiz& m = Raices[k];
        const std::int32_t Alfa = Margen >= 0 ? std::max(-Infinito, Mejor - Margen - 1) : Mejor;
        Tablero.Poner(m.Punto, Lado);
        ++Nodos;
        std::int32_t v;
        if (Margen < 0 && k > 0) {
            v = -Negamax(Profundidad - 1, -Alfa - 1, -Alfa, 1, O);
            if (!Corte && v > Alfa) v = -Negamax(Profundidad - 1, -Infinito, -Alfa, 1, O);
        } else {
            v = -Negamax(Profundidad - 1, -Infinito, -Alfa, 1, O);
        }
        Tablero.Quitar();
        if (Hilo == 0 && C.Control != nullptr)
            C.Control->Decididas.store(static_cast<std::int32_t>(k + 1), std::memory_order_relaxed);
        // A cut search's value means nothing; the moves searched to the end
        // before it are ordered by their new values.
        if (Corte) {
            std::stable_sort(Raices.begin(), Raices.begin() + static_cast<std::ptrdiff_t>(k),
                             [](const TRaiz& x, const TRaiz& y) { return x.Valor > y.Valor; });
            return false;
        }
        m.Valor = v;
        m.Exacto = v > Alfa;
        if (v > Mejor) Mejor = v;
        if (Mejor > VictoriaSegura && Margen < 0) {
            // A proven win: nothing later can beat it.
            for (std::size_t j = k + 1; j < Raices.size(); ++j) Raices[j] = {Raices[j].Punto, -Infinito, false};
            break;
        }
    }
    std::stable_sort(Raices.begin(), Raices.end(), [](const TRaiz& x, const TRaiz& y) { return x.Valor > y.Valor; });
    return true;
}

std::int32_t TBuscador::Negamax(int Prof, std::int32_t Alfa, std::int32_t Beta, int Ply, TFicha S) {
    ++Nodos;
    if ((Nodos & 1023) == 0 && Basta()) return 0;
    if (Corte) return 0;
    TAnalisis& a = En(Ply);
    Analizar(Tablero, S, a);
    std::int32_t v;
    if (Decidido(a, S, Ply, Alfa, Beta, v)) return v;
    const bool Amenazado = a.Ganan[Contrario(S)].n > 0;
    if (Prof <= 0 && !Amenazado) return Horizonte(a, S, Ply);

    const std::uint64_t Clave = Tablero.Hash() ^ (S == 1 ? TZobrist::Claves().Lado : 0);
    int TTPunto = -1;
    if (LeerTabla(Clave, Prof, Ply, Alfa, Beta, TTPunto, v)) return v;
    // A position the table has never seen is searched less deep: its moves
    // are ordered blind, and a later visit goes deeper with a move to try.
    if (TTPunto < 0 && Prof >= 4 && !Amenazado) --Prof;

    std::int16_t Lista[Puntos];
    const int n = Generar(a, S, Ply, TTPunto, Prof, Lista);
    if (n == 0) return a.Valor;
    // A forced answer costs no depth.
    const TNodo Nodo{S, Prof, Ply, Amenazado || n == 1 ? Prof : Prof - 1, Amenazado};
    const std::int32_t AlfaOriginal = Alfa;
    std::int32_t Mejor = -Infinito;
    int MejorPunto = Lista[0];
    // With helper threads, a later move that another thread is searching
    // now waits for a second pass; the first move is never put off.
    const bool Repartir = C.Repartir && Prof >= ProfRepartir;
    std::int16_t Diferidas[Puntos];
    int nd = 0;
    auto Uno = [&](int q, bool Diferible) {  // true: the node is cut off (or the search)
        const int i = Lista[q];
        TMarca Marca;
        if (Repartir) {
            Marca = TMarca(C, Clave, i, S);
            if (Diferible && Marca.Ocupada()) {
                Diferidas[nd++] = static_cast<std::int16_t>(q);
                return false;
            }
            Marca.Poner();
        }
        v = Probar(Nodo, q, i, Alfa, Beta);
        Marca.Quitar();
        if (Corte) return true;
        if (v > Mejor) {
            Mejor = v;
            MejorPunto = i;
        }
        if (v > Alfa) Alfa = v;
        if (Alfa >= Beta) {
            RecordarCorte(a, Nodo, i);
            return true;
        }
        return false;
    };
    bool Hecho = false;
    for (int q = 0; q < n && !Hecho; ++q) Hecho = Uno(q, q > 0);
    for (int d = 0; d < nd && !Hecho; ++d) Hecho = Uno(Diferidas[d], false);
    if (Corte) return 0;
    const TCota Cota = Mejor >= Beta ? cInferior : Mejor > AlfaOriginal ? cExacta : cSuperior;
    GuardarEnTabla(Clave, Prof, Ply, Mejor, MejorPunto, Cota);
    return Mejor;
}

bool TBuscador::Decidido(const TAnalisis& a, TFicha S, int Ply, std::int32_t& Alfa, std::int32_t& Beta,
                         std::int32_t& v) const {
    if (a.Ganan[S].n > 0) {
        v = Victoria - Ply;
        return true;
    }
    // No better than winning next move, no worse than losing next move.
    Alfa = std::max(Alfa, -(Victoria - Ply - 1));
    Beta = std::min(Beta, Victoria - Ply - 1);
    if (Alfa >= Beta) {
        v = Alfa;
        return true;
    }
    if (a.Ganan[Contrario(S)].n >= 2 && a.Capturan[S].n == 0) {
        v = -(Victoria - Ply - 1);
        return true;
    }
    if (Ply >= PlyMaximo) {
        v = a.Valor;
        return true;
    }
    return false;
}

std::int32_t TBuscador::Horizonte(const TAnalisis& a, TFicha S, int Ply) {
    if (a.Cuatros[S].n > 0) {
        int Primera;
        if (Amenazas.Vcf(Tablero, S, 4, VcfHorizonte, Nodos, this, Primera)) return Victoria - Ply - 8;
    }
    return a.Valor;
}

bool TBuscador::LeerTabla(std::uint64_t Clave, int Prof, int Ply, std::int32_t Alfa, std::int32_t Beta, int& TTPunto,
                          std::int32_t& v) const {
    TEntrada e;
    if (!C.Tabla->Leer(Clave, e)) return false;
    TTPunto = e.Punto;
    v = DeTabla(e.Valor, Ply);
    if (e.Profundidad < Prof) return false;
    return e.Cota == cExacta || (e.Cota == cInferior && v >= Beta) || (e.Cota == cSuperior && v <= Alfa);
}

std::int32_t TBuscador::Probar(const TNodo& Nodo, int q, int i, std::int32_t Alfa, std::int32_t Beta) {
    const TFicha O = Contrario(Nodo.S);
    const int Sig = Nodo.Sig, Ply = Nodo.Ply;
    Tablero.Poner(i, Nodo.S);
    std::int32_t v;
    if (q == 0) {
        v = -Negamax(Sig, -Beta, -Alfa, Ply + 1, O);
    } else {
        // Late quiet moves first get a shallower look.
        const bool Reducir =
            !Nodo.Amenazado && q >= 3 && Nodo.Prof >= 3 && i != Asesinas[Ply][0] && i != Asesinas[Ply][1];
        const int R = Reducir ? (q >= 8 ? 2 : 1) : 0;
        v = -Negamax(Sig - R, -Alfa - 1, -Alfa, Ply + 1, O);
        if (!Corte && v > Alfa && R > 0) v = -Negamax(Sig, -Alfa - 1, -Alfa, Ply + 1, O);
        if (!Corte && v > Alfa && v < Beta) v = -Negamax(Sig, -Beta, -Alfa, Ply + 1, O);
    }
    Tablero.Quitar();
    return v;
}

void TBuscador::RecordarCorte(const TAnalisis& a, const TNodo& Nodo, int i) {
    // Only a quiet move: neither a capture nor a block of a win.
    if (Contiene(a.Capturan[Nodo.S], i) || Contiene(a.Ganan[Contrario(Nodo.S)], i)) return;
    auto& k = Asesinas[Nodo.Ply];
    if (k[0] != i) {
        k[1] = k[0];
        k[0] = static_cast<std::int16_t>(i);
    }
    Historia[Nodo.S][i] += Nodo.Prof * Nodo.Prof;
}

void TBuscador::GuardarEnTabla(std::uint64_t Clave, int Prof, int Ply, std::int32_t Mejor, int MejorPunto, TCota Cota) {
    TEntrada e;
    e.Valor = ATabla(Mejor, Ply);
    e.Punto = static_cast<std::int16_t>(MejorPunto);
    e.Profundidad = static_cast<std::int8_t>(std::clamp(Prof, 0, 127));
    e.Cota = Cota;
    C.Tabla->Escribir(Clave, e);
}

}  // namespace gemora::nivel
