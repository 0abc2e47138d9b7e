#pragma once

#include "monitor/MonitorComposer.h"

#include <QWidget>

// The monitor's picture area: shows the last composition scaled to its size
// with the safe-area frames, and one layer of the title at full resolution
// while the mouse button is held down on it.
class Canvas2 : public QWidget {
    Q_OBJECT
public:
    explicit Canvas2(QWidget *parent = nullptr);

    MonitorComposer state; // savetitle, bg, showbackgroundpicture, dvdbuffer, held layers
    bool activating = false; // mouse presses are ignored while set

    // The class-named forms of the original constructors: Constructor(w, h)
    // takes the size when both are at least 1 and repaints; Constructor()
    // repaints at the current size. The composition stays, shown at the new
    // size (black before the first).
    void Constructor();
    void Constructor(int w, int h);

    // Composes picture through mask over the background and repaints; with a
    // picture missing, repaints the last composition.
    void drawinto(Picture &picture, const Picture &mask);
    // Composes the last title again over the background as it is now.
    void composeAgain();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool inspecting_ = false;
    QPoint press_;
    MonitorComposer::Layer layer_ = MonitorComposer::Layer::Colour;
};
