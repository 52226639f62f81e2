#include "gemora_archivo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>

namespace gemora {

namespace {

// Writes all bytes to the descriptor; false on any failure.
bool EscribirTodo(int fd, std::string_view Datos) {
    std::size_t Hecho = 0;
    while (Hecho < Datos.size()) {
        const ssize_t n = ::write(fd, Datos.data() + Hecho, Datos.size() - Hecho);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        Hecho += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string CausaDeError(int Numero) {
    switch (Numero) {
        case ENOSPC: return "no queda espacio en el disco";
        case EDQUOT: return "se ha agotado la cuota de disco";
        case EROFS: return "el disco es de solo lectura";
        case EACCES:
        case EPERM: return "no hay permiso para escribir en la carpeta";
        case EIO: return "error de entrada/salida del disco";
        case ENOENT:
        case ENOTDIR: return "la carpeta no existe";
        case EFBIG: return "el archivo sería demasiado grande";
        default: return "error del sistema número " + std::to_string(Numero);
    }
}

std::string CausaDeEscritura(const std::string& Carpeta) {
    // A folder that does not exist is as writable as the nearest one above
    // it that does, where it would be made.
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path Pedida = fs::absolute(Carpeta.empty() ? "." : Carpeta, ec);
    if (!ec && !fs::exists(Pedida, ec))
        for (fs::path Arriba = Pedida.parent_path(); !Arriba.empty() && Arriba != Arriba.parent_path();
             Arriba = Arriba.parent_path())
            if (fs::is_directory(Arriba, ec)) {
                const std::string Causa = CausaDeEscritura(Arriba.string());
                return Causa.empty() ? CausaDeError(ENOENT) : Causa;
            }
    std::string Plantilla = (std::filesystem::path(Carpeta.empty() ? "." : Carpeta) / ".gemora-prueba.XXXXXX").string();
    const int fd = ::mkstemp(Plantilla.data());
    if (fd < 0) return CausaDeError(errno);
    // A block's worth: a full disk refuses it, at the latest when synced.
    const std::string Bloque(4096, '\0');
    const bool Bien = EscribirTodo(fd, Bloque) && ::fsync(fd) == 0;
    const int Numero = errno;
    ::close(fd);
    ::unlink(Plantilla.c_str());
    return Bien ? std::string() : CausaDeError(Numero);
}

TEscritura EscribirEntero(const std::string& Archivo, std::string_view Datos, std::string& Causa) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path Destino(Archivo);
    if (fs::is_symlink(Destino, ec)) Destino = fs::weakly_canonical(Destino, ec);  // keep the link
    const auto Estado = fs::status(Destino, ec);
    const bool Existe = fs::exists(Estado);
    if (Archivo.empty() || Archivo.find('\0') != std::string::npos || Destino.filename().empty() ||
        (Existe && !fs::is_regular_file(Estado)))
        return TEscritura::NoCreable;
    if (Existe && ::access(Destino.c_str(), W_OK) != 0) {
        Causa = CausaDeError(errno);
        return TEscritura::NoCreable;
    }

    const fs::path Carpeta = Destino.has_parent_path() ? Destino.parent_path() : fs::path(".");
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on "." + string
    // at -O3.
    std::string Temporal = ".";
    Temporal += Destino.filename().string();
    Temporal += ".XXXXXX";
    std::string Plantilla = (Carpeta / Temporal).string();
    const int fd = ::mkstemp(Plantilla.data());
    if (fd < 0) {
        Causa = CausaDeError(errno);
        return TEscritura::NoCreable;
    }

    mode_t Modo;
    if (Existe) {
        Modo = static_cast<mode_t>(Estado.permissions()) & 07777;
    } else {
        const mode_t Mascara = ::umask(0);
        ::umask(Mascara);
        Modo = 0666 & ~Mascara;
    }
    const bool Bien = EscribirTodo(fd, Datos) && ::fchmod(fd, Modo) == 0 && ::fsync(fd) == 0;
    const bool Cerrado = ::close(fd) == 0;
    if (!Bien || !Cerrado || ::rename(Plantilla.c_str(), Destino.c_str()) != 0) {
        Causa = CausaDeError(errno);
        ::unlink(Plantilla.c_str());
        return TEscritura::Fallida;
    }
    return TEscritura::Hecha;
}

bool LeerRegular(const std::string& Archivo, std::size_t Maximo, std::string& Datos) {
    // A name with a zero byte names no file (the system would read the name
    // up to that byte); a FIFO or a device, opened without O_NONBLOCK, would
    // wait for a writer or read the program's own input.
    if (Archivo.find('\0') != std::string::npos) return false;
    const int fd = ::open(Archivo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat Estado;
    if (::fstat(fd, &Estado) != 0 || !S_ISREG(Estado.st_mode)) {
        ::close(fd);
        return false;
    }
    // The buffer grows as the file is read, up to Maximo + 1 bytes: a large
    // limit costs nothing for the small files that are the rule.
    std::string b;
    std::size_t Leidos = 0;
    bool Error = false;
    while (Leidos < Maximo + 1) {
        if (Leidos == b.size()) b.resize(std::min(Maximo + 1, std::max<std::size_t>(4096, 2 * b.size())));
        const ssize_t n = ::read(fd, b.data() + Leidos, b.size() - Leidos);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Error = true;
        if (n <= 0) break;
        Leidos += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (Error) return false;
    b.resize(Leidos);
    Datos = std::move(b);
    return true;
}

}  // namespace gemora
