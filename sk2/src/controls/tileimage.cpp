// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/tileimage.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>

namespace sk2 {

namespace {

const QString TileMimeType = QStringLiteral("application/x-skarvel-tile-image");

// Names the window as well as the image, so that a drag from another editor is not taken for ours.
QByteArray DragKey(const QWidget *image)
{
    // Hex address of the window, a slash, then the object name; draggedImage splits at the slash,
    // so a name that holds a slash gives more than two parts and is not recognised.
    return QByteArray::number(quintptr(image->window()), 16) + '/' + image->objectName().toUtf8();
}

} // namespace

TileImage::TileImage(QWidget *parent)
    : QWidget(parent)
{}

void TileImage::setPicture(const QImage &picture)
{
    m_picture = picture;
    // repaint rather than update, so the new picture is on screen when this returns.
    repaint();
}

QMimeData *TileImage::dragData() const
{
    auto *mime = new QMimeData;
    mime->setData(TileMimeType, DragKey(this));
    return mime;
}

TileImage *TileImage::draggedImage(const QMimeData *mime) const
{
    if (!mime || !mime->hasFormat(TileMimeType))
        return nullptr;
    const QList<QByteArray> key = mime->data(TileMimeType).split('/');
    if (key.size() != 2 || key[0] != QByteArray::number(quintptr(window()), 16))
        return nullptr;
    // Looked up by object name among all the window's descendants; the first match is returned.
    return window()->findChild<TileImage *>(QString::fromUtf8(key[1]));
}

void TileImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_picture.isNull()) {
        painter.drawImage(rect(), m_picture);
    } else if (acceptDrops()) {
        // An empty cell of the grid: a faint outline shows where a tile can go.
        painter.setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TileImage::mousePressEvent(QMouseEvent *event)
{
    // Only a left press arms a drag; the press point serves both for the drag distance and as the
    // hot spot.
    m_pressed = event->button() == Qt::LeftButton;
    m_pressPos = event->position().toPoint();
}

void TileImage::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed || !(event->buttons() & Qt::LeftButton))
        return;
    // Moves shorter than the platform's drag distance, measured as x plus y, stay clicks: with a
    // distance of 10, a move of (4, 5) counts 9 and starts nothing.
    if ((event->position().toPoint() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    // Disarmed first, so moves that follow in the same press start no second drag.
    m_pressed = false;
    auto *drag = new QDrag(this);
    drag->setMimeData(dragData());
    if (!m_picture.isNull()) {
        drag->setPixmap(QPixmap::fromImage(m_picture.scaled(size())));
        drag->setHotSpot(m_pressPos);
    }
    // Move is what a plain drop proposes; copy is also offered.
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

bool TileImage::accepts(const QMimeData *mime)
{
    TileImage *source = draggedImage(mime);
    bool accept = false;
    // accept stays false unless a slot connected to dragOver sets it, so an image with no such
    // slot refuses every drop.
    if (source)
        emit dragOver(source, &accept);
    return accept;
}

void TileImage::dragEnterEvent(QDragEnterEvent *event)
{
    if (accepts(event->mimeData()))
        event->acceptProposedAction();
}

void TileImage::dragMoveEvent(QDragMoveEvent *event)
{
    if (accepts(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TileImage::dropEvent(QDropEvent *event)
{
    TileImage *source = draggedImage(event->mimeData());
    // Asked again at the drop, since the answer may differ from the one given while hovering.
    if (!source || !accepts(event->mimeData()))
        return;
    event->acceptProposedAction();
    emit dragDrop(source, event->modifiers());
}

} // namespace sk2
