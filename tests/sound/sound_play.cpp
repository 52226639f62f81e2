// Plays the game's sounds through the game's own sound slots, each many
// times at a player's pace: a new play a little after the last one has
// ended. Prints one line per request with the number of plays started.
// A slot opened with the wait option (":w", as the main window opens its
// two) is played once the server holds its sound; one opened without it (as
// the about box and the end-of-game dialog open theirs) is played at once,
// while its sound is still being handed over. With AGAIN_MS, each playing
// is played once more AGAIN_MS after it starts, over itself, as two moves
// close together play it: the two are heard as one sound AGAIN_MS longer,
// and the line printed names it NAME+AGAIN_MS.
//
// Usage: gemora_sound_play DATA_DIR [NAME:COUNT:PAUSE_MS[:[w][:AGAIN_MS]] ...]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QThread>

#include <cstdio>

#include "gemora_sound.h"

namespace {

// Lets the slot's output run for the time given.
void Esperar(qint64 Ms) {
    QElapsedTimer Reloj;
    Reloj.start();
    while (Reloj.elapsed() < Ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication Aplicacion(argc, argv);
    const QStringList Args = Aplicacion.arguments();
    if (Args.size() < 3) {
        std::fprintf(stderr, "usage: gemora_sound_play DATA_DIR NAME:COUNT:PAUSE_MS...\n");
        return 2;
    }
    int Fallos = 0;
    for (const QString& Pedido : Args.mid(2)) {
        const QStringList Partes = Pedido.split(QLatin1Char(':'));
        if (Partes.size() < 3 || Partes.size() > 5) return 2;
        const int Otra = Partes.size() == 5 ? Partes[4].toInt() : 0;
        const QString Nombre = Otra > 0 ? QStringLiteral("%1+%2").arg(Partes[0]).arg(Otra) : Partes[0];
        TSoundSlot Slot(Partes[0]);
        Slot.SetFolders({Args[1]});
        Slot.SetWait(Partes.size() >= 4 && Partes[3] == QLatin1String("w"));
        if (!Slot.Open()) {
            std::printf("%s failed 0\n", qPrintable(Nombre));
            ++Fallos;
            continue;
        }
        int Hechos = 0;
        for (int i = 0; i < Partes[1].toInt(); ++i) {
            bool Bien = Slot.Play();
            if (Otra > 0) {
                Esperar(Otra);
                Bien = Slot.Play() && Bien;
            }
            if (Bien) ++Hechos;
            Esperar(Slot.DurationMs() + Partes[2].toInt());
        }
        if (Slot.Failed()) ++Fallos;
        std::printf("%s %lld %d\n", qPrintable(Nombre), static_cast<long long>(Slot.DurationMs()), Hechos);
        std::fflush(stdout);
        Esperar(500);  // silence between two kinds of sound
    }
    return Fallos == 0 ? 0 : 1;
}
