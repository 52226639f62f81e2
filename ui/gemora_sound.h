// The sound slot: one wave file, opened once when its window is created and
// played without waiting. A slot that fails to open stays silent and
// disabled for the rest of the run.
#pragma once

#include <QObject>
#include <QString>

class QSoundEffect;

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
    // the file is missing, when the machine has no audio output, or when the
    // file cannot be played: at once, or (wait option off) as soon as the
    // loading fails. Returns false when the slot is known to have failed.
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
