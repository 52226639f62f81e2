// The application's standard error box: the error's message, the
// application's title as caption, an error icon and a single OK button.
// Handlers that meet an error (the profile file commands) catch it and show
// it here; the program then goes on as before the command.
#pragma once

#include <QString>
#include <exception>

class QWidget;

// The text the box shows: the message with a full stop added when its last
// character comes after "." by character code; an empty message stays empty.
QString TextoError(const QString& Mensaje);

// Shows the box modally over Padre (which may be null) and returns when the
// user has closed it.
void MostrarError(QWidget* Padre, const QString& Mensaje);
// The same for an exception: its message is read as UTF-8.
void MostrarError(QWidget* Padre, const std::exception& Error);
