// A connection to the sound server (PulseAudio, or PipeWire through its
// PulseAudio service) that keeps one sound in the server's sample cache and
// asks the server to play it. The server mixes and plays the sound by
// itself: a play request returns at once, and the sound plays on whatever
// the program's own threads are doing.
//
// Connecting and handing the sound over run on the connection's own
// thread, so that opening does not hold up the caller; a caller that needs
// the outcome waits for it, bounded. Every wait (that one, and removing the
// sample at the end) is bounded, so that neither the start-up nor the exit
// can hang on a server that does not answer.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class TSalidaPulse {
public:
    // The longest wait for the server, in milliseconds: connecting and
    // handing over the sound must be done within it.
    static constexpr int EsperaMaximaMs = 2000;

    ~TSalidaPulse();
    TSalidaPulse(const TSalidaPulse&) = delete;
    TSalidaPulse& operator=(const TSalidaPulse&) = delete;

    // Starts connecting to the default server and handing it the sound
    // (interleaved signed 16-bit samples) under a name of its own, and
    // returns at once. AlFallar is called, once, on the connection's
    // thread, when the server cannot be reached, refuses the sound or a
    // play, or the connection is lost. Nullptr when the sound cannot be
    // handed to any server (an unfit format or size).
    static std::unique_ptr<TSalidaPulse> Abrir(const QString& Nombre, int Frecuencia, int Canales,
                                               const QByteArray& Muestras, std::function<void()> AlFallar);

    // Waits until the server holds the sound or has failed, at most
    // EsperaMaximaMs from Abrir. True when the sound is ready.
    bool Esperar();

    // Asks the server to play the sound on its default output and returns
    // at once; a sound still being handed over plays as soon as it is
    // there. False when the connection has failed.
    bool Reproducir();

    // The connection has failed (AlFallar has been called, or Abrir could
    // not even start it).
    bool Fallida() const;

    // Whether a sound server answers at all.
    static bool HayServidor();

    // The connection's state, kept out of this header.
    struct TDatos;

private:
    explicit TSalidaPulse(std::unique_ptr<TDatos> Datos);
    std::unique_ptr<TDatos> d;
};
