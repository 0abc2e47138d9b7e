#pragma once

#include "pictures/TitleListPrintLayout.h"

#include <QList>
#include <QString>

class QPagedPaintDevice;

// Prints a title list on a printer's surface (or any paged device): lays
// its pages out by TitleListPrintLayout in points of the device's printable
// area and draws those of the page range, in the style's font, the titles'
// face tags as faces.
class TitleListPrinter {
public:
    // fromPage and toPage as the print dialog gives them (0 and 0: every
    // page). Draws nothing, and starts no job, when no page is to be printed;
    // whether it drew.
    static bool print(QPagedPaintDevice &device, const QString &fontFamily, const QString &header,
                      const QList<TitleListPrintLayout::Title> &titles, int fromPage, int toPage);
};
