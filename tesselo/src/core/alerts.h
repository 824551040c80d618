// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How code without windows tells the player something: a message box with a title, a text and an icon.
// The program installs the one sink that shows the boxes, and tests install one that records them. It
// is the process's single message hook, like Qt's message handler: the allocation routine and the
// readers deep below the game report through it without being handed a window.
#include <QString>

#include <functional>

namespace tesselo {

enum class AlertIcon { None, Information, Exclamation, Stop };

using AlertSink = std::function<void(AlertIcon icon, const QString &title, const QString &text)>;

// Sets where alerts go and returns where they went before. Without a sink they are dropped.
AlertSink setAlertSink(AlertSink sink);

void showAlert(AlertIcon icon, const QString &title, const QString &text);

// Sends alerts to `sink` for as long as it lives, then to wherever they went before.
class ScopedAlertSink
{
public:
    explicit ScopedAlertSink(AlertSink sink)
        : m_previous(setAlertSink(std::move(sink)))
    {}
    ~ScopedAlertSink() { setAlertSink(std::move(m_previous)); }
    ScopedAlertSink(const ScopedAlertSink &) = delete;
    ScopedAlertSink &operator=(const ScopedAlertSink &) = delete;

private:
    AlertSink m_previous;
};

} // namespace tesselo
