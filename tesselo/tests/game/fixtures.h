// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small things the game's tests make for themselves: pictures, a collector of messages, and puzzle
// files changed on the way to the game.
#include "core/alerts.h"
#include "core/puzzlefile.h"
#include "game/game.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <ostream>

QT_BEGIN_NAMESPACE
// Texts in the tests' failures as text.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace tesselo::testing {

// A picture with a different colour in every pixel row and column, written as a Windows bitmap.
QString writePicture(const QTemporaryDir &dir, const QString &name, int width, int height,
                     QImage::Format format = QImage::Format_RGB888);

// The colour that writePicture gives the pixel (x, y) of a `width` x `height` picture.
QRgb pictureColour(int x, int y, int width, int height);

// A play clock that only says whether it runs: the tests make the seconds go by themselves.
class FakeClock : public PlayClock
{
public:
    void start() override { running = true; }
    void stop() override { running = false; }
    bool isRunning() const override { return running; }
    bool running = false;
};

// Collects what the game tells the player while it lives.
class MessageLog
{
public:
    MessageLog();
    QStringList titles;
    QStringList texts;
    void clear();

private:
    ScopedAlertSink m_sink;
};

// Reads the puzzle file at `path`, lets `change` work on what it holds and writes it back: a puzzle as
// play could have left it, made without playing it.
bool rewritePuzzle(const QString &path, const std::function<void(PuzzleSnapshot &)> &change);

// Every piece joined into one group led by piece 0, as the last join leaves a puzzle.
void joinAll(PuzzleSnapshot &puzzle);

} // namespace tesselo::testing
