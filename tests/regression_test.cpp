// Inputs that once broke the engine or the engine program, kept as regular
// cases: each was found by the fuzz targets (tests/fuzz/), the soak
// (scripts/soak.py) or while writing them, and fixed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>

#include "gemora_ia.h"
#include "gemora_protocol.h"
#include "test_support.h"

namespace gemora {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class Regression : public ::testing::Test {
protected:
    // Every answer that shows the profile, the depth in use and the board.
    std::string Todo() {
        std::string r;
        for (const char* l : {"profile", "depth", "state", "history", "showboard"}) r += Motor.Ejecutar(l);
        return r;
    }
    test::CarpetaTemporal Temporal{"gemora_regression"};
    const fs::path& Carpeta = Temporal.Ruta;
    Protocolo Motor;
};

// profile_load of a FIFO used to wait forever for a writer (and of
// /dev/stdin, to read the program's own input). Only a regular file is read
// now; anything else cannot be opened, promptly, and changes nothing.
TEST_F(Regression, LoadingSomethingOtherThanARegularFileFailsAtOnce) {
    const fs::path Fifo = Carpeta / "fifo.gia";
    ASSERT_EQ(::mkfifo(Fifo.c_str(), 0600), 0);
    Motor.Ejecutar("profile_line 2 1 77");
    Motor.Ejecutar("depth 4");
    Motor.Ejecutar("play 0 0 0");
    const std::string Antes = Todo();

    for (const fs::path& p : {Fifo, Carpeta, fs::path("/dev/null")}) {
        auto Carga = std::async(std::launch::async, [&] { return Motor.Ejecutar("profile_load " + p.string()); });
        if (Carga.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // Let the stuck reader go: a writer that comes and goes gives it
            // the end of the file.
            ::close(::open(Fifo.c_str(), O_WRONLY | O_NONBLOCK));
            Carga.wait();
            FAIL() << "profile_load " << p << " did not return";
        }
        EXPECT_EQ(Carga.get(), "? Cannot open file " + p.string() + "\n\n");
        EXPECT_EQ(Todo(), Antes) << p;
    }
}

// A FILE argument holding a zero byte used to be cut there by the system, so
// that "profile_load good.gia<NUL>x" read good.gia. Such a name names no
// file: loading and saving fail and change nothing. (The message, an
// exception's text, shows the name up to the zero byte.)
TEST_F(Regression, AFileNameWithAZeroByteNamesNoFile) {
    const std::string Bueno = (Carpeta / "bueno.gia").string();
    ASSERT_EQ(Motor.Ejecutar("profile_save " + Bueno), "=\n\n");
    Motor.Ejecutar("profile_name Otro");
    Motor.Ejecutar("depth 5");
    const std::string Antes = Todo();

    for (const std::string& Cola : {"\0"s, "\0x.gia"s, "\0/../bueno.gia"s}) {
        EXPECT_EQ(Motor.Ejecutar("profile_load " + Bueno + Cola), "? Cannot open file " + Bueno + "\n\n");
        const std::string Nuevo = (Carpeta / "nuevo.gia").string();
        EXPECT_EQ(Motor.Ejecutar("profile_save " + Nuevo + Cola), "? Cannot create file " + Nuevo + "\n\n");
        EXPECT_FALSE(fs::exists(Nuevo));
        EXPECT_EQ(Todo(), Antes);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(Carpeta), fs::directory_iterator()), 1);  // no leftovers
}

}  // namespace
}  // namespace gemora
