#pragma once

#include <QWidget>

class QPainter;

// The shadow pad: a grey field with a white square for the text at (10, 10)
// and a black square of the same size for its shadow, which the user drags.
// The shadow's offset is (oldx - 10, oldy - 10). Option-click puts the shadow
// back under the text. After every accepted press the owner gets MouseUp
// and reads the offset back from oldx and oldy.
class ShadowSelect : public QWidget {
    Q_OBJECT

public:
    static constexpr int squareSize = 20;
    static constexpr int textCorner = 10;

    explicit ShadowSelect(QWidget *parent = nullptr);

    int oldx = 0;    // left edge of the shadow square
    int oldy = 0;    // top edge of the shadow square
    int offsetx = 0; // where the current drag grabbed the square, from its left edge
    int offsety = 0; // and from its top edge

    // Follows the pointer while it stays strictly inside the pad.
    void Event_MouseDrag(int x, int y);
    // True when the press is taken: an Option-click, or a press on the shadow square.
    bool Event_MouseDown(int x, int y);
    void Event_Paint(QPainter &g);
    // Places the shadow square at the shadow offset (x, y) and draws at once.
    void Constructor(int x, int y);
    void Shadowselect(int x, int y);

signals:
    // The end of a press that the pad took, at the pointer's position.
    void MouseUp(int x, int y);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool pressTaken_ = false;
};
