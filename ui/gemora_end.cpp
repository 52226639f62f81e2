/*
 * Sets up the end-of-game dialog once, in its constructor, and refreshes it on each showing. The
 * winner is read from the main window's game at that moment, so the turn must still be the
 * winner's when the dialog opens.
 */
#include "gemora_end.h"

#include <QFont>
#include <QKeyEvent>
#include <QPalette>
#include <QScreen>
#include <QShowEvent>

#include "gemora_imagenes.h"
#include "gemora_main.h"
#include "gemora_sound.h"
#include "gemora_ventana.h"

namespace {

void Estilo(QLabel* Etiqueta, const QString& Familia, int Pixeles, const QColor& Color) {
    QFont F(Familia);
    F.setPixelSize(Pixeles);
    Etiqueta->setFont(F);
    QPalette Paleta = Etiqueta->palette();
    Paleta.setColor(QPalette::WindowText, Color);
    Etiqueta->setPalette(Paleta);
}

}  // namespace

TEndForm::TEndForm(TMainForm& MainForm)
    : QDialog(&MainForm, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Principal(MainForm) {
    setupUi(this);
    setFixedSize(156, 97);

    Estilo(Label1, QStringLiteral("Arial"), 11, QColor(255, 0, 0));
    // The font is copied, changed and set again, because a label hands out its font read-only.
    QFont Negrita = Label1->font();
    Negrita.setBold(true);
    Label1->setFont(Negrita);
    Estilo(Lb_Ganador, QStringLiteral("Lucida Sans"), 16, QColor(0, 128, 0));
    QFont Cursiva = Lb_Ganador->font();
    Cursiva.setItalic(true);
    Lb_Ganador->setFont(Cursiva);

    Btn_Ok->setIcon(gemora::imagenes::Icono(QStringLiteral("ok.png"), QStringLiteral("ok_disabled.png")));
    Btn_Ok->setDefault(true);
    Btn_Ok->setAutoDefault(true);
    connect(Btn_Ok, &QPushButton::clicked, this, &QDialog::accept);
    NuncaMinimizada(*this);  // only the close box is asked for

    Snd_Fin = new TSoundSlot(QStringLiteral("fin.wav"), this);
    Snd_Fin->setObjectName(QStringLiteral("Snd_Fin"));
    Snd_Fin->SetWait(false);
    Snd_Fin->Open();

    // The fixed size makes rect() valid before the first showing: its centre is (77, 48), so a
    // free area of 1920 by 1080 at the origin puts the dialog at (959 - 77, 539 - 48) = (882,
    // 491).
    if (const QScreen* Pantalla = screen())
        move(Pantalla->availableGeometry().center() - rect().center());
}

void TEndForm::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    // A spontaneous event comes from the window system, as when a minimized window is restored; it
    // must not play the sound again.
    if (Event->spontaneous()) return;
    Lb_Ganador->setText(Principal.Partida.Turno != 0 ? QStringLiteral("Oponente") : QStringLiteral("Jugador"));
    Snd_Fin->Play();
}

void TEndForm::keyPressEvent(QKeyEvent* Event) {
    // Esc presses the OK button, like Enter: the dialog closes accepted.
    if (Event->key() == Qt::Key_Escape && Event->modifiers() == Qt::NoModifier) {
        // QDialog's own handling of Esc would reject the dialog instead.
        Btn_Ok->click();
        return;
    }
    QDialog::keyPressEvent(Event);
}
