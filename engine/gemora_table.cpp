#include "gemora_table.h"

#include <algorithm>

#include "gemora_ia.h"

namespace gemora {

namespace {

struct Direccion {
    std::int32_t df, dc;
};

// The capture search looks in this order.
constexpr Direccion DireccionesCaptura[8] = {{-1, -1}, {-1, 0}, {-1, 1}, {1, -1},
                                             {1, 0},   {1, 1},  {0, -1}, {0, 1}};
// Re-scoring the neighbouring runs takes the last two the other way round.
constexpr Direccion DireccionesVecinas[8] = {{-1, -1}, {-1, 0}, {-1, 1}, {1, -1},
                                             {1, 0},   {1, 1},  {0, 1},  {0, -1}};
// The four axes of a line, each as its two directions.
constexpr Direccion Ejes[4][2] = {
    {{-1, -1}, {1, 1}}, {{-1, 1}, {1, -1}}, {{-1, 0}, {1, 0}}, {{0, -1}, {0, 1}}};

}  // namespace

TTablero::TTablero() = default;

void TTablero::Nueva() noexcept {
    Historia.Vaciar();
    Zona.Vaciar();
    Jugada = 1;
    UltimaFila = SinPunto;
    UltimaColumna = SinPunto;
    Capturas[0] = Capturas[1] = 0;
    Puntos[0] = Puntos[1] = 0;
}

void TTablero::SetPuntos(TFicha Side, std::int64_t Valor) noexcept {
    Puntos[Side] = static_cast<std::int32_t>(std::clamp<std::int64_t>(Valor, -VALOR_GANADOR, VALOR_GANADOR));
}

void TTablero::Racha(std::int32_t Fila, std::int32_t Columna, std::int32_t df, std::int32_t dc,
                     TFicha Color, std::int32_t& Cuenta, std::uint8_t& Extremo) const noexcept {
    std::int32_t n = 0;
    std::int32_t f = Fila + df, c = Columna + dc;
    while (Zona.Ficha(f, c) == Color) {  // ends at the latest outside the grid
        ++n;
        f += df;
        c += dc;
    }
    Cuenta = n;
    Extremo = Zona.Ficha(f, c) == Vacia ? 2 : 1;
}

const char* TTablero::Rechazo(std::int32_t Fila, std::int32_t Columna) const noexcept {
    if (Jugada == 3 && Fila >= -2 && Fila <= 2 && Columna >= -2 && Columna <= 2)
        return RechazoCuadradoCentral;
    if (!Zona.Libre(Fila, Columna)) return RechazoOcupada;
    return nullptr;
}

void TTablero::BuscarCapturas(std::int32_t Fila, std::int32_t Columna, TFicha Lado,
                              std::int32_t& CapturasHechas, TListaEstados& Quitadas) const {
    CapturasHechas = 0;
    const TFicha Enemigo = Contrario(Lado);
    for (const auto& d : DireccionesCaptura) {
        std::int32_t n;
        std::uint8_t e;
        Racha(Fila, Columna, d.df, d.dc, Enemigo, n, e);
        if (n == 2 && e == 1) {  // closed on its far side, by a gem of Lado
            ++CapturasHechas;
            Quitadas.Anadir(Fila + d.df, Columna + d.dc);
            Quitadas.Anadir(Fila + 2 * d.df, Columna + 2 * d.dc);
        }
    }
}

// Bookkeeping for a gem of side Side arriving at the (still empty) point:
// each neighbouring run loses the value it had while this end was open; a
// run of the other side with a free far end gets back the value of a run
// with one open end. Here, unlike the run scan, outside counts as closed.
void TTablero::RevaluarVecinas(std::int32_t Fila, std::int32_t Columna, TFicha Side) {
    for (const auto& d : DireccionesVecinas) {
        std::int32_t f = Fila + d.df, c = Columna + d.dc;
        const TFicha Color = Zona.Ficha(f, c);
        if (Color == Vacia) continue;
        std::int32_t L = 0;
        while (Zona.Ficha(f, c) == Color) {
            ++L;
            f += d.df;
            c += d.dc;
        }
        const std::uint8_t e = Zona.Libre(f, c) ? 2 : 1;
        SetPuntos(Color, std::int64_t{GetPuntos(Color)} - IA.ValorLinea(L, e));
        if (Color != Side && e == 2) SetPuntos(Color, std::int64_t{GetPuntos(Color)} + IA.ValorLinea(L, 1));
    }
}

void TTablero::EvaluarLineas(std::int32_t Fila, std::int32_t Columna, TFicha Lado, std::int32_t& Linea) {
    Linea = 0;
    for (const auto& Eje : Ejes) {
        std::int32_t a, b;
        std::uint8_t e1, e2;
        Racha(Fila, Columna, Eje[0].df, Eje[0].dc, Lado, a, e1);
        Racha(Fila, Columna, Eje[1].df, Eje[1].dc, Lado, b, e2);
        const std::int32_t n = a + b + 1;
        const std::uint8_t k = static_cast<std::uint8_t>((e1 == 2) + (e2 == 2));
        SetPuntos(Lado, std::int64_t{GetPuntos(Lado)} + IA.ValorLinea(n, k));
        Linea = std::max(Linea, n);
    }
}

void TTablero::PonerGema(std::int32_t Fila, std::int32_t Columna, TFicha Lado, std::int32_t& Linea,
                         std::int32_t& CapturasHechas) {
    if (!Zona.Libre(Fila, Columna)) {
        Linea = 0;
        CapturasHechas = 0;
        return;
    }
    Historia.AnotarUltima(Jugada, UltimaFila, UltimaColumna);
    Historia.AnotarPuntos(Jugada, GetPuntos(0), GetPuntos(1));
    Historia.AnotarCapturas(Jugada, Capturas[0], Capturas[1]);

    TListaEstados Quitadas;
    BuscarCapturas(Fila, Columna, Lado, CapturasHechas, Quitadas);
    RevaluarVecinas(Fila, Columna, Lado);
    EvaluarLineas(Fila, Columna, Lado, Linea);

    // Remove the captured gems. Re-scoring runs on negated scores applies
    // its opposite to the real ones (the clamp is symmetric): the runs next
    // to each emptied point regain the value of their newly open end.
    const TFicha Capturado = Contrario(Lado);
    SetPuntos(0, -std::int64_t{GetPuntos(0)});
    SetPuntos(1, -std::int64_t{GetPuntos(1)});
    std::int32_t f, c;
    while (!Quitadas.Extraer(f, c)) {
        Historia.AnotarQuitada(Jugada, f, c, Capturado);
        Zona.PonerFicha(f, c, Vacia);
        RevaluarVecinas(f, c, Capturado);
    }
    SetPuntos(1, -std::int64_t{GetPuntos(1)});
    SetPuntos(0, -std::int64_t{GetPuntos(0)});

    Zona.PonerFicha(Fila, Columna, Lado);
    SetPuntos(Lado, std::int64_t{GetPuntos(Lado)} + IA.ValorCaptura(CapturasHechas + Capturas[Lado]));
    Capturas[Lado] += CapturasHechas;
    UltimaFila = Fila;
    UltimaColumna = Columna;
    Historia.AnotarPuesta(Jugada, Fila, Columna, Lado);
    ++Jugada;
}

void TTablero::Aplicar(const TRegistro& R) noexcept {
    switch (R.Tipo) {
        case rgPuesta: Zona.PonerFicha(R.A, R.B, Vacia); break;  // recorded inside the grid
        case rgQuitada: Zona.PonerFicha(R.A, R.B, R.Ficha); break;
        case rgPuntos:
            SetPuntos(0, R.A);
            SetPuntos(1, R.B);
            break;
        case rgCapturas:
            Capturas[0] = R.A;
            Capturas[1] = R.B;
            break;
        case rgUltima:
            UltimaFila = R.A;
            UltimaColumna = R.B;
            break;
    }
}

void TTablero::Deshacer() noexcept {
    if (Historia.Vacio()) return;
    TRegistro R;
    while (Historia.UltimoEsDe(Jugada - 1)) {
        Historia.Sacar(R);
        Aplicar(R);
    }
    --Jugada;
}

void TTablero::DeshacerJugada(TListaEstados& Cambiadas, std::int32_t& Fila, std::int32_t& Columna) {
    if (Historia.Vacio()) return;
    Cambiadas.Vaciar();
    Fila = SinPunto;
    Columna = SinPunto;
    TRegistro R;
    while (Historia.UltimoEsDe(Jugada - 1)) {
        Historia.Sacar(R);
        Aplicar(R);
        if (R.Tipo == rgPuesta || R.Tipo == rgQuitada) Cambiadas.Anadir(R.A, R.B);
        if (R.Tipo == rgUltima) {
            Fila = R.A;
            Columna = R.B;
        }
    }
    --Jugada;
}

}  // namespace gemora
