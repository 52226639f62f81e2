#include "gemora_zj.h"

namespace gemora {

void TZonaJuego::PonerFicha(std::int32_t Fila, std::int32_t Columna, TFicha Valor) {
    if (!Dentro(Fila, Columna)) throw EInvalidOperation("Intento de poner ficha fuera del tablero");
    Puntos[Indice(Fila, Columna)] = Valor;
}

bool TZonaJuego::Aislada(std::int32_t Fila, std::int32_t Columna) const noexcept {
    for (std::int32_t df = -1; df <= 1; ++df)
        for (std::int32_t dc = -1; dc <= 1; ++dc)
            if ((df != 0 || dc != 0) && Ficha(Fila + df, Columna + dc) != Vacia) return false;
    return true;
}

void TZonaJuego::Candidatas(TListaEstados& Lista) const {
    Lista.Vaciar();
    for (std::int32_t f = -Radio + 1; f <= Radio - 1; ++f)
        for (std::int32_t c = -Radio + 1; c <= Radio - 1; ++c)
            if (Libre(f, c) && !Aislada(f, c)) Lista.Anadir(f, c);
}

}  // namespace gemora
