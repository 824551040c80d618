// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Answers the modal boxes and dialogs that the windows open while a test drives them.
#include <QList>
#include <QStringList>
#include <QTimer>

#include <functional>

class QDialog;
class QWidget;

namespace tesselo::testing {

// Answers every modal box or dialog that opens while it lives: message boxes are recorded and answered
// with the next answer from `answers` (OK or the default button when none is left); other dialogs are
// handed to `onDialog`, which must close them.
class ModalAnswerer
{
public:
    ModalAnswerer();
    QStringList titles;
    QStringList texts;
    QList<int> answers; // QMessageBox::StandardButton values
    std::function<void(QWidget *dialog)> onDialog;

private:
    void answer();
    QTimer m_timer;
    bool m_dialogPending = false;
    QList<QDialog *> m_inHandler; // dialogs whose handler has not returned yet
};

} // namespace tesselo::testing
