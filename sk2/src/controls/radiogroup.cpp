// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/radiogroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace sk2 {

RadioGroup::RadioGroup(QWidget *parent)
    : QGroupBox(parent)
    , m_buttons(new QButtonGroup(this))
{
    // idToggled fires for the button losing the check as well as for the one gaining it, so
    // reporting only checked == true makes each change emit once, with the new number; unchecking
    // every button emits nothing.
    connect(m_buttons, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            emit itemIndexChanged(id);
    });
    auto *layout = new QGridLayout(this);
    // Tight, like the classic radio group, so two items side by side fit a narrow box.
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setHorizontalSpacing(4);
}

void RadioGroup::setItems(const QStringList &items)
{
    // Replacing the items rebuilds every button but keeps the checked number where a button of
    // that number still exists: with item 3 checked and two new items, none is checked.
    m_items = items;
    rebuild();
}

void RadioGroup::setColumns(int columns)
{
    // A count below 1 becomes 1, so the division and remainder in rebuild never divide by zero.
    m_columns = std::max(columns, 1);
    rebuild();
}

int RadioGroup::itemIndex() const
{
    return m_buttons->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    if (QAbstractButton *button = m_buttons->button(index)) {
        button->setChecked(true);
        return;
    }
    // No item of that number: leave none checked.
    m_buttons->setExclusive(false);
    for (QAbstractButton *other : m_buttons->buttons())
        other->setChecked(false);
    m_buttons->setExclusive(true);
}

void RadioGroup::rebuild()
{
    // Read before the old buttons are deleted, after which checkedId would be -1.
    const int checked = itemIndex();
    for (QAbstractButton *button : m_buttons->buttons()) {
        m_buttons->removeButton(button);
        delete button;
    }
    auto *grid = static_cast<QGridLayout *>(layout());
    for (int i = 0; i < m_items.size(); ++i) {
        auto *button = new QRadioButton(m_items[i], this);
        button->setObjectName(QStringLiteral("item%1").arg(i));
        m_buttons->addButton(button, i);
        // Items fill the grid row by row: with 2 columns, item 3 lands in row 1, column 1.
        grid->addWidget(button, i / m_columns, i % m_columns);
    }
    setItemIndex(checked);
}

} // namespace sk2
