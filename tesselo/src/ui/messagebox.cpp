// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/messagebox.h"

namespace tesselo {

namespace {

QMessageBox::Icon boxIcon(AlertIcon icon)
{
    // Every enumerator is listed without a default case; None, and any value outside the enum,
    // fall through to NoIcon.
    switch (icon) {
    case AlertIcon::Information:
        return QMessageBox::Information;
    case AlertIcon::Exclamation:
        return QMessageBox::Warning;
    case AlertIcon::Stop:
        return QMessageBox::Critical;
    case AlertIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void showMessageBox(QWidget *parent, AlertIcon icon, const QString &title, const QString &text)
{
    QMessageBox box(boxIcon(icon), title, text, QMessageBox::Ok, parent);
    box.exec();
}

QMessageBox::StandardButton ask(QWidget *parent, AlertIcon icon, const QString &title, const QString &text,
                                QMessageBox::StandardButtons buttons)
{
    QMessageBox box(boxIcon(icon), title, text, buttons, parent);
    // Escape and closing the box return Cancel when it is offered, otherwise No.
    box.setEscapeButton(buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::No);
    // exec() returns the chosen button's StandardButton value as an int.
    return QMessageBox::StandardButton(box.exec());
}

} // namespace tesselo
