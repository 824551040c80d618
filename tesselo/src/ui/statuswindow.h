// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/game.h"
#include "game/statuslayout.h"

#include <QBasicTimer>
#include <QFrame>

namespace tesselo {

class ErrorBox;

// The one-line strip along the bottom of the frame: pieces placed on the left, score and play time on
// the right. It also receives the one-second play timer, so it is the game's clock.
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
    bool isRunning() const override { return m_timer.isActive(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    int clientWidth() const { return contentsRect().width(); }
    void repaintArea(const QRect &clientArea);
    void drawLine();

    Game &m_game;
    ErrorBox &m_errors;
    StatusLayout m_layout;
    QBasicTimer m_timer;
};

} // namespace tesselo
