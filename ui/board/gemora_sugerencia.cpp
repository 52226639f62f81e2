/*
 * Blinks a frame on one point: a repeating timer drives Cambiar, which toggles the frame until its
 * tick count runs out.
 */
#include "gemora_sugerencia.h"

#include "gemora_marco.h"

TSugerencia::TSugerencia(TGeometriaTablero& Vista, QObject* Parent)
    : QObject(Parent), Marco(new TMarcoPunto(Vista, gemora::imagenes::MarcoSugerencia(), this)) {
    Parpadeo.setInterval(Intervalo);
    connect(&Parpadeo, &QTimer::timeout, this, &TSugerencia::Cambiar);
}

void TSugerencia::Mostrar(std::int32_t Fila, std::int32_t Columna) {
    Marco->Poner(Fila, Columna);
    // Zeroing the count and restarting the timer gives a repeated suggestion its full run.
    Cambios = 0;
    Parpadeo.start();
}

std::int32_t TSugerencia::Fila() const noexcept { return Marco->Fila(); }
std::int32_t TSugerencia::Columna() const noexcept { return Marco->Columna(); }

void TSugerencia::Ocultar() {
    Parpadeo.stop();
    Marco->Quitar();
}

// 3000 / 250 gives 12 ticks: odd ones hide, even ones show, the twelfth stops the timer.
void TSugerencia::Cambiar() {
    // Shown and hidden in turn; it ends hidden.
    if (++Cambios >= Duracion / Intervalo) {
        Ocultar();
        return;
    }
    if (Marco->Visible())
        Marco->Quitar();
    else
        Marco->Poner(Marco->Fila(), Marco->Columna());
}
