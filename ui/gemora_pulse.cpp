/*
 * Plays one sound by way of the sample cache of a PulseAudio server. Conectar checks the format,
 * Abrir makes a threaded main loop and a context on it, and Subir sends the samples; Reproducir
 * then needs nothing but the sample's name. Callbacks run on the loop's thread and mostly just
 * wake the waiting caller, which reads the new state for itself. All of this shares one TDatos,
 * and once the thread runs the library is called with the loop locked. Cerrar must run before a
 * TDatos is destroyed, on the failed paths too.
 */
#include "gemora_pulse.h"

#include <pulse/pulseaudio.h>

#include <QCoreApplication>

#include <algorithm>
#include <atomic>

namespace {
// The largest sample the server's cache takes.
constexpr qsizetype MuestraMaxima = 16 * 1024 * 1024;
}  // namespace

struct TSalidaPulse::TDatos {
    pa_threaded_mainloop* Bucle = nullptr;
    pa_context* Contexto = nullptr;
    QByteArray Nombre;  // the sample's name in the server's cache
    // Set by the outcome of Subir; Cerrar asks for the removal of the sample only when this is
    // true.
    bool Subido = false;
    // Set by the server's thread when it refuses a play request.
    std::atomic<bool> Rechazado{false};
    // Set by the server's thread when the current wait has run out of time.
    bool Vencido = false;

    // Takes no lock, so the loop's thread must have been stopped by Cerrar already. The context
    // goes first because it works through the loop's interface.
    ~TDatos() {
        if (Contexto != nullptr) pa_context_unref(Contexto);
        if (Bucle != nullptr) pa_threaded_mainloop_free(Bucle);
    }
};

