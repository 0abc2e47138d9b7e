#include "import/BSPlayerConverter.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "platform/Labels.h"
#include "platform/Text.h"
#include "timecode/ClockTime.h"
#include "timecode/TimeCode.h"
#include "timecode/TimeCodeOld.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

const QString openBrace = QStringLiteral("{");
const QString closeBrace = QStringLiteral("}");

// What the first line of a file says in the place of a title at frame 0 or
// 1 ("{1}{1}23.976"), where it is a number: the frames a second the file
// names, as the line writes them; none for a line that is a title.
std::optional<QString> rateOf(const QString &line)
{
    static const QRegularExpression rateLine(
        QStringLiteral("^\\{([01])\\}\\{\\1\\}\\s*([-+]?(\\d+\\.?\\d*|\\.\\d+|nan|inf(inity)?))\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = rateLine.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(2);
}

// The speed of a rate the program has (a document's rate) that the number
// names, to its hundredths (23.98 and 23.976 alike); none for any other.
std::optional<ClockTime::Speed> knownSpeed(const QString &rate)
{
    const double number = rate.toDouble();
    for (const QString &name : TimeCode::rateNames()) {
        const double speed = TimeCode::atRate(name).GetSpeed();
        if (std::abs(number - speed) < 0.005)
            return ClockTime::speedOf(speed);
    }
    return std::nullopt;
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
            const std::optional<ClockTime::Speed> known = knownSpeed(*rate);
            if (!known) {
                ShowMessage(Labels::text("importbsplayernorate",
                                         "^1 names a frame rate on its first line, ^2, which is none the program "
                                         "has; its frame counts were read at the import's rate.",
                                         {documentname, *rate}));
                continue;
            }
            const ClockTime::Speed speed = *known;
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
            if (frames.trimmed().isEmpty())
                return ConverterTime::unsetPoint(title, frames.trimmed());
            const std::optional<qint64> count = ConverterTime::frameCountOf(frames);
            const std::optional<QString> label =
                count ? ConverterTime::fromSeconds(Tc(), 0, double(*count) * double(fileSpeed->seconds),
                                                   double(fileSpeed->frames))
                      : std::nullopt;
            return ConverterTime::pointOf(title, label, frames.trimmed());
        };
        title.start = point(in);
        title.ende = point(out);
        title.filename(Text::format(++count, QStringLiteral("0000")));
        // Lines of blanks alone, or of control codes alone, show nothing: a
        // title of only those has no text.
        const QStringList lines = textLines(line);
        if (std::any_of(lines.begin(), lines.end(), [](const QString &one) { return !one.trimmed().isEmpty(); }))
            title.lines = lines;
        titlelist.titles.append(title);
    }
    run.Close();
}
