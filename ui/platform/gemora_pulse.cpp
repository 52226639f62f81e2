/*
 * Uploads one sound into the server's sample cache and plays it from there by name. Abrir checks
 * the format and Arrancar starts the loop's thread; from then on callbacks carry the work: a ready
 * context creates the upload stream, Enviar feeds it, and its end leads to Subido or Fallar.
 * Estado is atomic because the public methods also read it without the lock. Cerrar takes
 * everything down before TDatos is freed.
 */
#include "gemora_pulse.h"

#include <pulse/pulseaudio.h>

#include <QCoreApplication>

#include <algorithm>
#include <atomic>

namespace {

// The largest sample the server's cache takes.
constexpr qsizetype MuestraMaxima = 16 * 1024 * 1024;

// Cargando lasts until the upload ends or something fails; it is the state in which Esperar waits
// and Vencido acts.
enum TEstado : int { Cargando, Listo, Fallido };

}  // namespace

// Everything below runs either on the caller's thread with the loop locked
// or on the connection's thread (the loop's callbacks), which holds the
// lock while it runs them.
struct TSalidaPulse::TDatos {
    pa_threaded_mainloop* Bucle = nullptr;
    pa_context* Contexto = nullptr;
    pa_stream* Subida = nullptr;
    pa_time_event* Plazo = nullptr;
    pa_sample_spec Formato{};
    QByteArray Nombre;  // the sample's name in the server's cache
    // Kept whole during the upload, since Enviar may need several callbacks to send it; Enviado is
    // the offset in bytes of the next piece.
    QByteArray Muestras;
    qsizetype Enviado = 0;
    std::atomic<int> Estado{Cargando};
    bool Pendiente = false;  // a play asked for before the sound was there
    // Set under the lock by Cerrar, so that a late failure no longer calls AlFallar.
    bool Cerrando = false;
    std::function<void()> AlFallar;

    // The context goes first because it uses the loop's API. Cerrar has already stopped the thread
    // by then.
    ~TDatos() {
        if (Contexto != nullptr) pa_context_unref(Contexto);
        if (Bucle != nullptr) pa_threaded_mainloop_free(Bucle);
    }

    void Despertar() { pa_threaded_mainloop_signal(Bucle, 0); }

    void Fallar() {
        // The exchange returns the previous state, so a further failure while already Fallido does
        // not call AlFallar again.
        if (Estado.exchange(Fallido) != Fallido && !Cerrando && AlFallar) AlFallar();
        Despertar();
    }

    void Reproducir() {
        // The null device means the default output, and the invalid volume leaves the volume to
        // the server. Dropping the operation's reference below does not cancel it; its result
        // reaches Reproducido.
        pa_operation* Op = pa_context_play_sample(Contexto, Nombre.constData(), nullptr, PA_VOLUME_INVALID,
                                                  &TDatos::Reproducido, this);
        if (Op == nullptr)
            Fallar();
        else
            pa_operation_unref(Op);
    }

    // The sound is in the server's cache.
    void Subido() {
        // Listo is set before playing, because Reproducir may fail and put Fallido in its place.
        // Pendiente is a flag, not a count: several plays asked for during the upload give one.
        Estado = Listo;
        if (Pendiente) Reproducir();
        Pendiente = false;
        Despertar();
    }

    void Enviar() {
        // With 10000 bytes to send and 4096 writable each time, the pieces are 4096, 4096 and
        // 1808.
        while (Enviado < Muestras.size()) {
            const size_t Libre = pa_stream_writable_size(Subida);
            if (Libre == size_t(-1)) return Fallar();
            if (Libre == 0) return;  // more when the server asks for it
            const size_t Trozo = std::min(Libre, size_t(Muestras.size() - Enviado));
            if (pa_stream_write(Subida, Muestras.constData() + Enviado, Trozo, nullptr, 0, PA_SEEK_RELATIVE) < 0)
                return Fallar();
            Enviado += qsizetype(Trozo);
        }
        // Without removing the callback, a later request would find nothing left to send and
        // finish the upload a second time.
        pa_stream_set_write_callback(Subida, nullptr, nullptr);
        if (pa_stream_finish_upload(Subida) < 0) Fallar();
    }

