#include "gemora_table.h"

#include <algorithm>

#include "gemora_direcciones.h"

namespace gemora {

using direcciones::Ejes;
constexpr const auto& DireccionesVecinas = direcciones::Vecinas;

TTablero::TTablero() = default;

void TTablero::Nueva() noexcept {
    FHistoria.Vaciar();
    FZona.Vaciar();
    FJugada = 1;
    FUltimaFila = SinPunto;
    FUltimaColumna = SinPunto;
    FCapturas[0] = FCapturas[1] = 0;
    FPuntos[0] = FPuntos[1] = 0;
}

// The run scan on the grid's storage, from a point inside the grid: the
// border stops every walk and reads as open, like the outside.
inline void TPosicion::RachaRapida(std::int32_t i, std::int32_t d, TFicha Color, std::int32_t& Cuenta,
                                   std::uint8_t& Extremo) const noexcept {
    const TFicha* g = FZona.Celdas.data();
    std::int32_t j = i + d, n = 0;
    while (g[j] == Color) {
        ++n;
        j += d;
    }
    Cuenta = n;
    Extremo = g[j] >= Vacia ? 2 : 1;
}

const char* TTablero::Rechazo(std::int32_t Fila, std::int32_t Columna) const noexcept {
    if (reglas::Prohibida(FJugada, Fila, Columna)) return RechazoCuadradoCentral;
    if (!FZona.Libre(Fila, Columna)) return RechazoOcupada;
    return nullptr;
}

std::int32_t TPosicion::BuscarCapturas(std::int32_t Fila, std::int32_t Columna, TFicha Lado,
                                       TPuntoQuitado (&Quitadas)[16]) const noexcept {
    // The reads stop at the first miss, never past the grid's border.
    const TFicha* g = FZona.Celdas.data() + TZonaJuego::Indice(Fila, Columna);
    std::int32_t Hechas = 0;
    return reglas::BuscarCapturas(
        Lado, [g](const direcciones::Direccion& d, std::int32_t k) { return g[k * d.Paso]; },
        [&](const direcciones::Direccion& d) {
            Quitadas[2 * Hechas] = {Fila + d.df, Columna + d.dc};
            Quitadas[2 * Hechas + 1] = {Fila + 2 * d.df, Columna + 2 * d.dc};
            ++Hechas;
        });
}

// Bookkeeping for a gem of side Lado arriving at the (still empty) point:
// each neighbouring run loses the value it had while this end was open; a
// run of the other side with a free far end gets back the value of a run
// with one open end. Here, unlike the run scan, outside counts as closed.
void TPosicion::RevaluarVecinas(std::int32_t i, TFicha Lado) noexcept {
    const TFicha* g = FZona.Celdas.data();
    for (const auto& d : DireccionesVecinas) {
        std::int32_t j = i + d.Paso;
        const TFicha Color = g[j];
        if (Color >= Vacia) continue;  // empty, or outside
        std::int32_t L = 0;
        while (g[j] == Color) {
            ++L;
            j += d.Paso;
        }
        const std::uint8_t e = g[j] == Vacia ? 2 : 1;  // the border is not free
        SetPuntos(Color, std::int64_t{FPuntos[Color]} - FPerfil->ValorLinea(L, e));
        if (Color != Lado && e == 2) SetPuntos(Color, std::int64_t{FPuntos[Color]} + FPerfil->ValorLinea(L, 1));
    }
}

std::int32_t TPosicion::EvaluarLineas(std::int32_t i, TFicha Lado) noexcept {
    std::int32_t Linea = 0;
    for (const auto& Eje : Ejes) {
        std::int32_t a, b;
        std::uint8_t e1, e2;
        RachaRapida(i, Eje[0].Paso, Lado, a, e1);
        RachaRapida(i, Eje[1].Paso, Lado, b, e2);
        const std::int32_t n = a + b + 1;
        const std::uint8_t k = static_cast<std::uint8_t>((e1 == 2) + (e2 == 2));
        SetPuntos(Lado, std::int64_t{FPuntos[Lado]} + FPerfil->ValorLinea(n, k));
        Linea = std::max(Linea, n);
    }
    return Linea;
}

std::int32_t TPosicion::Efectuar(std::int32_t X, TFicha Lado, std::int32_t& Linea,
                                 std::int32_t (&Quitadas)[16]) noexcept {
    const std::int32_t Fila = X / TZonaJuego::Paso - Radio - 1, Columna = X % TZonaJuego::Paso - Radio - 1;
    TPuntoQuitado Puntos_[16];  // the captured points, direction by direction, nearer first
    const std::int32_t Hechas = BuscarCapturas(Fila, Columna, Lado, Puntos_);
    RevaluarVecinas(X, Lado);
    Linea = EvaluarLineas(X, Lado);

    // Remove the captured gems. Re-scoring runs on negated scores applies
    // its opposite to the real ones (the clamp is symmetric): the runs next
    // to each emptied point regain the value of their newly open end.
    // Without captures the two negations cancel out exactly.
    if (Hechas > 0) {
        const TFicha Capturado = Contrario(Lado);
        SetPuntos(0, -std::int64_t{FPuntos[0]});
        SetPuntos(1, -std::int64_t{FPuntos[1]});
        for (std::int32_t q = 0; q < 2 * Hechas; ++q) {
            const std::int32_t iY = TZonaJuego::Indice(Puntos_[q].Fila, Puntos_[q].Columna);
            Quitadas[q] = iY;
            FZona.Poner(iY, Vacia);
            RevaluarVecinas(iY, Capturado);
        }
        SetPuntos(1, -std::int64_t{FPuntos[1]});
        SetPuntos(0, -std::int64_t{FPuntos[0]});
    }

    FZona.Poner(X, Lado);
    SetPuntos(Lado, std::int64_t{FPuntos[Lado]} + FPerfil->ValorCaptura(Hechas + FCapturas[Lado]));
    FCapturas[Lado] += Hechas;
    return Hechas;
}

void TTablero::PonerGema(std::int32_t Fila, std::int32_t Columna, TFicha Lado, std::int32_t& Linea,
                         std::int32_t& CapturasHechas) {
    if (!FZona.Libre(Fila, Columna)) {
        Linea = 0;
        CapturasHechas = 0;
        return;
    }
    FHistoria.AnotarUltima(FJugada, FUltimaFila, FUltimaColumna);
    FHistoria.AnotarPuntos(FJugada, FPuntos[0], FPuntos[1]);
    FHistoria.AnotarCapturas(FJugada, FCapturas[0], FCapturas[1]);
    std::int32_t Quitadas[16];
    CapturasHechas = Efectuar(TZonaJuego::Indice(Fila, Columna), Lado, Linea, Quitadas);
    const TFicha Capturado = Contrario(Lado);
    for (std::int32_t q = 0; q < 2 * CapturasHechas; ++q)
        FHistoria.AnotarQuitada(FJugada, Quitadas[q] / TZonaJuego::Paso - Radio - 1,
                                Quitadas[q] % TZonaJuego::Paso - Radio - 1, Capturado);
    FUltimaFila = Fila;
    FUltimaColumna = Columna;
    FHistoria.AnotarPuesta(FJugada, Fila, Columna, Lado);
    ++FJugada;
}

void TTablero::Aplicar(const TRegistro& R) noexcept {
    switch (R.Tipo) {
        case rgPuesta: FZona.Poner(TZonaJuego::Indice(R.A, R.B), Vacia); break;  // recorded inside the grid
        case rgQuitada: FZona.Poner(TZonaJuego::Indice(R.A, R.B), R.Ficha); break;
        case rgPuntos:
            SetPuntos(0, R.A);
            SetPuntos(1, R.B);
            break;
        case rgCapturas:
            FCapturas[0] = R.A;
            FCapturas[1] = R.B;
            break;
        case rgUltima:
            FUltimaFila = R.A;
            FUltimaColumna = R.B;
            break;
    }
}

void TTablero::Deshacer() noexcept {
    if (FHistoria.Vacio()) return;
    TRegistro R;
    while (FHistoria.UltimoEsDe(FJugada - 1)) {
        FHistoria.Sacar(R);
        Aplicar(R);
    }
    --FJugada;
}

void TTablero::DeshacerJugada(TListaEstados& Cambiadas, std::int32_t& Fila, std::int32_t& Columna) {
    if (FHistoria.Vacio()) return;
    Cambiadas.Vaciar();
    Fila = SinPunto;
    Columna = SinPunto;
    TRegistro R;
    while (FHistoria.UltimoEsDe(FJugada - 1)) {
        FHistoria.Sacar(R);
        Aplicar(R);
        if (R.Tipo == rgPuesta || R.Tipo == rgQuitada) Cambiadas.Anadir(R.A, R.B);
        if (R.Tipo == rgUltima) {
            Fila = R.A;
            Columna = R.B;
        }
    }
    --FJugada;
}

std::vector<std::pair<std::int32_t, std::int32_t>> LineaPor(const TZonaJuego& Zona, std::int32_t Fila,
                                                            std::int32_t Columna) {
    const TFicha Lado = Zona.Ficha(Fila, Columna);
    if (Lado != 0 && Lado != 1) return {};
    std::vector<std::pair<std::int32_t, std::int32_t>> Mejor;
    for (const auto& Eje : direcciones::Ejes) {
        // From the far end in the axis's first direction to the far end in
        // its second.
        std::int32_t n = 0;
        while (Zona.Ficha(Fila + (n + 1) * Eje[0].df, Columna + (n + 1) * Eje[0].dc) == Lado) ++n;
        std::vector<std::pair<std::int32_t, std::int32_t>> Linea;
        for (std::int32_t i = n; i >= 0; --i) Linea.emplace_back(Fila + i * Eje[0].df, Columna + i * Eje[0].dc);
        for (std::int32_t i = 1; Zona.Ficha(Fila + i * Eje[1].df, Columna + i * Eje[1].dc) == Lado; ++i)
            Linea.emplace_back(Fila + i * Eje[1].df, Columna + i * Eje[1].dc);
        if (Linea.size() > Mejor.size()) Mejor = std::move(Linea);
    }
    return Mejor;
}

}  // namespace gemora
