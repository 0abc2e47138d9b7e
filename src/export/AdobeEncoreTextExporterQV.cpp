#include "export/EncoreTitleLine.h"
#include "export/StandIns.h"
#include "export/TitleExporterQV.h"
#include "titles/OneTitle.h"

namespace ExportFormats {
extern const ExportFormat adobeEncoreText; // listed in ExportRegistry.cpp
}

namespace {

// "Adobe Encore Text": per timed title a line of its number, in and out
// timecode (offset applied) and first text line, then its further text
// lines as they stand. Lines always end with CR LF.
class AdobeEncoreTextExporterQV : public TitleExporterQV {
public:
    AdobeEncoreTextExporterQV() : TitleExporterQV(ExportFormats::adobeEncoreText) {}

protected:
    bool WritesTitlesOnlyEvent() const override { return true; }
    QByteArray ExportEvent() override;
};

constexpr ExportOption defaultOptions[] = {
    {"textencoding", "UTF-8"},
    {"applyoffset", true},
    {"applyoffsetvalue", "00:00:00:00"},
};

// A further text line in a title line's form, its in time in brackets:
// it then gives no time in a time's place.
QString textLine(const QString &line, StandIns &standIns, qint32 title)
{
    QStringList words = line.split(u' ');
    // Words as the reader cuts them: empty ones are none.
    QList<qsizetype> places;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (!words[i].isEmpty())
            places << i;
    }
    QStringList read;
    for (const qsizetype i : places)
        read << words[i];
    const std::optional<qsizetype> in = EncoreTitleLine::inWord(read);
    if (!in)
        return line;
    const QString time = read[*in];
    words[places[*in]] = u'(' + time + u')';
    standIns.note(title, time, words[places[*in]]);
    return words.join(u' ');
}

} // namespace

constinit const ExportFormat ExportFormats::adobeEncoreText = {
    .label = "Adobe Encore Text",
    .make = makeExporter<AdobeEncoreTextExporterQV>,
    .extension = ".txt",
    .options = defaultOptions,
};

QByteArray AdobeEncoreTextExporterQV::ExportEvent()
{
    TextOutput file = TextFile(QStringLiteral("\r\n"));
    qint32 number = 0;
    const Clock clock = RunClock();
    TitleTally textless = TitleTally::textlessLeftOut();
    StandIns standIns;
    ForEachTitle([&](const OneTitle &title, qint32 index) {
        if (!IsTimed(title))
            return;
        // A title without text uses its number yet writes no line.
        ++number;
        const QString text = title.TextClean();
        if (text.isEmpty()) {
            textless.add(index + 1);
            return;
        }
        // The first line begins with the number and the times.
        const QList<QStringView> lines = QStringView(text).split(u'\r');
        file.line().number(number) << u' ' << TimeCodeOf(title.GetInPoint(), clock).GetText() << u' '
                                   << TimeCodeOf(title.GetOutPoint(), clock).GetText() << u' ' << lines.first();
        for (qsizetype i = 1; i < lines.size(); ++i)
            file.line(textLine(lines[i].toString(), standIns, index + 1));
    });
    Warn(textless.message());
    Warn(standIns.message());
    return file.take();
}
