/*
 * Builds the status text from the play rate, empty when there is no movie.
 */
#include "movie/PlayerStatus.h"

#include "platform/Text.h"
#include "platform/Labels.h"

QString PlayerStatus::text(bool hasMovie, double rate, double framerate)
{
    if (!hasMovie)
        return QString();
    if (rate == 0)
        return Labels::text("moviestatusstop", "Stop");
    // Halves round away from zero (7.5 shows as 8).
    const QString speed = Text::format(rate * framerate, QStringLiteral("0"));
    // The number keeps its own minus sign, so rate -2 at 25 reads < -50.
    if (rate < 0)
        return QStringLiteral("< ") + speed;
    return speed + QStringLiteral(" >");
}
