// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace tesselo {

// Tells when the player is away from the table: while a dialog or message box of the game is open,
// whichever command opened it, and while the game's window is minimised. The play clock stands still
// meanwhile.
class AwayWatcher : public QObject
{
    Q_OBJECT

public:
    explicit AwayWatcher(QWidget *window);
    ~AwayWatcher() override;

    bool isAway() const { return m_away; }

signals:
    void awayChanged(bool away);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void look();

    QPointer<QWidget> m_window;
    bool m_away = false;
};

} // namespace tesselo
