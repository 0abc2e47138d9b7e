#pragma once

#include "platform/Color.h"

#include <QWidget>

class QPainter;

// A colour swatch: a framed rectangle filled with its colour. A click opens
// the colour picker; a newly picked colour is shown and reported through
// ColorChange.
class RGBSelect : public QWidget {
    Q_OBJECT

public:
    explicit RGBSelect(QWidget *parent = nullptr);

    Color actcolor; // the colour shown

    Color selcolor() const { return actcolor; }
    // Shows colour at once; raises no ColorChange.
    void selcolor(Color colour);

    // Opens the picker on the colour shown; answers false, so the click ends
    // here (no drags, no mouse-up).
    bool Event_MouseDown(int x, int y);
    void Event_Paint(QPainter &g);

signals:
    void ColorChange(Color colour);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
