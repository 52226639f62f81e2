/*
 * Plays one wave file through a TSalidaPulse and keeps count of the playings by time alone, since
 * the server does not report when one ends. Open must come before Play. Every failure ends in
 * Fallar, which closes the connection for good.
 */
#include "gemora_sound.h"

#include <algorithm>

#include "gemora_datos.h"
#include "gemora_pulse.h"
#include "gemora_wav.h"

TSoundSlot::TSoundSlot(const QString& FileName, QObject* Parent)
    : QObject(Parent), Archivo(FileName), Carpetas(CarpetasDeDatos()) {}

TSoundSlot::~TSoundSlot() { Salida.reset(); }

bool TSoundSlot::Open() {
    // A repeated call gives the known outcome without reading the file again.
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
    // Fallar runs here directly; if the connection has queued a call too, that one finds Fallido
    // set and does nothing.
    if (Salida == nullptr || Salida->Fallida() || (Espera && !Salida->Esperar())) {
        Fallar();
        return false;
    }
    Duracion = Sonido.DuracionMs();
    return true;
}

bool TSoundSlot::Play() {
    if (!Habilitado || Salida == nullptr || Fallido) return false;
    if (!Reloj.isValid()) Reloj.start();
    const qint64 Ahora = Reloj.elapsed();
    // Drops the playings that have ended and keeps the rest in order: with a duration of 300,
    // starts at 0, 100 and 250 and the time at 350, the one at 0 goes and two remain.
    Iniciados = int(std::remove_if(Inicios.begin(), Inicios.begin() + Iniciados,
                                   [&](qint64 Inicio) { return Ahora - Inicio >= Duracion; }) -
                    Inicios.begin());
    if (Iniciados == MaxSimultaneos) return true;  // enough of it sounds already
    if (!Salida->Reproducir()) {
        Fallar();
        return false;
    }
    Inicios[std::size_t(Iniciados++)] = Ahora;
    return true;
}

int TSoundSlot::Sonando() const {
    if (Salida == nullptr || !Reloj.isValid()) return 0;
    const qint64 Ahora = Reloj.elapsed();
    // Counts without compacting the array, as this method is const.
    return int(std::count_if(Inicios.begin(), Inicios.begin() + Iniciados,
                             [&](qint64 Inicio) { return Ahora - Inicio < Duracion; }));
}

bool TSoundSlot::HaySalidaDeSonido() { return TSalidaPulse::HayServidor(); }

void TSoundSlot::Fallar() {
    if (Fallido) return;
    Fallido = true;
    Habilitado = false;
    Salida.reset();
    Reloj.invalidate();
    Iniciados = 0;
    emit OpenFailed();
}
