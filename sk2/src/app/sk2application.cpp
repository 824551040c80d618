// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sk2application.h"

#include "controls/errorbox.h"

namespace sk2 {

Sk2Application::Sk2Application(int &argc, char **argv)
    : QApplication(argc, argv)
{}

bool Sk2Application::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    // Every event goes through RunHandler, so a throwing handler shows the error box over the
    // active window, and handled stays false.
    RunHandler(activeWindow(), [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace sk2
