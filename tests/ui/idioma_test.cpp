// Qt's own texts in Spanish: with Qt's translations installed, the profile
// file dialogs and the message boxes speak the game's language.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include "gemora_idioma.h"
#include "gemora_oponente.h"

namespace {

// The texts of the dialog's labels and buttons, by object name for the
// labels and by role for the buttons.
QStringList Textos(QFileDialog& Dialogo) {
    QStringList t;
    for (const char* Nombre : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
        if (auto* Etiqueta = Dialogo.findChild<QLabel*>(QString::fromLatin1(Nombre))) t << Etiqueta->text();
    if (auto* Botones = Dialogo.findChild<QDialogButtonBox*>())
        for (QAbstractButton* b : Botones->buttons()) t << b->text();
    return t;
}

TEST(QtTexts, FileDialogsAndMessageBoxesSpeakSpanish) {
    QTranslator* Traductor = InstalarTraduccionesQt(*QCoreApplication::instance());
    ASSERT_NE(Traductor, nullptr) << "Qt's Spanish translations (qt6-translations-l10n) are missing";

    TDialogoOponente Abrir(nullptr, QStringLiteral("Seleccion de oponente"), QStringLiteral("noname.ia"),
                           QFileDialog::AcceptOpen);
    TDialogoOponente Guardar(nullptr, QStringLiteral("Guardar oponente"), QStringLiteral("noname.gia"),
                             QFileDialog::AcceptSave);
    const QStringList EnAbrir = Textos(Abrir), EnGuardar = Textos(Guardar);
    QMessageBox Caja(QMessageBox::Information, QStringLiteral("ATENCION"), QStringLiteral("4 en linea"),
                     QMessageBox::Ok);
    const QString Ok = Caja.button(QMessageBox::Ok)->text();

    QCoreApplication::removeTranslator(Traductor);
    delete Traductor;

    EXPECT_EQ(EnAbrir.size(), 5) << EnAbrir.join(u'|').toStdString();
    for (const QString& Ingles : {QStringLiteral("Look in:"), QStringLiteral("File &name:"),
                                  QStringLiteral("Files of type:"), QStringLiteral("&Open"), QStringLiteral("Cancel")})
        EXPECT_FALSE(EnAbrir.contains(Ingles)) << Ingles.toStdString() << " in " << EnAbrir.join(u'|').toStdString();
    EXPECT_FALSE(EnGuardar.contains(QStringLiteral("&Save"))) << EnGuardar.join(u'|').toStdString();
    EXPECT_TRUE(EnAbrir.contains(QStringLiteral("Ver en:"))) << EnAbrir.join(u'|').toStdString();
    EXPECT_EQ(Ok, QStringLiteral("Aceptar"));
}

}  // namespace
