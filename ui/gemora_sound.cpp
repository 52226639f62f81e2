/*
 * Checks a wave file's structure before handing it to QSoundEffect, then plays it without
 * blocking. Open runs the checks, creates the effect and may wait for loading in a local event
 * loop; Play acts only on an effect that Open has made. Every failure, at once or from a later
 * status change, goes through Fallar, whose flag Fallido both Open and Play consult.
 */
#include "gemora_sound.h"

#include <QDir>
#include <QFile>
#include <QEventLoop>
#include <QFileInfo>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace {

// Little-endian: bytes 10 00 00 00 (hex) give 16. Each char passes through quint8 first, since a
// signed char of 80 hex or more would spread its sign over the higher bits.
quint32 Leer32(const char* p) {
    return quint32(quint8(p[0])) | quint32(quint8(p[1])) << 8 | quint32(quint8(p[2])) << 16 |
           quint32(quint8(p[3])) << 24;
}
quint16 Leer16(const char* p) { return quint16(quint8(p[0]) | quint8(p[1]) << 8); }

}  // namespace

bool ArchivoWavValido(const QString& Ruta) {
    QFile f(Ruta);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const qint64 Tamano = f.size();
    const QByteArray Cabecera = f.read(12);
    if (Cabecera.size() != 12 || !Cabecera.startsWith("RIFF") || Cabecera.mid(8, 4) != "WAVE") return false;
    bool Formato = false;
    // Pos is always a chunk's start: a 16-byte format chunk at 12 puts the next at 12 + 8 + 16 =
    // 36. Unknown chunks are skipped.
    for (qint64 Pos = 12; Pos + 8 <= Tamano;) {
        if (!f.seek(Pos)) return false;
        const QByteArray Trozo = f.read(8);
        if (Trozo.size() != 8) return false;
        // Held in 64 bits, so that adding even the largest 32-bit length to Pos cannot wrap round.
        const qint64 Largo = Leer32(Trozo.constData() + 4);
        if (Pos + 8 + Largo > Tamano) return false;  // a chunk past the end of the file
        if (Trozo.startsWith("fmt ")) {
            const QByteArray Fmt = f.read(16);
            if (Largo < 16 || Fmt.size() != 16) return false;
            const quint16 Tipo = Leer16(Fmt.constData()), Canales = Leer16(Fmt.constData() + 2);
            const quint32 Frecuencia = Leer32(Fmt.constData() + 4);
            const quint16 Bloque = Leer16(Fmt.constData() + 12), Bits = Leer16(Fmt.constData() + 14);
            const bool Pcm = (Tipo == 1 || Tipo == 0xFFFE) && (Bits == 8 || Bits == 16 || Bits == 24 || Bits == 32);
            const bool Flotante = Tipo == 3 && Bits == 32;
            // A block is one sample for every channel: 16-bit stereo needs 2 * (16 / 8) = 4 bytes.
            if (!(Pcm || Flotante) || Canales == 0 || Frecuencia == 0 || Bloque != Canales * (Bits / 8))
                return false;
            Formato = true;
        } else if (Trozo.startsWith("data")) {
            // The format must come before the data; chunks after the data are not looked at.
            return Formato && Largo > 0;
        }
        Pos += 8 + Largo + (Largo & 1);  // chunks are padded to an even size
    }
    return false;
}

TSoundSlot::TSoundSlot(const QString& FileName, QObject* Parent) : QObject(Parent), Archivo(FileName) {}

bool TSoundSlot::Open() {
    if (Fallido || Efecto != nullptr) return !Fallido;  // opened once only

    const QString Ruta = QDir::current().absoluteFilePath(Archivo);
    if (!QFileInfo(Ruta).isFile() || !ArchivoWavValido(Ruta)) {
        Fallar();
        return false;
    }
    // Qt reports a machine without sound output only through the list of
    // devices, not through the sound effect's status.
    if (QMediaDevices::audioOutputs().isEmpty()) {
        Fallar();
        return false;
    }

    Efecto = new QSoundEffect(this);
    // Connected before the source is set, so that an error reported during setSource is caught
    // too.
    connect(Efecto, &QSoundEffect::statusChanged, this, [this] {
        if (Efecto->status() == QSoundEffect::Error) Fallar();
    });
    Efecto->setSource(QUrl::fromLocalFile(Ruta));

    // Waits only if still loading: once loading has ended, no further change might come to quit
    // the loop before the time limit.
    if (Espera && Efecto->status() == QSoundEffect::Loading) {
        // The loading runs elsewhere and reports back through this thread's
        // events: wait for it here, bounded, without freezing the screen.
        QEventLoop Bucle;
        QTimer Limite;
        Limite.setSingleShot(true);
        connect(&Limite, &QTimer::timeout, &Bucle, &QEventLoop::quit);
        // Bucle is the connection's context, so the connection ends with the loop that the lambda
        // refers to.
        connect(Efecto, &QSoundEffect::statusChanged, &Bucle, [this, &Bucle] {
            if (Efecto->status() != QSoundEffect::Loading) Bucle.quit();
        });
        Limite.start(EsperaMaximaMs);
        Bucle.exec();
        if (Efecto->status() == QSoundEffect::Loading) Fallar();  // never heard from: no sound
    }
    if (Efecto->status() == QSoundEffect::Error) Fallar();
    return !Fallido;
}

void TSoundSlot::Play() {
    if (!Habilitado || Efecto == nullptr || Fallido) return;
    if (Efecto->isPlaying()) return;  // a sound still playing goes on
    Efecto->play();
}

bool TSoundSlot::IsPlaying() const { return Efecto != nullptr && Efecto->isPlaying(); }

void TSoundSlot::Fallar() {
    if (Fallido) return;
    // Set before the signal goes out, so a repeated failure returns above and OpenFailed is
    // emitted once at most.
    Fallido = true;
    Habilitado = false;
    if (Efecto != nullptr) Efecto->stop();
    emit OpenFailed();
}
