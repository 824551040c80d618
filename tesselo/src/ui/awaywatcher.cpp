// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/awaywatcher.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace tesselo {

namespace {

bool anyDialogShown()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWidget *window) {
        return qobject_cast<const QDialog *>(window) && window->isVisible();
    });
}

} // namespace

AwayWatcher::AwayWatcher(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    // Every dialog passes through here as it shows and hides: message boxes, file dialogs and the
    // game's own, from the menus, the table and the error box alike.
    qApp->installEventFilter(this);
}

AwayWatcher::~AwayWatcher()
{
    qApp->removeEventFilter(this);
}

bool AwayWatcher::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
        // A dialog is already visible when it is told it shows, and no longer when it is told it hides.
        if (qobject_cast<QDialog *>(watched))
            look();
        break;
    case QEvent::WindowStateChange:
        if (watched == m_window)
            look();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void AwayWatcher::look()
{
    const bool away = (m_window && m_window->isMinimized()) || anyDialogShown();
    if (away == m_away)
        return;
    m_away = away;
    emit awayChanged(away);
}

} // namespace tesselo
