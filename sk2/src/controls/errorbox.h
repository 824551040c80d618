// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The application's standard error box, the one place sk2 shows an error that stopped what the player
// asked for: an error icon, the application's name as the title, the message ended by a full stop,
// and an OK button.

#include <QString>

#include <exception>
#include <functional>

class QWidget;

namespace sk2 {

void ShowErrorBox(QWidget *parent, const QString &message);
void ShowErrorBox(QWidget *parent, const std::exception &error);

// Runs an event handler's work. An exception that leaves it is shown in the error box and the rest of
// the handler is skipped, as the application does for every handler.
void RunHandler(QWidget *parent, const std::function<void()> &work);

} // namespace sk2
