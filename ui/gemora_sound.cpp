#include "gemora_sound.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

TSoundSlot::TSoundSlot(const QString& FileName, QObject* Parent) : QObject(Parent), Archivo(FileName) {}

bool TSoundSlot::Open() {
    if (Fallido || Efecto != nullptr) return !Fallido;  // opened once only

    const QString Ruta = QDir::current().absoluteFilePath(Archivo);
    if (!QFileInfo(Ruta).isFile()) {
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
    connect(Efecto, &QSoundEffect::statusChanged, this, [this] {
        if (Efecto->status() == QSoundEffect::Error) Fallar();
    });
    Efecto->setSource(QUrl::fromLocalFile(Ruta));

    if (Espera && Efecto->status() == QSoundEffect::Loading) {
        // The loading runs elsewhere and reports back through this thread's
        // events: wait for it here, bounded, without freezing the screen.
        QEventLoop Bucle;
        QTimer Limite;
        Limite.setSingleShot(true);
        connect(&Limite, &QTimer::timeout, &Bucle, &QEventLoop::quit);
        connect(Efecto, &QSoundEffect::statusChanged, &Bucle, [this, &Bucle] {
            if (Efecto->status() != QSoundEffect::Loading) Bucle.quit();
        });
        Limite.start(EsperaMaximaMs);
        Bucle.exec();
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
    Fallido = true;
    Habilitado = false;
    if (Efecto != nullptr) Efecto->stop();
    emit OpenFailed();
}
