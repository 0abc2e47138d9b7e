#include "import/SoftitrageConverter.h"

#include "import/ConverterTime.h"
#include "platform/Text.h"

namespace ImportFormats {
extern const ImportFormat softitrage; // listed in ImportFormats.cpp
}

constinit const ImportFormat ImportFormats::softitrage = {
    .label = "Softitrage",
    .converter = makeConverter<SoftitrageConverter>,
};

SoftitrageConverter::SoftitrageConverter() : SoftitrageLayout(ImportFormats::softitrage) {}

std::optional<QString> SoftitrageConverter::Time(const QString &line, bool video)
{
    if (video)
        return line;
    // The first field is not used: 1.0123.05 is 123 feet and 5 frames.
    const QString point = QStringLiteral(".");
    const qint32 feet = Text::leadingInt(Text::field(line, point, 2));
    const qint32 frames = Text::leadingInt(Text::field(line, point, 3));
    return ConverterTime::fromFeet(Tc(), QString::number(feet) + point + Text::format(frames, QStringLiteral("00")));
}

QString SoftitrageConverter::TextLine(const QString &line)
{
    return line;
}
