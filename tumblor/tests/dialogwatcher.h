// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QStringList>
#include <QTableWidget>
#include <QTimer>

namespace tumblor::tests {

// Answers every dialog that opens while it lives, as a player would, and remembers what it was shown:
// message boxes are acknowledged (or answered with `answer` when they ask), input dialogs get `name`
// or `number` and OK, and any other dialog (the best scores) is closed.
class DialogWatcher
{
public:
    DialogWatcher()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answerOpenDialogs(); });
        m_timer.start(10);
    }

    QStringList texts;  // of the message boxes
    QStringList titles; // of the message boxes
    QStringList inputLabels;
    QStringList otherDialogs; // window titles
    // The rows of the tables the other dialogs showed, cells joined by "|"; a bold row starts with "*".
    QStringList tableRows;
    QString name = QStringLiteral("Player");
    bool cancelInput = false; // input dialogs are cancelled instead
    int number = 1;

private:
    void answerOpenDialogs()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QDialog *>(widget);
            if (!dialog || !dialog->isVisible())
                continue;
            if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
                texts.append(box->text());
                titles.append(box->windowTitle());
                box->accept();
            } else if (auto *input = qobject_cast<QInputDialog *>(dialog)) {
                inputLabels.append(input->labelText());
                if (input->inputMode() == QInputDialog::IntInput)
                    input->setIntValue(number);
                else
                    input->setTextValue(name);
                if (cancelInput)
                    input->reject();
                else
                    input->accept();
            } else {
                otherDialogs.append(dialog->windowTitle());
                if (auto *table = dialog->findChild<QTableWidget *>())
                    recordRows(*table);
                dialog->reject();
            }
        }
    }

    void recordRows(const QTableWidget &table)
    {
        for (int row = 0; row < table.rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < table.columnCount(); ++column)
                cells.append(table.item(row, column)->text());
            const bool bold = table.item(row, 0)->font().bold();
            tableRows.append((bold ? QStringLiteral("*") : QString()) + cells.join(QLatin1Char('|')));
        }
    }

    QTimer m_timer;
};

} // namespace tumblor::tests
