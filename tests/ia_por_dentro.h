// The profile's value tables as they are stored, unused entries included:
// for tests that check entries no getter reads, or plant values no setter
// stores.
#pragma once

#include <cstdint>

#include "gemora_ia.h"

namespace gemora {

struct TIAPorDentro {
    using TLineas = std::int32_t[6][3];
    using TCapturas = std::int32_t[6];

    static TLineas& Lineas(TIA& p) noexcept { return p.Baremo; }
    static const TLineas& Lineas(const TIA& p) noexcept { return p.Baremo; }
    static TCapturas& Capturas(TIA& p) noexcept { return p.ValorCapturas; }
    static const TCapturas& Capturas(const TIA& p) noexcept { return p.ValorCapturas; }
};

}  // namespace gemora
