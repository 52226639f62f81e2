// Whole numbers as the game reads them from text: an optional sign and one
// or more decimal digits (leading zeros allowed), nothing else — no blanks,
// no other bases or notations — within the signed 32-bit range. The engine
// program takes '-' only; the opponent editor takes '+' too.
#pragma once

#include <cstdint>
#include <string_view>

namespace gemora {

// True, with the number in Valor, when Texto is such a number; false, and
// Valor untouched, otherwise. ConMas: whether a leading '+' is allowed.
bool LeerEntero(std::string_view Texto, std::int32_t& Valor, bool ConMas) noexcept;

}  // namespace gemora
