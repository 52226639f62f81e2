#include "gemora_nivel_patrones.h"

#include <algorithm>
#include <array>

#include "gemora_reglas.h"

namespace gemora::nivel {

namespace {

// The line as nine points, the centre (index 4) holding the mover's gem.
enum : std::uint8_t { Vac, Pro, Cer };
using TLinea = std::array<std::uint8_t, 9>;

// Whether the mover's gems run five or more through the centre.
bool Cinco(const TLinea& l) {
    int a = 4, b = 4;
    while (a > 0 && l[a - 1] == Pro) --a;
    while (b < 8 && l[b + 1] == Pro) ++b;
    return b - a + 1 >= reglas::LineaGanadora;
}

// Points where one more gem makes five through the centre.
int PuntosDeCinco(TLinea l) {
    int n = 0;
    for (int i = 0; i < 9; ++i)
        if (l[i] == Vac) {
            l[i] = Pro;
            n += Cinco(l);
            l[i] = Vac;
        }
    return n;
}

// Whether some five-long window through the centre holds none of the other
// side's gems.
bool HayHueco(const TLinea& l) {
    for (int a = 0; a <= 4; ++a)
        if (std::none_of(l.begin() + a, l.begin() + a + 5, [](std::uint8_t v) { return v == Cer; })) return true;
    return false;
}

TForma Clasificar(TLinea l, int Nivel) {
    if (Cinco(l)) return fCinco;
    const int n = PuntosDeCinco(l);
    if (n >= 2) return fCuatroAbierto;
    if (n == 1) return fCuatro;
    if (Nivel == 0) return HayHueco(l) ? fUno : fNada;
    // The best shape one more gem makes, two steps down.
    TForma Mejor = fNada;
    for (int i = 0; i < 9; ++i)
        if (l[i] == Vac) {
            l[i] = Pro;
            Mejor = std::max(Mejor, Clasificar(l, Nivel - 1));
            l[i] = Vac;
        }
    switch (Mejor) {
        case fCuatroAbierto: return fTresAbierto;
        case fCuatro: return fTres;
        case fTresAbierto: return fDosAbierto;
        case fTres: return fDos;
        default: return HayHueco(l) ? fUno : fNada;
    }
}

}  // namespace

TPatrones::TPatrones() {
    for (std::uint32_t i = 0; i < (1u << 16); ++i) {
        const std::uint32_t Pr = i & 0xFF, Ce = i >> 8;
        if (Pr & Ce) {
            Formas[i] = fNada;
            continue;
        }
        TLinea l{};
        for (int k = 0; k < 8; ++k) {
            const int Pos = k < 4 ? k : k + 1;
            l[Pos] = (Pr >> k) & 1 ? Pro : (Ce >> k) & 1 ? Cer : Vac;
        }
        l[4] = Pro;
        Formas[i] = Clasificar(l, 2);
    }
    // The value of one line shape at a point, for its owner.
    constexpr std::int32_t ValorForma[NumFormas] = {0, 1, 5, 16, 14, 60, 70, 500, 10000};
    for (int i = 0; i < NumFormas * NumFormas * NumFormas * NumFormas; ++i) {
        TCombinada p{0, 0};
        int n4 = 0, n3 = 0;
        for (int d = 0, r = i; d < 4; ++d, r /= NumFormas) {
            const int f = r % NumFormas;
            p.Valor += ValorForma[f];
            if (f == fCinco) p.Banderas |= bCinco;
            if (f == fCuatroAbierto) n4 += 2;
            if (f == fCuatro) ++n4;
            if (f == fTresAbierto) ++n3;
        }
        if (n4 > 0) p.Banderas |= bCuatro;
        if (n3 > 0) p.Banderas |= bTres;
        if (n4 >= 2) {
            p.Banderas |= bImparable;
            p.Valor += 800;
        } else if (n4 == 1 && n3 >= 1) {
            p.Banderas |= bImparable;
            p.Valor += 600;
        } else if (n3 >= 2) {
            p.Valor += 250;
        }
        Combinadas[i] = static_cast<std::uint32_t>(p.Valor) << 4 | p.Banderas;
    }
}

const TPatrones& TPatrones::Tabla() {
    static const TPatrones t;
    return t;
}

}  // namespace gemora::nivel
