// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tablewindow.h"

#include "game/game.h"
#include "ui/errorbox.h"
#include "ui/messagebox.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace tesselo {

namespace {

// The title of the error box when a handler of the table fails.
QString tableTitle()
{
    // The same title is used by every guarded handler of the table.
    return QStringLiteral("Tesselo");
}

} // namespace

TableWindow::TableWindow(Game &game, ErrorBox &errors, QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_game(game)
    , m_errors(errors)
{
    setObjectName(QStringLiteral("TESSELO"));
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    // The view paints every pixel it is asked for, so Qt need not clear the viewport first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setCursor(Qt::ArrowCursor);
    for (auto [bar, orientation] :
         {std::pair{horizontalScrollBar(), Qt::Horizontal}, std::pair{verticalScrollBar(), Qt::Vertical}}) {
        // The table follows the thumb only when it is let go.
        bar->setTracking(false);
        // A placeholder step; syncScrollBars replaces it with the table's own scroll line.
        bar->setSingleStep(ScrollLine);
        connect(bar, &QScrollBar::actionTriggered, this,
                [this, orientation = orientation](int action) {
                    m_errors.guard(tableTitle(), [this, orientation, action] { scrollBarAction(orientation, action); });
                });
    }
}

void TableWindow::syncScrollBars()
{
    // The bars count table pixels, whatever the zoom.
    const Table &table = m_game.table();
    QScrollBar *h = horizontalScrollBar();
    QScrollBar *v = verticalScrollBar();
    h->setRange(0, table.scrollMaximumX());
    v->setRange(0, table.scrollMaximumY());
    // The page step is two thirds of what is visible, but at least 1; a view 900 px wide pages by
    // 600.
    h->setPageStep(std::max(1, (2 * table.visibleSize().width()) / 3));
    v->setPageStep(std::max(1, (2 * table.visibleSize().height()) / 3));
    h->setSingleStep(table.scrollLine());
    v->setSingleStep(table.scrollLine());
    // Setting the value calls scrollContentsBy, which does nothing here, so only the bars move.
    h->setValue(table.scroll().x());
    v->setValue(table.scroll().y());
}

void TableWindow::zoomTo(double zoom, QPointF anchor)
{
    // setZoom reports whether the zoom changed; only then are the bars resynced and the viewport
    // repainted.
    if (m_game.view().setZoom(zoom, anchor))
        zoomChanged();
}

void TableWindow::zoomChanged()
{
    syncScrollBars();
    viewport()->update();
}

void TableWindow::zoomIn()
{
    // The zoom is anchored at the viewport's centre.
    zoomTo(nextZoomIn(m_game.view().zoom()), QRectF(viewport()->rect()).center());
}

void TableWindow::zoomOut()
{
    zoomTo(nextZoomOut(m_game.view().zoom()), QRectF(viewport()->rect()).center());
}

void TableWindow::zoomToWholeTable()
{
    if (m_game.view().zoomToWholeTable())
        zoomChanged();
}

void TableWindow::zoomToActualSize()
{
    zoomTo(1.0, QRectF(viewport()->rect()).center());
}

void TableWindow::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // A notch of the wheel is a step of zoom; a touchpad's small steps add up to one.
    m_wheelTurn += event->angleDelta().y();
    // The event position is relative to the scroll area, so it is mapped into viewport coordinates
    // before it is used as the zoom anchor.
    const QPointF at = viewport()->mapFrom(this, event->position());
    m_errors.guard(tableTitle(), [this, at] {
        for (; m_wheelTurn >= QWheelEvent::DefaultDeltasPerStep; m_wheelTurn -= QWheelEvent::DefaultDeltasPerStep)
            zoomTo(nextZoomIn(m_game.view().zoom()), at);
        for (; m_wheelTurn <= -QWheelEvent::DefaultDeltasPerStep; m_wheelTurn += QWheelEvent::DefaultDeltasPerStep)
            zoomTo(nextZoomOut(m_game.view().zoom()), at);
    });
    // Accepted so that a Ctrl+wheel turn is not passed on to the parent.
    event->accept();
}

