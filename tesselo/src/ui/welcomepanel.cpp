// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/welcomepanel.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tesselo {

namespace {

// Makes a button that runs `command`. The action is the connection's context, so clicks stop
// reaching it once the action is destroyed.
QPushButton *commandButton(const QString &name, const QString &text, QAction *command, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    // Queued, as the menu runs it: the command may open dialogs of its own.
    QObject::connect(button, &QPushButton::clicked, command, [command] {
        QMetaObject::invokeMethod(command, &QAction::trigger, Qt::QueuedConnection);
    });
    return button;
}

} // namespace

WelcomePanel::WelcomePanel(QAction *newPicture, QAction *gallery, QAction *open, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("welcome"));
    setFrameShape(QFrame::StyledPanel);
    // Fills its own background so the table behind does not show through the panel.
    setAutoFillBackground(true);

    auto *heading = new QLabel(QStringLiteral("Welcome to Tesselo"), this);
    QFont large = heading->font();
    large.setBold(true);
    // The heading is bold and half again as large as the label's default font, so 10 points
    // becomes 15.
    large.setPointSizeF(large.pointSizeF() * 1.5);
    heading->setFont(large);
    auto *text =
        new QLabel(QStringLiteral("Choose a picture to cut into a jigsaw puzzle: one of your own, or one "
                                  "from the gallery. Or open a puzzle you saved to play on."),
                   this);
    text->setWordWrap(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(commandButton(QStringLiteral("welcomeNewPicture"), QStringLiteral("New Picture\u2026"),
                                     newPicture, this));
    buttons->addWidget(commandButton(QStringLiteral("welcomeGallery"),
                                     QStringLiteral("Picture Gallery\u2026"), gallery, this));
    buttons->addWidget(
        commandButton(QStringLiteral("welcomeOpen"), QStringLiteral("Open\u2026"), open, this));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(12);
    layout->addWidget(heading);
    layout->addWidget(text);
    layout->addLayout(buttons);
}

// The width is capped at PreferredWidth: an area 1000 wide gives 440, and one 300 wide gives 300.
// The height comes from heightForWidth when the layout offers it, so the word-wrapped text gets
// the lines it needs at that width. The height is not capped, so in a short area the panel reaches
// past the area's top and bottom.
QRect WelcomePanel::placeWithin(const QRect &area) const
{
    const int width = std::min(PreferredWidth, area.width());
    const int height = hasHeightForWidth() ? heightForWidth(width) : sizeHint().height();
    QRect place(0, 0, width, height);
    place.moveCenter(area.center());
    return place;
}

} // namespace tesselo
