// gemora-engine: the game engine and computer player behind a text protocol
// on standard input and output, for scripts, tournament tools and benchmarks.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "gemora_protocol.h"

int main() {
    gemora::Protocolo Motor;
    std::string Linea;
    bool Larga = false;  // the current line passed the limit: its bytes are dropped
    bool Pendiente = false;

    auto Responder = [&] {
        const std::string r = Larga ? gemora::Protocolo::LineaDemasiadoLarga() : Motor.Ejecutar(Linea);
        std::fwrite(r.data(), 1, r.size(), stdout);
        std::fflush(stdout);
        Linea.clear();
        Larga = false;
        Pendiente = false;
    };

    // read() returns what has arrived, so that a tool that waits for each
    // answer before sending the next line is served at once.
    char Bufer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, Bufer, sizeof Bufer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        for (ssize_t i = 0; i < n && !Motor.Terminado(); ++i) {
            const char c = Bufer[i];
            if (c == '\n') {
                Responder();
                continue;
            }
            Pendiente = true;
            // One byte of room for a "\r" before the "\n".
            if (Linea.size() <= gemora::Protocolo::LineaMaxima)
                Linea += c;
            else
                Larga = true;
        }
        // "quit" ends the program now, whether or not more input may come.
        if (Motor.Terminado()) return 0;
    }
    if (Pendiente && !Motor.Terminado()) Responder();  // a last line without its newline
    return 0;
}
