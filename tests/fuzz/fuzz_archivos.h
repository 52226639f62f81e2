// The files of the fuzz targets that read a file: one temporary folder per
// process, made when the fuzzer starts and removed at exit, holding the
// input file (each input's bytes, written anew) and an output file.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace gemora::fuzz {

struct TArchivos {
    std::filesystem::path Carpeta;
    std::string Entrada, Salida;
};

inline TArchivos& Archivos() {
    static TArchivos a;
    return a;
}

// Makes the folder, for files with the extension given (".gpa").
inline void CrearArchivos(const std::string& Extension) {
    std::error_code ec;
    std::string Plantilla = (std::filesystem::temp_directory_path(ec) / "gemora_fuzz_XXXXXX").string();
    if (ec || ::mkdtemp(Plantilla.data()) == nullptr) {
        std::perror("gemora fuzz: temporary folder");
        std::abort();
    }
    TArchivos& a = Archivos();
    a.Carpeta = Plantilla;
    a.Entrada = (a.Carpeta / ("entrada" + Extension)).string();
    a.Salida = (a.Carpeta / ("salida" + Extension)).string();
    std::atexit([] {
        std::error_code e;
        std::filesystem::remove_all(Archivos().Carpeta, e);
    });
}

// Writes the input's bytes as the whole input file.
inline void EscribirEntrada(const std::uint8_t* Datos, std::size_t Tamano) {
    std::FILE* f = std::fopen(Archivos().Entrada.c_str(), "wb");
    if (f == nullptr || std::fwrite(Datos, 1, Tamano, f) != Tamano || std::fclose(f) != 0) {
        std::perror("gemora fuzz: writing the input file");
        std::abort();
    }
}

}  // namespace gemora::fuzz
