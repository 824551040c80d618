// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/dialogfeedback.h"

#include "controls/errorbox.h"
#include "controls/question.h"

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

EditorFeedback::Answer DialogFeedback::Confirm(const QString &text)
{
    if (m_sessionEnded)
        return Answer::Unanswered;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), text, QMessageBox::Yes | QMessageBox::No,
                    m_parent);
    box.setDefaultButton(QMessageBox::No);
    const std::optional<QMessageBox::StandardButton> answer = AskPlayer(box);
    if (!answer) {
        m_sessionEnded = true;
        return Answer::Unanswered;
    }
    return *answer == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

} // namespace sk2
