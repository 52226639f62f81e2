/*
 * Seeds the generator from two clocks, folding their combined count into the 32 bits Sembrar
 * takes.
 */
#include "gemora_random.h"

#include <chrono>

namespace gemora {

void TAleatorioMT::SembrarDelReloj() {
    const auto t = std::chrono::steady_clock::now().time_since_epoch().count() ^
                   std::chrono::system_clock::now().time_since_epoch().count();
    Sembrar(static_cast<std::uint32_t>(t ^ (t >> 32)));
}

}  // namespace gemora
