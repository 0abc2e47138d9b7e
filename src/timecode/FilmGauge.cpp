/*
 * Converts frame counts to film lengths and key codes and back with one gauge's constants.
 * frameKey writes the seven-character tail that keyPrefix cuts off and keyFrames reads, so the
 * three must change together.
 */
#include "timecode/FilmGauge.h"

#include "platform/Numbers.h"
#include "platform/Text.h"

#include <cmath>

std::optional<FilmGauge> FilmGauge::forMillimetres(qint32 gauge)
{
    if (gauge == 35)
        return FilmGauge{16, 52, 16};
    if (gauge == 16)
        return FilmGauge{40, 131, 20};
    return std::nullopt;
}

double FilmGauge::framesToFeet(qint32 frames) const
{
    return double(frames / framesPerFoot) + double(frames % framesPerFoot) / 100.0;
}

qint32 FilmGauge::feetToFrames(double feet) const
{
    // At 35 mm 6.04 gives 6 x 16 + 4 = 100. The rounding is needed because 6.04 has no exact
    // binary form.
    const double whole = std::floor(feet);
    return Numbers::toInt32(whole * framesPerFoot + Numbers::round((feet - whole) * 100.0));
}

double FilmGauge::framesToMetres(qint32 frames) const
{
    return double(frames) / framesPerMetre;
}

qint32 FilmGauge::metresToFrames(double metres) const
{
    return Numbers::toInt32(metres * framesPerMetre);
}

QString FilmGauge::frameKey(qint32 frames, const QString &prefix, QString &failure) const
{
    if (frames < 0) {
        failure = QStringLiteral("Invalid Frames. Frames must be positive.");
        return {};
    }
    // With 16 frames to a key the last count that fits is 159999, written 9999+15.
    const qint32 key = frames / framesPerKey;
    if (key >= 10000) {
        failure = QStringLiteral("Invalid Frames. Overflow");
        return {};
    }
    return prefix + Text::format(key, QStringLiteral("0000")) + QLatin1Char('+')
           + Text::format(frames % framesPerKey, QStringLiteral("00"));
}

qint32 FilmGauge::keyFrames(const QString &key) const
{
    const int length = Text::length(key);
    const QString last7 = QString(qMax(0, 7 - length), QLatin1Char(' ')) + Text::right(key, 7);
    // "KJ23 0006+04" at 35 mm: "0006" and "04" give 4 + 16 x 6 = 100. The "+" itself is not
    // checked.
    const double number = Text::leadingNumber(Text::left(last7, 4));
    const double offset = Text::leadingNumber(Text::right(last7, 2));
    return Numbers::toInt32(offset + framesPerKey * number);
}

QString FilmGauge::keyPrefix(const QString &key)
{
    const int length = Text::length(key);
    return length > 7 ? Text::left(key, length - 7) : QString();
}
