#include "gemora_nivel_evaluacion.h"

#include <algorithm>
#include <cstdlib>

namespace gemora::nivel {

namespace {

// The value of the capture counts 0..4; the fifth wins.
constexpr std::int32_t ValorCapturas[5] = {0, 700, 1600, 3000, 6000};

std::int32_t Ganancia(std::int32_t Tenia, int Nuevas) {
    return ValorCapturas[std::min(Tenia + Nuevas, 4)] - ValorCapturas[std::min(Tenia, 4)];
}

}  // namespace

void Analizar(const TTableroNivel& t, TFicha Mueve, TAnalisis& a) {
    a.Mueve = Mueve;
    for (int s = 0; s < 2; ++s) a.Ganan[s].n = a.Cuatros[s].n = a.Imparables[s].n = a.Capturan[s].n = a.Treses[s].n = 0;
    a.Candidatas.n = 0;
    const TFicha Otro = Contrario(Mueve);
    std::int64_t Suma[2] = {0, 0};
    std::int32_t MejorCaptura = 0;
    std::int64_t Expuestas = 0;
    // The third gem goes outside the central square, often further from
    // the first two than the points next to them: the ring around the
    // square is looked at too.
    const bool Tercera = reglas::CuadradoCerrado(t.Jugada);
    const int Anillo = Margen + Radio;
    const int F0 = Tercera ? std::min(t.Fmin, Anillo - 4) : t.Fmin,
              F1 = Tercera ? std::max(t.Fmax, Anillo + 4) : t.Fmax;
    const int C0 = Tercera ? std::min(t.Cmin, Anillo - 4) : t.Cmin,
              C1 = Tercera ? std::max(t.Cmax, Anillo + 4) : t.Cmax;
    for (int f = F0; f <= F1; ++f)
        for (int i = f * AnchoM + C0, Fin = f * AnchoM + C1; i <= Fin; ++i) {
            const bool Anular =
                Tercera && t.Libre(i) && std::abs(f - Anillo) <= 4 && std::abs(i % AnchoM - Anillo) <= 4;
            if (!t.Cercana(i) && !Anular) continue;
            const bool Legal = t.Legal(i);
            const TInfoPunto* p[2] = {&t.InfoEn(i, 0), &t.InfoEn(i, 1)};
            int Cap[2];
            for (TFicha s = 0; s < 2; ++s) {
                Cap[s] = p[s]->Capturas;
                Suma[s] += p[s]->Valor;
                if (!Legal) continue;
                if ((p[s]->Banderas & bCinco) || t.Capturas[s] + Cap[s] >= CapturasGanadoras)
                    a.Ganan[s].Anadir(i);
                else if (p[s]->Banderas & bCuatro) {
                    a.Cuatros[s].Anadir(i);
                    if (p[s]->Banderas & bImparable) a.Imparables[s].Anadir(i);
                } else if (p[s]->Banderas & bTres)
                    a.Treses[s].Anadir(i);
                if (Cap[s] > 0) a.Capturan[s].Anadir(i);
            }
            if (Cap[Mueve] > 0) MejorCaptura = std::max(MejorCaptura, Ganancia(t.Capturas[Mueve], Cap[Mueve]));
            if (Cap[Otro] > 0) Expuestas += Ganancia(t.Capturas[Otro], Cap[Otro]);
            if (!Legal) continue;
            a.Candidatas.Anadir(i);
            // Making our shapes, spoiling theirs, and captures both ways:
            // taking a pair, and taking the point from which they would.
            a.Orden[i] = p[Mueve]->Valor + p[Otro]->Valor * 9 / 10 + Ganancia(t.Capturas[Mueve], Cap[Mueve]) +
                         Ganancia(t.Capturas[Otro], Cap[Otro]) * 3 / 4;
        }
    // The side to move has the next move: its own shapes and the capture at
    // hand count fully, the other side's shapes and captures less.
    std::int64_t v = Suma[Mueve] * 6 / 5 - Suma[Otro];
    v += ValorCapturas[std::min(t.Capturas[Mueve], 4)] - ValorCapturas[std::min(t.Capturas[Otro], 4)];
    v += MejorCaptura * 8 / 10 - std::min<std::int64_t>(Expuestas / 2, 8000);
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
    const TFicha Otro = Contrario(Mueve);
    for (int w = 0; w < TTableroNivel::PalabrasAmenaza; ++w)
        for (std::uint64_t b = t.Amenazas(w); b != 0; b &= b - 1) {
            const int i = 64 * w + __builtin_ctzll(b);
            if (!t.Cercana(i) || !t.Legal(i)) continue;
            const TInfoPunto* p[2] = {&t.InfoEn(i, 0), &t.InfoEn(i, 1)};
            for (TFicha s = 0; s < 2; ++s) {
                const int Cap = p[s]->Capturas;
                if ((p[s]->Banderas & bCinco) || t.Capturas[s] + Cap >= CapturasGanadoras)
                    a.Ganan[s].Anadir(i);
                else if (p[s]->Banderas & bCuatro) {
                    a.Cuatros[s].Anadir(i);
                    if (p[s]->Banderas & bImparable) a.Imparables[s].Anadir(i);
                } else if (p[s]->Banderas & bTres)
                    a.Treses[s].Anadir(i);
                if (Cap > 0) a.Capturan[s].Anadir(i);
            }
            a.Orden[i] = p[Mueve]->Valor + p[Otro]->Valor * 9 / 10 + Ganancia(t.Capturas[Mueve], p[Mueve]->Capturas) +
                         Ganancia(t.Capturas[Otro], p[Otro]->Capturas) * 3 / 4;
        }
}

}  // namespace gemora::nivel
