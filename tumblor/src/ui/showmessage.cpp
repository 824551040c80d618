// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/showmessage.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace tumblor {

void ShowMessage(QWidget *parent, const QString &text)
{
    QString shown = text;
    // CR LF pairs are replaced first, so "a\r\nb" gets one line break and not two; any carriage
    // return left then becomes a newline.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), shown, QMessageBox::Ok, parent);
    box.exec();
}

void showWarning(QWidget *parent, const QString &text)
{
    // The text is shown as given, without the carriage return conversion.
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace tumblor
