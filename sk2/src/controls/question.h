// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A question put to the player before sk2 changes one of their files. Only a button the player pressed
// is an answer: when the box closes without one, because the session ended under it, the question was
// not answered, and the caller changes nothing.

#include <QMessageBox>

#include <optional>

namespace sk2 {

// Shows the box modally and returns the standard button the player pressed (Escape and the title
// bar's close button press the box's escape button); none when the box was closed without a press.
std::optional<QMessageBox::StandardButton> AskPlayer(QMessageBox &box);

} // namespace sk2
