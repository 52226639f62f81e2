// The sound slot: one wave file, opened once when its window is created and
// played without waiting. A slot that fails to open stays silent and
// disabled for the rest of the run.
#pragma once

#include <QObject>
#include <QString>

class QSoundEffect;

// True when the file is a RIFF/WAVE file whose format chunk describes PCM or
// floating-point samples and whose data chunk lies whole inside the file.
// Qt 6.4's sound loader never finishes on some malformed files, and then
// blocks the program when it exits: such files are refused before they
// reach it.
bool ArchivoWavValido(const QString& Ruta);

class TSoundSlot : public QObject {
    Q_OBJECT
public:
    // The longest wait for the result of an opening with the wait option on.
    static constexpr int EsperaMaximaMs = 5000;

    // FileName is relative: it is resolved against the working directory
    // when the slot is opened.
    explicit TSoundSlot(const QString& FileName, QObject* Parent = nullptr);

    const QString& FileName() const noexcept { return Archivo; }

    // The wait option, for the next opening: wait until the file has been
    // loaded (or refused) before Open returns.
    void SetWait(bool Value) noexcept { Espera = Value; }
    bool Wait() const noexcept { return Espera; }

    // Opens the slot on its file, once. The slot is disabled for good when
    // the file is missing or is not a playable wave file, when the machine
    // has no audio output, or when the loading fails: at once, or (wait
    // option off) as soon as the loading fails; with the wait option, also
    // when the loading has not finished within EsperaMaximaMs. Returns false
    // when the slot is known to have failed.
    bool Open();

    // Starts the sound and returns at once. Nothing happens while the slot
    // is disabled or not open, or while the sound is still playing.
    void Play();

    bool Enabled() const noexcept { return Habilitado; }
    // A slot that failed to open is never enabled again.
    void SetEnabled(bool Value) noexcept { Habilitado = Value && !Fallido; }

    // The opening failed: the slot is closed and disabled for good.
    bool Failed() const noexcept { return Fallido; }
    // The file was found and handed to the audio system.
    bool IsOpen() const noexcept { return Efecto != nullptr && !Fallido; }
    // The sound is being played now.
    bool IsPlaying() const;

signals:
    // The opening failed, at once or later while loading.
    void OpenFailed();

private:
    void Fallar();

    QString Archivo;
    bool Espera = false;
    bool Habilitado = true;
    bool Fallido = false;
    QSoundEffect* Efecto = nullptr;
};
