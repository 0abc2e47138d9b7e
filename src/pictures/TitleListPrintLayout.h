#pragma once

#include <QList>
#include <QString>

// The pages of a printed title list: each title's two lines in the text
// column, its file name, comment lines and timing right-aligned in a
// narrower information column to the left, pages under a header line.
// Positions are in points of the page's printable area, y being the text's
// baseline.
class TitleListPrintLayout {
public:
    // What one title prints; its lines as the preview canvas breaks them.
    struct Title {
        QString filename;
        QString comment;
        QString line1;
        QString line2;
        QString duration;
        QString length;
        QString readingspeed;
    };

    // Page metrics from the printable width and height and two text
    // heights: the line step (1.5 times the 12-point size) and the height
    // of a 10-point line.
    struct Metrics {
        int right = 0;
        int bottom = 0; // lowest baseline before a new page
        int left = 0;
        int top = 0;
        int column = 0; // right edge of the information column
        int textx = 0;  // left edge of the title text
        int L = 0;
        int T = 0;

        static Metrics forPage(double width, double height, int lineStep, int smallLineHeight);
    };

    struct Line {
        QString text;
        int x = 0;            // left end; the right end for a right-aligned line
        int y = 0;            // baseline
        int size = 12;        // points
        bool italic = false;
        bool rightAligned = false;
        // A line of the title's text, whose face tags (<b>, <i>, <u>) are
        // faces, not text; before is the text above it, whose open faces go on.
        bool tagged = false;
        QString before;

        bool operator==(const Line &) const = default;
    };

    struct Page {
        int number = 0; // from 1, counting pages left out before the range
        QList<Line> lines;
    };

    // The pages from firstPage to lastPage (1-based; 0 leaves that end open)
    // that the titles fill, in order. header is the header line's text
    // before the page number. Pages before the range are laid out (they
    // count) but not returned; the layout stops at the break after lastPage.
    static QList<Page> pages(const Metrics &metrics, const QList<Title> &titles,
                             const QString &header, int firstPage, int lastPage);
};
