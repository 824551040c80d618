// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QWidget>

namespace tesselo {

// Where a picture of `picture` size is shown within `area`: as large as fits, its aspect kept, in the
// middle.
QRect fittedArea(QSize picture, const QRect &area);

// The finished picture in a window of its own beside the table: a tool window of the frame, so that it
// stays above it, resizable, the picture scaled smoothly to fit with its aspect kept. The frame tells it
// of every new picture.
class PreviewWindow : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewWindow(QWidget *frame);

    void setPicture(const QImage &picture);
    // Takes the size of the picture scaled to fit within `room`.
    void fitWithin(QSize room);
    const QImage &picture() const { return m_picture; }

signals:
    // The player closed the window.
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QImage m_picture;
    QImage m_shown; // the picture at the size it is shown, in device pixels
};

} // namespace tesselo
