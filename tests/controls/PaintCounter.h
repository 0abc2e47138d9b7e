/*
 * An event filter that hooks itself onto the widget it is given and lets each event through, so
 * counting leaves the painting undisturbed.
 */
#pragma once

#include <QEvent>
#include <QObject>

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QObject *watched) { watched->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};
