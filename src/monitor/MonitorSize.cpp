/*
 * Maps a size mode to a view size taken from the style.
 */
#include "monitor/MonitorSize.h"

#include "platform/Numbers.h"
#include "style/Subtitle.h"

QSize monitorSize(int mode, const Subtitle &style)
{
    switch (mode) {
    case 0:
        // The division keeps fractions until toInt32 drops them: a height of 486 gives 121.5, so
        // 121.
        return {Numbers::toInt32(style.widthreal / 4.0), Numbers::toInt32(style.height / 4.0)};
    case 1:
        return {Numbers::toInt32(style.widthreal / 2.0), Numbers::toInt32(style.height / 2.0)};
    case 2:
        return {style.widthreal, style.height};
    case 3:
        return {style.width, style.height};
    default:
        return {0, 0};
    }
}
