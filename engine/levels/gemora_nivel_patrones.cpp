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

// A capture ends with one of the mover's gems, so the closed points before
// it lie on the grid: the other side's gems.
static_assert(reglas::PatronCaptura[reglas::LargoCaptura - 1] == reglas::TDueno::Propia && reglas::LargoCaptura <= 4);

TPatrones::TPatrones() {
    for (int i = 0; i < NumLineas; ++i) {
        TLinea l{};
        for (int k = 0, r = i; k < 8; ++k, r /= 3) l[k < 4 ? k : k + 1] = static_cast<std::uint8_t>(r % 3);
        l[4] = Pro;
        int Pares = 0;
        for (const int Sentido : {1, -1}) {
            bool Captura = true;
            for (int k = 1; k <= reglas::LargoCaptura; ++k)
                Captura = Captura &&
                          l[4 + Sentido * k] == (reglas::PatronCaptura[k - 1] == reglas::TDueno::Propia ? Pro : Cer);
            Pares += Captura;
        }
        Lineas[i] = static_cast<std::uint8_t>(Clasificar(l, 2) | Pares << 4);
    }
}

const TPatrones& TPatrones::Tabla() {
    static const TPatrones t;
    return t;
}

}  // namespace gemora::nivel