void TableWindow::scrollBarAction(Qt::Orientation orientation, int action)
{
    QScrollBar *bar = orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    // Actions not listed, such as jumping to the minimum, are treated as tracking, so the bar is
    // not set back afterwards.
    ScrollRequest request = ScrollRequest::ThumbTrack;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        request = ScrollRequest::LineBack;
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        request = ScrollRequest::LineForward;
        break;
    case QAbstractSlider::SliderPageStepSub:
        request = ScrollRequest::PageBack;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        request = ScrollRequest::PageForward;
        break;
    case QAbstractSlider::SliderMove:
        // With tracking off a move arrives while the thumb is dragged only from the wheel, and once
        // when the thumb is let go; both are taken as the thumb's new place.
        request = bar->isSliderDown() ? ScrollRequest::ThumbTrack : ScrollRequest::ThumbRelease;
        break;
    default:
        break;
    }
    Table &table = m_game.table();
    // The bar's slider position is passed to the table, which decides the new scroll; a repaint
    // happens only when the table moved.
    if (table.applyScroll(orientation, request, bar->sliderPosition()))
        viewport()->update();
    const QPoint position = table.scroll();
    // While the thumb is held it stays under the mouse; after any other request the bar shows
    // where the table actually ended up.
    if (request != ScrollRequest::ThumbTrack)
        bar->setSliderPosition(orientation == Qt::Horizontal ? position.x() : position.y());
}

// The empty override keeps QAbstractScrollArea from scrolling the viewport's pixels itself.
void TableWindow::scrollContentsBy(int, int)
{
    // The table keeps its own scroll position; the bars only show it.
}

bool TableWindow::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Paint:
        m_errors.guard(tableTitle(), [this, event] { paintViewport(static_cast<QPaintEvent *>(event)); });
        // Returning true marks paint and resize as handled, so the base class does not process
        // them again.
        return true;
    case QEvent::Resize:
        m_errors.guard(tableTitle(), [this] { resizeViewport(); });
        return true;
    default:
        return QAbstractScrollArea::viewportEvent(event);
    }
}

void TableWindow::resizeViewport()
{
    TableView &view = m_game.view();
    // The device pixel ratio is set before the resize, so the view is sized for the screen's
    // scale.
    view.setDevicePixelRatio(viewport()->devicePixelRatioF());
    if (view.resize(viewport()->size()))
        viewport()->update();
    syncScrollBars();
}

void TableWindow::paintViewport(QPaintEvent *event)
{
    TableView &view = m_game.view();
    // The current paint still uses the old ratio; the queued call runs after it, updates the ratio
    // and asks for a fresh paint.
    if (view.devicePixelRatio() != viewport()->devicePixelRatioF()) {
        // Moved to a screen of another scale: drawn afresh for it, after this paint.
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_errors.guard(tableTitle(), [this] {
                    m_game.view().setDevicePixelRatio(viewport()->devicePixelRatioF());
                    viewport()->update();
                });
            },
            Qt::QueuedConnection);
    }
    QPainter painter(viewport());
    // Each rectangle of the damaged region is painted on its own.
    for (const QRect &rect : event->region())
        view.paint(painter, rect);
}

void TableWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    bool picked = false;
    m_errors.guard(tableTitle(), [this, event, &picked] {
        // When a piece is picked, a drag step at the same point draws the lifted group right away.
        picked = m_game.press(event->position());
        if (picked)
            viewport()->update(m_game.dragStep(event->position()));
    });
    // A press that picks no piece goes to the base class.
    if (!picked)
        QAbstractScrollArea::mousePressEvent(event);
}

void TableWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_game.table().isDragging()) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    m_errors.guard(tableTitle(), [this, event] {
        bool scrolled = false;
        const QRect area = m_game.dragStep(event->position(), &scrolled);
        // If the drag scrolled the table, the bars and the whole viewport are refreshed; otherwise
        // only the area the drag touched is repainted.
        if (scrolled) {
            syncScrollBars();
            viewport()->update();
        } else {
            viewport()->update(area);
        }
    });
}

void TableWindow::mouseReleaseEvent(QMouseEvent *event)
{
    // A release of another button, or one with no drag in progress, goes to the base class.
    if (event->button() != Qt::LeftButton || !m_game.table().isDragging()) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    m_errors.guard(tableTitle(), [this] { dropGroup(); });
}

void TableWindow::dropGroup()
{
    const DropOutcome outcome = m_game.drop();
    viewport()->update(outcome.windowArea);
    // The callback runs once per drop that made any joins, however many joins there were.
    if (outcome.joins > 0 && m_joined)
        m_joined();
    // The victory box is modal and opens after the final repaint has been requested.
    if (outcome.finished)
        showMessageBox(this, AlertIcon::None, QStringLiteral("Victory!!!"),
                       QStringLiteral("Congratulations! You finished the puzzle!"));
}

} // namespace tesselo
