// The two small controls of the board: the scroll box, which reports its
// resizes once its scroll ranges are up to date, and the paint box, a plain
// widget whose painting and mouse input are handed to its owner.
#pragma once

#include <QPoint>
#include <QScrollArea>
#include <QWidget>

class QPainter;

// A scroll area that announces every change of its size after it has laid
// out its viewport and scroll bars, so that a handler can set scroll
// positions against the new ranges.
class TScrollBox : public QScrollArea {
    Q_OBJECT
public:
    explicit TScrollBox(QWidget* Parent = nullptr);

signals:
    void Resize();

protected:
    void resizeEvent(QResizeEvent* Event) override;
};

// A widget without any drawing of its own: every paint event is handed to
// the Paint signal with a painter on the widget, which the owner fills from
// its off-screen picture. Mouse moves are tracked without a button held.
class TPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TPaintBox(QWidget* Parent = nullptr);

signals:
    // Emitted from paintEvent; the painter is valid only during the call.
    void Paint(QPainter& Canvas);
    // The pointer's position in the widget's pixels; not clamped, so a
    // position outside the widget (a button held) is reported as it is.
    void MouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
    // The left button released over the widget, right after a MouseMove to
    // where it was released.
    void Click();
    // The right button released over the widget, at this screen position.
    void PopupRequest(QPoint GlobalPos);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
};
