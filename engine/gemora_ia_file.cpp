// Opponent profile files: 72 + N bytes, N the length of the name field
// counting its zero byte. No header and no version field.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "gemora_cp1252.h"
#include "gemora_ia.h"

namespace gemora {

namespace {

constexpr std::size_t NombreMaximo = 255;
constexpr std::size_t Fijos = 72;  // bytes besides the name field
constexpr std::int32_t ProfundidadArchivoMaxima = 10;

void Escribir32(std::string& b, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) b += static_cast<char>((u >> (8 * i)) & 0xFF);
}

std::int32_t Leer32(const unsigned char* p) {
    return static_cast<std::int32_t>(std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
                                     std::uint32_t{p[3]} << 24);
}

[[noreturn]] void NoEsOponente(const std::string& Archivo, const std::string& Problema) {
    throw EArchivoOponente("El archivo " + Archivo + " no es un oponente válido: " + Problema);
}

// Writes all bytes to the descriptor; false on any failure.
bool EscribirTodo(int fd, const std::string& Datos) {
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

void TIA::Grabar(const std::string& Archivo) const {
    // The stored depth can be set above 10 (FijarProfundidad has no upper
    // bound), but Cargar refuses such a file, so it is never written: a
    // save that succeeds always gives a file the game can load.
    if (Profundidad < 2 || Profundidad > ProfundidadArchivoMaxima)
        throw EArchivoOponente("No se graba el oponente en " + Archivo + ": la profundidad (" +
                               std::to_string(Profundidad) + ") no está entre 2 y 10");
    std::string Datos;
    Escribir32(Datos, Profundidad);
    const std::string Nombre = Utf8ACp1252(Id, NombreMaximo);
    Escribir32(Datos, static_cast<std::int32_t>(Nombre.size() + 1));
    Datos += Nombre;
    Datos += '\0';
    for (int n = 1; n <= 4; ++n) Escribir32(Datos, ValorCapturas[n]);
    for (int n = 1; n <= 4; ++n)
        for (int k = 0; k <= 2; ++k) Escribir32(Datos, Baremo[n][k]);

    // Write a temporary file beside the target, then rename it over the
    // target: a failure at any step leaves an existing file as it was.
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path Destino(Archivo);
    if (fs::is_symlink(Destino, ec)) Destino = fs::weakly_canonical(Destino, ec);  // keep the link
    const auto Estado = fs::status(Destino, ec);
    const bool Existe = fs::exists(Estado);
    if (Archivo.empty() || Archivo.find('\0') != std::string::npos || Destino.filename().empty() ||
        (Existe && !fs::is_regular_file(Estado)) || (Existe && ::access(Destino.c_str(), W_OK) != 0))
        throw EArchivoOponente("Cannot create file " + Archivo);

    const fs::path Carpeta = Destino.has_parent_path() ? Destino.parent_path() : fs::path(".");
    std::string Plantilla = (Carpeta / ("." + Destino.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(Plantilla.data());
    if (fd < 0) throw EArchivoOponente("Cannot create file " + Archivo);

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
        const std::string Causa = std::strerror(errno);
        ::unlink(Plantilla.c_str());
        throw EArchivoOponente("No se pudo escribir el archivo " + Archivo + " (" + Causa + ")");
    }
}

void TIA::Cargar(const std::string& Archivo) {
    // Only a regular file can hold a profile. A name with a zero byte names
    // no file (the system would read the name up to that byte); a folder
    // cannot be read; a FIFO or a device, opened without O_NONBLOCK, would
    // wait for a writer or read the program's own input.
    if (Archivo.find('\0') != std::string::npos) throw EArchivoOponente("Cannot open file " + Archivo);
    const int fd = ::open(Archivo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw EArchivoOponente("Cannot open file " + Archivo);
    struct stat Estado;
    if (::fstat(fd, &Estado) != 0 || !S_ISREG(Estado.st_mode)) {
        ::close(fd);
        throw EArchivoOponente("Cannot open file " + Archivo);
    }
    // Read one byte more than the largest profile, to tell a longer file.
    std::vector<unsigned char> b(Fijos + NombreMaximo + 1 + 1);
    std::size_t Leidos = 0;
    bool Error = false;
    while (Leidos < b.size()) {
        const ssize_t n = ::read(fd, b.data() + Leidos, b.size() - Leidos);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Error = true;
        if (n <= 0) break;
        Leidos += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (Error) throw EArchivoOponente("Cannot open file " + Archivo);
    b.resize(Leidos);

    if (Leidos < 8) NoEsOponente(Archivo, "es más corto que un perfil");
    const std::int32_t Prof = Leer32(&b[0]);
    const std::int32_t N = Leer32(&b[4]);
    if (N < 1 || N > static_cast<std::int32_t>(NombreMaximo + 1))
        NoEsOponente(Archivo, "la longitud del nombre (" + std::to_string(N) + ") no está entre 1 y 256");
    const std::size_t Largo = Fijos + static_cast<std::size_t>(N);
    if (Leidos < Largo) NoEsOponente(Archivo, "es más corto que un perfil");
    if (Leidos > Largo) NoEsOponente(Archivo, "es más largo que un perfil");
    const std::string_view Campo(reinterpret_cast<const char*>(&b[8]), static_cast<std::size_t>(N));
    if (Campo.back() != '\0') NoEsOponente(Archivo, "el nombre no termina en un byte cero");
    if (Campo.find('\0') != Campo.size() - 1) NoEsOponente(Archivo, "el nombre contiene un byte cero");
    if (Prof < 2 || Prof > ProfundidadArchivoMaxima)
        NoEsOponente(Archivo, "la profundidad (" + std::to_string(Prof) + ") no está entre 2 y 10");

    std::int32_t Valores[16];
    for (int i = 0; i < 16; ++i) {
        Valores[i] = Leer32(&b[8 + static_cast<std::size_t>(N) + 4 * static_cast<std::size_t>(i)]);
        if (Valores[i] < 0 || Valores[i] > ValorMaximo)
            NoEsOponente(Archivo, "un valor (" + std::to_string(Valores[i]) + ") no está entre 0 y 268435455");
    }

    // Everything checked: now change the profile.
    Profundidad = Prof;
    Id = Cp1252AUtf8(Campo.substr(0, Campo.size() - 1));
    for (int n = 1; n <= 4; ++n) ValorCapturas[n] = Valores[n - 1];
    for (int n = 1; n <= 4; ++n)
        for (int k = 0; k <= 2; ++k) Baremo[n][k] = Valores[4 + 3 * (n - 1) + k];
}

}  // namespace gemora
