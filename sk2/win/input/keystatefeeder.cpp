// SPDX-License-Identifier: GPL-3.0-or-later
#include "win/input/keystatefeeder.h"

#include "win/input/keytranslation.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace sk2::win {

namespace {

// A held key is known by its physical key where the platform names it, otherwise by its virtual key;
// a mouse button by the button. The tags keep the three kinds apart.
constexpr quint32 VirtualKeySource = 0x10000;
constexpr quint32 MouseButtonSource = 0x20000;

KeyEventFacts FactsOf(const QKeyEvent &event)
{
    KeyEventFacts facts;
    facts.qtKey = event.key();
    facts.keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    // The platform name decides whether the native scan code is read as an input code at all.
    facts.inputCode = InputCodeOfNativeScanCode(event.nativeScanCode(), QGuiApplication::platformName());
    return facts;
}

quint32 SourceOf(const KeyEventFacts &facts, int virtualKey)
{
    // Without an input code the tagged virtual key stands in as the source: Qt key A with no scan
    // code gives 0x10041.
    return facts.inputCode != 0 ? facts.inputCode : VirtualKeySource | static_cast<quint32>(virtualKey);
}

} // namespace

int VirtualKeyOfEvent(const QKeyEvent &event)
{
    return VirtualKeyOf(FactsOf(event));
}

KeyStateFeeder::KeyStateFeeder(KeyStateTable &keys, QObject *parent)
    : QObject(parent)
    , m_keys(keys)
{}

void KeyStateFeeder::Watch(QObject *window)
{
    window->installEventFilter(this);
}

bool KeyStateFeeder::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        KeyPressed(static_cast<const QKeyEvent &>(*event));
        break;
    case QEvent::KeyRelease:
        KeyReleased(static_cast<const QKeyEvent &>(*event));
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const Qt::MouseButton button = static_cast<const QMouseEvent &>(*event).button();
        // Qt sends a double click in place of the second press, so it must hold the button as a
        // press does.
        Press(MouseButtonSource | button, VirtualKeyOfMouseButton(button));
        break;
    }
    case QEvent::MouseButtonRelease:
        Release(MouseButtonSource | static_cast<const QMouseEvent &>(*event).button());
        break;
    case QEvent::FocusOut:
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        ReleaseAll();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void KeyStateFeeder::KeyPressed(const QKeyEvent &event)
{
    // Auto-repeats arrive as extra press and release pairs while the key is held; skipping both
    // keeps the key down.
    if (event.isAutoRepeat())
        return;
    const KeyEventFacts facts = FactsOf(event);
    const int virtualKey = VirtualKeyOf(facts);
    Press(SourceOf(facts, virtualKey), virtualKey);
}

void KeyStateFeeder::KeyReleased(const QKeyEvent &event)
{
    if (event.isAutoRepeat())
        return;
    const KeyEventFacts facts = FactsOf(event);
    // Only the source is needed; the virtual key released is the one the press recorded under it.
    Release(SourceOf(facts, VirtualKeyOf(facts)));
}

void KeyStateFeeder::Press(quint32 source, int virtualKey)
{
    // A source already held adds no second hold, and a key without a virtual key holds nothing.
    if (virtualKey == 0 || m_held.contains(source))
        return;
    m_held.insert(source, virtualKey);
    m_keys.Press(virtualKey);
}

void KeyStateFeeder::Release(quint32 source)
{
    const auto held = m_held.constFind(source);
    if (held == m_held.constEnd())
        return;
    // A release with no matching press, such as for a key pressed before watching began, changes
    // nothing.
    m_keys.Release(*held);
    m_held.erase(held);
}

void KeyStateFeeder::ReleaseAll()
{
    // Both are cleared together so no source stays recorded for a hold the table has dropped.
    m_held.clear();
    m_keys.ReleaseAll();
}

} // namespace sk2::win
