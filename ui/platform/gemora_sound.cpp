#include "gemora_sound.h"

#include "gemora_datos.h"
#include "gemora_pulse.h"
#include "gemora_wav.h"

TSoundSlot::TSoundSlot(const QString& FileName, QObject* Parent)
    : QObject(Parent), Archivo(FileName), Carpetas(CarpetasDeDatos()) {}

TSoundSlot::~TSoundSlot() { Salida.reset(); }

bool TSoundSlot::Open() {
    if (Fallido || Salida != nullptr) return !Fallido;  // opened once only

    Ruta = BuscarArchivo(Archivo, Carpetas);
    TSonidoWav Sonido;
    if (Ruta.isEmpty() || !LeerWav(Ruta, Sonido)) {
        Fallar();
        return false;
    }
    // A failure found later, on the connection's thread, reaches the slot
    // on its own thread; the slot outlives the connection, which it ends
    // first when it is destroyed.
    Salida = TSalidaPulse::Abrir(Archivo, Sonido.Frecuencia, Sonido.Canales, Sonido.Muestras, [this] {
        QMetaObject::invokeMethod(this, &TSoundSlot::Fallar, Qt::QueuedConnection);
    });
    if (Salida == nullptr || Salida->Fallida() || (Espera && !Salida->Esperar())) {
        Fallar();
        return false;
    }
    Duracion = Sonido.DuracionMs();
    return true;
}

bool TSoundSlot::Play() {
    if (!Habilitado || Salida == nullptr || Fallido) return false;
    if (IsPlaying()) return true;  // a sound still playing goes on
    if (!Salida->Reproducir()) {
        Fallar();
        return false;
    }
    Reloj.start();
    return true;
}

bool TSoundSlot::IsPlaying() const { return Salida != nullptr && Reloj.isValid() && Reloj.elapsed() < Duracion; }

bool TSoundSlot::HaySalidaDeSonido() { return TSalidaPulse::HayServidor(); }

void TSoundSlot::Fallar() {
    if (Fallido) return;
    Fallido = true;
    Habilitado = false;
    Salida.reset();
    Reloj.invalidate();
    emit OpenFailed();
}
