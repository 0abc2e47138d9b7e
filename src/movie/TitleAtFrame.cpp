#include "movie/TitleAtFrame.h"

#include "platform/Numbers.h"

qint32 TitleAtFrame::readingSpeed(const QList<qint32> &titlemap, const QList<qint32> &titlereadingspeed,
                                  double frame)
{
    if (!(frame >= 0) || frame > double(titlemap.size() - 1))
        return -1;
    const qint32 title = titlemap[Numbers::toInt32(frame)];
    // A map entry past the speeds cannot come from one refresh; read it as a gap.
    if (title < 1 || title > titlereadingspeed.size())
        return -1;
    return titlereadingspeed[title - 1];
}
