// Helpers shared by the engine tests: a computer player of its own for every
// test, moves from a short list or a benchmark position, and whole-board
// snapshots to compare.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "gemora_clasico.h"
#include "gemora_ia.h"
#include "gemora_jugador_clasico.h"
#include "gemora_limites.h"
#include "gemora_table.h"
#include "ia_por_dentro.h"
#include "position_file.h"

namespace gemora::test {

// Every test owns a profile and a depth, the default ones at first, a board
// that scores with that profile, as the game's board does, and a computer
// player that searches with both.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() { Tablero.FijarPerfil(&IA); }
    // The player, given the test's profile and depth as they are now.
    TJugadorClasico& Jugador() {
        Computadora.FijarPerfil(IA);
        Computadora.FijarProfundidad(ProfundidadMaxima);
        return Computadora;
    }
    TIA IA;
    std::int32_t ProfundidadMaxima = ProfundidadInicial;
    TTablero Tablero;
    TBusquedaHecha Hecho;  // the last classic search on Tablero

private:
    TJugadorClasico Computadora;
};

struct Movimiento {
    TFicha Lado;
    std::int32_t Fila, Columna;
};

struct Resultado {
    std::int32_t Linea, Capturas;
};

inline Resultado Poner(TTablero& t, const Movimiento& m) {
    Resultado r{-1, -1};
    t.PonerGema(m.Fila, m.Columna, m.Lado, r.Linea, r.Capturas);
    return r;
}

inline void PonerTodos(TTablero& t, std::initializer_list<Movimiento> ms) {
    for (const auto& m : ms) Poner(t, m);
}

// A profile value for random tests, one of four kinds alike often: 0, the
// maximum, just under it, or an ordinary one; scores then reach the clamp
// and go below zero.
inline std::int32_t ValorAlAzar(std::mt19937& Azar) {
    switch (Azar() % 4) {
        case 0: return 0;
        case 1: return TIA::ValorMaximo;
        case 2: return static_cast<std::int32_t>(TIA::ValorMaximo - Azar() % 1000);
        default: return static_cast<std::int32_t>(Azar() % 500000);
    }
}

// Every line and capture value of the profile drawn with ValorAlAzar.
inline void PerfilAlAzar(TIA& Perfil, std::mt19937& Azar) {
    for (int n = 1; n <= 4; ++n) {
        for (int k = 0; k <= 2; ++k) Perfil.FijarValorLinea(n, k, ValorAlAzar(Azar));
        Perfil.FijarValorCaptura(n, ValorAlAzar(Azar));
    }
}

// A position of bench/positions/, with its moves as the tests play them.
struct Posicion {
    std::vector<Movimiento> Movimientos;
    TFicha Turno = 0;
};

inline Posicion LeerPosicion(const std::filesystem::path& p) {
    const TArchivoPosicion a = LeerArchivoPosicion(p);
    Posicion r;
    r.Turno = a.Turno;
    for (const auto& m : a.Movimientos) r.Movimientos.push_back({static_cast<TFicha>(m[0]), m[1], m[2]});
    return r;
}

// Starts a game on t and plays the position's moves.
inline void Cargar(TTablero& t, const Posicion& p) {
    t.Nueva();
    for (const auto& m : p.Movimientos) Poner(t, m);
}

// A temporary folder of the test's own, empty when it starts and removed
// with everything in it when it ends.
class CarpetaTemporal {
public:
    explicit CarpetaTemporal(const std::string& Prefijo)
        : Ruta(std::filesystem::path(testing::TempDir()) / (Prefijo + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(Ruta);
        std::filesystem::create_directories(Ruta);
    }
    ~CarpetaTemporal() {
        std::error_code Error;
        std::filesystem::remove_all(Ruta, Error);
    }
    CarpetaTemporal(const CarpetaTemporal&) = delete;
    CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;
    const std::filesystem::path Ruta;
};

// A whole file's bytes, and a file written with exactly these bytes.
inline std::string LeerArchivo(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}
inline void EscribirArchivo(const std::filesystem::path& p, const std::string& Bytes) {
    std::ofstream(p, std::ios::binary) << Bytes;
}

// Two profiles alike in every stored part: values, depth and name.
inline bool PerfilesIguales(const TIA& a, const TIA& b) {
    return std::memcmp(TIAPorDentro::Lineas(a), TIAPorDentro::Lineas(b), sizeof(TIAPorDentro::TLineas)) == 0 &&
           std::memcmp(TIAPorDentro::Capturas(a), TIAPorDentro::Capturas(b), sizeof(TIAPorDentro::TCapturas)) == 0 &&
           a.Profundidad == b.Profundidad && a.Id == b.Id;
}

// Everything a take-back must restore, history included.
struct Foto {
    std::array<TFicha, 31 * 31> Grid{};
    std::int32_t Jugada, UltimaFila, UltimaColumna, P0, P1, C0, C1;
    std::vector<TRegistro> Historia;

    explicit Foto(const TTablero& t)
        : Jugada(t.Jugada()),
          UltimaFila(t.UltimaFila()),
          UltimaColumna(t.UltimaColumna()),
          P0(t.GetPuntos(0)),
          P1(t.GetPuntos(1)),
          C0(t.Capturas(0)),
          C1(t.Capturas(1)) {
        for (int f = -15; f <= 15; ++f)
            for (int c = -15; c <= 15; ++c) Grid[(f + 15) * 31 + c + 15] = t.Zona().Ficha(f, c);
        for (std::size_t i = 0; i < t.Historia().Count(); ++i) Historia.push_back(t.Historia()[i]);
    }
    bool operator==(const Foto& o) const {
        if (Historia.size() != o.Historia.size()) return false;
        for (std::size_t i = 0; i < Historia.size(); ++i) {
            const auto &a = Historia[i], &b = o.Historia[i];
            const bool ConFicha = a.Tipo == rgPuesta || a.Tipo == rgQuitada;
            if (a.Jugada != b.Jugada || a.Tipo != b.Tipo || a.A != b.A || a.B != b.B ||
                (ConFicha && a.Ficha != b.Ficha))
                return false;
        }
        return Grid == o.Grid && Jugada == o.Jugada && UltimaFila == o.UltimaFila && UltimaColumna == o.UltimaColumna &&
               P0 == o.P0 && P1 == o.P1 && C0 == o.C0 && C1 == o.C1;
    }
};

// A clock that moves only when read, by Paso milliseconds each time, or
// when a test moves it: a search's time rules then act at the same points
// on any machine, without waiting.
class TRelojDePrueba final : public TReloj {
public:
    explicit TRelojDePrueba(std::int64_t Paso_ = 0) : Paso(Paso_) {}
    TInstante Ahora() const override { return TInstante(std::chrono::milliseconds(Ms += Paso)); }
    void Avanzar(std::int64_t d) { Ms += d; }
    std::int64_t Milisegundos() const { return Ms; }

private:
    std::int64_t Paso;
    mutable std::atomic<std::int64_t> Ms{0};
};

}  // namespace gemora::test
