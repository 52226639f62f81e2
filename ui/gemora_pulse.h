// A connection to the sound server (PulseAudio, or PipeWire through its
// PulseAudio service) that keeps one sound in the server's sample cache and
// asks the server to play it. The server mixes and plays the sound by
// itself: a play request returns at once, and the sound plays on whatever
// the program's own threads are doing.
//
// Every wait (connecting, uploading, removing the sample at the end) is
// bounded, so that neither the start-up nor the exit can hang on a server
// that does not answer.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class TSalidaPulse {
public:
    // The longest wait for an answer of the server, in milliseconds.
    static constexpr int EsperaMaximaMs = 2000;

    ~TSalidaPulse();
    TSalidaPulse(const TSalidaPulse&) = delete;
    TSalidaPulse& operator=(const TSalidaPulse&) = delete;

    // Connects to the default server and uploads the sound (interleaved
    // signed 16-bit samples) under a name of its own. Nullptr when there
    // is no server, or it refuses the connection or the sound.
    static std::unique_ptr<TSalidaPulse> Conectar(const QString& Nombre, int Frecuencia, int Canales,
                                                  const QByteArray& Muestras);

    // Asks the server to play the sound on its default output and returns
    // at once. False when the connection is lost or the server refused an
    // earlier play request.
    bool Reproducir();

    // Whether a sound server answers at all.
    static bool HayServidor();

    // The connection's state, kept out of this header.
    struct TDatos;

private:
    explicit TSalidaPulse(std::unique_ptr<TDatos> Datos);
    std::unique_ptr<TDatos> d;
};
