// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/updown.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace sk2 {

UpDown::UpDown(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const bool up : {true, false}) {
        auto *button = new QToolButton(this);
        button->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
        // Holding an arrow down keeps stepping.
        button->setAutoRepeat(true);
        // Clicking an arrow leaves keyboard focus in the edit.
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        button->setObjectName(up ? QStringLiteral("up") : QStringLiteral("down"));
        // Each click moves the edit's number by one.
        connect(button, &QToolButton::clicked, this, up ? &UpDown::stepUp : &UpDown::stepDown);
        layout->addWidget(button);
    }
}

void UpDown::step(int delta)
{
    if (!m_edit)
        return;
    // Text that is not a number reads as 0, so stepping up from "abc" with minimum 0 gives 1;
    // std::clamp needs the minimum no higher than the maximum.
    const int shown = m_edit->text().trimmed().toInt();
    m_edit->setText(QString::number(std::clamp(shown + delta, m_minimum, m_maximum)));
}

} // namespace sk2
