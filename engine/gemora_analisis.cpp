#include "gemora_analisis.h"

#include <algorithm>
#include <cmath>

#include "gemora_juego.h"
#include "gemora_nivel_evaluacion.h"

namespace gemora {

namespace {

using namespace nivel;

// Forced answers in a row valued through the position after them; past
// that, a forced position is taken as even.
constexpr int ForzadasMaximas = 4;

// The position after Lado plays Punto; Gana tells whether the move won.
TPosicionNivel Tras(const TPosicionNivel& p, int Punto, TFicha Lado, bool& Gana) {
    TTableroNivel t(p);
    const bool Cinco = (t.InfoEn(Punto, Lado).Banderas & bCinco) != 0;
    t.Poner(Punto, Lado);
    Gana = Cinco || t.Capturas[Lado] >= CapturasGanadoras;
    TPosicionNivel r;
    for (int f = -Radio; f <= Radio; ++f)
        for (int c = -Radio; c <= Radio; ++c) r.Celdas[f + Radio][c + Radio] = t.En(Indice(f, c));
    r.Capturas[0] = t.Capturas[0];
    r.Capturas[1] = t.Capturas[1];
    r.Jugada = t.Jugada;
    return r;
}

}  // namespace

std::int32_t ProbabilidadDeValor(std::int32_t Valor) noexcept {
    if (Valor > VictoriaSegura) return 1000;
    if (Valor < -VictoriaSegura) return 0;
    const double p = 1000.0 / (1.0 + std::exp(-(Valor + ValorTurno) / EscalaValor));
    return std::clamp(static_cast<std::int32_t>(std::lround(p)), 1, 999);
}

TValoracion TAnalista::Valorar(const TPosicionNivel& Posicion, TFicha Lado, const TLimites& Limites,
                               TControlBusqueda* Control) {
    return Valorar(Posicion, Lado, Limites, Control, 0);
}

TValoracion TAnalista::Valorar(const TPosicionNivel& Posicion, TFicha Lado, const TLimites& Limites,
                               TControlBusqueda* Control, int Forzadas) {
    const TEleccion e = Experto.Elegir(Posicion, Lado, Limites, Control);
    TValoracion r;
    r.Nodos = e.Nodos;
    r.Linea = e.Linea;
    if (!e.Hecha || (Control != nullptr && Control->Detenida())) return r;
    r.Hecha = true;
    if (e.Linea.empty()) return r;  // a full grid
    if (e.Valorada) {
        r.Probabilidad = ProbabilidadDeValor(e.Valor);
        r.Profundidad = e.Profundidad;
        return r;
    }
    // The only answer: its chance is what the other side leaves after it.
    bool Gana = false;
    const TPosicionNivel Despues = Tras(Posicion, Indice(e.Fila, e.Columna), Lado, Gana);
    if (Gana) {
        r.Probabilidad = 1000;
        return r;
    }
    if (Forzadas >= ForzadasMaximas) return r;
    TValoracion s = Valorar(Despues, Contrario(Lado), Limites, Control, Forzadas + 1);
    r.Nodos += s.Nodos;
    if (!s.Hecha) {
        r.Hecha = false;
        return r;
    }
    r.Probabilidad = 1000 - s.Probabilidad;
    r.Profundidad = s.Profundidad + 1;
    r.Linea.insert(r.Linea.end(), s.Linea.begin(), s.Linea.end());
    return r;
}

std::vector<TRevisionJugada> TAnalista::Revisar(const std::vector<TJugadaGuardada>& Jugadas, const TLimites& Limites,
                                                TControlBusqueda* Control,
                                                const std::function<void(int, int)>& Avance) {
    // The positions of the game, replayed by the game's own rules.
    const std::size_t n = Jugadas.size();
    std::vector<TPosicionNivel> Posiciones;
    std::vector<bool> Gano;
    Posiciones.reserve(n + 1);
    TTablero Tablero;
    Posiciones.push_back(TJugadorNivel::Situacion(Tablero));
    for (const TJugadaGuardada& j : Jugadas) {
        std::int32_t Linea = 0, Hechas = 0;
        Tablero.PonerGema(j.Fila, j.Columna, j.Lado, Linea, Hechas);
        Posiciones.push_back(TJugadorNivel::Situacion(Tablero));
        Gano.push_back(EsGanadora(Linea, Tablero.Capturas(j.Lado)));
    }
    // One search for each position before a move, and for the last one
    // unless the game ended there.
    const int Total = static_cast<int>(n) + (n > 0 && !Gano.back() ? 1 : 0);
    int Hechas = 0;
    auto Contar = [&] {
        if (Avance) Avance(++Hechas, Total);
    };
    std::vector<TValoracion> Antes(n);
    for (std::size_t k = 0; k < n; ++k) {
        Antes[k] = Valorar(Posiciones[k], Jugadas[k].Lado, Limites, Control);
        if (!Antes[k].Hecha) return {};
        Contar();
    }
    std::vector<TRevisionJugada> r(n);
    for (std::size_t k = 0; k < n; ++k) {
        const TFicha Lado = Jugadas[k].Lado;
        TRevisionJugada& m = r[k];
        m.Antes = Antes[k].Probabilidad;
        if (!Antes[k].Linea.empty()) {
            m.MejorFila = Antes[k].Linea.front().first;
            m.MejorColumna = Antes[k].Linea.front().second;
        } else {
            m.MejorFila = Jugadas[k].Fila;
            m.MejorColumna = Jugadas[k].Columna;
        }
        if (Gano[k]) {
            m.Despues = 1000;
        } else if (k + 1 < n && Jugadas[k + 1].Lado != Lado) {
            m.Despues = 1000 - Antes[k + 1].Probabilidad;
        } else {
            // The last position, or a side that moved twice: the other
            // side's chance there.
            const TValoracion v = Valorar(Posiciones[k + 1], Contrario(Lado), Limites, Control);
            if (!v.Hecha) return {};
            if (k + 1 == n) Contar();
            m.Despues = 1000 - v.Probabilidad;
        }
        m.Marca = Marcar(m.Antes, m.Despues, m.MejorFila == Jugadas[k].Fila && m.MejorColumna == Jugadas[k].Columna);
    }
    return r;
}

}  // namespace gemora
