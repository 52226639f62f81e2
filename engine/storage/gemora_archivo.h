// Whole files: written whole or not at all, and read only when they are
// regular files of a bounded size. The opponent profile files, the game
// files and the statistics share them, and the windows word the causes of
// their own failed writes with them; each caller words its own errors.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gemora {

enum class TEscritura {
    Hecha,
    NoCreable,  // the name names no file that can be created or replaced
    Fallida,    // writing, syncing or renaming failed; Causa says why
};

// Writes Datos to a temporary file beside Archivo, syncs it and renames it
// over Archivo: a failure at any step leaves an existing file as it was and
// removes the temporary one; Causa then says why (CausaDeError), when the
// system said so. A symbolic link is kept: its target is
// replaced. An existing file keeps its permissions.
TEscritura EscribirEntero(const std::string& Archivo, std::string_view Datos, std::string& Causa);

// The usual causes of a failed write, in Spanish, by the system's error
// number; any other number is named as such (never the system's own,
// English text).
std::string CausaDeError(int Numero);

// Why nothing can be written in Carpeta now, in Spanish, found by writing,
// syncing and removing a small file there (or in the nearest folder above
// it, when it does not exist); empty when that works.
std::string CausaDeEscritura(const std::string& Carpeta);

// Reads a regular file of at most Maximo bytes into Datos. False when the
// file cannot be opened or read, or is not a regular file (a folder, a FIFO
// or a device is never waited on). A longer file gives its first Maximo + 1
// bytes, so that the caller can tell it is too long.
bool LeerRegular(const std::string& Archivo, std::size_t Maximo, std::string& Datos);

}  // namespace gemora
