/*
 * Converts between Windows-1252 bytes and UTF-8 text by way of code points. Decoding looks up 0x80
 * to 0x9F in Altos and writes through AnadirUtf8. Encoding and counting both walk the text with
 * LeerUtf8, which checks each sequence and moves the index on.
 */
#include "gemora_cp1252.h"

#include <cstdint>

namespace gemora {

namespace {

// Code points of the bytes 0x80 to 0x9F; the undefined ones keep their own.
constexpr char32_t Altos[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Three bytes are enough, since the code points passed in come from Altos or a single byte: 0x20AC
// becomes E2 82 AC.
void AnadirUtf8(std::string& s, char32_t cp) {
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char ACp1252(char32_t cp) {
    if (cp == 0) return '?';
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    // The index in Altos gives the byte back: 0x20AC at index 0 returns 0x80.
    for (int i = 0; i < 32; ++i)
        if (Altos[i] == cp) return static_cast<char>(0x80 + i);
    return '?';
}

// Reads one UTF-8 character at i; false for an invalid sequence (i then
// moves past one byte).
bool LeerUtf8(std::string_view s, std::size_t& i, char32_t& cp) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t largo = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    // Checked before the later bytes are read, so a sequence cut off by the end of the text is
    // refused without reading past it.
    if (largo == 0 || i + largo > s.size()) {
        ++i;
        return false;
    }
    cp = largo == 1 ? b : largo == 2 ? (b & 0x1F) : largo == 3 ? (b & 0x0F) : (b & 0x07);
    for (std::size_t j = 1; j < largo; ++j) {
        const auto c = static_cast<unsigned char>(s[i + j]);
        if ((c & 0xC0) != 0x80) {
            // Only the first byte is given up; those after it are read again, so a valid character
            // among them is kept.
            ++i;
            return false;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // The smallest code point that needs each length: C0 80 decodes to 0, below 0x80, and is
    // refused. Here i has already passed the whole sequence, even when the result is false.
    static constexpr char32_t Minimo[5] = {0, 0, 0x80, 0x800, 0x10000};
    i += largo;
    return cp >= Minimo[largo] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
}

}  // namespace

std::string Cp1252AUtf8(std::string_view Bytes) {
    std::string r;
    for (char ch : Bytes) {
        const auto b = static_cast<unsigned char>(ch);
        AnadirUtf8(r, b >= 0x80 && b < 0xA0 ? Altos[b - 0x80] : char32_t{b});
    }
    return r;
}

bool ContarUtf8(std::string_view Texto, std::size_t& Caracteres) {
    Caracteres = 0;
    for (std::size_t i = 0; i < Texto.size(); ++Caracteres) {
        char32_t cp = 0;
        if (!LeerUtf8(Texto, i, cp) || cp == 0) return false;
    }
    return true;
}

std::string Utf8ACp1252(std::string_view Texto, std::size_t Maximo) {
    std::string r;
    // Each pass adds exactly one byte to r, so its size counts characters against Maximo.
    for (std::size_t i = 0; i < Texto.size() && r.size() < Maximo;) {
        char32_t cp = 0;
        r += LeerUtf8(Texto, i, cp) ? ACp1252(cp) : '?';
    }
    return r;
}

}  // namespace gemora
