#include "export/TitleExporterQV.h"
#include "platform/Text.h"
#include "titles/OneTitle.h"

#include <cmath>

namespace ExportFormats {
extern const ExportFormat edlCmx3600; // listed in ExportRegistry.cpp
extern const ExportFormat edlPremiere;
} // namespace ExportFormats

namespace {

// "EDL CMX3600" and "EDL Premiere": one cut event in the CMX 3600 layout per
// timed title, whose clip is the title's picture file, so that an editor lays
// the rendered pictures on its timeline at the titles' times. The variants
// differ only in each event's last comment line.
class EDLExporterQV : public TitleExporterQV {
public:
    // isastillfilename selects the Premiere variant.
    explicit EDLExporterQV(bool isastillfilename);

    const bool isastillfilename;

protected:
    bool WritesTitlesOnlyEvent() const override { return true; }
    QByteArray ExportEvent() override;
};

constexpr qint32 titleLength = 16;
constexpr qint32 timecodeLength = 11;
constexpr qint32 reels = 200;
constexpr qint32 events = 1000;

// A timecode field: cut to 11 characters, never padded.
QString timecodeField(const QString &timecode)
{
    return Text::left(timecode, timecodeLength);
}

// The reel of a clip: the number its name begins with, modulo 200 (0
// without one).
qint32 reelOf(const QString &clipname)
{
    // Digits only, taken modulo as they are read, so that a long number
    // cannot overflow; a fraction after them is dropped.
    qint32 reel = 0;
    for (const QChar c : clipname) {
        if (c < u'0' || c > u'9')
            break;
        reel = (reel * 10 + (c.unicode() - u'0')) % reels;
    }
    return reel;
}

// The event line: with HH:MM:SS:FF timecodes 76 columns, which the EDL
// reader relies on.
QString eventLine(qint32 event, const QString &clipname, const QString &in, const QString &out)
{
    return Text::format(event % events, QStringLiteral("000")) + QStringLiteral("  ")
         + Text::format(reelOf(clipname), QStringLiteral("0000")) + QStringLiteral("     ")
         + QStringLiteral("V     ") + QStringLiteral("C        ")
         + timecodeField(in) + u' ' + timecodeField(out) + u' '
         + timecodeField(in) + u' ' + timecodeField(out);
}

} // namespace

constinit const ExportFormat ExportFormats::edlCmx3600 = {
    .label = "EDL CMX3600",
    .make = makeExporter<EDLExporterQV, false>,
    .extension = ".edl",
    .encoding = "UTF-8",
};

constinit const ExportFormat ExportFormats::edlPremiere = {
    .label = "EDL Premiere",
    .make = makeExporter<EDLExporterQV, true>,
    .extension = ".edl",
    .encoding = "UTF-8",
};

EDLExporterQV::EDLExporterQV(bool isastillfilename)
    : TitleExporterQV(isastillfilename ? ExportFormats::edlPremiere : ExportFormats::edlCmx3600),
      isastillfilename(isastillfilename)
{
}

QByteArray EDLExporterQV::ExportEvent()
{
    // Names reach the file in the program's own text, whatever the options say.
    TextOutput file = Utf8File(QStringLiteral("\r\n"));
    file.line(QStringLiteral("TITLE: ")) << Text::left(documentname, titleLength).toUpper();
    // Only the two 29.97 rates say how their frames are counted.
    const TimeCode timecode = GetTimeCode();
    if (std::round(timecode.GetSpeed() * 100) == 2997)
        file.line(timecode.GetDropFrame() ? QStringLiteral("FCM: DROP FRAME") : QStringLiteral("FCM: NON-DROP FRAME"));

    qint32 event = 0;
    ForEachTitle([&](const OneTitle &title) {
        if (!IsTimed(title))
            return;
        const QString clipname = title.FilenameComplete();
        file.line(eventLine(++event, clipname, title.GetInPoint(), title.GetOutPoint()));
        file.line(QStringLiteral("* FROM CLIP NAME:  ")) << clipname;
        if (isastillfilename)
            file.line(QStringLiteral("* FROM CLIP IS ")) << clipname;
        else
            file.line(QStringLiteral("* FROM CLIP IS A STILL"));
    });
    return file.take();
}
