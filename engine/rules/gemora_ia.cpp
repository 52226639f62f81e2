/*
 * Sets a profile's default scores and checks the range of each value before a setter stores it.
 */
#include "gemora_ia.h"

namespace gemora {

const TIA& TIA::Predeterminado() {
    static const TIA Defecto;
    return Defecto;
}

void TIA::PorDefecto() {
    // Rows are line lengths 0 to 5, columns open ends 0 to 2: three gems open at both ends score
    // Defecto[3][2], 6000.
    static constexpr std::int32_t Defecto[6][3] = {
        {0, 0, 0},       {1, 50, 100},         {2, 0, 400},  // a pair closed at one end is worth nothing
        {3, 3500, 6000}, {4500, 6000, 400000}, {VALOR_GANADOR, VALOR_GANADOR, VALOR_GANADOR},
    };
    for (int n = 0; n <= 5; ++n)
        for (int k = 0; k <= 2; ++k) Baremo[n][k] = Defecto[n][k];
    ValorCapturas[0] = 0;
    for (int n = 1; n <= 5; ++n) ValorCapturas[n] = 7000;
    Profundidad = 2;
    Id = "Por defecto";
}

void TIA::FijarValorLinea(std::int32_t n, std::int32_t k, std::int32_t v) noexcept {
    // Entries 0 and 5 stay out of the setters' reach.
    if (n >= 1 && n <= 4 && k >= 0 && k <= 2 && v >= 0 && v <= ValorMaximo) Baremo[n][k] = v;
}

void TIA::FijarValorCaptura(std::int32_t n, std::int32_t v) noexcept {
    if (n >= 1 && n <= 4 && v >= 0 && v <= ValorMaximo) ValorCapturas[n] = v;
}

}  // namespace gemora
