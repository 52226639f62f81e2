/*
 * Parses a signed decimal number by gathering its digits in 64 bits and applying the sign last;
 * Valor is written only once the whole text has passed.
 */
#include "gemora_numero.h"

#include <limits>

namespace gemora {

bool LeerEntero(std::string_view Texto, std::int32_t& Valor, bool ConMas) noexcept {
    std::size_t i = 0;
    bool Negativo = false;
    if (i < Texto.size() && (Texto[i] == '-' || (ConMas && Texto[i] == '+'))) {
        Negativo = Texto[i] == '-';
        ++i;
    }
    if (i == Texto.size()) return false;  // empty, or a sign alone
    constexpr std::int64_t Maximo = std::numeric_limits<std::int32_t>::max();
    std::int64_t Absoluto = 0;
    for (; i < Texto.size(); ++i) {
        const char c = Texto[i];
        if (c < '0' || c > '9') return false;
        Absoluto = Absoluto * 10 + (c - '0');
        // One above the maximum gets through here for the sake of -2147483648; without the minus
        // sign it is refused below.
        if (Absoluto > Maximo + 1) return false;  // beyond 32 bits
    }
    const std::int64_t Numero = Negativo ? -Absoluto : Absoluto;
    if (Numero > Maximo) return false;
    Valor = static_cast<std::int32_t>(Numero);
    return true;
}

}  // namespace gemora
