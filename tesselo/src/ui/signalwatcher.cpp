// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/signalwatcher.h"

#include <QSocketNotifier>

#include <cerrno>
#include <system_error>

#include <sys/socket.h>
#include <unistd.h>

namespace tesselo {

namespace {

constexpr std::array WatchedSignals = {SIGTERM, SIGHUP, SIGINT};

// The write end of the watcher's socket pair. A signal handler reaches nothing but process-wide
// values; this one is set only while the watcher exists.
volatile std::sig_atomic_t signalSocket = -1;

extern "C" void writeSignal(int signalNumber)
{
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signalNumber);
    // When the socket is full, signals are waiting to be read already: this one adds nothing.
    [[maybe_unused]] const ssize_t written = ::write(signalSocket, &byte, 1);
    errno = savedErrno;
}

} // namespace

SignalWatcher::SignalWatcher(QObject *parent)
    : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, m_sockets) != 0)
        throw std::system_error(errno, std::generic_category(), "socketpair");
    signalSocket = m_sockets[0];
    m_notifier = new QSocketNotifier(m_sockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SignalWatcher::readSignals);

    struct sigaction action = {};
    action.sa_handler = writeSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART; // the program's own reads and writes go on as if nothing happened
    static_assert(WatchedSignals.size() == WatchedCount);
    for (std::size_t i = 0; i < WatchedCount; ++i) {
        ::sigaction(WatchedSignals[i], nullptr, &m_previous[i]);
        // A signal the program was started to ignore (nohup, a background job of a shell) stays so.
        if (m_previous[i].sa_handler != SIG_IGN)
            ::sigaction(WatchedSignals[i], &action, nullptr);
    }
}

SignalWatcher::~SignalWatcher()
{
    for (std::size_t i = 0; i < WatchedCount; ++i)
        ::sigaction(WatchedSignals[i], &m_previous[i], nullptr);
    signalSocket = -1;
    delete m_notifier;
    ::close(m_sockets[0]);
    ::close(m_sockets[1]);
}

void SignalWatcher::readSignals()
{
    unsigned char byte = 0;
    int last = 0;
    while (::read(m_sockets[1], &byte, 1) == 1)
        last = byte;
    if (last != 0)
        emit ending(last);
}

} // namespace tesselo
