/*
 * Gives the modifiable global ProfundidadMaxima its single definition, starting at
 * ProfundidadInicial.
 */
#include "gemora_types.h"

namespace gemora {

std::int32_t ProfundidadMaxima = ProfundidadInicial;

}  // namespace gemora
