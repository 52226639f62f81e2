// "Estadísticas...": the games against each opponent as a table (won,
// lost, abandoned, the longest run of wins), with "Borrar" to start again
// after a confirmation.
#pragma once

#include <QDialog>

#include <functional>

#include "gemora_estadisticas.h"

class QPushButton;
class QTableWidget;

class TEstadisticasForm : public QDialog {
    Q_OBJECT
public:
    explicit TEstadisticasForm(QWidget* Parent = nullptr);

    void Mostrar(const gemora::TEstadisticas& Estadisticas);

    // Asks before the statistics are cleared; tests answer it themselves.
    std::function<bool()> Confirmar;

    QTableWidget* Tabla() const noexcept { return Cuadro; }
    QPushButton* BotonBorrar() const noexcept { return Borrar; }

signals:
    // "Borrar" was confirmed: the owner clears, keeps and shows again.
    void BorrarPedido();

private:
    QTableWidget* Cuadro;
    QPushButton* Borrar;
};
