// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/game.h"
#include "game/statuslayout.h"

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QFrame>

namespace tesselo {

class ErrorBox;

// The one-line strip along the bottom of the frame: pieces placed on the left, score and play time on
// the right. It also receives the one-second play timer, so it is the game's clock. The clock counts
// play only: while it is held (the player is away from the table) it stands still, and the part of a
// second played before the hold counts on when play goes on.
class StatusWindow : public QFrame, public PlayClock
{
    Q_OBJECT

public:
    StatusWindow(Game &game, const StatusMeasures &measures, ErrorBox &errors, QWidget *parent = nullptr);

    const StatusLayout &layout() const { return m_layout; }

    // The repaint requests of a join.
    void repaintScore();
    void repaintPieces();

    void start() override;
    void stop() override;
    // Whether the game runs its clock, held or not.
    bool isRunning() const override { return m_running; }
    void setHeld(bool held);
    bool isHeld() const { return m_held; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    int clientWidth() const { return contentsRect().width(); }
    void repaintArea(const QRect &clientArea);
    void drawLine();
    void runTimer();

    Game &m_game;
    ErrorBox &m_errors;
    StatusLayout m_layout;
    QBasicTimer m_timer;
    bool m_running = false;
    bool m_held = false;
    QElapsedTimer m_sinceTick;  // since the last tick, or since play went on after a hold
    int m_played = 0;           // ms of the current second played before a hold
    bool m_shortSecond = false; // the timer runs for the rest of a second begun before a hold
};

} // namespace tesselo
