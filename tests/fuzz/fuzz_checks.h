// Properties the fuzz targets check after every input, on top of the
// sanitizers' own checks. A broken property prints what broke and aborts,
// which libFuzzer reports as a crash and saves the input.
#pragma once

#include <array>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gemora_ia.h"
#include "gemora_jugador_clasico.h"
#include "gemora_table.h"
#include "ia_por_dentro.h"

namespace gemora::fuzz {

[[noreturn]] inline void Falla(const char* Formato, ...) {
    std::va_list a;
    va_start(a, Formato);
    std::fputs("\n*** broken property: ", stderr);
    std::vfprintf(stderr, Formato, a);
    std::fputs("\n", stderr);
    va_end(a);
    std::fflush(stderr);
    std::abort();
}

// Everything the answers of "state", "history" and "showboard" show. The
// history's records are copied only when asked; otherwise just counted.
struct FotoTablero {
    std::array<TFicha, Ancho * Ancho> Grid{};
    std::int32_t Jugada = 0, UltimaFila = 0, UltimaColumna = 0;
    std::int32_t Puntos[2] = {}, Capturas[2] = {};
    std::size_t Registros = 0;
    bool ConHistoria = false;
    std::vector<TRegistro> Historia;

    FotoTablero() = default;
    explicit FotoTablero(const TTablero& t, bool CopiarHistoria = true)
        : Jugada(t.Jugada()),
          UltimaFila(t.UltimaFila()),
          UltimaColumna(t.UltimaColumna()),
          Registros(t.Historia().Count()),
          ConHistoria(CopiarHistoria) {
        std::size_t i = 0;
        for (std::int32_t f = -Radio; f <= Radio; ++f)
            for (std::int32_t c = -Radio; c <= Radio; ++c) Grid[i++] = t.Zona().Ficha(f, c);
        for (int s = 0; s < 2; ++s) {
            Puntos[s] = t.GetPuntos(s);
            Capturas[s] = t.Capturas(s);
        }
        if (ConHistoria) {
            Historia.reserve(Registros);
            for (std::size_t j = 0; j < Registros; ++j) Historia.push_back(t.Historia()[j]);
        }
    }

    // The same board with its records only counted.
    FotoTablero Resumen() const {
        FotoTablero f;
        f.Grid = Grid;
        f.Jugada = Jugada;
        f.UltimaFila = UltimaFila;
        f.UltimaColumna = UltimaColumna;
        for (int s = 0; s < 2; ++s) {
            f.Puntos[s] = Puntos[s];
            f.Capturas[s] = Capturas[s];
        }
        f.Registros = Registros;
        return f;
    }

    static bool MismoRegistro(const TRegistro& a, const TRegistro& b) {
        const bool ConFicha = a.Tipo == rgPuesta || a.Tipo == rgQuitada;
        return a.Jugada == b.Jugada && a.Tipo == b.Tipo && a.A == b.A && a.B == b.B &&
               (!ConFicha || a.Ficha == b.Ficha);
    }

    // Empty when equal, else what differs first. Records are compared when
    // both sides hold them.
    std::string Diferencia(const FotoTablero& o) const {
        if (Grid != o.Grid) return "grid";
        if (Jugada != o.Jugada) return "jugada " + std::to_string(Jugada) + " / " + std::to_string(o.Jugada);
        if (UltimaFila != o.UltimaFila || UltimaColumna != o.UltimaColumna) return "last move";
        for (int s = 0; s < 2; ++s) {
            if (Puntos[s] != o.Puntos[s])
                return "score of side " + std::to_string(s) + ": " + std::to_string(Puntos[s]) + " / " +
                       std::to_string(o.Puntos[s]);
            if (Capturas[s] != o.Capturas[s]) return "captures of side " + std::to_string(s);
        }
        if (Registros != o.Registros)
            return "history records " + std::to_string(Registros) + " / " + std::to_string(o.Registros);
        if (ConHistoria && o.ConHistoria)
            for (std::size_t i = 0; i < Registros; ++i)
                if (!MismoRegistro(Historia[i], o.Historia[i])) return "history record " + std::to_string(i);
        return {};
    }
};

// Everything the "profile" and "depth" answers show of a player, plus the
// entries that no command reaches (index 0 and the fifth ones), which must
// not move either.
struct FotoPerfil {
    TIA Perfil;
    std::int32_t Profundidad;

    explicit FotoPerfil(const TJugadorClasico& j) : Perfil(j.Perfil()), Profundidad(j.Profundidad()) {}

