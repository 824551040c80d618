// SPDX-License-Identifier: GPL-3.0-or-later
#include "win/input/pointerservice.h"

#include <QCursor>
#include <QGuiApplication>
#include <QInputDevice>
#include <QScreen>

namespace sk2::win {

namespace {

bool HasScreen()
{
    // A plain QCoreApplication, no application at all, or one without a screen all count as no
    // screen.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr &&
           QGuiApplication::primaryScreen() != nullptr;
}

} // namespace

bool SystemPointer::MousePresent() const
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr)
        return false;
    bool anyPointer = false;
    for (const QInputDevice *device : QInputDevice::devices()) {
        const QInputDevice::DeviceType type = device->type();
        // One mouse or touchpad settles it; other devices, keyboards aside, only show that the
        // platform does list pointing devices.
        if (type == QInputDevice::DeviceType::Mouse || type == QInputDevice::DeviceType::TouchPad)
            return true;
        anyPointer = anyPointer || device->type() != QInputDevice::DeviceType::Keyboard;
    }
    // Reached with no mouse or touchpad: true only when nothing but keyboards, or nothing, was
    // listed.
    return !anyPointer;
}

bool SystemPointer::GetCursorPos(QPoint &position)
{
    if (!HasScreen())
        return false;
    position = QCursor::pos();
    return true;
}

bool SystemPointer::SetCursorPos(int x, int y)
{
    if (!HasScreen())
        return false;
    QCursor::setPos(x, y);
    return true;
}

} // namespace sk2::win