namespace {

// The 0 means that the signalling thread does not wait for the woken one to acknowledge. The lock
// must be held, as it is inside the loop's callbacks.
void Despertar(pa_threaded_mainloop* Bucle) { pa_threaded_mainloop_signal(Bucle, 0); }

// A wait that the server's thread ends after EsperaMaximaMs. Used with the
// loop locked.
class TPlazo {
public:
    // The time runs from here and covers the whole life of the object, not each wait: 2000 ms
    // become 2,000,000 microseconds on the library's clock. Vencido is shared through TDatos and
    // cleared here, so two of these must not overlap on one connection.
    TPlazo(pa_context* Contexto, pa_threaded_mainloop* Bucle, bool& Vencido) : Bucle(Bucle), Vencido(Vencido) {
        Vencido = false;
        Evento = pa_context_rttime_new(Contexto, pa_rtclock_now() + TSalidaPulse::EsperaMaximaMs * PA_USEC_PER_MSEC,
                                       &TPlazo::Vence, this);
    }
    // Freed with the loop locked, so that Vence cannot run later with a pointer to an object that
    // is gone.
    ~TPlazo() {
        if (Evento != nullptr) pa_threaded_mainloop_get_api(Bucle)->time_free(Evento);
    }
    // Waits for the next signal of the server's thread; false once the
    // time is up.
    bool Esperar() {
        // Without a timer event nothing would bound the wait, so it counts as out of time.
        if (Vencido || Evento == nullptr) return false;
        // The wait gives up the lock while it sleeps and takes it again before returning. Any
        // callback may have woken it, so callers loop and look at the state again.
        pa_threaded_mainloop_wait(Bucle);
        return !Vencido;
    }

private:
    static void Vence(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* Yo) {
        auto* p = static_cast<TPlazo*>(Yo);
        p->Vencido = true;
        Despertar(p->Bucle);
    }
    pa_threaded_mainloop* Bucle;
    bool& Vencido;
    pa_time_event* Evento = nullptr;
};

// These four differ only in the signature the library asks for. They pass on no result, not even
// the success flag given to Hecho.
void CambioDeEstado(pa_context*, void* Bucle) { Despertar(static_cast<pa_threaded_mainloop*>(Bucle)); }
void CambioDeFlujo(pa_stream*, void* Bucle) { Despertar(static_cast<pa_threaded_mainloop*>(Bucle)); }
void Escribible(pa_stream*, size_t, void* Bucle) { Despertar(static_cast<pa_threaded_mainloop*>(Bucle)); }
void Hecho(pa_context*, int, void* Bucle) { Despertar(static_cast<pa_threaded_mainloop*>(Bucle)); }

// Sends the samples into an upload stream and finishes the upload. With
// the loop locked.
bool Subir(pa_context* Contexto, pa_threaded_mainloop* Bucle, bool& Vencido, const QByteArray& Nombre,
           const pa_sample_spec& Formato, const QByteArray& Muestras) {
    pa_stream* Flujo = pa_stream_new(Contexto, Nombre.constData(), &Formato, nullptr);
    if (Flujo == nullptr) return false;
    pa_stream_set_state_callback(Flujo, CambioDeFlujo, Bucle);
    pa_stream_set_write_callback(Flujo, Escribible, Bucle);
    bool Bien = pa_stream_connect_upload(Flujo, size_t(Muestras.size())) == 0;
    // One deadline for the entire upload, however many pieces it takes.
    TPlazo Plazo(Contexto, Bucle, Vencido);
    qsizetype Enviado = 0;
    while (Bien) {
        const pa_stream_state_t Estado = pa_stream_get_state(Flujo);
        if (Estado == PA_STREAM_TERMINATED) break;  // the upload is complete
        if (!PA_STREAM_IS_GOOD(Estado)) {
            Bien = false;
            break;
        }
        if (Estado == PA_STREAM_READY && Enviado < Muestras.size()) {
            const size_t Libre = pa_stream_writable_size(Flujo);
            // size_t(-1) is the library's error value; it must not be taken for a huge free space.
            // In that case, as with no space, the loop waits and checks the stream again.
            if (Libre != size_t(-1) && Libre > 0) {
                // With 100000 bytes to send and 65536 writable, the first piece is 65536 and the
                // next at most 34464.
                const size_t Trozo = std::min(Libre, size_t(Muestras.size() - Enviado));
                if (pa_stream_write(Flujo, Muestras.constData() + Enviado, Trozo, nullptr, 0, PA_SEEK_RELATIVE) < 0) {
                    Bien = false;
                    break;
                }
                Enviado += qsizetype(Trozo);
                // Finishing is asked for once, with the last piece. The loop goes on until the
                // stream reports itself terminated, which is the server's word that the sample is
                // stored.
                if (Enviado == Muestras.size() && pa_stream_finish_upload(Flujo) < 0) Bien = false;
                continue;
            }
        }
        Bien = Plazo.Esperar();
    }
    // The callbacks are taken off first, so that disconnecting or a late event signals nobody on
    // behalf of this stream.
    pa_stream_set_state_callback(Flujo, nullptr, nullptr);
    pa_stream_set_write_callback(Flujo, nullptr, nullptr);
    if (!Bien && pa_stream_get_state(Flujo) != PA_STREAM_TERMINATED) pa_stream_disconnect(Flujo);
    pa_stream_unref(Flujo);
    return Bien;
}

// The answer to a play request, on the server's thread.
void Reproducido(pa_context*, int Exito, void* Datos) {
    // The answer usually arrives after Reproducir has returned, so a refusal is reported by a
    // later call.
    if (!Exito) static_cast<std::atomic<bool>*>(Datos)->store(true);
}

// Connects the context and waits until it is ready. With the loop locked.
bool Conectar(pa_context* Contexto, pa_threaded_mainloop* Bucle, bool& Vencido) {
    // Set before connecting, so that no change of state goes unsignalled. As the lock is held
    // between reading the state and waiting, a change cannot slip in between.
    pa_context_set_state_callback(Contexto, CambioDeEstado, Bucle);
    // No server of our own is started where none runs.
    if (pa_context_connect(Contexto, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) return false;
    TPlazo Plazo(Contexto, Bucle, Vencido);
    for (;;) {
        const pa_context_state_t Estado = pa_context_get_state(Contexto);
        if (Estado == PA_CONTEXT_READY) return true;
        if (!PA_CONTEXT_IS_GOOD(Estado) || !Plazo.Esperar()) return false;
    }
}

// Returns the data even when it fails, with whatever was made so far, and Bien tells whether the
// context is ready. The caller must hand it to Cerrar in both cases.
std::unique_ptr<TSalidaPulse::TDatos> Abrir(bool& Bien) {
    auto d = std::make_unique<TSalidaPulse::TDatos>();
    Bien = false;
    d->Bucle = pa_threaded_mainloop_new();
    if (d->Bucle == nullptr) return d;
    pa_proplist* Propiedades = pa_proplist_new();
    pa_proplist_sets(Propiedades, PA_PROP_APPLICATION_NAME, "Gemora");
    pa_proplist_sets(Propiedades, PA_PROP_APPLICATION_ICON_NAME, "gemora");
    d->Contexto = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(d->Bucle), "Gemora", Propiedades);
    pa_proplist_free(Propiedades);
    if (d->Contexto == nullptr || pa_threaded_mainloop_start(d->Bucle) < 0) return d;
    pa_threaded_mainloop_lock(d->Bucle);
    Bien = Conectar(d->Contexto, d->Bucle, d->Vencido);
    pa_threaded_mainloop_unlock(d->Bucle);
    return d;
}

// Ends the connection: removes the sample from the server's cache (samples
// outlive their client there), disconnects and stops the server's thread.
void Cerrar(TSalidaPulse::TDatos& d) {
    if (d.Bucle == nullptr) return;
    if (d.Contexto == nullptr) {
        pa_threaded_mainloop_stop(d.Bucle);
        return;
    }
    pa_threaded_mainloop_lock(d.Bucle);
    if (d.Subido && pa_context_get_state(d.Contexto) == PA_CONTEXT_READY) {
        if (pa_operation* Op = pa_context_remove_sample(d.Contexto, d.Nombre.constData(), Hecho, d.Bucle)) {
            TPlazo Plazo(d.Contexto, d.Bucle, d.Vencido);
            while (pa_operation_get_state(Op) == PA_OPERATION_RUNNING && Plazo.Esperar()) {
            }
            pa_operation_unref(Op);
        }
    }
    pa_context_set_state_callback(d.Contexto, nullptr, nullptr);
    pa_context_disconnect(d.Contexto);
    pa_threaded_mainloop_unlock(d.Bucle);
    // Stopping waits for the thread to end, and the thread needs the lock to do so: stopping with
    // the lock held would deadlock.
    pa_threaded_mainloop_stop(d.Bucle);
}

}  // namespace

