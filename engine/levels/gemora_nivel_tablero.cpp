#include "gemora_nivel_tablero.h"

#include <algorithm>
#include <cstdlib>

namespace gemora::nivel {

namespace {

// splitmix64: a fixed sequence, so that hashes are the same in every run.
std::uint64_t Mezcla(std::uint64_t& s) {
    std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int CuentaCaptura(int c) { return std::clamp(c, 0, 15); }

// What a gem of Color at digit b adds to a line word (TTableroNivel::Lineas):
// its own gem for Color, a closed point for the other side.
constexpr std::uint32_t Peso(TFicha Color, int b) {
    const std::uint32_t Propia = Potencia3[b], Cerrada = 2u * Potencia3[b];
    return Color == 0 ? Propia | Cerrada << 16 : Cerrada | Propia << 16;
}
// A direction's step on the board with its margin.
constexpr int PasoDe(const direcciones::Direccion& d) { return d.df * AnchoM + d.dc; }

}  // namespace

TZobrist::TZobrist() {
    std::uint64_t s = 0x6A09E667F3BCC908ull;
    for (auto& g : Gema)
        for (auto& k : g) k = Mezcla(s);
    for (auto& l : Captura)
        for (auto& k : l) k = Mezcla(s);
    Tercera = Mezcla(s);
    Lado = Mezcla(s);
}

const TZobrist& TZobrist::Claves() {
    static const TZobrist z;
    return z;
}

TTableroNivel::TTableroNivel(const TPosicionNivel& p, const TValores& Valores) : Val(&Valores) {
    Celda.fill(Borde);
    Cerca.fill(0);
    Capturas[0] = p.Capturas[0];
    Capturas[1] = p.Capturas[1];
    Jugada = p.Jugada;
    for (int f = -Radio; f <= Radio; ++f)
        for (int c = -Radio; c <= Radio; ++c) Celda[Indice(f, c)] = Vacia;
    // Neighbours off the grid are closed for both sides.
    for (int i = 0; i < Puntos; ++i)
        for (int d = 0; d < 4; ++d) {
            std::uint32_t b = 0;
            for (int k = 1; k <= 4; ++k) {
                const int a = i - k * Paso[d], z = i + k * Paso[d];
                if (a < 0 || a >= Puntos || Celda[a] == Borde) b += 2u * Potencia3[4 - k];
                if (z < 0 || z >= Puntos || Celda[z] == Borde) b += 2u * Potencia3[3 + k];
            }
            Lineas[i][d] = b | b << 16;
        }
    for (int f = -Radio; f <= Radio; ++f)
        for (int c = -Radio; c <= Radio; ++c) {
            const int i = Indice(f, c);
            for (TFicha Color = 0; Color < 2; ++Color)
                for (int d = 0; d < 4; ++d) Estado[i].Lados[Color] |= Leer(i, d, Color);
            Combinar(i);
        }
    Fmin = Cmin = AnchoM;
    Fmax = Cmax = -1;
    Diario.resize(4096);
    const TZobrist& z = TZobrist::Claves();
    for (int f = -Radio; f <= Radio; ++f)
        for (int c = -Radio; c <= Radio; ++c) {
            const TFicha v = p.Celdas[f + Radio][c + Radio];
            if (v > 1) continue;
            const int i = Indice(f, c);
            Fijar(i, v);
            Clave ^= z.Gema[i][v];
            const int fi = i / AnchoM, ci = i % AnchoM;
            Fmin = std::min(Fmin, fi - 2);
            Fmax = std::max(Fmax, fi + 2);
            Cmin = std::min(Cmin, ci - 2);
            Cmax = std::max(Cmax, ci + 2);
        }
    // Nothing built here is ever taken back.
    Notas = 0;
    if (Gemas == 0) Fmin = Fmax = Cmin = Cmax = Indice(0, 0) % AnchoM;
    Fmin = std::max(Fmin, Margen);
    Cmin = std::max(Cmin, Margen);
    Fmax = std::min(Fmax, Margen + Ancho - 1);
    Cmax = std::min(Cmax, Margen + Ancho - 1);
    Clave ^= z.Captura[0][CuentaCaptura(Capturas[0])] ^ z.Captura[1][CuentaCaptura(Capturas[1])];
    if (reglas::CuadradoCerrado(Jugada)) Clave ^= z.Tercera;
    Pila.reserve(256);
}

std::uint64_t TTableroNivel::Leer(int i, int d, TFicha Color) const noexcept {
    const std::uint32_t l = Pat->Linea((Lineas[i][d] >> (16 * Color)) & 0xFFFF);
    return (std::uint64_t{l & 0xFu} | std::uint64_t{l >> 4} << 32) << (8 * d);
}

// The four lines of a free point together, for the sides in Lados, and its
// threat bit.
inline void TTableroNivel::Combinar(int i, unsigned Lados) noexcept {
    TEstado& e = Estado[i];
    unsigned Senal = 0;
    for (TFicha Color = 0; Color < 2; ++Color) {
        if (!(Lados & (1u << Color))) {
            Senal |= e.Info[Color].Banderas | e.Info[Color].Capturas;
            continue;
        }
        const std::uint64_t w = e.Lados[Color];
        const auto f = [w](int d) { return static_cast<int>((w >> (8 * d)) & 0xFF); };
        const TValores::TCombinada c =
            Val->Combinada(f(0) + NumFormas * (f(1) + NumFormas * (f(2) + NumFormas * f(3))));
        // The four capture bytes added up in the top byte.
        const auto k = static_cast<std::uint8_t>(((w >> 32) * 0x01010101u) >> 24);
        e.Info[Color] = {c.Valor, c.Banderas, k};
        Senal |= c.Banderas | k;
    }
    const std::uint64_t Bit = 1ull << (i % 64);
    if (Senal)
        Amenaza[i / 64] |= Bit;
    else
        Amenaza[i / 64] &= ~Bit;
}

// The threat bit of a point from its info; never set on a gem.
void TTableroNivel::Marcar(int i) noexcept {
    const TEstado& e = Estado[i];
    const std::uint64_t Bit = 1ull << (i % 64);
    if (Celda[i] == Vacia && (e.Info[0].Banderas | e.Info[0].Capturas | e.Info[1].Banderas | e.Info[1].Capturas))
        Amenaza[i / 64] |= Bit;
    else
        Amenaza[i / 64] &= ~Bit;
}

// A gem at i changes the shapes of the points within four on its lines,
// each on that line only.
void TTableroNivel::RefrescarLineas(int i) {
    // A point just emptied reads its own lines afresh: they may have changed
    // while it was taken (a capture takes gems out of turn).
    if (Celda[i] == Vacia) {
        Apuntar(i);
        for (TFicha Color = 0; Color < 2; ++Color) {
            std::uint64_t w = 0;
            for (int d = 0; d < 4; ++d) w |= Leer(i, d, Color);
            Estado[i].Lados[Color] = w;
        }
        Combinar(i);
    }
    for (int d = 0; d < 4; ++d) {
        const std::uint64_t Mascara = 0x000000FF000000FFull << (8 * d);
        // A free point's shapes are current: if this line reads the same,
        // so does the point.
        const auto Releer = [this, d, Mascara](int j) {
            if (Celda[j] != Vacia) return;
            const std::uint64_t l0 = Leer(j, d, 0), l1 = Leer(j, d, 1);
            TEstado& e = Estado[j];
            const unsigned Lados = ((e.Lados[0] & Mascara) != l0 ? 1u : 0u) | ((e.Lados[1] & Mascara) != l1 ? 2u : 0u);
            if (Lados == 0) return;
            Apuntar(j);
            e.Lados[0] = (e.Lados[0] & ~Mascara) | l0;
            e.Lados[1] = (e.Lados[1] & ~Mascara) | l1;
            Combinar(j, Lados);
        };
        for (int k = 1; k <= 4; ++k) {
            Releer(i + k * Paso[d]);
            Releer(i - k * Paso[d]);
        }
    }
}

void TTableroNivel::Vecinas(int i, int Delta) {
    for (int df = -2; df <= 2; ++df)
        for (int dc = -2; dc <= 2; ++dc) Cerca[i + df * AnchoM + dc] += Delta;
}

void TTableroNivel::Colocar(int i, TFicha Color) noexcept {
    Celda[i] = Color;
    for (int d = 0; d < 4; ++d)
        for (int k = 1; k <= 4; ++k) {
            Lineas[i + k * Paso[d]][d] += Peso(Color, 4 - k);
            Lineas[i - k * Paso[d]][d] += Peso(Color, 3 + k);
        }
    Vecinas(i, 1);
    ++Gemas;
}

void TTableroNivel::Retirar(int i, TFicha Color) noexcept {
    Celda[i] = Vacia;
    for (int d = 0; d < 4; ++d)
        for (int k = 1; k <= 4; ++k) {
            Lineas[i + k * Paso[d]][d] -= Peso(Color, 4 - k);
            Lineas[i - k * Paso[d]][d] -= Peso(Color, 3 + k);
        }
    Vecinas(i, -1);
    --Gemas;
}

// The point's own state stays as it was while it holds the gem; its threat
// bit is cleared, and set again from that state when it is freed.
void TTableroNivel::Fijar(int i, TFicha Color) {
    Colocar(i, Color);
    Marcar(i);
    RefrescarLineas(i);
}

void TTableroNivel::Vaciar(int i, TFicha Color) {
    Retirar(i, Color);
    RefrescarLineas(i);
}

int TTableroNivel::Poner(int i, TFicha Color) {
    const TZobrist& z = TZobrist::Claves();
    const TFicha Otro = Contrario(Color);
    TDeshacer u{};
    u.Punto = i;
    u.Color = Color;
    u.Fmin = Fmin;
    u.Fmax = Fmax;
    u.Cmin = Cmin;
    u.Cmax = Cmax;
    u.Diario = Notas;
    reglas::BuscarCapturas(
        Color, [&](const direcciones::Direccion& d, int k) { return Celda[i + k * PasoDe(d)]; },
        [&](const direcciones::Direccion& d) {
            u.Quitadas[2 * u.Hechas] = i + PasoDe(d);
            u.Quitadas[2 * u.Hechas + 1] = i + 2 * PasoDe(d);
            ++u.Hechas;
        });
    Clave ^= z.Captura[0][CuentaCaptura(Capturas[0])] ^ z.Captura[1][CuentaCaptura(Capturas[1])];
    if (reglas::CuadradoCerrado(Jugada)) Clave ^= z.Tercera;
    for (int q = 0; q < 2 * u.Hechas; ++q) {
        Vaciar(u.Quitadas[q], Otro);
        Clave ^= z.Gema[u.Quitadas[q]][Otro];
    }
    Fijar(i, Color);
    Clave ^= z.Gema[i][Color];
    Capturas[Color] += u.Hechas;
    ++Jugada;
    Clave ^= z.Captura[0][CuentaCaptura(Capturas[0])] ^ z.Captura[1][CuentaCaptura(Capturas[1])];
    if (reglas::CuadradoCerrado(Jugada)) Clave ^= z.Tercera;
    const int fi = i / AnchoM, ci = i % AnchoM;
    Fmin = std::max(std::min(Fmin, fi - 2), Margen);
    Fmax = std::min(std::max(Fmax, fi + 2), Margen + Ancho - 1);
    Cmin = std::max(std::min(Cmin, ci - 2), Margen);
    Cmax = std::min(std::max(Cmax, ci + 2), Margen + Ancho - 1);
    Pila.push_back(u);
    return u.Hechas;
}

void TTableroNivel::Quitar() {
    const TZobrist& z = TZobrist::Claves();
    const TDeshacer u = Pila.back();
    Pila.pop_back();
    const TFicha Otro = Contrario(u.Color);
    Clave ^= z.Captura[0][CuentaCaptura(Capturas[0])] ^ z.Captura[1][CuentaCaptura(Capturas[1])];
    if (reglas::CuadradoCerrado(Jugada)) Clave ^= z.Tercera;
    --Jugada;
    Capturas[u.Color] -= u.Hechas;
    Retirar(u.Punto, u.Color);
    Clave ^= z.Gema[u.Punto][u.Color];
    for (int q = 0; q < 2 * u.Hechas; ++q) {
        Colocar(u.Quitadas[q], Otro);
        Clave ^= z.Gema[u.Quitadas[q]][Otro];
    }
    // The points' states as they were, newest note first: a point noted
    // twice ends with its oldest. The gem's own point is free again.
    while (Notas > u.Diario) {
        const TApunte& a = Diario[--Notas];
        Estado[a.Punto] = a.Antes;
        const std::uint64_t Bit = 1ull << (a.Punto % 64);
        if (a.Amenazado)
            Amenaza[a.Punto / 64] |= Bit;
        else
            Amenaza[a.Punto / 64] &= ~Bit;
    }
    Marcar(u.Punto);
    Clave ^= z.Captura[0][CuentaCaptura(Capturas[0])] ^ z.Captura[1][CuentaCaptura(Capturas[1])];
    if (reglas::CuadradoCerrado(Jugada)) Clave ^= z.Tercera;
    Fmin = u.Fmin;
    Fmax = u.Fmax;
    Cmin = u.Cmin;
    Cmax = u.Cmax;
}

}  // namespace gemora::nivel
