/*
 * Turns a message or an exception into a modal error box, the exception overload handing its text
 * to the string one.
 */
#include "gemora_error.h"

#include <QApplication>
#include <QMessageBox>

QString TextoError(const QString& Mensaje) {
    // "Fallo" gets a full stop; "Fallo." and "Fallo!" stay, as '!' comes before '.' by code.
    if (!Mensaje.isEmpty() && Mensaje.back().unicode() > u'.') return Mensaje + u'.';
    return Mensaje;
}

void MostrarError(QWidget* Padre, const QString& Mensaje) {
    QMessageBox Caja(QMessageBox::Critical, QApplication::applicationDisplayName(), TextoError(Mensaje),
                     QMessageBox::Ok, Padre);
    Caja.setObjectName(QStringLiteral("ErrorBox"));
    Caja.setTextFormat(Qt::PlainText);  // file names may hold '<' or '&'
    Caja.exec();
}

void MostrarError(QWidget* Padre, const std::exception& Error) { MostrarError(Padre, QString::fromUtf8(Error.what())); }
