// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace tesselo {

// The error box of the game's event handlers. A handler runs through guard(): an exception that leaves
// it (memory running out, or any other fault) ends the handler there, and once it has returned the
// box shows what went wrong under the handler's title. The program goes on. One box at a time: what
// goes wrong while one is open is not stacked on top of it.
class ErrorBox : public QObject
{
    Q_OBJECT

public:
    explicit ErrorBox(QWidget *parent);

    void guard(const QString &title, const std::function<void()> &handler);

private:
    void show(const QString &title, const QString &text);

    QPointer<QWidget> m_parent;
    bool m_showing = false;
};

} // namespace tesselo
