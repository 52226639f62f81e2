/*
 * Keeps one search result per slot, picked by the low bits of the position's hash. Escribir packs
 * the entry into one word and stores the hash XOR that word beside it; Leer undoes the XOR and
 * accepts the slot only if the full hash comes back.
 */
#include "gemora_nivel_tt.h"

namespace gemora::nivel {

namespace {

std::uint64_t Empaquetar(const TEntrada& e) {
    // Signed fields pass through their unsigned types first: a Punto of -1 must become 0xFFFF in
    // bits 32 to 47, not sign-extend over the depth and bound above it.
    return static_cast<std::uint32_t>(e.Valor) | (std::uint64_t{static_cast<std::uint16_t>(e.Punto)} << 32) |
           (std::uint64_t{static_cast<std::uint8_t>(e.Profundidad)} << 48) | (std::uint64_t{e.Cota} << 56);
}

TEntrada Desempaquetar(std::uint64_t d) {
    TEntrada e;
    e.Valor = static_cast<std::int32_t>(static_cast<std::uint32_t>(d));
    e.Punto = static_cast<std::int16_t>(static_cast<std::uint16_t>(d >> 32));
    e.Profundidad = static_cast<std::int8_t>(static_cast<std::uint8_t>(d >> 48));
    e.Cota = static_cast<TCota>((d >> 56) & 3);
    return e;
}

}  // namespace

TTablaTransposicion::TTablaTransposicion(int BitsTamano)
    : Casillas(new TCasilla[std::size_t{1} << BitsTamano]), Mascara((std::uint64_t{1} << BitsTamano) - 1) {}

void TTablaTransposicion::Limpiar() noexcept {
    // Mascara is the last slot's index, so the loop includes it.
    for (std::uint64_t i = 0; i <= Mascara; ++i) {
        Casillas[i].Llave.store(0, std::memory_order_relaxed);
        Casillas[i].Datos.store(0, std::memory_order_relaxed);
    }
}

bool TTablaTransposicion::Leer(std::uint64_t Clave, TEntrada& e) const noexcept {
    const TCasilla& c = Casillas[Clave & Mascara];
    const std::uint64_t d = c.Datos.load(std::memory_order_relaxed);
    // Zero data means an empty slot; without that test a hash of 0 would match one.
    if ((c.Llave.load(std::memory_order_relaxed) ^ d) != Clave || d == 0) return false;
    e = Desempaquetar(d);
    return e.Cota != cNinguna;
}

void TTablaTransposicion::Escribir(std::uint64_t Clave, const TEntrada& e) noexcept {
    TCasilla& c = Casillas[Clave & Mascara];
    const std::uint64_t Viejo = c.Datos.load(std::memory_order_relaxed);
    // Keep a deeper entry of the same position unless this one is exact.
    if ((c.Llave.load(std::memory_order_relaxed) ^ Viejo) == Clave && e.Cota != cExacta &&
        Desempaquetar(Viejo).Profundidad > e.Profundidad)
        return;
    const std::uint64_t d = Empaquetar(e);
    c.Datos.store(d, std::memory_order_relaxed);
    c.Llave.store(Clave ^ d, std::memory_order_relaxed);
}

}  // namespace gemora::nivel
