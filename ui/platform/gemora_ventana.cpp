#include "gemora_ventana.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QSpacerItem>
#include <QTimer>

namespace {

class TGuardia : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* Objeto, QEvent* Evento) override {
        auto* Dialogo = qobject_cast<QDialog*>(Objeto);
        if (Evento->type() == QEvent::WindowStateChange && Dialogo != nullptr && Dialogo->isMinimized()) {
            // After the window manager has finished minimising: bring back
            // the window the dialog belongs to, then the dialog over it.
            QTimer::singleShot(0, Dialogo, [Ventana = QPointer<QDialog>(Dialogo)] {
                if (Ventana == nullptr || !Ventana->isVisible()) return;
                if (QWidget* Duena = Ventana->parentWidget() ? Ventana->parentWidget()->window() : nullptr;
                    Duena != nullptr && Duena->isMinimized())
                    Duena->showNormal();
                Ventana->setWindowState(Ventana->windowState() & ~Qt::WindowMinimized);
                Ventana->show();
                Ventana->raise();
                Ventana->activateWindow();
            });
        }
        return QObject::eventFilter(Objeto, Evento);
    }
};

}  // namespace

void NuncaMinimizada(QDialog& Dialogo) { Dialogo.installEventFilter(new TGuardia(&Dialogo)); }

int AnchoParaTitulo(const QWidget& Ventana) {
    QFont Letra = QApplication::font();
    Letra.setBold(true);
    // The icon, minimise, maximise and close buttons, and the margins.
    constexpr int Botones = 150;
    return QFontMetrics(Letra).horizontalAdvance(Ventana.windowTitle()) + Botones;
}

void AnchoParaTitulo(QMessageBox& Caja) {
    // The box sizes itself to its layout when shown: a spacer across the
    // layout's last row holds it open.
    auto* Rejilla = qobject_cast<QGridLayout*>(Caja.layout());
    if (Rejilla == nullptr) return;
    Rejilla->addItem(new QSpacerItem(AnchoParaTitulo(static_cast<const QWidget&>(Caja)), 0, QSizePolicy::Minimum,
                                     QSizePolicy::Fixed),
                     Rejilla->rowCount(), 0, 1, Rejilla->columnCount());
}
