/*
 * Builds the small fixed-size box that ends a game and refreshes it at each showing. The
 * constructor lays out the controls, opens the sound and centres the window once. FijarGanador
 * only stores the side and its colour; showEvent later turns them into the label's text and colour
 * and plays the sound. The winner must therefore be set before the dialog is shown, since a change
 * made while it is open is not drawn until the next showing.
 */
#include "gemora_end.h"

#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>

#include "gemora_imagenes.h"
#include "gemora_letra.h"
#include "gemora_sound.h"
#include "gemora_ventana.h"

const QColor TEndForm::Verde(0, 128, 0);
const QColor TEndForm::Amarillo(150, 110, 0);

TEndForm::TEndForm(QWidget& MainForm)
    : QDialog(&MainForm, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setupUi(this);
    // 156 x 97, or wider where the title would not fit in the title bar.
    setFixedSize(std::max(156, AnchoParaTitulo(*this)), 97);
    Panel1->setGeometry(0, 0, width(), 61);
    Btn_Ok->setGeometry(5, 68, width() - 11, 25);

    using namespace gemora::letra;
    FijarLetra(*Label1, QStringLiteral("Arial"), 11, Negrita, QColor(255, 0, 0));
    FijarLetra(*Lb_Ganador, QStringLiteral("Lucida Sans"), 16, Cursiva, QColor(0, 128, 0));

    Btn_Ok->setIcon(gemora::imagenes::Icono(QStringLiteral("ok.png"), QStringLiteral("ok_disabled.png")));
    Btn_Ok->setDefault(true);
    Btn_Ok->setAutoDefault(true);
    connect(Btn_Ok, &QPushButton::clicked, this, &QDialog::accept);
    NuncaMinimizada(*this);  // only the close box is asked for

    Snd_Fin = new TSoundSlot(QStringLiteral("fin.wav"), this);
    Snd_Fin->setObjectName(QStringLiteral("Snd_Fin"));
    Snd_Fin->SetWait(false);
    Snd_Fin->Open();

    // This needs the fixed size set above: at 156 x 97, rect().center() is (77, 48), which is
    // taken from the screen's centre.
    if (const QScreen* Pantalla = screen()) move(Pantalla->availableGeometry().center() - rect().center());
}

void TEndForm::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    // Spontaneous show events come from the window system, as when a window is restored; without
    // this return they would play the sound again.
    if (Event->spontaneous()) return;
    Lb_Ganador->setText(Ganador != 0 ? QStringLiteral("Oponente") : QStringLiteral("Jugador"));
    gemora::letra::Colorear(*Lb_Ganador, Amarillas ? Amarillo : Verde);
    Snd_Fin->Play();
}

void TEndForm::keyPressEvent(QKeyEvent* Event) {
    // Esc presses the OK button, like Enter: the dialog closes accepted.
    if (Event->key() == Qt::Key_Escape && Event->modifiers() == Qt::NoModifier) {
        // QDialog itself would answer Esc with reject(), so the key is taken before it gets there.
        Btn_Ok->click();
        return;
    }
    QDialog::keyPressEvent(Event);
}
