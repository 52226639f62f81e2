#include "gemora_nivel_pesos.h"

#include <algorithm>
#include <stdexcept>

namespace gemora::nivel {

namespace {

// Every weight stays at most this, so that a point's combined value fits in
// the 28 bits its table word keeps and an ordering score in 32 bits.
constexpr std::int32_t PesoMaximo = 100000;

bool Fuera(std::int32_t v) { return v < 0 || v > PesoMaximo; }

}  // namespace

std::string PesosInvalidos(const TPesos& p) {
    for (int f = 0; f < NumFormas; ++f)
        if (Fuera(p.Forma[f])) return "Forma[" + std::to_string(f) + "] out of range";
    for (int c = 0; c < 5; ++c)
        if (Fuera(p.Capturas[c])) return "Capturas[" + std::to_string(c) + "] out of range";
    const std::pair<const char*, std::int32_t> Resto[] = {
        {"DosCuatros", p.DosCuatros},        {"CuatroTres", p.CuatroTres},
        {"DosTreses", p.DosTreses},          {"Propias", p.Propias},
        {"CapturaAMano", p.CapturaAMano},    {"Expuestas", p.Expuestas},
        {"TopeExpuestas", p.TopeExpuestas},  {"OrdenSuyas", p.OrdenSuyas},
        {"OrdenSuCaptura", p.OrdenSuCaptura}};
    for (const auto& [Nombre, v] : Resto)
        if (Fuera(v)) return std::string(Nombre) + " out of range";
    // The ordering scores are 32-bit: a point's value times a factor.
    if (p.OrdenSuyas > 2000 || p.OrdenSuCaptura > 2000) return "ordering factor above 2000";
    return {};
}

TValores::TValores(const TPesos& Pesos) : P(Pesos) {
    if (const std::string e = PesosInvalidos(P); !e.empty()) throw std::invalid_argument(e);
    for (int i = 0; i < NumFormas * NumFormas * NumFormas * NumFormas; ++i) {
        TCombinada p{0, 0};
        int n4 = 0, n3 = 0;
        for (int d = 0, r = i; d < 4; ++d, r /= NumFormas) {
            const int f = r % NumFormas;
            p.Valor += P.Forma[f];
            if (f == fCinco) p.Banderas |= TPatrones::bCinco;
            if (f == fCuatroAbierto) n4 += 2;
            if (f == fCuatro) ++n4;
            if (f == fTresAbierto) ++n3;
        }
        if (n4 > 0) p.Banderas |= TPatrones::bCuatro;
        if (n3 > 0) p.Banderas |= TPatrones::bTres;
        if (n4 >= 2) {
            p.Banderas |= TPatrones::bImparable;
            p.Valor += P.DosCuatros;
        } else if (n4 == 1 && n3 >= 1) {
            p.Banderas |= TPatrones::bImparable;
            p.Valor += P.CuatroTres;
        } else if (n3 >= 2) {
            p.Valor += P.DosTreses;
        }
        Combinadas[i] = static_cast<std::uint32_t>(p.Valor) << 4 | p.Banderas;
    }
    for (int Tenia = 0; Tenia <= 4; ++Tenia)
        for (int n = 0; n <= MaxPares; ++n) {
            Ganancia[Tenia][n] = P.Capturas[std::min(Tenia + n, 4)] - P.Capturas[Tenia];
            GananciaOrden[Tenia][n] = Ganancia[Tenia][n] * P.OrdenSuCaptura / 1000;
        }
}

const TValores& TValores::Normales() {
    static const TValores v{TPesos{}};
    return v;
}

}  // namespace gemora::nivel