    std::string Diferencia(const FotoPerfil& o) const {
        const auto& Lineas = TIAPorDentro::Lineas(Perfil);
        const auto& Capturas = TIAPorDentro::Capturas(Perfil);
        if (std::memcmp(Lineas, TIAPorDentro::Lineas(o.Perfil), sizeof Lineas) != 0) return "line values";
        if (std::memcmp(Capturas, TIAPorDentro::Capturas(o.Perfil), sizeof Capturas) != 0) return "capture values";
        if (Perfil.Profundidad != o.Perfil.Profundidad) return "stored depth";
        if (Perfil.Id != o.Perfil.Id) return "name";
        if (Profundidad != o.Profundidad) return "depth in use";
        return {};
    }
};

inline bool DentroDelClamp(std::int64_t v) { return v >= -VALOR_GANADOR && v <= VALOR_GANADOR; }

// Checks the board against its history. Replaying the history from an empty
// grid must account for every gem on the grid; each placement must hold, in
// order and with its own move number, rgUltima, rgPuntos, rgCapturas, an
// even number of rgQuitada and rgPuesta (4 + 2 x pairs records), the
// removed gems must be exactly the enemy pairs that the new gem encloses,
// and the capture counts, the last move and the move number must add up.
// Both scores, and every recorded score, lie within the clamp.
inline void ComprobarTablero(const TTablero& t) {
    for (int s = 0; s < 2; ++s)
        if (!DentroDelClamp(t.GetPuntos(s))) Falla("score of side %d out of the clamp: %d", s, t.GetPuntos(s));

    TFicha g[Ancho][Ancho];
    std::memset(g, Vacia, sizeof g);
    auto Leer = [&](std::int32_t f, std::int32_t c) -> TFicha {
        return TZonaJuego::Dentro(f, c) ? g[f + Radio][c + Radio] : Vacia;
    };
    static constexpr std::int32_t Dir[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {1, -1}, {1, 0}, {1, 1}, {0, -1}, {0, 1}};

    const TLog& h = t.Historia();
    const std::size_t n = h.Count();
    std::size_t i = 0;
    std::int32_t Jugada = 1, Cap[2] = {0, 0}, Uf = SinPunto, Uc = SinPunto;
    while (i < n) {
        const TRegistro& u = h[i];
        if (u.Jugada != Jugada) Falla("record %zu: move number %d, expected %d", i, u.Jugada, Jugada);
        if (i + 3 >= n) Falla("move %d: only %zu records", Jugada, n - i);
        const TRegistro &p = h[i + 1], &k = h[i + 2];
        if (u.Tipo != rgUltima || p.Tipo != rgPuntos || k.Tipo != rgCapturas)
            Falla("move %d: records %d %d %d, expected 5 3 4", Jugada, u.Tipo, p.Tipo, k.Tipo);
        if (p.Jugada != Jugada || k.Jugada != Jugada) Falla("move %d: mixed move numbers", Jugada);
        if (u.A != Uf || u.B != Uc) Falla("move %d: rgUltima %d %d, expected %d %d", Jugada, u.A, u.B, Uf, Uc);
        if (!DentroDelClamp(p.A) || !DentroDelClamp(p.B)) Falla("move %d: recorded score out of the clamp", Jugada);
        if (k.A != Cap[0] || k.B != Cap[1])
            Falla("move %d: rgCapturas %d %d, expected %d %d", Jugada, k.A, k.B, Cap[0], Cap[1]);
        std::size_t j = i + 3;
        std::vector<const TRegistro*> Quitadas;
        while (j < n && h[j].Jugada == Jugada && h[j].Tipo == rgQuitada) Quitadas.push_back(&h[j++]);
        if (j >= n || h[j].Jugada != Jugada || h[j].Tipo != rgPuesta)
            Falla("move %d: no rgPuesta after %zu rgQuitada", Jugada, Quitadas.size());
        const TRegistro& x = h[j];
        if (Quitadas.size() % 2 != 0) Falla("move %d: odd number of removed gems", Jugada);
        if (x.Ficha > 1) Falla("move %d: placed colour %d", Jugada, x.Ficha);
        if (!TZonaJuego::Dentro(x.A, x.B) || Leer(x.A, x.B) != Vacia)
            Falla("move %d: placed on %d %d, which is not free", Jugada, x.A, x.B);
        const TFicha Lado = x.Ficha, Enemigo = Contrario(Lado);

        // The pairs the gem encloses, in the capture search's order.
        std::vector<std::int32_t> Pares;
        for (const auto& d : Dir)
            if (Leer(x.A + d[0], x.B + d[1]) == Enemigo && Leer(x.A + 2 * d[0], x.B + 2 * d[1]) == Enemigo &&
                Leer(x.A + 3 * d[0], x.B + 3 * d[1]) == Lado)
                for (int m = 1; m <= 2; ++m) {
                    Pares.push_back(x.A + m * d[0]);
                    Pares.push_back(x.B + m * d[1]);
                }
        if (Pares.size() != 2 * Quitadas.size())
            Falla("move %d at %d %d: %zu gems removed, %zu enclosed", Jugada, x.A, x.B, Quitadas.size(),
                  Pares.size() / 2);
        for (std::size_t q = 0; q < Quitadas.size(); ++q) {
            const TRegistro& r = *Quitadas[q];
            if (r.A != Pares[2 * q] || r.B != Pares[2 * q + 1] || r.Ficha != Enemigo)
                Falla("move %d: removed gem %zu is %d %d colour %d", Jugada, q, r.A, r.B, r.Ficha);
            g[r.A + Radio][r.B + Radio] = Vacia;
        }
        g[x.A + Radio][x.B + Radio] = Lado;
        Cap[Lado] += static_cast<std::int32_t>(Quitadas.size() / 2);
        Uf = x.A;
        Uc = x.B;
        ++Jugada;
        i = j + 1;
    }
    if (t.Jugada() != Jugada) Falla("move number %d, the history gives %d", t.Jugada(), Jugada);
    if (t.Capturas(0) != Cap[0] || t.Capturas(1) != Cap[1])
        Falla("captures %d %d, the history gives %d %d", t.Capturas(0), t.Capturas(1), Cap[0], Cap[1]);
    if (t.UltimaFila() != Uf || t.UltimaColumna() != Uc)
        Falla("last move %d %d, the history gives %d %d", t.UltimaFila(), t.UltimaColumna(), Uf, Uc);
    for (std::int32_t f = -Radio; f <= Radio; ++f)
        for (std::int32_t c = -Radio; c <= Radio; ++c)
            if (t.Zona().Ficha(f, c) != Leer(f, c))
                Falla("point %d %d holds %d, the history gives %d", f, c, t.Zona().Ficha(f, c), Leer(f, c));
}

}  // namespace gemora::fuzz
