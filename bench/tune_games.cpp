// The levels' evaluation tuned from games: self-play games handed out in
// shards, and a fit of the weights to the games' results (each quiet
// position's static value, through a logistic curve, against how the game
// ended for the side to move).
//
//   tune_games shards --out FILE [--shards N] [--games G] [--openings FILE]
//                     [--level L] [--nodes N] [--plies R] [--seed S] [--weights FILE]
//   tune_games play SHARDS K OUT
//   tune_games merge SHARDS OUT [--keep NAME,...] RESULT...
//
// A shard is one line of the list: the weights, the openings file and the
// range of games, the seed of the random moves after each opening and the
// budget in positions a move, so that a shard's result is the same on any
// machine and at any load. Any batch runner plays shard K into a file of
// its own; merge checks that every shard is there once and complete and
// writes the fitted weights as one line, in the form the list carries them.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "gemora_nivel.h"
#include "gemora_nivel_evaluacion.h"
#include "gemora_table.h"

namespace {

using namespace gemora;
using nivel::TPesos;

constexpr int MaxJugadas = 200;    // gems on the grid at which a game is a draw
constexpr int PrimeraGrabada = 6;  // positions before this move are not kept

[[noreturn]] void Fallo(const std::string& m) { throw std::runtime_error(m); }

// ---- Weights as text: "Forma=0,1,... DosCuatros=800 ..." ----

struct TCampo {
    const char* Nombre;
    std::int32_t* Valores;
    int n;
};

std::vector<TCampo> Campos(TPesos& w) {
    return {{"Forma", w.Forma.data(), static_cast<int>(w.Forma.size())},
            {"DosCuatros", &w.DosCuatros, 1},
            {"CuatroTres", &w.CuatroTres, 1},
            {"DosTreses", &w.DosTreses, 1},
            {"Cruces", w.Cruces.data(), static_cast<int>(w.Cruces.size())},
            {"Capturas", w.Capturas.data(), static_cast<int>(w.Capturas.size())},
            {"Propias", &w.Propias, 1},
            {"CapturaAMano", &w.CapturaAMano, 1},
            {"Expuestas", &w.Expuestas, 1},
            {"TopeExpuestas", &w.TopeExpuestas, 1},
            {"OrdenSuyas", &w.OrdenSuyas, 1},
            {"OrdenSuCaptura", &w.OrdenSuCaptura, 1}};
}

std::string TextoPesos(TPesos w) {
    std::string r;
    for (const TCampo& c : Campos(w)) {
        r += r.empty() ? "" : " ";
        r += std::string(c.Nombre) + "=";
        for (int k = 0; k < c.n; ++k) r += (k ? "," : "") + std::to_string(c.Valores[k]);
    }
    return r;
}

using TClaves = std::map<std::string, std::string>;

TClaves LeerClaves(const std::string& Linea) {
    TClaves r;
    std::istringstream s(Linea);
    for (std::string t; s >> t;) {
        const auto Igual = t.find('=');
        if (Igual == std::string::npos || Igual == 0) Fallo("not NAME=VALUE: " + t);
        if (!r.emplace(t.substr(0, Igual), t.substr(Igual + 1)).second) Fallo("given twice: " + t);
    }
    return r;
}

std::int64_t Numero(const std::string& Texto, const std::string& Nombre) {
    std::size_t Fin = 0;
    std::int64_t v = 0;
    try {
        v = std::stoll(Texto, &Fin);
    } catch (const std::exception&) {
        Fin = 0;
    }
    if (Texto.empty() || Fin != Texto.size()) Fallo(Nombre + ": not a whole number: " + Texto);
    return v;
}

// Every weight must be given, and nothing else among the weights' names.
TPesos PesosDe(const TClaves& k) {
    TPesos w;
    for (const TCampo& c : Campos(w)) {
        const auto e = k.find(c.Nombre);
        if (e == k.end()) Fallo(std::string("weight missing: ") + c.Nombre);
        std::istringstream s(e->second);
        int n = 0;
        for (std::string v; std::getline(s, v, ',');) {
            if (n == c.n) Fallo(std::string("too many values: ") + c.Nombre);
            const std::int64_t x = Numero(v, c.Nombre);
            if (x < INT32_MIN || x > INT32_MAX) Fallo(std::string("out of range: ") + c.Nombre);
            c.Valores[n++] = static_cast<std::int32_t>(x);
        }
        if (n != c.n) Fallo(std::string("too few values: ") + c.Nombre);
    }
    if (const std::string e = nivel::PesosInvalidos(w); !e.empty()) Fallo("weights refused: " + e);
    return w;
}

std::string LeerTodo(const std::string& Ruta) {
    std::ifstream f(Ruta, std::ios::binary);
    if (!f) Fallo("cannot read " + Ruta);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Written whole under a temporary name, then renamed: never half a file.
void Escribir(const std::string& Ruta, const std::string& Texto) {
    const std::string Tmp = Ruta + ".tmp";
    {
        std::ofstream f(Tmp, std::ios::binary | std::ios::trunc);
        f << Texto;
        f.flush();
        if (!f) Fallo("cannot write " + Tmp);
    }
    std::filesystem::rename(Tmp, Ruta);
}

// ---- Shards ----

struct TShard {
    int Numero = 0;
    std::string Aperturas;
    int Primera = 0, Partidas = 0, Nivel = NumNiveles, Azarosas = 0;
    std::uint64_t Semilla = 0, Nodos = 0;
    TPesos Pesos;
    std::string Linea;  // as listed
};

TShard ShardDe(const std::string& Linea) {
    const TClaves k = LeerClaves(Linea);
    auto Campo = [&](const char* n) {
        const auto e = k.find(n);
        if (e == k.end()) Fallo(std::string("shard without ") + n);
        return e->second;
    };
    TShard s;
    s.Linea = Linea;
    s.Numero = static_cast<int>(Numero(Campo("shard"), "shard"));
    s.Aperturas = Campo("openings");
    s.Primera = static_cast<int>(Numero(Campo("first"), "first"));
    s.Partidas = static_cast<int>(Numero(Campo("games"), "games"));
    s.Nivel = static_cast<int>(Numero(Campo("level"), "level"));
    s.Azarosas = static_cast<int>(Numero(Campo("plies"), "plies"));
    s.Semilla = static_cast<std::uint64_t>(Numero(Campo("seed"), "seed"));
    s.Nodos = static_cast<std::uint64_t>(Numero(Campo("nodes"), "nodes"));
    if (s.Primera < 0 || s.Partidas < 1 || s.Nivel < 1 || s.Nivel > NumNiveles || s.Azarosas < 0 || s.Nodos < 1)
        Fallo("shard " + std::to_string(s.Numero) + ": a value out of range");
    s.Pesos = PesosDe(k);
    return s;
}

std::vector<TShard> LeerShards(const std::string& Ruta) {
    std::vector<TShard> r;
    std::istringstream s(LeerTodo(Ruta));
    for (std::string l; std::getline(s, l);)
        if (!l.empty() && l[0] != '#') r.push_back(ShardDe(l));
    for (std::size_t k = 0; k < r.size(); ++k)
        if (r[k].Numero != static_cast<int>(k) + 1) Fallo(Ruta + ": shards must be numbered 1, 2, ... in order");
    if (r.empty()) Fallo(Ruta + ": no shards");
    return r;
}

// Openings: ROW COLUMN pairs, side 0 first (as bench/match.py reads them).
std::vector<std::vector<std::pair<int, int>>> LeerAperturas(const std::string& Ruta) {
    std::vector<std::vector<std::pair<int, int>>> r;
    std::istringstream s(LeerTodo(Ruta));
    for (std::string l; std::getline(s, l);) {
        if (l.empty() || l[0] == '#') continue;
        std::istringstream t(l);
        std::vector<std::pair<int, int>> a;
        for (int f, c; t >> f >> c;) a.emplace_back(f, c);
        if (!a.empty()) r.push_back(std::move(a));
    }
    if (r.empty()) Fallo(Ruta + ": no openings");
    return r;
}

// ---- What the static value adds up, counted ----

// For the side to move (index 0) and the other side (1): the line shapes
// and the double threats at the points the value sums, the capture counts,
// the most pairs one gem of the side to move captures, and the other
// side's points by the pairs a gem there captures (1, 2, 3, 4 or more).
struct TRasgos {
    std::int32_t Formas[2][nivel::NumFormas] = {};
    std::int32_t Dobles[2][3] = {};
    std::int32_t Cruces[2][nivel::NumCruces] = {};
    std::int32_t Capturas[2] = {};
    std::int32_t MejorCaptura = 0;
    std::int32_t Expuestas[4] = {};
};

// The points and counts the evaluation's pass reads, counted apart.
TRasgos Contar(const nivel::TTableroNivel& t, TFicha Mueve) {
    using namespace nivel;
    TRasgos r;
    const TFicha Lados[2] = {Mueve, Contrario(Mueve)};
    const TZonaEvaluada z(t);
    for (int f = z.F0; f <= z.F1; ++f)
        for (int i = f * AnchoM + z.C0, Fin = f * AnchoM + z.C1; i <= Fin; ++i) {
            if (!z.Incluye(t, f, i)) continue;
            for (int s = 0; s < 2; ++s) {
                int n4 = 0, n3 = 0, Mejor = fNada, Segunda = fNada;
                for (int d = 0; d < 4; ++d) {
                    const TForma x = t.Forma(i, d, Lados[s]);
                    ++r.Formas[s][x];
                    n4 += x == fCuatroAbierto ? 2 : x == fCuatro;
                    n3 += x == fTresAbierto;
                    if (x > Mejor)
                        Segunda = std::exchange(Mejor, x);
                    else if (x > Segunda)
                        Segunda = x;
                }
                if (n4 >= 2)
                    ++r.Dobles[s][0];
                else if (n4 == 1 && n3 >= 1)
                    ++r.Dobles[s][1];
                else if (n3 >= 2)
                    ++r.Dobles[s][2];
                else if (const int c = CruceDe(Mejor, Segunda); c >= 0)
                    ++r.Cruces[s][c];
            }
            r.MejorCaptura = std::max(r.MejorCaptura, t.CapturasEn(i, Mueve));
            if (const int c = t.CapturasEn(i, Lados[1]); c > 0) ++r.Expuestas[std::min(c, 4) - 1];
        }
    r.Capturas[0] = t.Capturas[Mueve];
    r.Capturas[1] = t.Capturas[Lados[1]];
    return r;
}

// The static value from the counts, exactly as the evaluation sums it
// (given capture values that never fall as the count grows).
std::int64_t Valor(const TPesos& w, const TRasgos& r) {
    std::int64_t Suma[2] = {0, 0};
    for (int s = 0; s < 2; ++s) {
        for (int f = 0; f < nivel::NumFormas; ++f) Suma[s] += std::int64_t{w.Forma[f]} * r.Formas[s][f];
        Suma[s] += std::int64_t{w.DosCuatros} * r.Dobles[s][0] + std::int64_t{w.CuatroTres} * r.Dobles[s][1] +
                   std::int64_t{w.DosTreses} * r.Dobles[s][2];
        for (int c = 0; c < nivel::NumCruces; ++c) Suma[s] += std::int64_t{w.Cruces[c]} * r.Cruces[s][c];
    }
    auto Ganancia = [&](int Tenia, int Nuevas) {
        return w.Capturas[std::min(Tenia + Nuevas, 4)] - w.Capturas[std::min(Tenia, 4)];
    };
    std::int64_t v = Suma[0] * w.Propias / 1000 - Suma[1];
    v += w.Capturas[std::min(r.Capturas[0], 4)] - w.Capturas[std::min(r.Capturas[1], 4)];
    const std::int64_t Mejor = r.MejorCaptura > 0 ? Ganancia(r.Capturas[0], r.MejorCaptura) : 0;
    std::int64_t Expuestas = 0;
    for (int n = 1; n <= 4; ++n) Expuestas += std::int64_t{r.Expuestas[n - 1]} * Ganancia(r.Capturas[1], n);
    v += Mejor * w.CapturaAMano / 1000 - std::min<std::int64_t>(Expuestas * w.Expuestas / 1000, w.TopeExpuestas);
    return std::clamp<std::int64_t>(v, -nivel::VictoriaSegura / 2, nivel::VictoriaSegura / 2);
}

void EscribirRasgos(std::ostream& o, const TRasgos& r) {
    for (const auto& s : r.Formas)
        for (auto x : s) o << ' ' << x;
    for (const auto& s : r.Dobles)
        for (auto x : s) o << ' ' << x;
    for (const auto& s : r.Cruces)
        for (auto x : s) o << ' ' << x;
    o << ' ' << r.Capturas[0] << ' ' << r.Capturas[1] << ' ' << r.MejorCaptura;
    for (auto x : r.Expuestas) o << ' ' << x;
}

bool LeerRasgos(std::istream& i, TRasgos& r) {
    for (auto& s : r.Formas)
        for (auto& x : s) i >> x;
    for (auto& s : r.Dobles)
        for (auto& x : s) i >> x;
    for (auto& s : r.Cruces)
        for (auto& x : s) i >> x;
    i >> r.Capturas[0] >> r.Capturas[1] >> r.MejorCaptura;
    for (auto& x : r.Expuestas) i >> x;
    return static_cast<bool>(i);
}

// ---- Playing a shard ----

std::uint64_t Mezcla(std::uint64_t z) {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

struct TGrabada {
    TFicha Mueve;
    TRasgos Rasgos;
};

// One self-play game: the opening, Azarosas random moves next to the gems,
// then the level for both sides. Writes the kept positions with the result
// for their side to move (2 won, 1 drawn, 0 lost); returns the positions.
int JugarPartida(const TShard& s, int Partida, const std::vector<std::pair<int, int>>& Apertura,
                 const nivel::TValores& Valores, TJugadorNivel& Jugador, std::ostream& o) {
    TTablero t;
    t.Nueva();
    std::mt19937_64 Azar(Mezcla(s.Semilla ^ Mezcla(static_cast<std::uint64_t>(Partida))));
    Jugador.Sembrar(static_cast<std::uint32_t>(Azar()));
    TLimites Limites;
    Limites.Hilos = 1;
    Limites.Nodos = s.Nodos;
    std::vector<TGrabada> Grabadas;
    int Ganador = -1;
    for (int m = 0; m < MaxJugadas; ++m) {
        const TFicha Lado = static_cast<TFicha>(m % 2);
        int Fila, Columna;
        const TPosicionNivel p = TJugadorNivel::Situacion(t);
        if (m < static_cast<int>(Apertura.size())) {
            std::tie(Fila, Columna) = Apertura[m];
        } else if (m < static_cast<int>(Apertura.size()) + s.Azarosas) {
            const nivel::TTableroNivel b(p);
            std::vector<int> Libres;
            for (int i = 0; i < nivel::Puntos; ++i)
                if (b.Cercana(i) && b.Legal(i)) Libres.push_back(i);
            if (Libres.empty()) break;
            const int i = Libres[Azar() % Libres.size()];
            Fila = nivel::FilaDe(i);
            Columna = nivel::ColumnaDe(i);
        } else {
            const nivel::TTableroNivel b(p, Valores);
            nivel::TAnalisis a;
            nivel::Analizar(b, Lado, a);
            // Quiet positions only: nobody wins at once, and the side to
            // move has no four that cannot be stopped.
            if (p.Jugada >= PrimeraGrabada && a.Ganan[0].n == 0 && a.Ganan[1].n == 0 && a.Imparables[Lado].n == 0) {
                TGrabada g{Lado, Contar(b, Lado)};
                if (Valor(Valores.Pesos(), g.Rasgos) != a.Valor)
                    Fallo("the counted value differs from the evaluation's (capture values must not fall)");
                Grabadas.push_back(g);
            }
            const TEleccion e = Jugador.Elegir(p, Lado, Limites);
            if (!e.Hecha) break;
            Fila = e.Fila;
            Columna = e.Columna;
        }
        if (const char* r = t.Rechazo(Fila, Columna)) Fallo("game " + std::to_string(Partida) + ": move refused: " + r);
        std::int32_t Linea = 0, Hechas = 0;
        t.PonerGema(Fila, Columna, Lado, Linea, Hechas);
        if (Linea >= 5 || t.Capturas(Lado) >= nivel::CapturasGanadoras) {
            Ganador = Lado;
            break;
        }
    }
    for (const TGrabada& g : Grabadas) {
        o << Partida << ' ' << (Ganador < 0 ? 1 : Ganador == g.Mueve ? 2 : 0);
        EscribirRasgos(o, g.Rasgos);
        o << '\n';
    }
    return static_cast<int>(Grabadas.size());
}

int Jugar(const std::string& Lista, int K, const std::string& Salida) {
    const std::vector<TShard> Shards = LeerShards(Lista);
    if (K < 1 || K > static_cast<int>(Shards.size()))
        Fallo("no shard " + std::to_string(K) + " (1 to " + std::to_string(Shards.size()) + ")");
    const TShard& s = Shards[K - 1];
    const auto Aperturas = LeerAperturas(s.Aperturas);
    const nivel::TValores Valores(s.Pesos);
    TJugadorNivel Jugador(s.Nivel);
    Jugador.FijarPesos(s.Pesos);
    std::ostringstream o;
    o << "# " << s.Linea << '\n';
    int Posiciones = 0;
    for (int g = s.Primera; g < s.Primera + s.Partidas; ++g)
        Posiciones += JugarPartida(s, g, Aperturas[g % Aperturas.size()], Valores, Jugador, o);
    o << "# end shard=" << K << " games=" << s.Partidas << " positions=" << Posiciones << '\n';
    Escribir(Salida, o.str());
    std::cerr << "shard " << K << ": " << s.Partidas << " games, " << Posiciones << " positions\n";
    return 0;
}

// ---- Writing the list ----

int Repartir(const std::vector<std::string>& Args) {
    std::map<std::string, std::string> o = {
        {"--shards", "16"}, {"--games", "50"},    {"--openings", "bench/openings60.txt"},
        {"--level", "5"},   {"--nodes", "20000"}, {"--plies", "2"},
        {"--seed", "1"},    {"--weights", ""},    {"--out", ""}};
    for (std::size_t k = 0; k < Args.size(); k += 2) {
        if (!o.count(Args[k]) || k + 1 >= Args.size()) Fallo("unknown or incomplete option: " + Args[k]);
        o[Args[k]] = Args[k + 1];
    }
    if (o["--out"].empty()) Fallo("--out FILE is needed");
    TPesos w;
    if (!o["--weights"].empty()) {
        std::string t = LeerTodo(o["--weights"]);
        t.erase(std::remove(t.begin(), t.end(), '\n'), t.end());
        w = PesosDe(LeerClaves(t));
    }
    const int n = static_cast<int>(Numero(o["--shards"], "--shards"));
    const int g = static_cast<int>(Numero(o["--games"], "--games"));
    if (n < 1 || g < 1) Fallo("--shards and --games must be at least 1");
    LeerAperturas(o["--openings"]);
    std::ostringstream s;
    s << "# tune_games shards: one shard a line; play one with: tune_games play LIST K OUT\n";
    for (int k = 1; k <= n; ++k) {
        const std::string Linea = "shard=" + std::to_string(k) + " openings=" + o["--openings"] +
                                  " first=" + std::to_string((k - 1) * g) + " games=" + std::to_string(g) +
                                  " level=" + o["--level"] + " plies=" + o["--plies"] + " seed=" + o["--seed"] +
                                  " nodes=" + o["--nodes"] + " " + TextoPesos(w);
        ShardDe(Linea);  // refuses a bad value before anything is written
        s << Linea << '\n';
    }
    Escribir(o["--out"], s.str());
    return 0;
}

// ---- Merging and fitting ----

struct TMuestra {
    TRasgos Rasgos;
    float Resultado;  // for the side to move: 1, 0.5 or 0
    bool Prueba;      // held out: every tenth game
};

double Curva(double v, double Escala) { return 1.0 / (1.0 + std::exp(-v / Escala)); }

double Error(const std::vector<TMuestra>& m, const TPesos& w, double Escala, bool Prueba) {
    double e = 0;
    std::size_t n = 0;
    for (const TMuestra& x : m)
        if (x.Prueba == Prueba) {
            const double d = x.Resultado - Curva(static_cast<double>(Valor(w, x.Rasgos)), Escala);
            e += d * d;
            ++n;
        }
    return n ? e / n : 0;
}

// The scale of the curve that fits the starting weights best (a golden
// section search over its logarithm).
double Escala(const std::vector<TMuestra>& m, const TPesos& w) {
    double a = std::log(10.0), b = std::log(100000.0);
    const double r = (std::sqrt(5.0) - 1) / 2;
    for (int k = 0; k < 60; ++k) {
        const double x = b - r * (b - a), y = a + r * (b - a);
        if (Error(m, w, std::exp(x), false) < Error(m, w, std::exp(y), false))
            b = y;
        else
            a = x;
    }
    return std::exp((a + b) / 2);
}

bool Admisible(const TPesos& w) {
    for (int c = 1; c < 5; ++c)
        if (w.Capturas[c] < w.Capturas[c - 1]) return false;
    return nivel::PesosInvalidos(w).empty();
}

int Fundir(const std::string& Lista, const std::string& Salida, const std::vector<std::string>& Archivos,
           const std::set<std::string>& Fijos) {
    const std::vector<TShard> Shards = LeerShards(Lista);
    for (const TShard& s : Shards)
        if (!(s.Pesos == Shards[0].Pesos)) Fallo("the shards were listed with different weights");
    std::vector<TMuestra> m;
    std::set<int> Vistos;
    int Partidas = 0;
    for (const std::string& Ruta : Archivos) {
        std::istringstream f(LeerTodo(Ruta));
        std::string Cabeza;
        std::getline(f, Cabeza);
        int K = 0;
        for (const TShard& s : Shards)
            if (Cabeza == "# " + s.Linea) K = s.Numero;
        if (K == 0) Fallo(Ruta + ": not a result of a shard of " + Lista);
        if (!Vistos.insert(K).second) Fallo(Ruta + ": shard " + std::to_string(K) + " given twice");
        bool Fin = false;
        for (std::string l; std::getline(f, l);) {
            if (l.rfind("# end ", 0) == 0) {
                Fin = true;
                break;
            }
            std::istringstream t(l);
            int Partida = 0, r = 0;
            TMuestra x;
            if (!(t >> Partida >> r) || r < 0 || r > 2 || !LeerRasgos(t, x.Rasgos)) Fallo(Ruta + ": bad line: " + l);
            x.Resultado = static_cast<float>(r) / 2;
            x.Prueba = Partida % 10 == 9;
            m.push_back(x);
        }
        if (!Fin) Fallo(Ruta + ": incomplete (no end line)");
        Partidas += Shards[K - 1].Partidas;
    }
    std::string Faltan;
    for (const TShard& s : Shards)
        if (!Vistos.count(s.Numero)) Faltan += " " + std::to_string(s.Numero);
    if (!Faltan.empty()) Fallo("shards without a result:" + Faltan);

    const TPesos Antes = Shards[0].Pesos;
    const double k = Escala(m, Antes);
    TPesos w = Antes;
    // The weights the fit moves, by the names --keep takes; the rest (a
    // five, the caps, the ordering) and those named in Fijos stay as they are.
    // A step moves a weight by a fraction of its value, or of Desde for a
    // weight that starts from nothing (the crossings).
    struct TMovible {
        std::string Nombre;
        std::vector<std::int32_t*> Pesos;
        std::int32_t Desde = 0;
    };
    std::vector<TMovible> Movibles = {{"Forma", {}},
                                      {"DosCuatros", {&w.DosCuatros}},
                                      {"CuatroTres", {&w.CuatroTres}},
                                      {"DosTreses", {&w.DosTreses}},
                                      {"Cruces", {}, 200},
                                      {"Propias", {&w.Propias}},
                                      {"CapturaAMano", {&w.CapturaAMano}},
                                      {"Expuestas", {&w.Expuestas}},
                                      {"Capturas", {}}};
    auto Grupo = [&](const char* Nombre) -> std::vector<std::int32_t*>& {
        return std::find_if(Movibles.begin(), Movibles.end(), [&](const TMovible& x) { return x.Nombre == Nombre; })
            ->Pesos;
    };
    for (int f = nivel::fUno; f <= nivel::fCuatroAbierto; ++f) Grupo("Forma").push_back(&w.Forma[f]);
    for (std::int32_t& c : w.Cruces) Grupo("Cruces").push_back(&c);
    for (int c = 1; c < 5; ++c) Grupo("Capturas").push_back(&w.Capturas[c]);
    for (const std::string& n : Fijos)
        if (std::none_of(Movibles.begin(), Movibles.end(), [&](const auto& x) { return x.Nombre == n; }))
            Fallo("--keep: no weight the fit moves is called " + n);
    std::vector<std::pair<std::int32_t*, std::int32_t>> Libres;
    for (const TMovible& x : Movibles)
        if (!Fijos.count(x.Nombre))
            for (std::int32_t* p : x.Pesos) Libres.push_back({p, x.Desde});
    double Mejor = Error(m, w, k, false);
    const double Inicial = Mejor, InicialPrueba = Error(m, w, k, true);
    for (double Paso : {0.16, 0.08, 0.04, 0.02, 0.01})
        for (int Vuelta = 0; Vuelta < 20; ++Vuelta) {
            bool Mejora = false;
            for (const auto& [p, Desde] : Libres)
                for (int Signo : {1, -1}) {
                    const std::int32_t Era = *p;
                    const auto Salto = static_cast<std::int32_t>(std::lround(std::max(Era, Desde) * Paso));
                    *p = Era + Signo * std::max<std::int32_t>(1, Salto);
                    const double e = Admisible(w) ? Error(m, w, k, false) : 1e9;
                    if (e < Mejor - 1e-12) {
                        Mejor = e;
                        Mejora = true;
                        break;
                    }
                    *p = Era;
                }
            if (!Mejora) break;
        }
    std::printf("games %d, positions %zu (every tenth game held out), curve scale %.0f\n", Partidas, m.size(), k);
    std::printf("squared error: fitted %.6f -> %.6f, held out %.6f -> %.6f\n", Inicial, Mejor, InicialPrueba,
                Error(m, w, k, true));
    std::printf("before: %s\nafter:  %s\n", TextoPesos(Antes).c_str(), TextoPesos(w).c_str());
    Escribir(Salida, TextoPesos(w) + "\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> a(argv + 1, argv + argc);
    try {
        if (a.size() >= 1 && a[0] == "shards") return Repartir({a.begin() + 1, a.end()});
        if (a.size() == 4 && a[0] == "play") return Jugar(a[1], static_cast<int>(Numero(a[2], "K")), a[3]);
        if (a.size() >= 4 && a[0] == "merge") {
            // --keep NAME,NAME... before the result files: weights the fit leaves as listed.
            std::set<std::string> Fijos;
            auto r = a.begin() + 3;
            if (*r == "--keep" && r + 1 != a.end()) {
                std::istringstream l(*(r + 1));
                for (std::string n; std::getline(l, n, ',');) Fijos.insert(n);
                r += 2;
            }
            return Fundir(a[1], a[2], {r, a.end()}, Fijos);
        }
        std::cerr << "usage: tune_games shards --out FILE [--shards N] [--games G] [--openings FILE] [--level L]\n"
                     "                         [--nodes N] [--plies R] [--seed S] [--weights FILE]\n"
                     "       tune_games play SHARDS K OUT\n"
                     "       tune_games merge SHARDS OUT [--keep NAME,...] RESULT...\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "tune_games: " << e.what() << '\n';
        return 1;
    }
}
