// SPDX-License-Identifier: GPL-3.0-or-later
#include "race/picturepointer.h"

#include "dgc/window/screenview.h"

namespace sk2::race {

PicturePointer::PicturePointer(win::PointerService &desktop, const dgc::DGCScreenView &view)
    : m_desktop(desktop)
    , m_view(view)
{}

bool PicturePointer::MousePresent() const
{
    return m_desktop.MousePresent();
}

// Reads the desktop pointer and maps it into race-picture pixels through the view. If the desktop
// read fails, position is left untouched and false is returned.
bool PicturePointer::GetCursorPos(QPoint &position)
{
    QPoint desktop;
    if (!m_desktop.GetCursorPos(desktop))
        return false;
    position = m_view.DesktopToPicture(desktop);
    return true;
}

// The picture point is mapped to desktop coordinates before the desktop pointer moves, so
// re-centring lands over the race wherever its window sits.
bool PicturePointer::SetCursorPos(int x, int y)
{
    const QPoint desktop = m_view.PictureToDesktop(QPoint(x, y));
    return m_desktop.SetCursorPos(desktop.x(), desktop.y());
}

} // namespace sk2::race
