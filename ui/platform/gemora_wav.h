// Wave files: whether a file is a wave file the game can play, and its
// samples, read into memory once as 16-bit PCM for the sound slots.
#pragma once

#include <QByteArray>
#include <QString>

// A sound read from a wave file: interleaved signed 16-bit samples in the
// machine's byte order, at the file's rate and channel count.
struct TSonidoWav {
    int Frecuencia = 0;
    int Canales = 0;
    QByteArray Muestras;

    // How long the sound plays, in milliseconds.
    qint64 DuracionMs() const;
};

// True when the file is a RIFF/WAVE file whose format chunk describes PCM
// (8, 16, 24 or 32 bits) or 32-bit floating-point samples and whose data
// chunk lies whole inside the file; the samples are then in Sonido. False
// for anything else, leaving Sonido as it was.
bool LeerWav(const QString& Ruta, TSonidoWav& Sonido);

// LeerWav without keeping the samples.
bool ArchivoWavValido(const QString& Ruta);
