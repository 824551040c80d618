// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/glyphbutton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace sk2 {

GlyphButton::GlyphButton(QWidget *parent)
    : QPushButton(parent)
{}

void GlyphButton::setGlyphAbove(bool above)
{
    m_glyphAbove = above;
    // Repaints at once, so the new order shows without waiting for another change.
    update();
}

void GlyphButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style draws the frame alone; picture and caption are stacked here.
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);

    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const int textHeight = fontMetrics().height();
    // The glyph is the icon size shrunk to the room left after one text line: for 60 x 50
    // contents, a 14-pixel font and a 48 x 48 icon, it becomes 48 x 36.
    const QSize glyph = iconSize().boundedTo(QSize(area.width(), area.height() - textHeight));
    // Centres the glyph-plus-caption block vertically; in that example (50 - 36 - 14) / 2 puts it
    // at the area's top.
    const int top = area.top() + (area.height() - glyph.height() - textHeight) / 2;
    QRect glyphRect(area.left() + (area.width() - glyph.width()) / 2, top, glyph.width(), glyph.height());
    QRect textRect(area.left(), top, area.width(), textHeight);
    // Both rectangles start at the shared top, and the one drawn second is moved to just below the
    // other.
    if (m_glyphAbove)
        textRect.moveTop(glyphRect.bottom() + 1);
    else
        glyphRect.moveTop(textRect.bottom() + 1);

    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    icon().paint(&painter, glyphRect, Qt::AlignCenter, mode);
    // TextShowMnemonic underlines the shortcut letter marked by an ampersand instead of printing
    // the ampersand.
    painter.drawItemText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(), text(),
                         QPalette::ButtonText);
}

} // namespace sk2
