/*
 * Turns a one-based number into a table entry: 0 gives Niveles[0], 9 gives Niveles[4].
 */
#include "gemora_niveles.h"

#include <algorithm>

namespace gemora {

const TNivel& Nivel(int n) { return Niveles[std::clamp(n, 1, NumNiveles) - 1]; }

}  // namespace gemora
