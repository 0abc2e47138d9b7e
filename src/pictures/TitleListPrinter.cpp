/*
 * Measures the line heights for the target device, has the pages laid out in points, then paints
 * them in order. The layout is complete before a painter exists, so an empty result can return
 * without touching the device. Painting uses the layout's coordinates unchanged, because the
 * painter's scale turns points into device pixels.
 */
#include "pictures/TitleListPrinter.h"

#include "platform/Numbers.h"
#include "style/QuickDrawCalls.h"

#include <QFont>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

#include <cmath>

namespace {

// A font whose size is in points of the page: the painter's world transform
// maps points to device pixels.
QFont fontAt(const QString &family, int size, bool italic)
{
    QFont font(family);
    font.setPixelSize(size);
    font.setItalic(italic);
    // Design widths: hinted at the small pixel size they would be off once scaled.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace

bool TitleListPrinter::print(QPagedPaintDevice &device, const QString &fontFamily,
                             const QString &header, const QList<TitleListPrintLayout::Title> &titles,
                             int fromPage, int toPage)
{
    const QFont large = fontAt(fontFamily, 12, false);
    // At size 12 the line step is 18 points.
    const int L = Numbers::toInt32(std::trunc(large.pixelSize() * 1.5));
    const int T = QFontMetrics(fontAt(fontFamily, 10, false), &device).height();
    const QRectF area = device.pageLayout().paintRect(QPageLayout::Point);
    const TitleListPrintLayout::Metrics metrics =
        TitleListPrintLayout::Metrics::forPage(area.width(), area.height(), L, T);
    const QList<TitleListPrintLayout::Page> pages =
        TitleListPrintLayout::pages(metrics, titles, header, fromPage, toPage);
    if (pages.isEmpty())
        return false;

    // Opening a painter is what begins output on a paged device, so this has to stay after the
    // empty check.
    QPainter painter(&device);
    // A point is 1/72 inch: at 600 dpi one unit becomes about 8.33 device pixels.
    painter.scale(device.logicalDpiX() / 72.0, device.logicalDpiY() / 72.0);
    painter.setPen(Qt::black);
    for (qsizetype p = 0; p < pages.size(); ++p) {
        // The painter already stands on a first page, so a new one is asked for only between
        // pages.
        if (p > 0)
            device.newPage();
        for (const TitleListPrintLayout::Line &line : pages[p].lines) {
            painter.setFont(fontAt(fontFamily, line.size, line.italic));
            if (line.tagged) {
                QuickDrawCalls::DrawStringWithSpace(painter, line.text, line.x, line.y, 0, line.before);
                continue;
            }
            int x = line.x;
            // The width is measured in the font set above for this very line; x is the right end
            // until it is subtracted.
            if (line.rightAligned)
                x -= painter.fontMetrics().horizontalAdvance(line.text);
            painter.drawText(x, line.y, line.text);
        }
    }
    return true;
}
