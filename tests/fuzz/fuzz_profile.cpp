// Fuzz target for the profile file reader: each input is the whole content
// of a profile file, written to a temporary file (one per process, reused)
// and read with TIA::Cargar, as the load command does, which then copies
// the stored depth into the depth in use.
//
// Besides the sanitizers' checks, after every input:
// - the file is accepted exactly when it has the layout that Grabar writes
//   (checked here independently of the reader), with a depth of 2 to 10
//   and every value from 0 to 268435455;
// - a refused file raises EArchivoOponente naming the file, and leaves the
//   profile (every entry, the unused ones included) and the depth in use
//   exactly as they were;
// - an accepted file gives a profile whose name is valid UTF-8 of at most
//   255 characters, keeps the entries a file does not hold (index 0, the
//   fifth line values and capture value), and written back with Grabar
//   gives the input byte for byte.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz_archivos.h"
#include "fuzz_checks.h"
#include "gemora_cp1252.h"
#include "gemora_ia.h"
#include "gemora_jugador_clasico.h"
#include "ia_por_dentro.h"

using namespace gemora;
using gemora::fuzz::Falla;

namespace {

const std::string& Entrada = fuzz::Archivos().Entrada;
const std::string& Salida = fuzz::Archivos().Salida;

// The player whose profile every input is loaded into, as the load command
// loads into the engine program's player.
TJugadorClasico& Jugador() {
    static TJugadorClasico* j = new TJugadorClasico;  // lives for the whole run
    return *j;
}

std::int32_t Leer32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
                                     std::uint32_t{p[3]} << 24);
}

// The layout of a profile file, read independently of TIA::Cargar.
bool EsPerfil(const std::uint8_t* d, std::size_t n) {
    if (n < 8) return false;
    const std::int32_t Prof = Leer32(d), N = Leer32(d + 4);
    if (N < 1 || N > 256 || n != 72 + static_cast<std::size_t>(N)) return false;
    for (std::int32_t i = 0; i < N - 1; ++i)
        if (d[8 + i] == 0) return false;
    if (d[8 + N - 1] != 0) return false;
    if (Prof < 2 || Prof > 10) return false;
    for (std::size_t i = 8 + static_cast<std::size_t>(N); i < n; i += 4) {
        const std::int32_t v = Leer32(d + i);
        if (v < 0 || v > TIA::ValorMaximo) return false;
    }
    return true;
}

std::string LeerArchivo(const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::CrearArchivos(".gia");
    // Values no file holds, to tell whether a load touches them.
    TIA IA;
    for (int k = 0; k <= 2; ++k) {
        TIAPorDentro::Lineas(IA)[0][k] = -7 - k;
        TIAPorDentro::Lineas(IA)[5][k] = 123456 + k;
    }
    TIAPorDentro::Capturas(IA)[0] = -3;
    TIAPorDentro::Capturas(IA)[5] = 654321;
    Jugador().FijarPerfil(IA);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Datos, std::size_t Tamano) {
    fuzz::EscribirEntrada(Datos, Tamano);
    // A depth in use that no file can hold: a refused file must keep it.
    TJugadorClasico& j = Jugador();
    const TIA& IA = j.Perfil();
    j.FijarProfundidad(1);

    const fuzz::FotoPerfil Antes(j);
    bool Aceptado = true;
    try {
        j.CargarPerfil(Entrada);  // as the load command does
    } catch (const EArchivoOponente& e) {
        Aceptado = false;
        if (std::string(e.what()).find(Entrada) == std::string::npos)
            Falla("the refusal does not name the file: %s", e.what());
    }
    const fuzz::FotoPerfil Despues(j);

    const bool Valido = EsPerfil(Datos, Tamano);
    if (Aceptado != Valido)
        Falla("a file of %zu bytes was %s", Tamano,
              Aceptado ? "accepted but is not a profile" : "refused but is a profile");

    if (!Aceptado) {
        const std::string d = Antes.Diferencia(Despues);
        if (!d.empty()) Falla("a refused file changed the profile: %s", d.c_str());
        return 0;
    }

    std::size_t Caracteres = 0;
    if (!ContarUtf8(IA.Id, Caracteres) || Caracteres > 255)
        Falla("the name read is not valid text of at most 255 characters");
    const auto& Lineas = TIAPorDentro::Lineas(IA);
    const auto& Capturas = TIAPorDentro::Capturas(IA);
    for (int k = 0; k <= 2; ++k)
        if (Lineas[0][k] != -7 - k || Lineas[5][k] != 123456 + k) Falla("a load changed an unused line value");
    if (Capturas[0] != -3 || Capturas[5] != 654321) Falla("a load changed an unused capture value");

    IA.Grabar(Salida);
    const std::string Escrito = LeerArchivo(Salida);
    if (Escrito != std::string_view(reinterpret_cast<const char*>(Datos), Tamano))
        Falla("the profile read (%zu bytes) is written back as %zu different bytes", Tamano, Escrito.size());
    return 0;
}
