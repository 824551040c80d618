// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the steering setup by itself, for trying the form out without the rest of the game.
#include "setup/forms/setupform.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Skarvel II"));
    sk2::TSetupForm form;
    const int result = form.exec();
    std::printf("%s\n", result == QDialog::Accepted ? "OK" : "Cancel");
    return 0;
}
