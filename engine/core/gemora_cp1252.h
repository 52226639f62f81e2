// Windows-1252, the single-byte code page of a profile file's name, to and
// from the UTF-8 text the engine holds.
#pragma once

#include <string>
#include <string_view>

namespace gemora {

// Decodes Windows-1252 bytes to UTF-8. The five bytes the code page leaves
// undefined map to the control characters of the same number.
std::string Cp1252AUtf8(std::string_view Bytes);

// Encodes UTF-8 text to Windows-1252, at most Maximo characters. A
// character the code page lacks, a zero character and a byte that is not
// valid UTF-8 are each written as '?'.
std::string Utf8ACp1252(std::string_view Texto, std::size_t Maximo);

// Counts the characters of UTF-8 text; false when the text is not valid
// UTF-8 or holds a zero character.
bool ContarUtf8(std::string_view Texto, std::size_t& Caracteres);

}  // namespace gemora
