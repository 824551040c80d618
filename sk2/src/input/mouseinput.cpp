// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/mouseinput.h"

#include "win/input/virtualkeys.h"

#include <cstdlib>

namespace sk2 {

namespace {

// The point Recentre puts both the pointer and the reference at, so travel after a re-centre is
// measured from here.
const QPoint RecentredPosition(400, 400);

} // namespace

// The services are bound in the initialiser list before the body runs, which Init needs because it
// reads the pointer through m_pointer.
TMouseInput::TMouseInput(std::int32_t cursorMode, std::int32_t sensitivity,
                         const win::InputServices &services)
    : CursorMode(cursorMode)
    , m_pointer(services.pointer)
    , m_keys(services.keys)
    , m_trace(services.trace)
{
    Init(sensitivity);
}

void TMouseInput::Init(std::int32_t sensitivity)
{
    // MousePresent is kept as the service reports it, even when reading the reference below then
    // fails.
    MousePresent = m_pointer.MousePresent();
    // Without a reference every travel would be measured from the screen's corner, so a pointer that
    // cannot be read leaves the mouse unusable rather than steering on its own.
    const bool hasReference = MousePresent && m_pointer.GetCursorPos(RefPos);
    // IsNear uses a strict less-than, so travel of exactly Threshold pixels already counts: with
    // Threshold 10 and RefPos.y 400, a cursor at y 390 is not near and makes Up true.
    Threshold = sensitivity;
    Available = hasReference;
}

bool TMouseInput::Up()
{
    // When the pointer cannot be read, CurPos and NearY keep their earlier values and no direction
    // is reported.
    if (!Available || !ReadPointer())
        return false;
    NearY = IsNear(RefPos.y(), CurPos.y());
    // The y axis grows downwards, so a cursor above the reference has the smaller y.
    const bool result = CurPos.y() < RefPos.y() && !NearY;
    // The position line is built before the trace so that a detected move is logged with both
    // points.
    DebugText = PositionLine();
    if (result)
        m_trace(QStringLiteral("mouse north ") + DebugText);
    return result;
}

bool TMouseInput::Down()
{
    if (!Available || !ReadPointer())
        return false;
    NearY = IsNear(RefPos.y(), CurPos.y());
    // Down neither re-centres nor resets the reference, so once reached it stays true until a
    // horizontal re-centre in mode 1 moves RefPos.
    const bool result = RefPos.y() < CurPos.y() && !NearY;
    if (result)
        m_trace(QStringLiteral("mouse south get true "));
    return result;
}

bool TMouseInput::Right()
{
    if (!Available || !ReadPointer())
        return false;
    NearX = IsNear(RefPos.x(), CurPos.x());
    const bool result = RefPos.x() < CurPos.x() && !NearX;
    // The comparison is made before re-centring, so this call still reports the movement; the next
    // call measures from (400, 400).
    if (result && CursorMode == 1)
        Recentre();
    if (result)
        m_trace(QStringLiteral("mouse east get true "));
    return result;
}

bool TMouseInput::Left()
{
    if (!Available || !ReadPointer())
        return false;
    NearX = IsNear(RefPos.x(), CurPos.x());
    const bool result = CurPos.x() < RefPos.x() && !NearX;
    DebugText = PositionLine();
    // Left re-centres as Right does, so in mode 1 each detected horizontal step starts the next
    // measurement afresh.
    if (result && CursorMode == 1)
        Recentre();
    if (result)
        m_trace(QStringLiteral("mouse west ") + DebugText);
    return result;
}

bool TMouseInput::Fire1()
{
    // Bit 0x8000 of the asynchronous key state is set while the button is held down; the other
    // bits are ignored.
    return (win::GetAsyncKeyState(m_keys, win::VK_LBUTTON) & 0x8000) != 0;
}

bool TMouseInput::Fire2()
{
    return (win::GetAsyncKeyState(m_keys, win::VK_RBUTTON) & 0x8000) != 0;
}

bool TMouseInput::ReadPointer()
{
    return m_pointer.GetCursorPos(CurPos);
}

bool TMouseInput::IsNear(int reference, int current) const
{
    // Widened to long long so that the difference of two extreme ints cannot overflow before the
    // absolute value is taken.
    return std::llabs(static_cast<long long>(reference) - current) < Threshold;
}

void TMouseInput::Recentre()
{
    // CurPos, the pointer and RefPos are all set to the same point, so the next read starts with
    // zero travel on both axes.
    CurPos = RecentredPosition;
    m_pointer.SetCursorPos(RecentredPosition.x(), RecentredPosition.y());
    RefPos = RecentredPosition;
}

QString TMouseInput::PositionLine() const
{
    // %.4d pads each coordinate to at least four digits, so a cursor at x 37 shows as 0037.
    return QString::asprintf("cx= %.4d cy= %.4d :: mx= %.4d my= %.4d", CurPos.x(), CurPos.y(), RefPos.x(),
                             RefPos.y());
}

} // namespace sk2
