#include "gemora_controls.h"

#include <QMouseEvent>
#include <QPainter>

TScrollBox::TScrollBox(QWidget* Parent) : QScrollArea(Parent) {}

void TScrollBox::resizeEvent(QResizeEvent* Event) {
    QScrollArea::resizeEvent(Event);  // updates the scroll ranges first
    emit Resize();
}

TPaintBox::TPaintBox(QWidget* Parent) : QWidget(Parent) {
    setMouseTracking(true);
    // The owner paints every visible pixel, so Qt need not clear the
    // background first, and the board's pop-up menu opens on the release of
    // the right button rather than through a context-menu event.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void TPaintBox::paintEvent(QPaintEvent*) {
    QPainter Canvas(this);
    emit Paint(Canvas);
}

void TPaintBox::mouseMoveEvent(QMouseEvent* Event) {
    const QPoint Pos = Event->position().toPoint();
    emit MouseMove(Event->modifiers(), Pos.x(), Pos.y());
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* Event) {
    const QPoint Pos = Event->position().toPoint();
    if (!rect().contains(Pos)) return;
    if (Event->button() == Qt::LeftButton) {
        // The click acts on the point under the pointer now, whatever set
        // the current point since the last move of the mouse (the keyboard,
        // the computer's choice).
        emit MouseMove(Event->modifiers(), Pos.x(), Pos.y());
        emit Click();
    } else if (Event->button() == Qt::RightButton)
        emit PopupRequest(Event->globalPosition().toPoint());
}
