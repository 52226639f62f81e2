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
// The place of line d's shape in the four shapes' index of the weights'
// table (TValores::Combinada): shape f there adds f times this.
static_assert(NumFormas == 9);
constexpr int Potencia9[4] = {1, 9, 81, 729};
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
            Recalcular(i);
        }
    Fmin = Cmin = AnchoM;
    Fmax = Cmax = -1;
    Diario.resize(4 * NotasPorJugada);
    const TZobrist& z = TZobrist::Claves();
    for (int f = -Radio; f <= Radio; ++f)
        for (int c = -Radio; c <= Radio; ++c) {
            const TFicha v = p.Celdas[f + Radio][c + Radio];
            if (v > 1) continue;
            const int i = Indice(f, c);
            Notas = 0;  // nothing built here is ever taken back
            Fijar(i, v);
            Clave ^= z.Gema[i][v];
            const int fi = i / AnchoM, ci = i % AnchoM;
            Fmin = std::min(Fmin, fi - 2);
            Fmax = std::max(Fmax, fi + 2);
            Cmin = std::min(Cmin, ci - 2);
            Cmax = std::max(Cmax, ci + 2);
        }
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

void TTableroNivel::Recalcular(int i) noexcept {
    TEstado& e = Estado[i];
    e.Lados = 0;
    unsigned Senal = 0;
    for (TFicha Color = 0; Color < 2; ++Color) {
        int Indice = 0, Pares = 0;
        for (int d = 0; d < 4; ++d) {
            const std::uint32_t l = Pat->Linea((Lineas[i][d] >> (16 * Color)) & 0xFFFF);
            e.Lados |= std::uint64_t{l} << (8 * d + 32 * Color);
            Indice += static_cast<int>(l & 0xF) * Potencia9[d];
            Pares += static_cast<int>(l >> 4);
        }
        e.Indice[Color] = static_cast<std::uint16_t>(Indice);
        const TValores::TCombinada c = Val->Combinada(Indice);
        e.Info[Color] = {c.Valor, c.Banderas, static_cast<std::uint8_t>(Pares)};
        Senal |= c.Banderas | static_cast<unsigned>(Pares);
    }
    Senalar(i, Senal != 0);
}

// A gem at i changes the shapes of the points within four on its lines,
// each on that line only.
void TTableroNivel::RefrescarLineas(int i) {
    // A point just emptied reads its own lines afresh: they may have changed
    // while it was taken (a capture takes gems out of turn).
    if (Celda[i] == Vacia) {
        Apuntar(i);
        Recalcular(i);
    }
    for (int d = 0; d < 4; ++d) {
        // A free point's shapes are current: if this line reads the same,
        // so does the point; else only what changed is combined again.
        const std::uint64_t Mascara[2] = {0xFFull << (8 * d), 0xFFull << (8 * d + 32)};
        const auto Releer = [this, d, &Mascara](int j) {
            if (Celda[j] != Vacia) return;
            const std::uint32_t l = Lineas[j][d];
            const std::uint64_t Nuevo =
                std::uint64_t{Pat->Linea(l & 0xFFFF)} << (8 * d) | std::uint64_t{Pat->Linea(l >> 16)} << (8 * d + 32);
            TEstado& e = Estado[j];
            const std::uint64_t Cambio = (e.Lados ^ Nuevo) & (Mascara[0] | Mascara[1]);
            if (Cambio == 0) return;
            Apuntar(j);
            const std::uint64_t Viejo = e.Lados;
            e.Lados ^= Cambio;
            unsigned Senal = 0;
            for (TFicha Color = 0; Color < 2; ++Color) {
                TInfoPunto& p = e.Info[Color];
                if (Cambio & Mascara[Color]) {
                    const int Desde = 8 * d + 32 * Color;
                    const auto Antes = static_cast<int>((Viejo >> Desde) & 0xFF),
                               Ahora = static_cast<int>((Nuevo >> Desde) & 0xFF);
                    e.Indice[Color] =
                        static_cast<std::uint16_t>(e.Indice[Color] + ((Ahora & 0xF) - (Antes & 0xF)) * Potencia9[d]);
                    const TValores::TCombinada c = Val->Combinada(e.Indice[Color]);
                    p = {c.Valor, c.Banderas, static_cast<std::uint8_t>(p.Capturas + (Ahora >> 4) - (Antes >> 4))};
                }
                Senal |= p.Banderas | p.Capturas;
            }
            Senalar(j, Senal != 0);
        };
        for (int k = 1; k <= 4; ++k) {
            Releer(i + k * Paso[d]);
            Releer(i - k * Paso[d]);
        }
    }
}

// Delta is 1 or -1.
void TTableroNivel::Vecinas(int i, int Delta) {
    // Five counts of a row at once, as bytes of one word: a count never
    // passes 25 nor goes below zero, so no byte carries into the next.
    constexpr std::uint64_t Cinco = 0x0101010101ull;
    for (int df = -2; df <= 2; ++df) {
        std::uint64_t w;
        std::memcpy(&w, &Cerca[i + df * AnchoM - 2], 8);
        w = Delta > 0 ? w + Cinco : w - Cinco;
        std::memcpy(&Cerca[i + df * AnchoM - 2], &w, 8);
    }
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
// bit is cleared (taking back puts every threat bit back as it was).
void TTableroNivel::Fijar(int i, TFicha Color) {
    Colocar(i, Color);
    Senalar(i, false);
    RefrescarLineas(i);
}

void TTableroNivel::Vaciar(int i, TFicha Color) {
    Retirar(i, Color);
    RefrescarLineas(i);
}

int TTableroNivel::Poner(int i, TFicha Color) {
    const TZobrist& z = TZobrist::Claves();
    const TFicha Otro = Contrario(Color);
    // Filled in place: it is the largest thing a placement keeps.
    TDeshacer& u = Pila.emplace_back();
    u.Hechas = 0;
    u.Amenaza = Amenaza;
    u.Punto = i;
    u.Color = Color;
    u.Fmin = Fmin;
    u.Fmax = Fmax;
    u.Cmin = Cmin;
    u.Cmax = Cmax;
    u.Diario = Notas;
    if (Diario.size() < Notas + NotasPorJugada) Diario.resize(2 * (Notas + NotasPorJugada));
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
    return u.Hechas;
}

void TTableroNivel::Quitar() {
    const TZobrist& z = TZobrist::Claves();
    const TDeshacer& u = Pila.back();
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
    // twice ends with its oldest.
    while (Notas > u.Diario) {
        const TApunte& a = Diario[--Notas];
        Estado[a.Punto] = a.Antes;
    }
    Amenaza = u.Amenaza;
    Clave ^= z.Captura[0][CuentaCaptura(Capturas[0])] ^ z.Captura[1][CuentaCaptura(Capturas[1])];
    if (reglas::CuadradoCerrado(Jugada)) Clave ^= z.Tercera;
    Fmin = u.Fmin;
    Fmax = u.Fmax;
    Cmin = u.Cmin;
    Cmax = u.Cmax;
    Pila.pop_back();
}

}  // namespace gemora::nivel
