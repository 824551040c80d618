// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

namespace sk2 {

// The application object of sk2. An exception that leaves any event handler is shown in the standard
// error box instead of ending the program, and the rest of that handler is skipped.
class Sk2Application : public QApplication
{
public:
    Sk2Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace sk2
