// The computer's suggestion for the person to move, shown for a few seconds
// as a blinking frame on its point. It only marks the point: nothing is
// played and the game does not change.
#pragma once

#include <QObject>
#include <QTimer>

#include <cstdint>

class TMarcoPunto;
class TGeometriaTablero;

class TSugerencia : public QObject {
    Q_OBJECT
public:
    // How long the frame blinks, and how fast.
    static constexpr int Duracion = 3000;
    static constexpr int Intervalo = 250;

    TSugerencia(TGeometriaTablero& Vista, QObject* Parent);

    // Starts blinking on the point (a blinking one elsewhere stops).
    void Mostrar(std::int32_t Fila, std::int32_t Columna);
    // Stops blinking and takes the frame off.
    void Ocultar();
    bool Activa() const noexcept { return Parpadeo.isActive(); }
    // The point suggested last.
    std::int32_t Fila() const noexcept;
    std::int32_t Columna() const noexcept;

private:
    void Cambiar();

    TMarcoPunto* Marco;
    QTimer Parpadeo;
    int Cambios = 0;
};
