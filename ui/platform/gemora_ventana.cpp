#include "gemora_ventana.h"

#include <QDialog>
#include <QEvent>
#include <QPointer>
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
