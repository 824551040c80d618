// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/question.h"

#include <QAbstractButton>

namespace sk2 {

std::optional<QMessageBox::StandardButton> AskPlayer(QMessageBox &box)
{
    box.exec();
    // QCoreApplication::exit ends the box's event loop without a button: that is no answer at all,
    // whatever exec() returned.
    QAbstractButton *pressed = box.clickedButton();
    if (!pressed)
        return std::nullopt;
    return box.standardButton(pressed);
}

} // namespace sk2
