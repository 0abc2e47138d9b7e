#include "export/SpruceText.h"
#include "export/StandIns.h"
#include "export/TitleExporterQV.h"
#include "platform/Text.h"
#include "style/Subtitle.h"
#include "titles/OneTitle.h"

namespace ExportFormats {
extern const ExportFormat spruceMaestro; // listed in ExportRegistry.cpp
}

namespace {

// "Spruce Maestro": one record per timed title of in and out timecode
// (offset applied) and the text, its lines joined by "|" and its faces
// marked by caret codes; the marks the text itself holds are written
// otherwise (SpruceText) and named.
class SpruceMaestroExporterQV : public TitleExporterQV {
public:
    SpruceMaestroExporterQV() : TitleExporterQV(ExportFormats::spruceMaestro) {}

protected:
    bool WritesTitlesOnlyEvent() const override { return true; }
    QByteArray ExportEvent() override;

private:
    // The caret codes of the faces the title has and the document lacks.
    QString stylePrefix(const OneTitle &title) const;
};

constexpr ExportOption defaultOptions[] = {
    {"textencoding", "UTF-8"},
    {"lineending", "Unix"},
    {"applyoffset", false},
    {"applyoffsetvalue", "00:00:00:00"},
};

} // namespace

constinit const ExportFormat ExportFormats::spruceMaestro = {
    .label = "Spruce Maestro",
    .make = makeExporter<SpruceMaestroExporterQV>,
    .options = defaultOptions,
};

namespace {

struct CaretCode {
    const char *opening;
    const char *closing;
    const char *code;
};

// One code opens and closes a run.
const CaretCode caretCodes[] = {
    {"<b>", "</b>", "^B"},
    {"<i>", "</i>", "^I"},
    {"<u>", "</u>", "^U"},
};

QString withCaretCodes(QString line)
{
    for (const CaretCode &c : caretCodes) {
        line = Text::replaceAllIgnoreCase(line, QLatin1String(c.opening), QLatin1String(c.code));
        line = Text::replaceAllIgnoreCase(line, QLatin1String(c.closing), QLatin1String(c.code));
    }
    return line;
}

} // namespace

QString SpruceMaestroExporterQV::stylePrefix(const OneTitle &title) const
{
    const Subtitle &own = title.outputStyle();
    QString prefix;
    if (own.underline && !style->underline)
        prefix.prepend(QStringLiteral("^U"));
    if (own.italic && !style->italic)
        prefix.prepend(QStringLiteral("^I"));
    if (own.bold && !style->bold)
        prefix.prepend(QStringLiteral("^B"));
    return prefix;
}

QByteArray SpruceMaestroExporterQV::ExportEvent()
{
    const QString separator = QStringLiteral("\t,\t");
    TextOutput file = TextFile(GetLineEnding());
    const Clock clock = RunClock();
    StandIns standIns;
    ForEachTitle([&](const OneTitle &title, qint32 index) {
        if (!IsTimed(title))
            return;
        file.line(TimeCodeOf(title.GetInPoint(), clock).GetText()) << separator
            << TimeCodeOf(title.GetOutPoint(), clock).GetText() << separator;
        const QString prefix = stylePrefix(title);
        // Its readers part lines, faces and fields by marks the text may
        // hold as well, and the format has no escape for them.
        const QStringList lines = SplitLines(SpruceText::withoutMarks(title.GetText(), standIns, index + 1));
        for (qsizetype i = 0; i < lines.size(); ++i)
            file << (i == 0 ? QString() : QStringLiteral("|")) << prefix << withCaretCodes(lines[i]);
    });
    Warn(standIns.message());
    return file.take();
}
