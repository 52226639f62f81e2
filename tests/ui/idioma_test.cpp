// Qt's own texts in Spanish: with Qt's translations installed, the profile
// file dialogs and the message boxes speak the game's language; after the
// start-up's language, the file dialogs' types, dates and sizes too.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QTreeView>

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

    TDialogoArchivo Abrir(nullptr, QStringLiteral("Seleccion de oponente"), QStringLiteral("noname.ia"),
                          QFileDialog::AcceptOpen);
    TDialogoArchivo Guardar(nullptr, QStringLiteral("Guardar oponente"), QStringLiteral("noname.gia"),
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

// The start-up's language: Spanish is the default locale, and a file dialog
// names a folder, a kind of file, a date and a size in Spanish, whatever the
// system's language (the tests run in the C locale).
TEST(QtTexts, StartUpMakesSpanishTheDefaultLocale) {
    const QLocale Antes;
    const QList<QTranslator*> Previos = QCoreApplication::instance()->findChildren<QTranslator*>();
    PrepararIdioma(*QCoreApplication::instance());
    EXPECT_EQ(QLocale().language(), QLocale::Spanish);
    EXPECT_EQ(QLocale().monthName(12), QStringLiteral("diciembre"));

    QTemporaryDir Carpeta;
    ASSERT_TRUE(Carpeta.isValid());
    ASSERT_TRUE(QDir(Carpeta.path()).mkdir(QStringLiteral("partidas")));
    QFile Texto(Carpeta.filePath(QStringLiteral("notas.txt")));
    ASSERT_TRUE(Texto.open(QIODevice::WriteOnly));
    Texto.write(QByteArray(3000, 'x'));
    Texto.close();
    struct TFila {
        QString Tamano, Tipo, Fecha;
    };
    QMap<QString, TFila> Filas;
    {
        TDialogoArchivo Dialogo(nullptr, QStringLiteral("Abrir partida"), Carpeta.filePath(QStringLiteral("a.gpa")),
                                QFileDialog::AcceptOpen, QStringLiteral("Todos (*)"), QStringLiteral("gpa"));
        Dialogo.setDirectory(Carpeta.path());
        auto* Vista = Dialogo.findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(Vista, nullptr);
        const QAbstractItemModel* Modelo = Vista->model();
        // What the view shows of a cell: its delegate's text.
        auto Mostrado = [Vista](const QModelIndex& Celda) {
            QStyleOptionViewItem Opcion;
            Opcion.initFrom(Vista);
            Opcion.locale = Vista->locale();
            auto* Delegado = qobject_cast<QStyledItemDelegate*>(Vista->itemDelegateForIndex(Celda));
            if (auto* Propio = qobject_cast<TFechasEnIdioma*>(Delegado)) {
                Propio->initStyleOption(&Opcion, Celda);
                return Opcion.text;
            }
            return Celda.data().toString();
        };
        // The file list fills in on Qt's own thread; the kinds come last.
        auto Leer = [&] {
            Filas.clear();
            const QModelIndex Raiz = Vista->rootIndex();
            for (int f = 0; f < Modelo->rowCount(Raiz); ++f) {
                auto Celda = [&](int c) { return Mostrado(Modelo->index(f, c, Raiz)); };
                Filas[Celda(0)] = {Celda(1), Celda(2), Celda(3)};
            }
            return Filas.size() == 2 && !Filas[QStringLiteral("partidas")].Tipo.isEmpty() &&
                   !Filas[QStringLiteral("notas.txt")].Tipo.isEmpty();
        };
        EXPECT_TRUE(QTest::qWaitFor(Leer, 10000)) << Filas.keys().join(u'|').toStdString();
    }
    const QDateTime Fecha = QFileInfo(Texto.fileName()).lastModified();

    QLocale::setDefault(Antes);
    for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>())
        if (!Previos.contains(t)) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }

    const TFila Notas = Filas.value(QStringLiteral("notas.txt"));
    EXPECT_EQ(Filas.value(QStringLiteral("partidas")).Tipo, QStringLiteral("Carpeta"));
    EXPECT_NE(Notas.Tipo, QStringLiteral("plain text document"));
    EXPECT_EQ(Notas.Tamano, QStringLiteral("2,93 KiB"));
    EXPECT_EQ(Notas.Fecha, QLocale(QLocale::Spanish, QLocale::Spain).toString(Fecha, QLocale::ShortFormat));
    EXPECT_NE(Notas.Fecha, QLocale::c().toString(Fecha, QLocale::ShortFormat));
}

}  // namespace
