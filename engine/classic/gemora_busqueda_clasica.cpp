// The computer's look-ahead: two mutually recursive levels, to a fixed depth,
// played on the search's own copy of the position. A level hands up its choice with the scores right after
// it: the level above reads them instead of placing that reply again (which
// still counts as a placement).
#include "gemora_busqueda_clasica.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "gemora_direcciones.h"
#include "gemora_reglas.h"

namespace gemora {

namespace {

constexpr std::int64_t Acotar(std::int64_t v) noexcept {
    return v > VALOR_GANADOR ? VALOR_GANADOR : v < -VALOR_GANADOR ? -VALOR_GANADOR : v;
}

// The storage index of a grid point.
constexpr std::int32_t Indice(std::int32_t Fila, std::int32_t Columna) noexcept {
    return (Fila + Radio + 1) * (Ancho + 2) + (Columna + Radio + 1);
}

}  // namespace

TBusquedaClasica::TBusquedaClasica(const TPosicion& Posicion, const TTablasPuntuacion& Tablas,
                                   TControlBusqueda* Vigilante) noexcept
    : Pos(Posicion), T(&Tablas), Rapido(Tablas.Rapido), Control(Vigilante) {}

bool TBusquedaClasica::Buscar(std::int32_t& Fila, std::int32_t& Columna, TFicha Lado, std::int32_t Profundidad,
                              std::int32_t Hilos, TPoolHilos* Pool) {
    FNodos = 0;
    AcotarFilas();
    TElegida r;
    // Below depth 2 the top level is all there is: nothing to share.
    if (Hilos > 1 && Profundidad > 1)
        BuscarEnParalelo(Lado, Profundidad, Hilos, Pool, r);
    else
        Maximizar<true>(Profundidad, Lado, VALOR_GANADOR, r);
    const bool Completa = !Detenida();
    if (Completa && EsPunto(r.Fila)) {
        Fila = r.Fila;
        Columna = r.Columna;
    }
    return Completa;
}

namespace {

constexpr std::uint64_t Unos = 0x0101010101010101;

// The eight points beyond the point at index i of an axis copy, in one
// direction, nearest in the lowest byte.
inline std::uint64_t Vecinos(const TFicha* e, std::int32_t i, bool Delante) noexcept {
    std::uint64_t w;
    if (Delante) {
        std::memcpy(&w, e + i + 1, 8);
        return w;
    }
    std::memcpy(&w, e + i - 8, 8);
    return __builtin_bswap64(w);
}

// The neighbours' re-scoring order (-1,-1) (-1,0) (-1,1) (1,-1) (1,0) (1,1)
// (0,1) (0,-1), as axis copies (0 rows, 1 columns, 2 diagonals, 3
// antidiagonals) and directions along them.
constexpr std::int32_t EjeDe[8] = {2, 1, 3, 3, 1, 2, 0, 0};
constexpr bool DelanteEn[8] = {false, false, false, true, true, true, true, false};

// The length of the run of equal leading bytes, 7 for seven or eight.
inline std::uint32_t Largo(std::uint64_t x) noexcept {
    return static_cast<std::uint32_t>(std::countr_zero((x ^ ((x & 0xFF) * Unos)) | (std::uint64_t{1} << 63)) >> 3);
}

// What the points beyond a new gem in one direction mean for the scores,
// as a state 0..25 (EstadosVecina): no run (an empty point or the border
// next to the gem), a run of the gem's side of length 1..5 ending at a gem
// of the other side, an empty point or the border, or a run of the other
// side of length 1..5 whose end is empty or not. The code of a run of five
// also has bit 6 set (Cinco): its values are VALOR_GANADOR, which the free
// levels' bounds leave out. A capture and a run whose end lies beyond the
// six points read have codes with bits 7 and 6 set.
constexpr std::uint8_t SinRacha = 0, RachaPropia = 1, RachaRival = 16;
constexpr std::uint8_t Cinco = 0x40, Estado = 0x3F;
constexpr std::uint8_t CodigoCaptura = 0xFF, CodigoLarga = 0xFE;
static_assert(RachaRival + 5 * 2 == 26);

// The state by the gem's side, the direction's reading (0 along the copy,
// 1 against it) and the six points' twelve bits as they lie in the packed
// copy.
using TCodigos = std::array<std::array<std::array<std::uint8_t, 4096>, 2>, 2>;
constexpr TCodigos CalcularCodigos() {
    TCodigos t{};
    for (std::uint32_t Lado = 0; Lado < 2; ++Lado) {
        for (std::uint32_t Sentido = 0; Sentido < 2; ++Sentido) {
            for (std::uint32_t Bits = 0; Bits < 4096; ++Bits) {
                std::uint32_t p[6];  // p[0] next to the gem
                for (std::uint32_t k = 0; k < 6; ++k) p[k] = (Bits >> (2 * (Sentido == 0 ? k : 5 - k))) & 3;
                const std::uint32_t Enemigo = Lado ^ 1, Color = p[0];
                std::uint8_t& r = t[Lado][Sentido][Bits];
                if (reglas::Captura(static_cast<TFicha>(p[0]), static_cast<TFicha>(p[1]), static_cast<TFicha>(p[2]),
                                    static_cast<TFicha>(Lado))) {
                    r = CodigoCaptura;
                    continue;
                }
                if (Color >= Vacia) {
                    r = SinRacha;
                    continue;
                }
                std::uint32_t L = 1;
                while (L < 6 && p[L] == Color) ++L;
                if (L == 6) {
                    r = CodigoLarga;
                    continue;
                }
                const std::uint32_t Fin = p[L];
                r = (L == reglas::LineaGanadora ? Cinco : 0) |
                    (Color == Lado ? static_cast<std::uint8_t>(RachaPropia + (L - 1) * 3 +
                                                               (Fin == Enemigo ? 0
                                                                : Fin == Vacia ? 1
                                                                               : 2))
                                   : static_cast<std::uint8_t>(RachaRival + (L - 1) * 2 + (Fin == Vacia ? 1 : 0)));
            }
        }
    }
    return t;
}
constexpr TCodigos Codigos = CalcularCodigos();

}  // namespace

TTablasPuntuacion::TTablasPuntuacion(const TIA& Perfil_) noexcept : Perfil(&Perfil_) {
    Rapido = true;
    for (std::int32_t n = 1; n <= 4; ++n) {
        for (std::uint8_t k = 0; k <= 2; ++k) Rapido = Rapido && Perfil_.ValorLinea(n, k) >= 0;
        Rapido = Rapido && Perfil_.ValorCaptura(n) >= 0;
    }
    for (std::int32_t n = 0; n < 16; ++n)
        for (std::uint8_t k = 0; k <= 2; ++k) Linea[n][k] = Perfil_.ValorLinea(n > 5 ? 5 : n, k);
    // One direction's state as the values it takes off the gem's side and
    // off the other (a run losing an open end), the value it gives the other
    // side back (a run of it with one open end left), and its run's length
    // and openness as the new gem's line sees it, as length * 3 + openness
    // (no run: length 0, open): the two directions of an axis add up to
    // (n - 1) * 3 + open ends for the line of n through the gem.
    struct TVecina {
        std::uint32_t NegLado = 0, NegRival = 0, PosRival = 0, Codigo = 1;
        std::int32_t Largo = 0;
    };
    TVecina Vecina[EstadosVecina];
    for (std::int32_t s = RachaPropia; s < RachaRival; ++s) {
        const std::int32_t L = (s - RachaPropia) / 3 + 1, Fin = (s - RachaPropia) % 3;  // 0 gem, 1 empty, 2 border
        Vecina[s].NegLado = static_cast<std::uint32_t>(Perfil_.ValorLinea(L, Fin == 1 ? 2 : 1));
        Vecina[s].Codigo = static_cast<std::uint32_t>(L * 3 + (Fin != 0 ? 1 : 0));  // the border is open here
        Vecina[s].Largo = L;
    }
    for (std::int32_t s = RachaRival; s < EstadosVecina; ++s) {
        const std::int32_t L = (s - RachaRival) / 2 + 1;
        const bool Abierta = (s - RachaRival) % 2 == 1;
        Vecina[s].NegRival = static_cast<std::uint32_t>(Perfil_.ValorLinea(L, Abierta ? 2 : 1));
        Vecina[s].PosRival = Abierta ? static_cast<std::uint32_t>(Perfil_.ValorLinea(L, 1)) : 0;
        Vecina[s].Codigo = 0;
        Vecina[s].Largo = L;
    }
    // Sums of two values of at most VALOR_GANADOR fit the unsigned fields,
    // and the differences of ParEjeLibre, between -2 * VALOR_GANADOR and
    // VALOR_GANADOR, the signed ones.
    for (std::int32_t a = 0; a < EstadosVecina; ++a)
        for (std::int32_t b = 0; b < EstadosVecina; ++b) {
            const TVecina &u = Vecina[a], &v = Vecina[b];
            const std::uint32_t Eje = u.Codigo + v.Codigo;
            const TParEje p = {u.NegLado + v.NegLado, u.NegRival + v.NegRival, u.PosRival + v.PosRival,
                               static_cast<std::uint32_t>(Linea[std::min<std::uint32_t>(Eje / 3 + 1, 15)][Eje % 3])};
            ParEje[a * 32 + b] = p;
            ParEjeLibre[a * 32 + b] = {static_cast<std::int32_t>(std::int64_t{p.PosLado} - p.NegLado),
                                       static_cast<std::int32_t>(std::int64_t{p.PosRival} - p.NegRival)};
        }
    // The most the eight directions can take off or give back, runs of five
    // left out.
    MaxNegLado = MaxNegRival = MaxPosRival = 0;
    for (std::int32_t e = 0; e < EstadosVecina; ++e) {
        if (Vecina[e].Largo == reglas::LineaGanadora) continue;
        MaxNegLado = std::max<std::int64_t>(MaxNegLado, 8 * std::int64_t{Vecina[e].NegLado});
        MaxNegRival = std::max<std::int64_t>(MaxNegRival, 8 * std::int64_t{Vecina[e].NegRival});
        MaxPosRival = std::max<std::int64_t>(MaxPosRival, 8 * std::int64_t{Vecina[e].PosRival});
    }
}

void TBusquedaClasica::AcotarFilas() noexcept {
    FilaPrimera = Radio;
    FilaUltima = -Radio;
    for (std::int32_t f = -Radio; f <= Radio; ++f)
        if (Pos.FZona.Gemas[f + Radio + 1] != 0) {
            FilaPrimera = std::min(FilaPrimera, std::max(f - 1, -Radio + 1));
            FilaUltima = std::max(FilaUltima, std::min(f + 1, Radio - 1));
        }
}

TBusquedaClasica::TLectura TBusquedaClasica::Lectura(TFicha Lado) const noexcept {
    const std::int64_t pLado = Pos.FPuntos[Lado], pRival = Pos.FPuntos[Lado ^ 1];
    const bool Libre = Rapido && pLado - T->MaxNegLado >= -VALOR_GANADOR && pRival - T->MaxNegRival >= -VALOR_GANADOR &&
                       pRival + T->MaxPosRival <= VALOR_GANADOR;
    return {Pos.FZona.Empaquetado.data(),
            Codigos[Lado][0].data(),
            T->ParEje,
            T->ParEjeLibre,
            pLado,
            pRival,
            Pos.FPerfil->ValorCaptura(Pos.FCapturas[Lado]),
            Libre};
}

// The codes of the two directions of each axis at X as an index into the
// pair tables, each code masked first; returns the codes or'ed together.
// Along an axis, the six points before point j of the copy and the six
// after it are bits 2 (j - 6) to 2 (j + 7) of the packed copy: one load.
[[gnu::always_inline]] inline std::uint32_t TBusquedaClasica::LeerEjes(const TLectura& L, std::int32_t X,
                                                                       std::uint8_t Mascara,
                                                                       std::uint32_t (&Par)[4]) noexcept {
    const auto& ix = TZonaJuego::EnEjes[X];
    std::uint32_t Todos = 0;
    for (std::int32_t a = 0; a < 4; ++a) {
        const std::uint32_t Bit = 2 * ix[a] - 12;
        std::uint64_t w;
        std::memcpy(&w, L.Empaquetado + (Bit >> 3), 8);
        w >>= Bit & 7;
        const std::uint32_t Antes = L.Codigos[4096 + (w & 0xFFF)], Despues = L.Codigos[(w >> 14) & 0xFFF];
        Todos |= Antes | Despues;
        Par[a] = (Antes & Mascara) * 32 + (Despues & Mascara);
    }
    return Todos;
}

// A free level's fast path (TLectura::Libre): no run of five, capture or
// long run in the reads, else false. The gem's side loses at most T->MaxNegLado
// before it gains, so max(-VALOR_GANADOR, p - Neg) in PuntuarRapido is
// p - Neg; the other side's bounds test always passes. What is left is the
// plain sum of the differences, the gem's side capped at VALOR_GANADOR.
[[gnu::always_inline]] inline bool TBusquedaClasica::PuntuarLibre(const TLectura& L, std::int32_t X,
                                                                  std::int64_t& qLado, std::int64_t& qRival) noexcept {
    std::uint32_t Par[4];
    if (LeerEjes(L, X, 0xFF, Par) & Cinco) return false;
    std::int64_t Lado = L.pLado + L.Captura, Rival = L.pRival;
    for (const std::uint32_t i : Par) {
        Lado += L.ParEjeLibre[i].Lado;
        Rival += L.ParEjeLibre[i].Rival;
    }
    qLado = std::min<std::int64_t>(VALOR_GANADOR, Lado);
    qRival = Rival;
    return true;
}

// The scores a gem at X leads to when it captures nothing: the same updates
// as RevaluarVecinas, EvaluarLineas and the capture value, in the same
// order and each clamped.
//
// The fast path reads the six points beyond X in each direction as twelve
// bits of the packed copies by axis, both directions of an axis in one load
// (LeerEjes); a table made at compile time (Codigos) turns them into the
// direction's state, and a table made
// from the profile (ParEje) gives what an axis's two states add to and take
// off each score. It sums without clamping per update, and is exact, since
// every profile value is at least 0 (TTablasPuntuacion checks it, else Rapido
// is false):
// - The gem's side only loses values (runs of it next to the gem lose an
//   open end) and then only gains (the lines through the gem, the capture
//   value). A clamped sequence of subtractions from p ends at
//   max(-VALOR_GANADOR, p - Neg), and a clamped sequence of additions from
//   there at min(VALOR_GANADOR, that + Pos): once a bound is reached the
//   value stays at it, and before that no clamp changes anything.
// - The other side's updates mix both kinds. Every partial sum lies between
//   p - Neg and p + Pos; when both lie within +-VALOR_GANADOR no clamp ever
//   changes a value, and the result is the plain sum p - Neg + Pos.
//   Otherwise (Acotado) the updates are replayed in their order, each
//   clamped (PuntuarAcotado).
// The exact clamped path reads eight points a direction as one 64-bit word
// of the byte copies, nearest point in the lowest byte (a load before X is
// byte-reversed): a run is the count of leading bytes equal to the first,
// and the byte after it is the run's end. A run whose end lies beyond the
// points read is left to the walking code of PonerGema (Caminar, as for a
// capture), since the end of a long run of the other side still decides
// whether it gets a value back.
[[gnu::always_inline]] inline TBusquedaClasica::TPuntuacion TBusquedaClasica::PuntuarRapido(
    const TLectura& L, std::int32_t X, std::int64_t& qLado, std::int64_t& qRival) noexcept {
    std::uint32_t Par[4];
    if (LeerEjes(L, X, Estado, Par) & 0x80) return TPuntuacion::Caminar;
    // The two directions' values are summed per axis, and the axes in any
    // order: the sums below are plain ones.
    std::int64_t NegL = 0, NegR = 0, PosR = 0, PosL = L.Captura;
    for (const std::uint32_t i : Par) {
        const TParEje& p = L.ParEje[i];
        NegL += p.NegLado;
        NegR += p.NegRival;
        PosR += p.PosRival;
        PosL += p.PosLado;
    }
    if (L.pRival - NegR < -VALOR_GANADOR || L.pRival + PosR > VALOR_GANADOR) return TPuntuacion::Acotado;
    qLado = std::min<std::int64_t>(VALOR_GANADOR, std::max<std::int64_t>(-VALOR_GANADOR, L.pLado - NegL) + PosL);
    qRival = L.pRival - NegR + PosR;
    return TPuntuacion::Hecho;
}

// A gem that captures one pair, scored from reads like PuntuarRapido. The
// walking code places the gem in steps, each clamped: it re-scores the runs
// next to X and the lines through X with the pair still in place (the pair
// reads as the run of two of the other side it is), then takes the pair off,
// nearer gem first, re-scoring the runs next to each emptied point on negated
// scores, and adds the capture value for one more pair. Taking a gem off
// gives back what placing it would take: for the other side's gem at Y,
// its side gets NegLado back and the capturing side gets NegRival back and
// loses PosRival. Reading the board as it is gives each of these runs as the
// walking code meets them, but one: from the far gem towards X, the near
// gem is already gone, so that direction reads as no run.
//
// With every profile value at least 0, each side's updates are additions
// and subtractions of the values summed below: when the score before the
// gem minus all its subtractions and plus all its additions both lie within
// +-VALOR_GANADOR, every partial sum does, no clamp changes anything and the
// result is the plain sum. Anything else (several pairs, a long run, a
// possible clamp) is left to the walking code.
TBusquedaClasica::TPuntuacion TBusquedaClasica::PuntuarCaptura(std::int32_t X, TFicha Lado, std::int64_t& qLado,
                                                               std::int64_t& qRival) const noexcept {
    struct TSumas {
        std::int64_t NegLado = 0, NegRival = 0, PosRival = 0, PosLado = 0;
    };
    // The four axes' values for a gem of side S at P, a capture pattern read
    // as the run of two it is; Sin names a direction read as no run (axis * 2,
    // plus 1 for the one along the copy). Patrones counts the patterns; false
    // for a run too long for the reads.
    auto Sumar = [this](std::int32_t P, TFicha S, std::int32_t Sin, TSumas& t, std::int32_t& Patrones,
                        std::int32_t& Donde) {
        const auto& ix = TZonaJuego::EnEjes[P];
        const std::uint8_t* Cod = Codigos[S][0].data();
        for (std::int32_t a = 0; a < 4; ++a) {
            const std::uint32_t Bit = 2 * ix[a] - 12;
            std::uint64_t w;
            std::memcpy(&w, Pos.FZona.Empaquetado.data() + (Bit >> 3), 8);
            w >>= Bit & 7;
            std::uint32_t c[2] = {Cod[4096 + (w & 0xFFF)], Cod[(w >> 14) & 0xFFF]};
            for (std::int32_t k = 0; k < 2; ++k) {
                if (c[k] == CodigoLarga) return false;
                if (c[k] == CodigoCaptura) {
                    c[k] = RachaRival + 2;  // the other side's run of two, closed
                    ++Patrones;
                    Donde = a * 2 + k;
                }
                if (a * 2 + k == Sin) c[k] = SinRacha;
            }
            const TParEje& p = T->ParEje[(c[0] & Estado) * 32 + (c[1] & Estado)];
            t.NegLado += p.NegLado;
            t.NegRival += p.NegRival;
            t.PosRival += p.PosRival;
            t.PosLado += p.PosLado;
        }
        return true;
    };
    // The step on the grid's storage along each axis's copy.
    constexpr std::int32_t Paso = TZonaJuego::Paso;
    constexpr std::int32_t PasoEje[4] = {1, Paso, Paso + 1, Paso - 1};

    const TFicha Rival = Contrario(Lado);
    TSumas g, y1, y2;
    std::int32_t Pares = 0, Donde = 0, Otras = 0, Nada = 0;
    if (!Sumar(X, Lado, -1, g, Pares, Donde) || Pares != 1) return TPuntuacion::Caminar;
    const std::int32_t d = (Donde % 2 == 1 ? 1 : -1) * PasoEje[Donde / 2];
    // Neither gem's reads find a capture pattern of Rival that counts: they
    // only re-score runs, so the patterns read as runs there.
    if (!Sumar(X + d, Rival, -1, y1, Otras, Nada) || !Sumar(X + 2 * d, Rival, Donde ^ 1, y2, Otras, Nada))
        return TPuntuacion::Caminar;

    const std::int64_t pL = Pos.FPuntos[Lado], pR = Pos.FPuntos[Rival];
    const std::int64_t MenosL = g.NegLado + y1.PosRival + y2.PosRival;
    const std::int64_t MasL =
        g.PosLado + Pos.FPerfil->ValorCaptura(Pos.FCapturas[Lado] + 1) + y1.NegRival + y2.NegRival;
    const std::int64_t MenosR = g.NegRival, MasR = g.PosRival + y1.NegLado + y2.NegLado;
    if (pL - MenosL < -VALOR_GANADOR || pL + MasL > VALOR_GANADOR || pR - MenosR < -VALOR_GANADOR ||
        pR + MasR > VALOR_GANADOR)
        return TPuntuacion::Caminar;
    qLado = pL - MenosL + MasL;
    qRival = pR - MenosR + MasR;
    return TPuntuacion::Hecho;
}

bool TBusquedaClasica::Puntuar(std::int32_t X, TFicha Lado, std::int32_t (&q)[2]) const noexcept {
    if (!Rapido) {
        const TFicha* e = Pos.FZona.Ejes.data();
        const auto& ix = TZonaJuego::EnEjes[X];
        const TFicha Enemigo = Contrario(Lado);
        // A capture, as the bytes nearest the gem read it.
        std::uint64_t Captura = 0;
        for (std::int32_t k = 0; k < reglas::LargoCaptura; ++k)
            Captura |= std::uint64_t{reglas::PatronCaptura[k] == reglas::TDueno::Propia ? Lado : Enemigo} << (8 * k);
        // A gem's run that fills the whole word.
        auto Larga = [](std::uint64_t x) { return (x & 0xFF) < Vacia && x == (x & 0xFF) * Unos; };
        for (std::int32_t k = 0; k < 8; ++k) {
            const std::uint64_t x = Vecinos(e, ix[EjeDe[k]], DelanteEn[k]);
            if ((x & ((std::uint64_t{1} << (8 * reglas::LargoCaptura)) - 1)) == Captura || Larga(x)) return false;
        }
        PuntuarAcotado(X, Lado, q);
        return true;
    }
    std::int64_t qLado, qRival;
    switch (PuntuarRapido(Lectura(Lado), X, qLado, qRival)) {
        case TPuntuacion::Hecho:
            q[Lado] = static_cast<std::int32_t>(qLado);
            q[Contrario(Lado)] = static_cast<std::int32_t>(qRival);
            return true;
        case TPuntuacion::Acotado: PuntuarAcotado(X, Lado, q); return true;
        default: return false;
    }
}

void TBusquedaClasica::PuntuarAcotado(std::int32_t X, TFicha Lado, std::int32_t (&q)[2]) const noexcept {
    const TFicha* e = Pos.FZona.Ejes.data();
    const auto& ix = TZonaJuego::EnEjes[X];
    std::int64_t p[2] = {Pos.FPuntos[0], Pos.FPuntos[1]};
    std::uint32_t La[8], Ab[8];
    for (std::int32_t k = 0; k < 8; ++k) {
        const std::uint64_t x = Vecinos(e, ix[EjeDe[k]], DelanteEn[k]);
        const TFicha Color = static_cast<TFicha>(x & 0xFF);
        if (Color >= Vacia) {  // empty or the border: no run, an open end for the new line
            La[k] = 0;
            Ab[k] = 1;
            continue;
        }
        const std::uint32_t L = Largo(x);
        const TFicha Fin = static_cast<TFicha>((x >> (8 * L)) & 0xFF);
        const std::uint32_t n = L > 5 ? 5 : L;
        p[Color] = Acotar(p[Color] - T->Linea[n][Fin == Vacia ? 2 : 1]);  // the border is not free
        if (Color == Lado) {
            La[k] = L;
            Ab[k] = Fin >= Vacia;  // here the border reads as open
        } else {
            if (Fin == Vacia) p[Color] = Acotar(p[Color] + T->Linea[n][1]);
            La[k] = 0;
            Ab[k] = 0;
        }
    }
    for (const auto& a : direcciones::EjesEnVecinas)
        p[Lado] = Acotar(p[Lado] + T->Linea[La[a[0]] + La[a[1]] + 1][Ab[a[0]] + Ab[a[1]]]);
    p[Lado] = Acotar(p[Lado] + Pos.FPerfil->ValorCaptura(Pos.FCapturas[Lado]));
    q[0] = static_cast<std::int32_t>(p[0]);
    q[1] = static_cast<std::int32_t>(p[1]);
}

void TBusquedaClasica::Colocar(std::int32_t X, TFicha Lado, TDeshacer& u) noexcept {
    std::int32_t q[2];
    if (!Puntuar(X, Lado, q)) {
        ColocarCaminando(X, Lado, u);
        return;
    }
    Guardar(X, u);
    u.Hechas = 0;
    Pos.FPuntos[0] = q[0];
    Pos.FPuntos[1] = q[1];
    Pos.FZona.Poner(X, Lado);
}

void TBusquedaClasica::ColocarCaminando(std::int32_t X, TFicha Lado, TDeshacer& u) noexcept {
    Guardar(X, u);
    std::int32_t Linea;
    u.Hechas = Pos.Efectuar(X, Lado, Linea, u.Quitadas);
}

void TBusquedaClasica::Guardar(std::int32_t X, TDeshacer& u) noexcept {
    u.Puntos[0] = Pos.FPuntos[0];
    u.Puntos[1] = Pos.FPuntos[1];
    u.Capturas[0] = Pos.FCapturas[0];
    u.Capturas[1] = Pos.FCapturas[1];
    u.X = X;
    u.Filas[0] = FilaPrimera;
    u.Filas[1] = FilaUltima;
    // The gem's row and the rows beside it may now hold candidates; rows
    // emptied by a capture stay in the range, where they give none.
    const std::int32_t f = X / TZonaJuego::Paso - Radio - 1;
    FilaPrimera = std::min(FilaPrimera, std::max(f - 1, -Radio + 1));
    FilaUltima = std::max(FilaUltima, std::min(f + 1, Radio - 1));
}

void TBusquedaClasica::Retirar(const TDeshacer& u) noexcept {
    if (u.Hechas > 0) {
        const TFicha Capturado = Contrario(Pos.FZona.Celdas[u.X]);
        for (std::int32_t q = 0; q < 2 * u.Hechas; ++q) Pos.FZona.Poner(u.Quitadas[q], Capturado);
    }
    Pos.FZona.Poner(u.X, Vacia);
    Pos.FPuntos[0] = u.Puntos[0];
    Pos.FPuntos[1] = u.Puntos[1];
    Pos.FCapturas[0] = u.Capturas[0];
    Pos.FCapturas[1] = u.Capturas[1];
    FilaPrimera = u.Filas[0];
    FilaUltima = u.Filas[1];
}

void TBusquedaClasica::Resultado(std::int32_t X, TFicha Lado, std::int32_t (&q)[2]) noexcept {
    if (!Puntuar(X, Lado, q)) ResultadoCaminando(X, Lado, q);
}

void TBusquedaClasica::ResultadoCaminando(std::int32_t X, TFicha Lado, std::int32_t (&q)[2]) noexcept {
    std::int64_t qLado, qRival;
    if (Rapido && PuntuarCaptura(X, Lado, qLado, qRival) == TPuntuacion::Hecho) {
        q[Lado] = static_cast<std::int32_t>(qLado);
        q[Lado ^ 1] = static_cast<std::int32_t>(qRival);
        return;
    }
    TDeshacer u;
    ColocarCaminando(X, Lado, u);
    q[0] = Pos.FPuntos[0];
    q[1] = Pos.FPuntos[1];
    Retirar(u);
}

// Every way of scoring a gem, fastest first.
[[gnu::always_inline]] inline void TBusquedaClasica::Puntuacion(const TLectura& L, TFicha Lado, std::int32_t X,
                                                                std::int64_t& qLado, std::int64_t& qRival) noexcept {
    if (L.Libre && PuntuarLibre(L, X, qLado, qRival)) return;
    const TPuntuacion Como = Rapido ? PuntuarRapido(L, X, qLado, qRival) : TPuntuacion::Acotado;
    if (Como == TPuntuacion::Hecho) return;
    std::int32_t q[2];
    if (!Rapido)
        Resultado(X, Lado, q);
    else if (Como == TPuntuacion::Acotado)
        PuntuarAcotado(X, Lado, q);
    else
        ResultadoCaminando(X, Lado, q);
    qLado = q[Lado];
    qRival = q[Lado ^ 1];
}

void TBusquedaClasica::PuntosTras(std::int32_t Fila, std::int32_t Columna, TFicha Lado, std::int32_t (&q)[2]) {
    if (!Pos.FZona.Libre(Fila, Columna)) throw EInvalidOperation("PuntosTras: the point is not free");
    std::int64_t qLado, qRival;
    Puntuacion(Lectura(Lado), Lado, TZonaJuego::Indice(Fila, Columna), qLado, qRival);
    q[Lado] = static_cast<std::int32_t>(qLado);
    q[Lado ^ 1] = static_cast<std::int32_t>(qRival);
}

// A leaf level: each candidate only scored, the grid untouched, with the
// level's constant reads held in registers. The same steps as a deeper
// level of Maximizar or Minimizar: the cut before each candidate, the
// immediate win for the side to move, ties to the first candidate.
template <bool Max>
void TBusquedaClasica::Hoja(TFicha Lado, std::int64_t Cota, TElegida& r) {
    const TFicha Rival = Contrario(Lado);
    const TFicha Mueve = Max ? Lado : Rival, Otro = Mueve ^ 1;
    const TLectura L = Lectura(Mueve);
    const TControlBusqueda* const Vigia = Control;
    std::int64_t Mejor = Max ? -VALOR_GANADOR : VALOR_GANADOR;
    std::uint64_t Puestas = 0;
    for (std::int32_t f = FilaPrimera; f <= FilaUltima; ++f) {
        for (std::uint64_t m = Pos.FZona.CandidatasFila(f); m != 0; m &= m - 1) {
            if ((Max ? Mejor >= Cota : Mejor <= Cota) || (Vigia != nullptr && Vigia->Detenida())) goto Fin;
            const std::int32_t c = std::countr_zero(m) - Radio - 1;
            const std::int32_t X = Indice(f, c);
            ++Puestas;
            std::int64_t qLado, qOtro;
            Puntuacion(L, Mueve, X, qLado, qOtro);
            auto Elegir = [&] {
                r.Fila = f;
                r.Columna = c;
                r.Puntos[Mueve] = static_cast<std::int32_t>(qLado);
                r.Puntos[Otro] = static_cast<std::int32_t>(qOtro);
            };
            if (Max && qLado >= VALOR_GANADOR) {  // an immediate win ends the level
                Elegir();
                goto Fin;
            }
            const std::int64_t Valor = Max ? qLado - qOtro : qOtro - qLado;
            if (Max ? Valor > Mejor : Valor < Mejor) {
                Mejor = Valor;
                Elegir();
            }
        }
    }
Fin:
    FNodos += Puestas;
}

// Each level takes its candidates row by row from the row bitsets: the
// board is back to the level's position before every candidate, so a row's
// candidates, computed when the row is reached, stay valid. A level of depth
// 1 only needs each candidate's scores; a deeper one places the candidate,
// asks the level below for its reply, and reads the scores that reply leads
// to from the reply itself instead of placing it again (it still counts as
// a placement). When the level below records no reply, the position after
// the candidate alone is judged.
template <bool Raiz>
void TBusquedaClasica::Maximizar(std::int32_t Profundidad, TFicha Lado, std::int64_t Cota, TElegida& r) {
    if (!Raiz && Profundidad <= 1) {
        Hoja<true>(Lado, Cota, r);
        return;
    }
    std::int32_t Decididas = 0;
    if (Raiz && Control != nullptr) {
        std::int32_t Total = 0;
        for (std::int32_t f = FilaPrimera; f <= FilaUltima; ++f) Total += std::popcount(Pos.FZona.CandidatasFila(f));
        Control->Total.store(Total, std::memory_order_relaxed);
        Control->Decididas.store(0, std::memory_order_relaxed);
    }
    std::int64_t Mejor = -VALOR_GANADOR;
    const TFicha Rival = Contrario(Lado);
    for (std::int32_t f = FilaPrimera; f <= FilaUltima; ++f) {
        for (std::uint64_t m = Pos.FZona.CandidatasFila(f); m != 0; m &= m - 1) {
            if (Mejor >= Cota || Detenida()) goto Fin;
            const std::int32_t c = std::countr_zero(m) - Radio - 1;
            const std::int32_t X = Indice(f, c);
            std::int32_t q[2];
            std::int64_t Valor;
            ++FNodos;
            if (Profundidad <= 1) {
                Resultado(X, Lado, q);
                if (q[Lado] >= VALOR_GANADOR) {  // an immediate win ends the level
                    r = {f, c, {q[0], q[1]}};
                    goto Gana;
                }
                Valor = std::int64_t{q[Lado]} - q[Rival];
            } else {
                TDeshacer u;
                Colocar(X, Lado, u);
                q[0] = Pos.FPuntos[0];
                q[1] = Pos.FPuntos[1];
                if (q[Lado] >= VALOR_GANADOR) {
                    Retirar(u);
                    r = {f, c, {q[0], q[1]}};
                    goto Gana;
                }
                TElegida Respuesta;
                Minimizar(Profundidad - 1, Lado, Mejor, Respuesta);
                Retirar(u);
                if (EsPunto(Respuesta.Fila)) {
                    ++FNodos;
                    Valor = std::int64_t{Respuesta.Puntos[Lado]} - Respuesta.Puntos[Rival];
                } else {
                    Valor = std::int64_t{q[Lado]} - q[Rival];
                }
            }
            if (Valor > Mejor) {
                Mejor = Valor;
                r = {f, c, {q[0], q[1]}};
            }
            if (Raiz && Control != nullptr) Control->Decididas.store(++Decididas, std::memory_order_relaxed);
        }
    }
Fin:
    // A top level that cut off has decided every candidate it skipped.
    if (Raiz && Control != nullptr && !Detenida())
        Control->Decididas.store(Control->Total.load(std::memory_order_relaxed), std::memory_order_relaxed);
    return;
Gana:  // the rest need no look
    if (Raiz && Control != nullptr)
        Control->Decididas.store(Control->Total.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

namespace {

std::int64_t Leer(std::int64_t Cota) noexcept { return Cota; }
std::int64_t Leer(const std::atomic<std::int64_t>& Cota) noexcept { return Cota.load(std::memory_order_relaxed); }

}  // namespace

template <class TCota>
void TBusquedaClasica::Minimizar(std::int32_t Profundidad, TFicha Lado, const TCota& Cota, TElegida& r,
                                 std::vector<TPaso>* Pasos) {
    if (Profundidad <= 1 && Pasos == nullptr) {
        Hoja<false>(Lado, Leer(Cota), r);
        return;
    }
    std::int64_t Mejor = VALOR_GANADOR;
    const TFicha Rival = Contrario(Lado);
    for (std::int32_t f = FilaPrimera; f <= FilaUltima; ++f) {
        for (std::uint64_t m = Pos.FZona.CandidatasFila(f); m != 0; m &= m - 1) {
            if (Mejor <= Leer(Cota) || Detenida()) return;
            const std::int32_t c = std::countr_zero(m) - Radio - 1;
            const std::int32_t X = Indice(f, c);
            const std::uint64_t Antes = FNodos++;
            std::int32_t q[2];
            TElegida Respuesta;
            if (Profundidad <= 1) {
                Resultado(X, Rival, q);
            } else {
                TDeshacer u;
                Colocar(X, Rival, u);
                q[0] = Pos.FPuntos[0];
                q[1] = Pos.FPuntos[1];
                Maximizar<false>(Profundidad - 1, Lado, Mejor, Respuesta);
                Retirar(u);
            }
            std::int64_t Valor = std::int64_t{q[Lado]} - q[Rival];
            if (EsPunto(Respuesta.Fila)) {
                ++FNodos;
                Valor = std::int64_t{Respuesta.Puntos[Lado]} - Respuesta.Puntos[Rival];
            }
            if (Valor < Mejor) {
                Mejor = Valor;
                r = {f, c, {q[0], q[1]}};
            }
            if (Pasos != nullptr) Pasos->push_back({Valor, {q[0], q[1]}, FNodos - Antes});
        }
    }
}

template void TBusquedaClasica::Minimizar(std::int32_t, TFicha, const std::atomic<std::int64_t>&, TElegida&,
                                          std::vector<TPaso>*);

}  // namespace gemora
