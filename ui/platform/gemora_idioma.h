// Qt's own texts and formats in Spanish: the file dialogs, the standard
// buttons and Qt's messages, from the translations Debian installs with Qt
// (qt6-translations-l10n), and dates and numbers in Spanish, so that they
// speak the game's language.
#pragma once

#include <QStyledItemDelegate>

class QCoreApplication;
class QFileDialog;
class QTranslator;

// Installs Qt's Spanish translations into the application, whatever the
// system's language. Returns the installed translator (owned by the
// application), or nullptr when the translations are not there: Qt's texts
// then stay in English and nothing else changes.
QTranslator* InstalarTraduccionesQt(QCoreApplication& Aplicacion);

// The language at start-up: Spanish (Spain) as the default locale, for
// dates, numbers and the kinds of file that Qt names by it; Qt's Spanish
// translations; and the few texts of Qt's file dialogs that those lack
// ("Folder"). Whatever the system's language.
void PrepararIdioma(QCoreApplication& Aplicacion);

// Qt's own file dialog writes the dates and sizes of its files in the
// system's locale: this one shows them in the default locale instead.
void AplicarIdioma(QFileDialog& Dialogo);

// How the dialog's list of files shows its sizes and dates: in the view's
// locale (the default one). Only what is shown changes: the file model, its
// sorting and the file name's completion stay Qt's.
class TFechasEnIdioma : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void initStyleOption(QStyleOptionViewItem* Opcion, const QModelIndex& Indice) const override;
};
