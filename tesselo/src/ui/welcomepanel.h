// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>

class QAction;

namespace tesselo {

// What the empty table says at a plain start: a short welcome and the three ways to begin, as buttons
// that run the menu's own commands (so they ask, fail and are guarded as the menu's do).
class WelcomePanel : public QFrame
{
    Q_OBJECT

public:
    WelcomePanel(QAction *newPicture, QAction *gallery, QAction *open, QWidget *parent);

    // Where it stands in `area`: in the middle, as wide as it likes to be or as the area is.
    QRect placeWithin(const QRect &area) const;

private:
    static constexpr int PreferredWidth = 440;
};

} // namespace tesselo
