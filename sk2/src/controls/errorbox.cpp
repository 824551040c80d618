// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/errorbox.h"

#include <QApplication>
#include <QMessageBox>

namespace sk2 {

void ShowErrorBox(QWidget *parent, const QString &message)
{
    QString text = message;
    // An empty message stays empty, "Disk full" becomes "Disk full.", and text already ending in a
    // full stop is left as it is.
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), text, QMessageBox::Ok,
                    parent);
    box.exec();
}

void ShowErrorBox(QWidget *parent, const std::exception &error)
{
    // what() is read as UTF-8.
    ShowErrorBox(parent, QString::fromUtf8(error.what()));
}

void RunHandler(QWidget *parent, const std::function<void()> &work)
{
    try {
        work();
    } catch (const std::exception &error) {
        ShowErrorBox(parent, error);
    } catch (...) {
        // Anything thrown that is not a std::exception still gets a box, with a fixed message.
        ShowErrorBox(parent, QStringLiteral("Unknown error"));
    }
}

} // namespace sk2
