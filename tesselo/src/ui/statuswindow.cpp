// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/statuswindow.h"

#include "ui/errorbox.h"

#include <QPainter>
#include <QTimerEvent>

#include <algorithm>

namespace tesselo {

namespace {

// Length of one tick of play time, in milliseconds.
constexpr int PlayTick = 1000; // ms
// The active border colour of the classic desktop, the strip's background.
const QColor StripColour(212, 208, 200);

} // namespace

StatusWindow::StatusWindow(Game &game, const StatusMeasures &measures, ErrorBox &errors, QWidget *parent)
    : QFrame(parent)
    , m_game(game)
    , m_errors(errors)
    , m_layout{measures}
{
    setObjectName(QStringLiteral("TesseloStatusClass"));
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setAutoFillBackground(true);
    QPalette strip = palette();
    strip.setColor(QPalette::Window, StripColour);
    setPalette(strip);
}

void StatusWindow::start()
{
    m_running = true;
    m_played = 0;
    // A held clock only records that it is running; the timer starts when setHeld(false) releases
    // it.
    if (!m_held)
        runTimer();
}

void StatusWindow::stop()
{
    m_running = false;
    m_timer.stop();
    m_played = 0;
}

void StatusWindow::setHeld(bool held)
{
    if (held == m_held)
        return;
    m_held = held;
    if (!m_running)
        return;
    if (held) {
        // Saves the part of the second already played, capped at 999 ms so the resumed interval is
        // at least 1 ms. For example, 300 ms saved plus 400 ms since the last tick gives 700, and
        // play resumes with a 300 ms interval.
        m_played = int(std::min<qint64>(PlayTick - 1, m_played + m_sinceTick.elapsed()));
        m_timer.stop();
    } else {
        runTimer();
    }
}

void StatusWindow::runTimer()
{
    // A resumed partial second is flagged so that timerEvent can restore the full one-second
    // interval after it.
    m_shortSecond = m_played > 0;
    m_timer.start(PlayTick - m_played, this);
    m_sinceTick.start();
}

void StatusWindow::repaintArea(const QRect &clientArea)
{
    update(clientArea.translated(contentsRect().topLeft()));
}

void StatusWindow::repaintScore()
{
    repaintArea(m_layout.scoreValueArea(clientWidth()));
}

void StatusWindow::repaintPieces()
{
    repaintArea(m_layout.piecesValueArea());
}

void StatusWindow::timerEvent(QTimerEvent *event)
{
    // Timers other than the play timer go to QFrame.
    if (event->timerId() != m_timer.timerId()) {
        QFrame::timerEvent(event);
        return;
    }
    m_played = 0;
    m_sinceTick.start();
    if (m_shortSecond) {
        m_shortSecond = false;
        // The short interval has run out, so the timer returns to whole seconds.
        m_timer.start(PlayTick, this);
    }
    // The tick and its repaint run under m_errors.guard with the program's title.
    m_errors.guard(QStringLiteral("Tesselo"), [this] {
        m_game.tick();
        repaintArea(m_layout.timeValueArea(clientWidth()));
    });
}

void StatusWindow::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    m_errors.guard(QStringLiteral("Tesselo"), [this] { drawLine(); });
}

void StatusWindow::drawLine()
{
    QPainter painter(this);
    // Drawing in client coordinates, inside the frame's border, matches the translation that
    // repaintArea applies.
    painter.translate(contentsRect().topLeft());
    painter.setPen(Qt::black);
    const int cw = clientWidth();
    const int top = 4;
    // The text band starts 4 px down and is one line high.
    const int bottom = m_layout.m.lineH + 4;
    auto text = [&](int left, const QString &s) {
        painter.drawText(QRect(left, top, cw - left, bottom - top), Qt::AlignLeft | Qt::AlignTop, s);
    };
    const Puzzle &puzzle = m_game.puzzle();
    painter.drawText(m_layout.piecesText(), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("Pieces Placed: %1/%2").arg(puzzle.placed()).arg(puzzle.total()));
    text(m_layout.rightPartLeft(cw), QStringLiteral("Score: "));
    text(m_layout.scoreValueLeft(cw), QString::number(puzzle.score()));
    text(m_layout.timeLabelLeft(cw), QStringLiteral("Time: "));
    text(m_layout.timeValueLeft(cw), QString::number(puzzle.elapsed()));
}

} // namespace tesselo
