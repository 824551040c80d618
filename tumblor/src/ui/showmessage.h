// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;
class QWidget;

namespace tumblor {

// The standard message box: the application's name as its title, the text and an OK button. As in the
// original message box, a lone carriage return in the text starts a new line.
void ShowMessage(QWidget *parent, const QString &text);

// A problem the player should know about (a file that cannot be read or saved), with the warning icon.
void showWarning(QWidget *parent, const QString &text);

} // namespace tumblor
