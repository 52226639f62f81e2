// Little-endian numbers as files hold them: the opponent profiles' 32-bit
// fields and the sounds' WAVE headers.
#pragma once

#include <cstdint>
#include <string>

namespace gemora {

// The number in the 2 or 4 bytes at Datos, least significant byte first.
inline std::uint16_t LeerLE16(const void* Datos) noexcept {
    const auto* p = static_cast<const unsigned char*>(Datos);
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
inline std::uint32_t LeerLE32(const void* Datos) noexcept {
    const auto* p = static_cast<const unsigned char*>(Datos);
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

// Appends the number's 4 bytes, least significant first.
inline void EscribirLE32(std::string& Bytes, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) Bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace gemora
