#include "gemora_nivel_evaluacion.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace gemora::nivel {

namespace {

// The weights the pass reads at every point, copied once (read through the
// board they would be loaded again after every store to the lists), and
// what a point's captures gain each side for the capture counts of this
// position, by the number of pairs.
struct TFactores {
    std::array<std::int32_t, 5> Capturas;
    std::uint32_t OrdenSuyas;
    // The side to move's gain and the other side's, in the static value and
    // as the ordering score weighs them.
    const std::int32_t *Mia, *Suya, *MiaOrden, *SuyaOrden;
    // The pairs each side still needs to win by captures.
    std::int32_t Faltan[2];
    TFactores(const TTableroNivel& t, TFicha Mueve)
        : Capturas(t.Pesos().Capturas),
          OrdenSuyas(static_cast<std::uint32_t>(t.Pesos().OrdenSuyas)),
          Mia(t.Valores().Ganancias(t.Capturas[Mueve])),
          Suya(t.Valores().Ganancias(t.Capturas[Contrario(Mueve)])),
          MiaOrden(t.Valores().GananciasOrden(t.Capturas[Mueve])),
          SuyaOrden(t.Valores().GananciasOrdenSuyas(t.Capturas[Contrario(Mueve)])),
          Faltan{CapturasGanadoras - t.Capturas[0], CapturasGanadoras - t.Capturas[1]} {}

    // A candidate's ordering score: making our shapes, spoiling theirs, and
    // captures both ways: taking a pair, and taking the point from which
    // they would.
    // (Values and factors are never negative, and their product fits in 31
    // bits: the division is the same unsigned.)
    std::int32_t Orden(const TInfoPunto& Mio, const TInfoPunto& Suyo) const noexcept {
        const auto Suyas = static_cast<std::uint32_t>(Suyo.Valor) * OrdenSuyas / 1000u;
        return Mio.Valor + static_cast<std::int32_t>(Suyas) + MiaOrden[Mio.Capturas] + SuyaOrden[Suyo.Capturas];
    }
};

// Lists point i under what a gem of side s there makes, with Cap the pairs
// it captures: the win, a four (and one that cannot be stopped), an open
// three, a capture.
inline void Clasificar(const TFactores& k, TAnalisis& a, TFicha s, int i, const TInfoPunto& p, int Cap) noexcept {
    // Most points make nothing of note.
    if ((p.Banderas | Cap) == 0 && k.Faltan[s] > 0) return;
    if ((p.Banderas & bCinco) || Cap >= k.Faltan[s])
        a.Ganan[s].Anadir(i);
    else if (p.Banderas & bCuatro) {
        a.Cuatros[s].Anadir(i);
        if (p.Banderas & bImparable) a.Imparables[s].Anadir(i);
    } else if (p.Banderas & bTres)
        a.Treses[s].Anadir(i);
    if (Cap > 0) a.Capturan[s].Anadir(i);
}

}  // namespace

void Analizar(const TTableroNivel& t, TFicha Mueve, TAnalisis& a) {
    const TPesos& w = t.Pesos();
    const TFactores k(t, Mueve);
    a.Mueve = Mueve;
    for (int s = 0; s < 2; ++s) a.Ganan[s].n = a.Cuatros[s].n = a.Imparables[s].n = a.Capturan[s].n = a.Treses[s].n = 0;
    a.Candidatas.n = 0;
    const TFicha Otro = Contrario(Mueve);
    std::int64_t Suma[2] = {0, 0};
    std::int32_t MejorCaptura = 0;
    std::int64_t Expuestas = 0;
    const TZonaEvaluada z(t);
    const auto Leer = [&](int i, bool Legal) {
        const TInfoPunto* p[2] = {&t.InfoEn(i, 0), &t.InfoEn(i, 1)};
        int Cap[2];
        for (TFicha s = 0; s < 2; ++s) {
            Cap[s] = p[s]->Capturas;
            Suma[s] += t.Valores().Estatico(t.IndiceEn(i, s));
            if (Legal) Clasificar(k, a, s, i, *p[s], Cap[s]);
        }
        if (Cap[Mueve] > 0) MejorCaptura = std::max(MejorCaptura, k.Mia[Cap[Mueve]]);
        if (Cap[Otro] > 0) Expuestas += k.Suya[Cap[Otro]];
        if (!Legal) return;
        a.Candidatas.Anadir(i);
        a.Orden[i] = k.Orden(*p[Mueve], *p[Otro]);
    };
    for (int f = z.F0; f <= z.F1; ++f) {
        const int Fin = f * AnchoM + z.C1;
        if (z.Tercera) {
            for (int i = f * AnchoM + z.C0; i <= Fin; ++i)
                if (z.Incluye(t, f, i)) Leer(i, t.Legal(i));
            continue;
        }
        // Only the points next to the gems, eight at a time; every one of
        // them is legal.
        for (int i0 = f * AnchoM + z.C0; i0 <= Fin; i0 += 8) {
            std::uint64_t m = t.Cercanas8(i0);
            if (Fin - i0 < 7) m &= (1ull << (8 * (Fin - i0 + 1))) - 1;
            for (; m != 0; m &= m - 1) Leer(i0 + __builtin_ctzll(m) / 8, true);
        }
    }
    // The side to move has the next move: its own shapes and the capture at
    // hand count fully, the other side's shapes and captures less.
    std::int64_t v = Suma[Mueve] * w.Propias / 1000 - Suma[Otro];
    v += k.Capturas[std::min(t.Capturas[Mueve], 4)] - k.Capturas[std::min(t.Capturas[Otro], 4)];
    v += std::int64_t{MejorCaptura} * w.CapturaAMano / 1000 -
         std::min<std::int64_t>(Expuestas * w.Expuestas / 1000, w.TopeExpuestas);
    a.Valor = static_cast<std::int32_t>(std::clamp<std::int64_t>(v, -VictoriaSegura / 2, VictoriaSegura / 2));
}

void AnalizarAmenazas(const TTableroNivel& t, TFicha Mueve, TAnalisis& a) {
    // The third gem's ring, and a side already past the winning captures
    // (every point would win), take the full pass.
    if (reglas::CuadradoCerrado(t.Jugada) || t.Capturas[0] >= CapturasGanadoras || t.Capturas[1] >= CapturasGanadoras) {
        Analizar(t, Mueve, a);
        return;
    }
    a.Mueve = Mueve;
    for (int s = 0; s < 2; ++s) a.Ganan[s].n = a.Cuatros[s].n = a.Imparables[s].n = a.Capturan[s].n = a.Treses[s].n = 0;
    a.Candidatas.n = 0;
    a.Valor = 0;
    const TFactores k(t, Mueve);
    const TFicha Otro = Contrario(Mueve);
    // The points next to the gems lie within the rows and columns that
    // hold gems, widened by two; with the central square open, each of
    // them is legal.
    for (int w = (t.Fmin * AnchoM + t.Cmin) / 64, Ultima = (t.Fmax * AnchoM + t.Cmax) / 64; w <= Ultima; ++w)
        for (std::uint64_t b = t.Amenazas(w); b != 0; b &= b - 1) {
            const int i = 64 * w + __builtin_ctzll(b);
            if (!t.Cercana(i)) continue;
            const TInfoPunto* p[2] = {&t.InfoEn(i, 0), &t.InfoEn(i, 1)};
            for (TFicha s = 0; s < 2; ++s) Clasificar(k, a, s, i, *p[s], p[s]->Capturas);
            a.Orden[i] = k.Orden(*p[Mueve], *p[Otro]);
        }
}

}  // namespace gemora::nivel
