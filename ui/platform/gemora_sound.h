// The sound slot: one wave file, opened once when its window is created and
// played without waiting. A play while the sound still sounds starts it
// once more over the one playing, so that two moves close together are
// both heard. A slot that cannot play stays silent and disabled for the
// rest of the run.
//
// The slot reads and checks its file itself and hands the samples, once,
// to the sound server's sample cache (gemora_pulse.h); a play asks the
// server to play them. Qt 6.4's sound classes are not used: QSoundEffect's
// loader sometimes never finishes on a sound file, and after four plays it
// keeps a sound "playing" for ever, so that every later play is skipped;
// its QAudioSink, started again after a sound has ended, drops most plays.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

class TSalidaPulse;

class TSoundSlot : public QObject {
    Q_OBJECT
public:
    // FileName is a bare file name, looked for when the slot is opened in
    // the game's data folders (gemora_datos.h): the working folder first.
    explicit TSoundSlot(const QString& FileName, QObject* Parent = nullptr);
    ~TSoundSlot() override;

    const QString& FileName() const noexcept { return Archivo; }
    // The folders searched for the file, in order (tests set their own).
    void SetFolders(const QStringList& Value) { Carpetas = Value; }

    // The wait option, for the next opening: wait until the sound server
    // holds the sound (or has failed; TSalidaPulse::EsperaMaximaMs at
    // most). Without it, the file is read and checked at once and handed
    // to the server meanwhile; a play asked for before it is there plays
    // as soon as it is, and a failure then disables the slot.
    void SetWait(bool Value) noexcept { Espera = Value; }
    bool Wait() const noexcept { return Espera; }

    // Opens the slot on its file, once. The slot is disabled for good when
    // the file is missing or is not a playable wave file, or when no sound
    // server takes it (found while opening with the wait option, later
    // without it). Returns false when the slot is known to have failed.
    bool Open();

    // Starts the sound from its start and returns at once. A sound still
    // playing goes on too: the server mixes the two. Nothing happens while
    // the slot is disabled, nor while MaxSimultaneos playings still sound
    // (the server's room for plays is not endless). When the server refuses
    // to play, the slot fails for good (OpenFailed). True when the sound is
    // playing.
    bool Play();
    static constexpr int MaxSimultaneos = 4;

    bool Enabled() const noexcept { return Habilitado; }
    // A slot that failed is never enabled again.
    void SetEnabled(bool Value) noexcept { Habilitado = Value && !Fallido; }

    // The slot failed: it is closed and disabled for good.
    bool Failed() const noexcept { return Fallido; }
    // The file was read and the sound server holds it.
    bool IsOpen() const noexcept { return Salida != nullptr && !Fallido; }
    // The sound is being played now: since its last start, less time has
    // passed than the sound lasts.
    bool IsPlaying() const { return Sonando() > 0; }
    // How many playings still sound.
    int Sonando() const;
    // The file the slot was opened on, empty before.
    const QString& Path() const noexcept { return Ruta; }
    // How long the sound lasts, in milliseconds.
    qint64 DurationMs() const noexcept { return Duracion; }

    // Whether a sound server answers, for the tests.
    static bool HaySalidaDeSonido();

signals:
    // The slot failed: at its opening, while the sound was handed to the
    // server, or when the server refused a play or went away.
    void OpenFailed();

private slots:
    void Fallar();

private:
    QString Archivo;
    QStringList Carpetas;
    QString Ruta;
    bool Espera = false;
    bool Habilitado = true;
    bool Fallido = false;
    qint64 Duracion = 0;
    std::unique_ptr<TSalidaPulse> Salida;
    // The time of the slot's life, and when each playing that may still
    // sound started on it (the oldest first).
    QElapsedTimer Reloj;
    std::array<qint64, MaxSimultaneos> Inicios{};
    int Iniciados = 0;
};
