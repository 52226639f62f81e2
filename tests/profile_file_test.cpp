// Opponent profile files: the byte layout, round trips, refused files and
// failed saves that leave everything as it was.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "gemora_ia.h"
#include "test_support.h"

namespace gemora {
namespace {

namespace fs = std::filesystem;

using test::EscribirArchivo;
using test::LeerArchivo;
using test::PerfilesIguales;

// The four bytes of v, least significant first: 257 gives 01 01 00 00. The cast to unsigned makes
// negative numbers come out in two's complement, so -12 gives F4 FF FF FF.
std::string Le32(std::int32_t v) {
    std::string r;
    for (int i = 0; i < 4; ++i) r += static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
    return r;
}

class ProfileFile : public test::EngineTest {
protected:
    // Must stay declared before Carpeta, which refers to a member of it and is initialised after
    // it.
    test::CarpetaTemporal Temporal{"gemora_profiles"};
    const fs::path& Carpeta = Temporal.Ruta;
};

// The number at offset 4 is the length of the name with its closing zero byte, here 12, so the
// name fills offsets 8 to 19 and the values start at 20. The cases below that damage single bytes
// depend on these offsets.
const unsigned char DefectoBytes[84] = {
    0x02, 0,    0,    0,    0x0C, 0,    0,    0,    'P',  'o',  'r',  ' ',  'd',  'e',  'f',  'e',  'c',
    't',  'o',  0,    0x58, 0x1B, 0,    0,    0x58, 0x1B, 0,    0,    0x58, 0x1B, 0,    0,    0x58, 0x1B,
    0,    0,    0x01, 0,    0,    0,    0x32, 0,    0,    0,    0x64, 0,    0,    0,    0x02, 0,    0,
    0,    0,    0,    0,    0,    0x90, 0x01, 0,    0,    0x03, 0,    0,    0,    0xAC, 0x0D, 0,    0,
    0x70, 0x17, 0,    0,    0x94, 0x11, 0,    0,    0x70, 0x17, 0,    0,    0x80, 0x1A, 0x06, 0};

TEST_F(ProfileFile, TheDefaultProfileIsTheseEightyFourBytes) {
    const fs::path p = Carpeta / "defecto.gia";
    IA.Grabar(p.string());
    // The length is given because the data holds zero bytes; a string built from the pointer alone
    // would end at the first one.
    EXPECT_EQ(LeerArchivo(p), std::string(reinterpret_cast<const char*>(DefectoBytes), 84));
    // The name and one value are changed so that a load that restored nothing would fail the
    // comparison.
    IA.Id = "otro";
    IA.FijarValorLinea(3, 1, 5);
    IA.Cargar(p.string());
    EXPECT_TRUE(PerfilesIguales(IA, TIA()));
}

// Each case saves a name, checks the stored length and the file size, then loads the file over a
// default profile, so that what is read back can only have come from the file.
TEST_F(ProfileFile, NamesRoundTrip) {
    struct Caso {
        std::string Nombre, Leido;
        // Bytes the name takes in the file, its closing zero included: 1 for the empty name, 256
        // for the longest.
        std::size_t N;
    };
    const std::string n255(255, 'x');
    const Caso Casos[] = {
        {"", "", 1},
        {n255, n255, 256},
        {n255 + "yz", n255, 256},                        // cut to its first 255 characters
        {"Señor Müller €5 œ", "Señor Müller €5 œ", 18},  // one byte each in the code page
        {"漢字 ok", "?? ok", 6},                         // characters the code page lacks
    };
    const fs::path p = Carpeta / "nombre.gia";
    for (const auto& k : Casos) {
        IA.PorDefecto();
        IA.Id = k.Nombre;
        IA.FijarProfundidad(7);
        IA.FijarValorCaptura(3, TIA::ValorMaximo);
        IA.Grabar(p.string());
        const std::string b = LeerArchivo(p);
        // Everything but the name takes 72 bytes: two 4-byte numbers before it and 64 bytes of
        // values after it. The empty name thus gives a file of 73.
        ASSERT_EQ(b.size(), 72 + k.N);
        EXPECT_EQ(b.substr(4, 4), Le32(static_cast<std::int32_t>(k.N)));
        const TIA Grabado = IA;
        IA.PorDefecto();
        IA.Cargar(p.string());
        EXPECT_EQ(IA.Id, k.Leido);
        EXPECT_EQ(IA.Profundidad, 7);
        EXPECT_EQ(IA.ValorCaptura(3), TIA::ValorMaximo);
        // The saved profile may still hold the uncut name or characters the code page lacks, so
        // only Id is replaced before the whole profiles are compared.
        TIA Esperado = Grabado;
        Esperado.Id = k.Leido;
        EXPECT_TRUE(PerfilesIguales(IA, Esperado));
    }
    // The fifth entries are not stored: loading keeps what they held.
    TIAPorDentro::Lineas(IA)[5][1] = 3;
    // The file is the one the last case left. A load that cleared the whole table first would lose
    // the 3.
    IA.Cargar(p.string());
    EXPECT_EQ(TIAPorDentro::Lineas(IA)[5][1], 3);
}

TEST_F(ProfileFile, MalformedFilesAreRefusedAndChangeNothing) {
    const std::string Defecto(reinterpret_cast<const char*>(DefectoBytes), 84);
    // Overwrites bytes in place, so the file stays 84 bytes long and only the chosen field is
    // wrong.
    auto Con = [&](std::size_t Pos, const std::string& Bytes) {
        std::string b = Defecto;
        b.replace(Pos, Bytes.size(), Bytes);
        return b;
    };
    struct Caso {
        const char* Que;
        std::string Bytes;
        // A part of the message that must appear, so that a file refused for some other reason
        // still fails the case.
        const char* Problema;
    };
    // Length 200 is itself allowed, but 8 + 200 passes the end of the 84 bytes, so the complaint
    // is about the file's size. Offset 19 is the name's last byte, 10 lies inside it, 20 is the
    // first value and 80 the last.
    const Caso Casos[] = {
        {"empty", "", "más corto"},
        {"seven bytes", Defecto.substr(0, 7), "más corto"},
        {"one byte short", Defecto.substr(0, 83), "más corto"},
        {"one byte long", Defecto + "x", "más largo"},
        {"name length 0", Con(4, Le32(0)), "longitud del nombre (0)"},
        {"name length 257", Con(4, Le32(257)), "longitud del nombre (257)"},
        {"name length negative", Con(4, Le32(-12)), "longitud del nombre (-12)"},
        {"name length past the end", Con(4, Le32(200)), "más corto"},
        {"no zero byte at the name's end", Con(19, "!"), "no termina en un byte cero"},
        {"a zero byte inside the name", Con(10, std::string(1, '\0')), "contiene un byte cero"},
        {"depth 1", Con(0, Le32(1)), "profundidad (1)"},
        {"depth 11", Con(0, Le32(11)), "profundidad (11)"},
        {"negative capture value", Con(20, Le32(-1)), "valor (-1)"},
        {"line value 2^28", Con(80, Le32(268435456)), "valor (268435456)"},
    };
    const fs::path p = Carpeta / "malo.gia";
    // Values unlike both the defaults and the file's, so that a partial load or a reset to
    // defaults would show.
    IA.Id = "Mío";
    IA.FijarValorLinea(2, 2, 12345);
    ProfundidadMaxima = 5;
    const TIA Antes = IA;
    for (const auto& k : Casos) {
        EscribirArchivo(p, k.Bytes);
        try {
            IA.Cargar(p.string());
            ADD_FAILURE() << k.Que << ": accepted";
        } catch (const EArchivoOponente& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find(p.string()), std::string::npos) << m;
            EXPECT_NE(m.find(k.Problema), std::string::npos) << k.Que << ": " << m;
        }
        // Checked after every case against the same copy, so a change made by one refused file is
        // caught at that file.
        EXPECT_TRUE(PerfilesIguales(IA, Antes)) << k.Que;
        EXPECT_EQ(ProfundidadMaxima, 5);
    }
}

TEST_F(ProfileFile, UnreadableFilesCannotBeOpened) {
    // A missing file and a directory must give the same message.
    for (const fs::path& p : {Carpeta / "no_existe.gia", Carpeta}) {
        try {
            IA.Cargar(p.string());
            ADD_FAILURE() << p << ": accepted";
        } catch (const EArchivoOponente& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot open file " + p.string());
        }
        EXPECT_TRUE(PerfilesIguales(IA, TIA()));
    }
}

TEST_F(ProfileFile, FailedSavesLeaveTheOldFileAsItWas) {
    // A missing parent folder, a folder in the file's place and an empty path: none can be created
    // as a file.
    for (const fs::path& p : {Carpeta / "falta" / "x.gia", Carpeta, fs::path("")}) {
        try {
            IA.Grabar(p.string());
            ADD_FAILURE() << p << ": saved";
        } catch (const EArchivoOponente& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot create file " + p.string());
        }
    }

    // A write that fails midway (here: past the process's file size limit)
    // is reported, and the existing file keeps its old content.
    const fs::path p = Carpeta / "viejo.gia";
    EscribirArchivo(p, "contenido viejo");
    struct rlimit Antes;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &Antes), 0);
    // By default SIGXFSZ ends the process; ignored, it lets the write past the limit fail with an
    // error that Grabar can report.
    auto* Previo = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit Poco = Antes;
    // The profile needs 84 bytes, so the save gets part of the way and then fails. Only the soft
    // limit is lowered, as an unprivileged process could not raise the hard one again.
    Poco.rlim_cur = 40;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &Poco), 0);
    bool Fallo = false;
    try {
        IA.Grabar(p.string());
    } catch (const EArchivoOponente& e) {
        Fallo = std::string(e.what()).starts_with("No se pudo escribir el archivo " + p.string());
    }
    // The limit and the signal's handling are put back before the checks, so that these and later
    // tests do not run under the 40-byte limit.
    setrlimit(RLIMIT_FSIZE, &Antes);
    std::signal(SIGXFSZ, Previo);
    EXPECT_TRUE(Fallo);
    EXPECT_EQ(LeerArchivo(p), "contenido viejo");
    // The one entry is viejo.gia itself; a partly written temporary file would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(Carpeta), fs::directory_iterator()), 1);  // no leftovers

    // A stored depth that Cargar would refuse is not saved: the save fails
    // with its reason and writes nothing.
    for (const std::int32_t Profundidad : {11, 50}) {
        TIA Hondo;
        Hondo.FijarProfundidad(Profundidad);
        // The setter must accept the depth as it is; otherwise the save below would not be tested
        // with a depth out of range.
        ASSERT_EQ(Hondo.Profundidad, Profundidad);
        try {
            Hondo.Grabar(p.string());
            ADD_FAILURE() << "depth " << Profundidad << ": saved";
        } catch (const EArchivoOponente& e) {
            EXPECT_EQ(std::string(e.what()), "No se graba el oponente en " + p.string() + ": la profundidad (" +
                                                 std::to_string(Profundidad) + ") no está entre 2 y 10");
        }
        EXPECT_EQ(LeerArchivo(p), "contenido viejo");
        EXPECT_EQ(std::distance(fs::directory_iterator(Carpeta), fs::directory_iterator()), 1);
    }

    // A successful save replaces it whole and keeps its permissions.
    fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // IA still has its default name and values, hence the 84 bytes expected: 72 + 12.
    IA.Grabar(p.string());
    EXPECT_EQ(LeerArchivo(p).size(), 84u);
    EXPECT_EQ(fs::status(p).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

}  // namespace
}  // namespace gemora
