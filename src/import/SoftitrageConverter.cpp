/*
 * Gives the shared layout its two format-specific steps, reading a time line and passing on a text
 * line; the layout's DoConvert calls both.
 */
#include "import/SoftitrageConverter.h"

#include "import/ConverterTime.h"
#include "platform/Text.h"

namespace {

constexpr qint32 framesPerFoot = 16; // 35 mm film

} // namespace

namespace ImportFormats {
extern const ImportFormat softitrage; // listed in ImportFormats.cpp
}

constinit const ImportFormat ImportFormats::softitrage = {
    .label = "Softitrage",
    .converter = makeConverter<SoftitrageConverter>,
};

SoftitrageConverter::SoftitrageConverter() : SoftitrageLayout(ImportFormats::softitrage) {}

// The layout also calls this to look ahead at coming lines, so a call must leave no state behind.
std::optional<QString> SoftitrageConverter::Time(const QString &line, bool video)
{
    if (video)
        return line;
    // The first field is not used: 1.0123.05 is 123 feet and 5 frames.
    const QString point = QStringLiteral(".");
    // At 16 frames to the foot, 1.0123.05 gives 123 * 16 + 5 = 1973 frames.
    return ConverterTime::fromFrameCount(
        Tc(), ConverterTime::feetAndFramesOf(Text::field(line, point, 2), Text::field(line, point, 3), framesPerFoot));
}

QString SoftitrageConverter::TextLine(const QString &line)
{
    return line;
}