    static void CambioDeContexto(pa_context* c, void* Yo) {
        auto* d = static_cast<TDatos*>(Yo);
        const pa_context_state_t s = pa_context_get_state(c);
        // The states on the way to ready are good ones and fall through both branches.
        if (s == PA_CONTEXT_READY && d->Subida == nullptr) {
            d->Subida = pa_stream_new(c, d->Nombre.constData(), &d->Formato, nullptr);
            if (d->Subida == nullptr) return d->Fallar();
            pa_stream_set_state_callback(d->Subida, &TDatos::CambioDeSubida, d);
            pa_stream_set_write_callback(d->Subida, &TDatos::Escribible, d);
            if (pa_stream_connect_upload(d->Subida, size_t(d->Muestras.size())) < 0) d->Fallar();
        } else if (!PA_CONTEXT_IS_GOOD(s)) {
            // Also reached when the connection is lost long after the upload.
            d->Fallar();
        }
    }
    static void CambioDeSubida(pa_stream* s, void* Yo) {
        auto* d = static_cast<TDatos*>(Yo);
        switch (pa_stream_get_state(s)) {
            case PA_STREAM_READY: d->Enviar(); break;
            case PA_STREAM_TERMINATED:  // the upload is complete
                // A stream that ends before all bytes were sent leaves no usable sample.
                if (d->Enviado == d->Muestras.size())
                    d->Subido();
                else
                    d->Fallar();
                break;
            case PA_STREAM_FAILED: d->Fallar(); break;
            default: break;
        }
    }
    static void Escribible(pa_stream*, size_t, void* Yo) { static_cast<TDatos*>(Yo)->Enviar(); }
    static void Vencido(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* Yo) {
        auto* d = static_cast<TDatos*>(Yo);
        if (d->Estado == Cargando) d->Fallar();
    }
    static void Reproducido(pa_context*, int Exito, void* Yo) {
        if (!Exito) static_cast<TDatos*>(Yo)->Fallar();
    }
    static void Hecho(pa_context*, int, void* Yo) { static_cast<TDatos*>(Yo)->Despertar(); }
};

namespace {

// Ends the connection: removes the sample from the server's cache (samples
// outlive their client there), disconnects and stops the loop's thread.
void Cerrar(TSalidaPulse::TDatos& d) {
    if (d.Bucle == nullptr) return;
    if (d.Contexto != nullptr) {
        pa_threaded_mainloop_lock(d.Bucle);
        d.Cerrando = true;
        if (d.Plazo != nullptr) {
            pa_threaded_mainloop_get_api(d.Bucle)->time_free(d.Plazo);
            d.Plazo = nullptr;
        }
        // The sample is in the cache only once the upload has completed, and removing it needs a
        // live connection.
        if (d.Estado == Listo && pa_context_get_state(d.Contexto) == PA_CONTEXT_READY) {
            if (pa_operation* Op =
                    pa_context_remove_sample(d.Contexto, d.Nombre.constData(), &TSalidaPulse::TDatos::Hecho, &d)) {
                const pa_usec_t Limite = pa_rtclock_now() + 500 * PA_USEC_PER_MSEC;
                // Polls because the loop's own wait has no time limit. The lock is released around
                // the sleep so that the loop's thread can process the answer.
                while (pa_operation_get_state(Op) == PA_OPERATION_RUNNING && pa_rtclock_now() < Limite) {
                    pa_threaded_mainloop_unlock(d.Bucle);
                    pa_msleep(2);
                    pa_threaded_mainloop_lock(d.Bucle);
                }
                pa_operation_unref(Op);
            }
        }
        if (d.Subida != nullptr) {
            // The callbacks are detached before disconnecting, so that closing is not taken for a
            // failure; the same goes for the context below.
            pa_stream_set_state_callback(d.Subida, nullptr, nullptr);
            pa_stream_set_write_callback(d.Subida, nullptr, nullptr);
            if (pa_stream_get_state(d.Subida) != PA_STREAM_TERMINATED) pa_stream_disconnect(d.Subida);
            pa_stream_unref(d.Subida);
            d.Subida = nullptr;
        }
        pa_context_set_state_callback(d.Contexto, nullptr, nullptr);
        pa_context_disconnect(d.Contexto);
        pa_threaded_mainloop_unlock(d.Bucle);
    }
    // Stopping joins the loop's thread, which may need the lock, so the lock must be released
    // before this.
    pa_threaded_mainloop_stop(d.Bucle);
}

// Creates the loop and the context and starts connecting; false when that
// fails at once.
bool Arrancar(TSalidaPulse::TDatos& d) {
    // A false return leaves whatever was created in d; Cerrar and the destructor release it by
    // their null checks.
    d.Bucle = pa_threaded_mainloop_new();
    if (d.Bucle == nullptr) return false;
    pa_proplist* Propiedades = pa_proplist_new();
    pa_proplist_sets(Propiedades, PA_PROP_APPLICATION_NAME, "Gemora");
    pa_proplist_sets(Propiedades, PA_PROP_APPLICATION_ICON_NAME, "gemora");
    d.Contexto = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(d.Bucle), "Gemora", Propiedades);
    pa_proplist_free(Propiedades);
    if (d.Contexto == nullptr) return false;
    pa_context_set_state_callback(d.Contexto, &TSalidaPulse::TDatos::CambioDeContexto, &d);
    // No server of our own is started where none runs.
    if (pa_context_connect(d.Contexto, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) return false;
    // Made before the thread starts, so no lock is needed yet.
    d.Plazo = pa_context_rttime_new(d.Contexto, pa_rtclock_now() + TSalidaPulse::EsperaMaximaMs * PA_USEC_PER_MSEC,
                                    &TSalidaPulse::TDatos::Vencido, &d);
    return pa_threaded_mainloop_start(d.Bucle) >= 0;
}

}  // namespace

