#pragma once

#include "platform/Picture.h"

#include <QList>
#include <QSize>

// The timeline strip without its widget: the whole movie across the strip
// between margins of 10 pixels, a coverage map of one cell per column
// between them (non-zero where a title covers that time), its picture, and
// the strip drawn with base line, end ticks, coverage bars and cursor.
class TimelineStrip {
public:
    double duration = 0;   // seconds; 0 while no movie is known
    double position = 0;   // seconds, where the cursor is drawn
    QList<qint32> map;     // cell i is column 10 + i
    Picture waveform;      // the coverage picture; null until built

    virtual ~TimelineStrip() = default;

    // The strip's size in pixels: stripSize, or the widget's own.
    QSize stripSize;
    virtual int Width() const { return stripSize.width(); }
    virtual int Height() const { return stripSize.height(); }

    double X2Pos(qint32 x) const;
    qint32 Pos2X(double seconds) const;
    // Makes the map Width - 20 cells (new cells 0) and returns its last index.
    qint32 InitMapSize();
    // Draws the map into the coverage picture: black where covered,
    // transparent elsewhere, 6 pixels high.
    void BuildWaveform();

    // Fills cells 0 to count from the editor's per-frame title map (entry > 0
    // where a title covers the frame): cell i shows the frame
    // movieFrames * i / count + offsetFrames. All cells are cleared first,
    // so a cell whose frame lies outside the title map shows no title.
    void FillMap(qint32 count, qint32 movieFrames, qint32 offsetFrames, const QList<qint32> &titlemap);

    // The whole strip, as Redraw puts it on the canvas.
    Picture Render() const;
};
