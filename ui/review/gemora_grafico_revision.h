// The graph of a reviewed game: side 0's chance of winning (0 to 100 %) at
// the start and after each move, one point per move from left to right,
// the marked moves in their mark's colour and the move shown ringed. A
// click picks the move nearest to it.
#pragma once

#include <QWidget>

#include <vector>

#include "gemora_revision.h"

class TGraficoRevision : public QWidget {
    Q_OBJECT
public:
    explicit TGraficoRevision(QWidget* Parent = nullptr);

    // Puntos[0] is the chance before the first move, Puntos[k] after move
    // k, in thousandths; Marcas[k - 1] the mark of move k.
    void Mostrar(std::vector<int> Puntos, std::vector<gemora::TMarca> Marcas);
    const std::vector<int>& Puntos() const noexcept { return Valores; }
    // The move ringed (from 1), or 0 for none.
    void Seleccionar(int Jugada);
    int Seleccionada() const noexcept { return Elegida; }
    // Where the point of move k (0: the start) is drawn.
    QPointF Lugar(int k) const;

    QSize sizeHint() const override { return {240, 120}; }

signals:
    // A click chose move k, from 1.
    void JugadaElegida(int Jugada);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;

private:
    QRectF Area() const;

    std::vector<int> Valores;
    std::vector<gemora::TMarca> Marcas;
    int Elegida = 0;
};

// The colour of a mark, in the list and the graph.
QColor ColorMarca(gemora::TMarca Marca);
