#include "About.h"

#include <algorithm>

#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>

#include "gemora_imagenes.h"
#include "gemora_letra.h"
#include "gemora_sound.h"
#include "gemora_ventana.h"

TAboutBox::TAboutBox(QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setupUi(this);
    setFixedSize(411, 323);

    // "MS Sans Serif" 11 pixels, black, for the whole box; the title button
    // in bold "Algerian" 48 pixels. Qt takes the nearest font it has.
    using namespace gemora::letra;
    const auto Textos = {QPalette::WindowText, QPalette::ButtonText};
    FijarLetra(*this, QStringLiteral("MS Sans Serif"), 11, Normal, Qt::black, Textos);
    QFont Titulo = Letra(QStringLiteral("Algerian"), 48, Negrita);
    // A wider font standing in for the missing one is narrowed to fit the
    // button rather than clipped.
    const int Ancho = QFontMetrics(Titulo).horizontalAdvance(Btn_Ok->text());
    const int Cabe = Btn_Ok->width() - 6;
    if (Ancho > Cabe) Titulo.setStretch(std::max(50, 100 * Cabe / Ancho));
    Btn_Ok->setFont(Titulo);
    QFont Encabezado = font();
    Encabezado.setBold(true);
    Encabezado.setUnderline(true);
    Label2->setFont(Encabezado);
    // Yellow on a dark red band, so that it can be read beside the picture.
    Colorear(*Label2, QColor(255, 255, 0), Textos);
    Label2->setAutoFillBackground(true);
    QPalette Fondo = Label2->palette();
    Fondo.setColor(QPalette::Window, QColor(112, 24, 16));
    Label2->setPalette(Fondo);
    Label2->setAlignment(Qt::AlignCenter);
    Colorear(*Label3, QColor(128, 0, 0), Textos);    // maroon
    Colorear(*Label4, QColor(0, 128, 128), Textos);  // teal

    // The picture at the screen's pixel ratio.
    ProgramIcon->setPixmap(gemora::imagenes::Dibujo(QStringLiteral("about.png"), devicePixelRatioF()));

    connect(Btn_Ok, &QToolButton::clicked, this, &TAboutBox::Btn_OkClick);
    // Only the close box is asked for; where the window manager adds a
    // minimise button anyway, the box never hides the game.
    NuncaMinimizada(*this);

    Snd_Logo = new TSoundSlot(QStringLiteral("logo.wav"), this);
    Snd_Logo->setObjectName(QStringLiteral("Snd_Logo"));
    Snd_Logo->SetWait(false);
    Snd_Logo->Open();

    if (const QScreen* Pantalla = screen()) move(Pantalla->availableGeometry().center() - rect().center());
}

void TAboutBox::Btn_OkClick() { accept(); }

void TAboutBox::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
        Btn_Ok->animateClick();
        return;
    }
    QDialog::keyPressEvent(Event);
}

void TAboutBox::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    if (!Event->spontaneous()) {
        Btn_Ok->setFocus();
        Snd_Logo->Play();
    }
}