TSalidaPulse::TSalidaPulse(std::unique_ptr<TDatos> Datos) : d(std::move(Datos)) {}

TSalidaPulse::~TSalidaPulse() { Cerrar(*d); }

std::unique_ptr<TSalidaPulse> TSalidaPulse::Conectar(const QString& Nombre, int Frecuencia, int Canales,
                                                     const QByteArray& Muestras) {
    pa_sample_spec Formato;
    Formato.format = PA_SAMPLE_S16NE;
    Formato.rate = uint32_t(Frecuencia);
    // Clamped so that the narrowing cannot wrap: 257 channels would otherwise become 1. The
    // unclamped number is tested next.
    Formato.channels = uint8_t(std::clamp(Canales, 0, 255));
    // The order matters: the format is validated before pa_frame_size is used as a divisor. Only
    // whole frames pass: in stereo a frame is 4 bytes, so 4002 bytes are refused.
    if (Canales <= 0 || Canales > int(PA_CHANNELS_MAX) || !pa_sample_spec_valid(&Formato) || Muestras.isEmpty() ||
        Muestras.size() > MuestraMaxima || size_t(Muestras.size()) % pa_frame_size(&Formato) != 0)
        return nullptr;

    bool Bien;
    std::unique_ptr<TDatos> d = Abrir(Bien);
    if (!Bien) {
        Cerrar(*d);
        return nullptr;
    }
    // A name of this process's own: several copies of the game may share
    // one server.
    d->Nombre = QStringLiteral("gemora-%1-%2-%3")
                    .arg(QCoreApplication::applicationPid())
                    .arg(quintptr(d.get()), 0, 16)
                    .arg(Nombre)
                    .toUtf8();
    pa_threaded_mainloop_lock(d->Bucle);
    d->Subido = Subir(d->Contexto, d->Bucle, d->Vencido, d->Nombre, Formato, Muestras);
    pa_threaded_mainloop_unlock(d->Bucle);
    if (!d->Subido) {
        Cerrar(*d);
        return nullptr;
    }
    return std::unique_ptr<TSalidaPulse>(new TSalidaPulse(std::move(d)));
}

bool TSalidaPulse::Reproducir() {
    // Nothing clears the flag, so after one refusal every later call fails too.
    if (d->Rechazado.load()) return false;
    pa_threaded_mainloop_lock(d->Bucle);
    bool Bien = pa_context_get_state(d->Contexto) == PA_CONTEXT_READY;
    if (Bien) {
        // The server's thread writes to Rechazado through this pointer; it stays valid because
        // Cerrar stops that thread before TDatos is freed.
        pa_operation* Op =
            pa_context_play_sample(d->Contexto, d->Nombre.constData(), nullptr, PA_VOLUME_INVALID, Reproducido, &d->Rechazado);
        Bien = Op != nullptr;
        // Gives up our reference without cancelling the request; Reproducido is still called.
        if (Op != nullptr) pa_operation_unref(Op);
    }
    pa_threaded_mainloop_unlock(d->Bucle);
    return Bien;
}

// Makes a full connection and closes it again, so it can block the caller for as long as Conectar
// waits.
bool TSalidaPulse::HayServidor() {
    bool Bien;
    std::unique_ptr<TDatos> d = Abrir(Bien);
    Cerrar(*d);
    return Bien;
}
