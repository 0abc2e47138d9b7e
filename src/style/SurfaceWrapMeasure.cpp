/*
 * Gives the widths used for line wrapping from the surface's current font.
 */
#include "style/SurfaceWrapMeasure.h"

#include "platform/Numbers.h"
#include "platform/Text.h"
#include "style/QuickDrawCalls.h"

#include <QFontMetricsF>
#include <QPainter>

int SurfaceWrapMeasure::taggedWidth(const QString &part, const QString &before) const
{
    return QuickDrawCalls::StringWidthWithSpace(surface_, part, spacing_, before);
}

int SurfaceWrapMeasure::plainWidth(const QString &part) const
{
    const QFontMetricsF metrics(surface_.font(), surface_.device());
    // Spacing counts for the last character too: 5 characters at 2 add 10.
    return Numbers::toInt32(metrics.horizontalAdvance(part) + Text::length(part) * spacing_);
}
