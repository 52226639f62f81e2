// Opponent profile files: 72 + N bytes, N the length of the name field
// counting its zero byte. No header and no version field.
#include <string>

#include "gemora_archivo.h"
#include "gemora_bytes.h"
#include "gemora_cp1252.h"
#include "gemora_ia.h"

namespace gemora {

namespace {

constexpr std::size_t NombreMaximo = 255;
constexpr std::size_t Fijos = 72;  // bytes besides the name field
constexpr std::int32_t ProfundidadArchivoMaxima = 10;

void Escribir32(std::string& b, std::int32_t v) { EscribirLE32(b, static_cast<std::uint32_t>(v)); }

std::int32_t Leer32(const unsigned char* p) { return static_cast<std::int32_t>(LeerLE32(p)); }

[[noreturn]] void NoEsOponente(const std::string& Archivo, const std::string& Problema) {
    throw EArchivoOponente("El archivo " + Archivo + " no es un oponente válido: " + Problema);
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

    // Written whole or not at all: an existing file stays as it was on
    // any failure.
    std::string Causa;
    switch (EscribirEntero(Archivo, Datos, Causa)) {
        case TEscritura::Hecha: return;
        case TEscritura::NoCreable: throw EArchivoOponente("Cannot create file " + Archivo);
        case TEscritura::Fallida:
            throw EArchivoOponente("No se pudo escribir el archivo " + Archivo + " (" + Causa + ")");
    }
}

void TIA::Cargar(const std::string& Archivo) {
    // Only a regular file can hold a profile. One byte more than the
    // largest profile is read, to tell a longer file.
    std::string Bytes;
    if (!LeerRegular(Archivo, Fijos + NombreMaximo + 1, Bytes)) throw EArchivoOponente("Cannot open file " + Archivo);
    const auto* b = reinterpret_cast<const unsigned char*>(Bytes.data());
    const std::size_t Leidos = Bytes.size();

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
    FijarProfundidad(Prof);
    Id = Cp1252AUtf8(Campo.substr(0, Campo.size() - 1));
    for (int n = 1; n <= 4; ++n) FijarValorCaptura(n, Valores[n - 1]);
    for (int n = 1; n <= 4; ++n)
        for (int k = 0; k <= 2; ++k) FijarValorLinea(n, k, Valores[4 + 3 * (n - 1) + k]);
}

}  // namespace gemora
