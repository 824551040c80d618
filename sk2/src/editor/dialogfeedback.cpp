// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/dialogfeedback.h"

#include "controls/errorbox.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>

namespace sk2 {

namespace {
constexpr int PauseOver = 1;
} // namespace

// A pause that ends any other way than by its own timer was ended by the end of the session
// (QCoreApplication::exit): from then on nothing is shown, so that the program ends without a word.
void DialogFeedback::Pause(int milliseconds)
{
    if (m_sessionEnded)
        return;
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, [&loop] { loop.exit(PauseOver); });
    m_sessionEnded = loop.exec(QEventLoop::ExcludeUserInputEvents) != PauseOver;
}

void DialogFeedback::Beep()
{
    QApplication::beep();
}

void DialogFeedback::ShowError(const QString &text)
{
    if (m_sessionEnded)
        return;
    QMessageBox::critical(m_parent, QStringLiteral("Error"), text);
}

void DialogFeedback::ShowInformation(const QString &text)
{
    if (m_sessionEnded)
        return;
    QMessageBox::information(m_parent, QStringLiteral("Information"), text);
}

void DialogFeedback::ShowException(const QString &text)
{
    if (m_sessionEnded)
        return;
    ShowErrorBox(m_parent, text);
}

bool DialogFeedback::Confirm(const QString &text)
{
    if (m_sessionEnded)
        return false;
    return QMessageBox::question(m_parent, QStringLiteral("Confirm"), text,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

} // namespace sk2