TSalidaPulse::TSalidaPulse(std::unique_ptr<TDatos> Datos) : d(std::move(Datos)) {}

TSalidaPulse::~TSalidaPulse() { Cerrar(*d); }

std::unique_ptr<TSalidaPulse> TSalidaPulse::Abrir(const QString& Nombre, int Frecuencia, int Canales,
                                                  const QByteArray& Muestras, std::function<void()> AlFallar) {
    auto d = std::make_unique<TDatos>();
    d->Formato.format = PA_SAMPLE_S16NE;
    d->Formato.rate = uint32_t(std::max(Frecuencia, 0));
    // Clamped before narrowing: 257 channels would otherwise wrap round to 1.
    d->Formato.channels = uint8_t(std::clamp(Canales, 0, 255));
    // The samples must be whole frames: in stereo a frame is 4 bytes, so 10 bytes are refused.
    if (Canales <= 0 || Canales > int(PA_CHANNELS_MAX) || !pa_sample_spec_valid(&d->Formato) || Muestras.isEmpty() ||
        Muestras.size() > MuestraMaxima || size_t(Muestras.size()) % pa_frame_size(&d->Formato) != 0)
        return nullptr;
    d->Muestras = Muestras;
    d->AlFallar = std::move(AlFallar);
    // A name of this process's own: several copies of the game may share
    // one server.
    d->Nombre = QStringLiteral("gemora-%1-%2-%3")
                    .arg(QCoreApplication::applicationPid())
                    .arg(quintptr(d.get()), 0, 16)
                    .arg(Nombre)
                    .toUtf8();
    if (!Arrancar(*d)) d->Estado = Fallido;  // no callback yet: the caller sees it at once
    return std::unique_ptr<TSalidaPulse>(new TSalidaPulse(std::move(d)));
}

bool TSalidaPulse::Fallida() const { return d->Estado == Fallido; }

bool TSalidaPulse::Esperar() {
    // Also keeps a failed start away from the lock, as Bucle may then be null.
    if (d->Estado != Cargando) return d->Estado == Listo;
    pa_threaded_mainloop_lock(d->Bucle);
    while (d->Estado == Cargando) pa_threaded_mainloop_wait(d->Bucle);  // the deadline ends it at worst
    pa_threaded_mainloop_unlock(d->Bucle);
    return d->Estado == Listo;
}

bool TSalidaPulse::Reproducir() {
    if (d->Estado == Fallido) return false;
    pa_threaded_mainloop_lock(d->Bucle);
    // The state is read again under the lock: the upload may have ended since, and a Pendiente set
    // after Subido would never be played.
    if (d->Estado == Listo)
        d->Reproducir();
    else if (d->Estado == Cargando)
        d->Pendiente = true;
    pa_threaded_mainloop_unlock(d->Bucle);
    // Shows a request that failed at once; a refusal by the server arrives later through
    // Reproducido.
    return d->Estado != Fallido;
}

bool TSalidaPulse::HayServidor() {
    // A one-frame sound: ready only when a server took it.
    const QByteArray Silencio(2, '\0');
    std::unique_ptr<TSalidaPulse> s = Abrir(QStringLiteral("prueba"), 8000, 1, Silencio, {});
    return s != nullptr && s->Esperar();
}
