#include "gemora_estadisticas_form.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TEstadisticasForm::TEstadisticasForm(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("EstadisticasForm"));
    setWindowTitle(QStringLiteral("Estadísticas"));
    Cuadro = new QTableWidget(0, 5, this);
    Cuadro->setObjectName(QStringLiteral("Tabla"));
    Cuadro->setHorizontalHeaderLabels({QStringLiteral("Oponente"), QStringLiteral("Ganadas"),
                                       QStringLiteral("Perdidas"), QStringLiteral("Abandonadas"),
                                       QStringLiteral("Mejor racha")});
    Cuadro->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Cuadro->setSelectionMode(QAbstractItemView::NoSelection);
    Cuadro->verticalHeader()->hide();
    Cuadro->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Cuadro->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    auto* Botones = new QDialogButtonBox(QDialogButtonBox::Close, this);
    Borrar = Botones->addButton(QStringLiteral("&Borrar"), QDialogButtonBox::ResetRole);
    Borrar->setObjectName(QStringLiteral("Borrar"));
    // Enter closes the table; clearing it takes a click.
    Borrar->setAutoDefault(false);
    Botones->button(QDialogButtonBox::Close)->setDefault(true);
    connect(Botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(Borrar, &QPushButton::clicked, this, [this] {
        if (Confirmar && Confirmar()) emit BorrarPedido();
    });
    Confirmar = [this] {
        return QMessageBox::question(this, QStringLiteral("Estadísticas"),
                                     QStringLiteral("¿Borrar las estadísticas de todos los oponentes?"),
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    };
    auto* Capas = new QVBoxLayout(this);
    Capas->addWidget(Cuadro);
    Capas->addWidget(Botones);
    resize(520, 240);
}

void TEstadisticasForm::Mostrar(const gemora::TEstadisticas& Estadisticas) {
    Cuadro->setRowCount(static_cast<int>(Estadisticas.Todos().size()));
    int Fila = 0;
    for (const auto& [Clave, m] : Estadisticas.Todos()) {
        Cuadro->setItem(Fila, 0, new QTableWidgetItem(QString::fromStdString(m.Nombre)));
        int Columna = 1;
        for (int n : {m.Ganadas, m.Perdidas, m.Abandonadas, m.MejorRacha}) {
            auto* Celda = new QTableWidgetItem(QString::number(n));
            Celda->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Cuadro->setItem(Fila, Columna++, Celda);
        }
        ++Fila;
    }
    Borrar->setEnabled(!Estadisticas.Vacias());
}
