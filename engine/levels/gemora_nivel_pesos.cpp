/*
 * Checks a set of weights and turns it into lookup tables, so that valuing a point takes one index
 * instead of a sum over its four lines. The constructor refuses bad weights first, then values
 * every combination of four shapes twice: with PesosDeOrden for the move order and the flags, and
 * with the caller's weights for the static value. It also tabulates what captures gain, by pairs
 * taken and pairs added.
 */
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
    for (int c = 0; c < NumCruces; ++c)
        if (Fuera(p.Cruces[c])) return "Cruces[" + std::to_string(c) + "] out of range";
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

namespace {

// A point's four shapes (index f0 + 9 f1 + 81 f2 + 729 f3) valued by the
// shape and double-threat weights of w; its flags in Banderas.
std::int32_t ValorDeFormas(const TPesos& w, int Indice, std::uint8_t& Banderas) {
    std::int32_t v = 0;
    int n4 = 0, n3 = 0, Mejor = fNada, Segunda = fNada;
    Banderas = 0;
    // Each base-9 digit is one line's shape: index 42 is 6 + 9 * 4, a four and a three, worth 567
    // + 52 + 389 = 1008 by the default weights, the last term being Cruces[11].
    for (int d = 0, r = Indice; d < 4; ++d, r /= NumFormas) {
        const int f = r % NumFormas;
        v += w.Forma[f];
        // A shape equal to the best becomes the second, so two open twos reach CruceDe as a pair.
        if (f > Mejor) {
            Segunda = Mejor;
            Mejor = f;
        } else if (f > Segunda) {
            Segunda = f;
        }
        if (f == fCinco) Banderas |= TPatrones::bCinco;
        if (f == fCuatroAbierto) n4 += 2;
        if (f == fCuatro) ++n4;
        if (f == fTresAbierto) ++n3;
    }
    if (n4 > 0) Banderas |= TPatrones::bCuatro;
    if (n3 > 0) Banderas |= TPatrones::bTres;
    // At most one of these extras is added; a lone open four already has n4 at 2 and takes
    // DosCuatros.
    if (n4 >= 2) {
        Banderas |= TPatrones::bImparable;
        v += w.DosCuatros;
    } else if (n4 == 1 && n3 >= 1) {
        Banderas |= TPatrones::bImparable;
        v += w.CuatroTres;
    } else if (n3 >= 2) {
        v += w.DosTreses;
    } else if (const int c = CruceDe(Mejor, Segunda); c >= 0) {
        v += w.Cruces[c];
    }
    return v;
}

}  // namespace

TValores::TValores(const TPesos& Pesos) : P(Pesos) {
    if (const std::string e = PesosInvalidos(P); !e.empty()) throw std::invalid_argument(e);
    for (int i = 0; i < NumFormas * NumFormas * NumFormas * NumFormas; ++i) {
        std::uint8_t Banderas;
        const std::int32_t Orden = ValorDeFormas(PesosDeOrden, i, Banderas);
        Combinadas[i] = static_cast<std::uint32_t>(Orden) << 4 | Banderas;
        // The flags depend on the shapes alone, so this call sets the same ones as were just
        // packed.
        Estaticos[i] = ValorDeFormas(P, i, Banderas);
    }
    const auto Gana = [](const TPesos& w, int Tenia, int n) {
        // The count stops at 4, the last entry: by default, 2 more pairs after 3 give 5129 - 2964
        // = 2165, and a side at 4 gains 0.
        return w.Capturas[std::min(Tenia + n, 4)] - w.Capturas[Tenia];
    };
    for (int Tenia = 0; Tenia <= 4; ++Tenia)
        for (int n = 0; n <= MaxPares; ++n) {
            Ganancia[Tenia][n] = Gana(P, Tenia, n);
            GananciaOrden[Tenia][n] = Gana(PesosDeOrden, Tenia, n);
            GananciaOrdenSuya[Tenia][n] = GananciaOrden[Tenia][n] * P.OrdenSuCaptura / 1000;
        }
}

const TValores& TValores::Normales() {
    static const TValores v{TPesos{}};
    return v;
}

}  // namespace gemora::nivel
