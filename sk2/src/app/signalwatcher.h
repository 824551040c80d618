// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <array>
#include <csignal>
#include <cstddef>

class QSocketNotifier;

namespace sk2 {

// Turns the end of the session (SIGTERM, SIGHUP) and Ctrl+C (SIGINT) into the Qt signal `ending`,
// emitted in the event loop, where the program can end the way it ends from its menu. A signal handler
// may do next to nothing safely, so it only writes a byte into a socket pair; a notifier on the other
// end reads it in the event loop. One watcher at a time; before and after it the signals do what they
// did before, and a signal the program was started to ignore is left ignored.
class SignalWatcher : public QObject
{
    Q_OBJECT

public:
    explicit SignalWatcher(QObject *parent = nullptr);
    ~SignalWatcher() override;

    SignalWatcher(const SignalWatcher &) = delete;
    SignalWatcher &operator=(const SignalWatcher &) = delete;

signals:
    // Once for the signals that arrived since the event loop last looked; `signalNumber` is the last.
    void ending(int signalNumber);

private:
    void readSignals();

    static constexpr std::size_t WatchedCount = 3; // SIGTERM, SIGHUP, SIGINT

    int m_sockets[2] = {-1, -1};
    QSocketNotifier *m_notifier = nullptr;
    std::array<struct sigaction, WatchedCount> m_previous = {};
};

} // namespace sk2
