// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pointer as mouse steering sees it in the race: positions in pixels of the race picture, where
// ever the window and however large the picture is shown. Re-centring the pointer at a picture point
// therefore puts it over the race, inside the race window, in a window as on the full screen.

#include "win/input/pointerservice.h"

namespace sk2::dgc {
class DGCScreenView;
}

namespace sk2::race {

class PicturePointer final : public win::PointerService
{
public:
    // Both must outlive this pointer.
    PicturePointer(win::PointerService &desktop, const dgc::DGCScreenView &view);

    bool MousePresent() const override;
    bool GetCursorPos(QPoint &position) override;
    bool SetCursorPos(int x, int y) override;

private:
    win::PointerService &m_desktop;
    const dgc::DGCScreenView &m_view;
};

} // namespace sk2::race
