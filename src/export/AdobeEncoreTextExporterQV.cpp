#include "export/EncoreTitleLine.h"
#include "export/StandIns.h"
#include "export/TitleExporterQV.h"
#include "titles/OneTitle.h"

#include <algorithm>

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

// A further text line that its reader would take for a title line, its in
// time in brackets: it then gives no time in a time's place. The brackets
// part no word, so the words stay in place.
QString textLine(const QString &line, StandIns &standIns, qint32 title)
{
    // A time has separators: most lines are let through at one look.
    if (std::none_of(line.begin(), line.end(), [](QChar c) { return c == u':' || c == u';' || c == u'.'; }))
        return line;
    const EncoreTitleLine::Words cut = EncoreTitleLine::words(line);
    const std::optional<qsizetype> in = EncoreTitleLine::inWord(cut.words);
    if (!in)
        return line;
    const QString &time = cut.words[*in];
    const QString bracketed = u'(' + time + u')';
    standIns.note(title, time, bracketed);
    return QString(line).replace(cut.starts[*in], time.size(), bracketed);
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
