/*
 * Keeps a move's changes as records of one shape, whose two numbers mean a point or a pair by
 * kind, so the board can undo them newest first.
 */
#include "gemora_log.h"

namespace gemora {

// Needs a non-empty log; the board checks UltimoEsDe before each call.
void TLog::Sacar(TRegistro& Registro) noexcept {
    Registro = Registros.back();
    Registros.pop_back();
}

void TLog::AnotarPuesta(std::int32_t Jugada, std::int32_t Fila, std::int32_t Columna, TFicha Ficha) {
    Anotar({Jugada, rgPuesta, Fila, Columna, Ficha});
}

void TLog::AnotarQuitada(std::int32_t Jugada, std::int32_t Fila, std::int32_t Columna, TFicha Ficha) {
    Anotar({Jugada, rgQuitada, Fila, Columna, Ficha});
}

// The totals from before the move, which undo restores outright instead of re-scoring.
void TLog::AnotarPuntos(std::int32_t Jugada, std::int32_t Puntos0, std::int32_t Puntos1) {
    Anotar({Jugada, rgPuntos, Puntos0, Puntos1, Vacia});
}

void TLog::AnotarCapturas(std::int32_t Jugada, std::int32_t Capturas0, std::int32_t Capturas1) {
    Anotar({Jugada, rgCapturas, Capturas0, Capturas1, Vacia});
}

void TLog::AnotarUltima(std::int32_t Jugada, std::int32_t Fila, std::int32_t Columna) {
    Anotar({Jugada, rgUltima, Fila, Columna, Vacia});
}

}  // namespace gemora
