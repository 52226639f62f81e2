#include "gemora_nivel_amenazas.h"

#include <algorithm>
#include <bitset>

namespace gemora::nivel {

namespace {

// With one capture left to win, a gem that makes a capture possible
// threatens to win as a four does: the points where one would, added to
// Orden[0, n) when not there yet. Returns the new n. The gem at i closes
// the rule book's capture pattern seen from the free point q, LargoCaptura
// steps away, where the capture would then be made.
int AmenazasDeCaptura(const TTableroNivel& t, TFicha A, std::int16_t* Orden, int n) {
    constexpr int L = reglas::LargoCaptura;
    static_assert(reglas::EnCaptura(L, 0) == 0, "the capturing side's own gem closes the pattern");
    for (int f = t.Fmin; f <= t.Fmax; ++f)
        for (int i = f * AnchoM + t.Cmin, Fin = f * AnchoM + t.Cmax; i <= Fin; ++i) {
            if (!t.Cercana(i) || !t.Legal(i)) continue;
            bool Amenaza = false;
            for (int d = 0; d < 4 && !Amenaza; ++d)
                for (const int s : {Paso[d], -Paso[d]}) {
                    const int q = i + L * s;
                    Amenaza = Amenaza || (t.En(q) == Vacia &&
                                          reglas::CapturaEn(A, [&](int k) { return k == L ? A : t.En(q - k * s); }));
                }
            if (Amenaza && std::find(Orden, Orden + n, i) == Orden + n) Orden[n++] = static_cast<std::int16_t>(i);
        }
    return n;
}

}  // namespace

TAnalisis& TBuscaAmenazas::En(std::size_t Nivel) {
    while (Pila.size() <= Nivel) Pila.push_back(std::make_unique<TAnalisis>());
    return *Pila[Nivel];
}

bool TBuscaAmenazas::Vcf(TTableroNivel& t, TFicha Atacante, int Jugadas, std::uint64_t Presupuesto,
                         std::uint64_t& Nodos, TVigia* Vigia, int& Primera) {
    return Empezar(t, Atacante, Jugadas, Presupuesto, Nodos, Vigia, Primera, false);
}

bool TBuscaAmenazas::Vct(TTableroNivel& t, TFicha Atacante, int Jugadas, std::uint64_t Presupuesto,
                         std::uint64_t& Nodos, TVigia* Vigia, int& Primera) {
    return Empezar(t, Atacante, Jugadas, Presupuesto, Nodos, Vigia, Primera, true);
}

bool TBuscaAmenazas::Empezar(TTableroNivel& t, TFicha Atacante, int Jugadas, std::uint64_t Presupuesto,
                             std::uint64_t& Nodos, TVigia* Vigia, int& Primera, bool Tres) {
    Resto = Presupuesto;
    Cuenta = &Nodos;
    Vigia_ = Vigia;
    Agotada = false;
    ConTres = Tres;
    Primera = -1;
    return Atacar(t, Atacante, Jugadas, 0, &Primera);
}

bool TBuscaAmenazas::Atacar(TTableroNivel& t, TFicha A, int Jugadas, int Nivel, int* Primera) {
    const TFicha D = Contrario(A);
    TAnalisis& a = En(2 * static_cast<std::size_t>(Nivel));
    AnalizarAmenazas(t, A, a);
    ++*Cuenta;
    if (a.Ganan[A].n > 0) {
        if (Primera) *Primera = a.Ganan[A].Punto[0];
        return true;
    }
    if (a.Ganan[D].n > 0 || Jugadas <= 0) return false;
    // Threes only while the defender has no four to gain time with.
    const bool Tres = ConTres && a.Cuatros[D].n == 0;
    const bool UnaCaptura = t.Capturas[A] == CapturasGanadoras - 1;
    if (a.Cuatros[A].n == 0 && !(Tres && a.Treses[A].n > 0) && !UnaCaptura) return false;
    // Fours that cannot be stopped by a block first, then by ordering score;
    // threes after the fours.
    std::int16_t Orden[2 * Ancho * Ancho];
    int n = a.Cuatros[A].n;
    std::copy(a.Cuatros[A].Punto, a.Cuatros[A].Punto + n, Orden);
    // The fours that cannot be stopped, marked once for the comparisons.
    std::bitset<Puntos> Imparable;
    for (int q = 0; q < a.Imparables[A].n; ++q) Imparable.set(static_cast<std::size_t>(a.Imparables[A].Punto[q]));
    std::stable_sort(Orden, Orden + n, [&](int x, int y) {
        const bool ix = Imparable[static_cast<std::size_t>(x)], iy = Imparable[static_cast<std::size_t>(y)];
        if (ix != iy) return ix;
        return a.Orden[x] > a.Orden[y];
    });
    if (Tres) {
        const int Cuatros = n;
        for (int q = 0; q < a.Treses[A].n; ++q) Orden[n++] = a.Treses[A].Punto[q];
        std::stable_sort(Orden + Cuatros, Orden + n, [&](int x, int y) { return a.Orden[x] > a.Orden[y]; });
    }
    if (UnaCaptura) n = AmenazasDeCaptura(t, A, Orden, n);
    for (int k = 0; k < n; ++k) {
        if (Agotada || Resto == 0 || ((*Cuenta & 255) == 0 && Vigia_ != nullptr && Vigia_->Basta())) {
            Agotada = true;
            return false;
        }
        --Resto;
        const int e = Orden[k];
        t.Poner(e, A);
        TAnalisis& r = En(2 * static_cast<std::size_t>(Nivel) + 1);
        AnalizarAmenazas(t, D, r);
        ++*Cuenta;
        // A four must be answered; a three only if it threatens a four
        // that cannot be stopped.
        bool Gana = r.Ganan[D].n == 0 && (r.Ganan[A].n > 0 || (Tres && r.Imparables[A].n > 0));
        if (Gana) {
            // Every answer: each point that completes the five, each capture;
            // against a three also each point where the attacker would make
            // a four or an open three (spoiling the three of a four-three),
            // and each four of the defender.
            std::int16_t Respuestas[4 * Ancho * Ancho];
            int m = 0;
            auto Anadir = [&](const TListaPuntos& l) {
                for (int q = 0; q < l.n; ++q)
                    if (std::find(Respuestas, Respuestas + m, l.Punto[q]) == Respuestas + m)
                        Respuestas[m++] = l.Punto[q];
            };
            Anadir(r.Ganan[A]);
            if (r.Ganan[A].n == 0) {
                Anadir(r.Cuatros[A]);
                Anadir(r.Cuatros[D]);
                Anadir(r.Treses[A]);
            }
            Anadir(r.Capturan[D]);
            for (int q = 0; q < m && Gana; ++q) {
                t.Poner(Respuestas[q], D);
                Gana = Atacar(t, A, Jugadas - 1, Nivel + 1, nullptr);
                t.Quitar();
            }
        }
        t.Quitar();
        if (Gana) {
            if (Primera) *Primera = e;
            return true;
        }
    }
    return false;
}

}  // namespace gemora::nivel
