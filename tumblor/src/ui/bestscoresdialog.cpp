// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/bestscoresdialog.h"

#include "store/bestscores.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tumblor {

namespace {

// Only enabled: the cell can be neither selected nor edited.
QTableWidgetItem *cell(const QString &text, Qt::Alignment alignment)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

QTableWidget *scoreTable(const BestScores &scores, int highlight, QWidget *parent)
{
    // One row per entry and five columns: place, score, board, date and name.
    auto *table = new QTableWidget(static_cast<int>(scores.entries().size()), 5, parent);
    table->setObjectName(QStringLiteral("bestscores"));
    table->setHorizontalHeaderLabels({BestScoresDialog::tr("#"), BestScoresDialog::tr("Score"),
                                      BestScoresDialog::tr("Board"), BestScoresDialog::tr("Date"),
                                      BestScoresDialog::tr("Name")});
    table->verticalHeader()->hide();
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    const QLocale locale;
    for (int row = 0; row < table->rowCount(); ++row) {
        const ScoreEntry &entry = scores.entries()[row];
        // Places are shown from 1, while row and highlight count from 0.
        table->setItem(row, 0, cell(QString::number(row + 1), Qt::AlignRight));
        table->setItem(row, 1, cell(QString::number(entry.score), Qt::AlignRight));
        table->setItem(row, 2, cell(QString::number(entry.boardNumber), Qt::AlignRight));
        // Dates are kept in UTC and shown in local time, in the locale's short format.
        table->setItem(row, 3, cell(locale.toString(entry.date.toLocalTime(), QLocale::ShortFormat), Qt::AlignLeft));
        table->setItem(row, 4, cell(entry.name, Qt::AlignLeft));
        // A highlight of -1, or any place past the last row, picks out no row.
        if (row == highlight) {
            for (int column = 0; column < table->columnCount(); ++column) {
                // The font and colours are set on each item, because the table allows no selection
                // that could show the row as highlighted.
                QFont bold = table->font();
                bold.setBold(true);
                table->item(row, column)->setFont(bold);
                table->item(row, column)->setBackground(table->palette().highlight());
                table->item(row, column)->setForeground(table->palette().highlightedText());
            }
        }
    }
    // Columns fit their contents first; the last one then stretches over any width left.
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

} // namespace

BestScoresDialog::BestScoresDialog(const BestScores &scores, int highlight, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Best Scores"));
    auto *layout = new QVBoxLayout(this);
    // An empty table is shown as a sentence instead of a table with no rows.
    if (scores.entries().isEmpty()) {
        layout->addWidget(new QLabel(tr("No game has been won or played to its end yet."), this));
    } else {
        QTableWidget *table = scoreTable(scores, highlight, this);
        layout->addWidget(table);
        // Sets the width to the columns' total width plus 80 pixels.
        table->setMinimumWidth(table->horizontalHeader()->length() + 80);
        // The rows' total height plus the header and 4 pixels, so that every row shows without
        // scrolling.
        table->setMinimumHeight(table->verticalHeader()->length() + table->horizontalHeader()->height() + 4);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button reports as rejected, which closes the dialog.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

} // namespace tumblor
