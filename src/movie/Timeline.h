#pragma once

#include "movie/TimelineStrip.h"

#include <QWidget>

// The timeline strip under the movie player: the whole movie, black bars
// where titles are, a cursor at the movie position. A click moves the movie
// to the clicked time.
class Timeline : public QWidget, public TimelineStrip {
    Q_OBJECT
public:
    explicit Timeline(QWidget *parent = nullptr);

    int Width() const override { return width(); }
    int Height() const override { return height(); }

    // Draws the whole strip onto the canvas.
    virtual void Redraw();

signals:
    void PositionEvent(double seconds);
    void MouseDownEvent();

protected:
    virtual void Event_MouseUp(int x, int y);
    virtual bool Event_MouseDown(int x, int y);
    virtual void Event_Paint(QPainter &painter);

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
