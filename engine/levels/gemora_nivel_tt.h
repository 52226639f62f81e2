// The levels' transposition table: positions already searched, shared by
// the search threads without locks. Each entry is two atomic words, the key
// stored XOR the data, so that a torn entry is simply not found.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace gemora::nivel {

enum TCota : std::uint8_t { cNinguna = 0, cExacta = 1, cInferior = 2, cSuperior = 3 };

struct TEntrada {
    std::int32_t Valor = 0;
    std::int16_t Punto = -1;
    std::int8_t Profundidad = -1;
    TCota Cota = cNinguna;
};

class TTablaTransposicion {
public:
    explicit TTablaTransposicion(int BitsTamano = 20);
    void Limpiar() noexcept;
    bool Leer(std::uint64_t Clave, TEntrada& e) const noexcept;
    void Escribir(std::uint64_t Clave, const TEntrada& e) noexcept;

private:
    struct TCasilla {
        std::atomic<std::uint64_t> Llave{0};
        std::atomic<std::uint64_t> Datos{0};
    };
    std::unique_ptr<TCasilla[]> Casillas;
    std::uint64_t Mascara;
};

}  // namespace gemora::nivel
