// Qt's own texts in Spanish: the file dialogs, the standard buttons and
// Qt's messages, from the translations Debian installs with Qt
// (qt6-translations-l10n), so that they speak the game's language.
#pragma once

class QCoreApplication;
class QTranslator;

// Installs Qt's Spanish translations into the application, whatever the
// system's language. Returns the installed translator (owned by the
// application), or nullptr when the translations are not there: Qt's texts
// then stay in English and nothing else changes.
QTranslator* InstalarTraduccionesQt(QCoreApplication& Aplicacion);
