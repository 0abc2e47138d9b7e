#include "import/BSPlayerConverter.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "platform/Labels.h"
#include "platform/Text.h"
#include "timecode/ClockTime.h"
#include "timecode/TimeCodeOld.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

const QString openBrace = QStringLiteral("{");
const QString closeBrace = QStringLiteral("}");

// The frames a second of a file whose first line names them in the place of
// a title at frame 0 or 1 ("{1}{1}23.976"), as the line writes them; none
// for a line that is a title.
std::optional<QString> rateOf(const QString &line)
{
    static const QRegularExpression rateLine(QStringLiteral("^\\{([01])\\}\\{\\1\\}\\s*(\\d+(\\.\\d+)?)\\s*$"));
    const QRegularExpressionMatch match = rateLine.match(line);
    if (!match.hasMatch() || !(match.captured(2).toDouble() > 0))
        return std::nullopt;
    return match.captured(2);
}

// The title's text: what follows the in and out fields (the last "}" of a
// line with fewer), cut at each "|", each line without the control codes it
// begins with ("{y:i}", "{c:$0000ff}", "{P:1}", "{o:10,20}"), as players
// read them. A "/" among those codes is the format's italic mark, which makes
// the line italic (ffmpeg reads every one of them so). A "}" later in a line,
// a code's or the text's own, keeps what stands before it, and braces of
// another letter ("{x:1}") are text.
QStringList textLines(const QString &line)
{
    static const QRegularExpression code(QStringLiteral("\\{[cCfFsSyYHPo]:[^{}]*\\}"));
    const qsizetype in = line.indexOf(closeBrace);
    const qsizetype out = in < 0 ? -1 : line.indexOf(closeBrace, in + 1);
    QStringList lines =
        ReaderContext::split(line.mid((out < 0 ? line.lastIndexOf(closeBrace) : out) + 1), QStringLiteral("|"));
    for (QString &text : lines) {
        qsizetype start = 0;
        bool italic = false;
        for (;;) {
            if (start < text.size() && text[start] == u'/') {
                italic = true;
                ++start;
                continue;
            }
            const QRegularExpressionMatch match =
                code.match(text, start, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
            if (!match.hasMatch())
                break;
            start = match.capturedEnd();
        }
        text.remove(0, start);
        if (italic && !text.isEmpty())
            text = QStringLiteral("<i>") + text + QStringLiteral("</i>");
    }
    return lines;
}

} // namespace

namespace ImportFormats {
extern const ImportFormat bsPlayer; // listed in ImportFormats.cpp
}

constinit const ImportFormat ImportFormats::bsPlayer = {
    .label = "BSPlayer",
    .converter = makeConverter<BSPlayerConverter>,
};

BSPlayerConverter::BSPlayerConverter() : cTitlelistConverter(ImportFormats::bsPlayer) {}

void BSPlayerConverter::DoConvert(const QString &text)
{
    ReaderContext run(*this);
    qint32 count = 0;
    // The file's own rate, where it names one that counts other frames
    // than the import's: its frame counts are times at that rate.
    std::optional<ClockTime::Speed> fileSpeed;
    bool first = true;
    for (const QString &line : ReaderContext::lines(ChangeSeparators(text))) {
        // A line of blanks alone is as empty as an empty line: no title.
        if (line.trimmed().isEmpty())
            continue;
        if (const std::optional<QString> rate = std::exchange(first, false) ? rateOf(line) : std::nullopt) {
            const ClockTime::Speed speed = ClockTime::speedOf(rate->toDouble());
            const ClockTime::Speed ours = ClockTime::speedOf(Tc().Fps());
            if (speed.frames * ours.seconds != ours.frames * speed.seconds) {
                fileSpeed = speed;
                ShowMessage(Labels::text("importbsplayerrate",
                                         "^1 names its frame rate, ^2 frames a second, on its first line; its frame "
                                         "counts were read at that rate.",
                                         {documentname, *rate}));
            }
            continue;
        }
        // Each point is what follows the first "{" of its "}"-field.
        const QString in = Text::field(Text::field(line, closeBrace, 1), openBrace, 2);
        const QString out = Text::field(Text::field(line, closeBrace, 2), openBrace, 2);
        cTitle title;
        const auto point = [&](const QString &frames) {
            if (!fileSpeed)
                return ConverterTime::framesPoint(title, Tc(), frames);
            // The frame's time at the file's rate, the nearest frame of the import's.
            const double count = std::max(Text::leadingInt(frames), 0);
            const std::optional<QString> label =
                ConverterTime::fromSeconds(Tc(), 0, count * double(fileSpeed->seconds), double(fileSpeed->frames));
            return ConverterTime::pointOf(title, label, frames.trimmed());
        };
        title.start = point(in);
        title.ende = point(out);
        title.filename(Text::format(++count, QStringLiteral("0000")));
        title.lines = textLines(line);
        titlelist.titles.append(title);
    }
    run.Close();
}
