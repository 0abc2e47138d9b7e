#include "import/QuickTimeConverter.h"

#include "import/ConverterTime.h"
#include "import/ReaderContext.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "platform/Labels.h"
#include "timecode/ClockTime.h"
#include "timecode/TimeCodeOld.h"

#include <optional>

namespace {

// The header's time scale: the units of a second in which a stamp's digits
// after the point count ("{timeScale:25}"); 0 when it names none.
double timeScaleOf(const QString &text)
{
    static const QString descriptor = QStringLiteral("{timeScale:");
    const int at = Text::indexOfIgnoreCase(text, descriptor);
    return at == 0 ? 0 : qMax(0.0, Text::leadingNumber(Text::mid(text, at + descriptor.size())));
}

// A stamp's time: what stands between its "[" and the "]" after it; what
// follows on the line is lost.
QString stampOf(const QString &line)
{
    const qsizetype close = line.indexOf(u']');
    return line.mid(1, close < 0 ? -1 : close - 1);
}

// The shape of a stamp's time: "00:01:02.12" with a time scale of 25 is
// frame 12 of its second at 25 frames a second. Without a time scale the
// digits are a decimal fraction ("00:01:02.480" is 12 frames at 25);
// without a point, or with nothing after it, the stamp is a whole second.
// A fraction that reaches the next second carries into it, and minutes and
// seconds past 59 run on.
ClockTime::Shape shapeOf(double timeScale)
{
    if (timeScale > 0)
        return {.hourDigits = 0, .decimalMarks = {}, .countMarks = u".", .perSecond = timeScale,
                .countWithinSecond = false, .bareMarks = u".", .wholeSeconds = true, .runsOn = true};
    return {.hourDigits = 0, .decimalMarks = u".", .countMarks = {}, .perSecond = 1, .countWithinSecond = false,
            .bareMarks = u".", .wholeSeconds = true, .runsOn = true};
}

} // namespace

namespace ImportFormats {
extern const ImportFormat quickTime; // listed in ImportFormats.cpp
}
namespace ExportFormats {
extern const ExportFormat quicktimeText; // listed in ExportRegistry.cpp
}

constinit const ImportFormat ImportFormats::quickTime = {
    .label = "QuickTime",
    .converter = makeConverter<QuickTimeConverter>,
    .exportRow = &ExportFormats::quicktimeText,
};

QuickTimeConverter::QuickTimeConverter() : cTitlelistConverter(ImportFormats::quickTime) {}

void QuickTimeConverter::DoConvert(const QString &text)
{
    if (Text::indexOfIgnoreCase(text, QStringLiteral("{QTtext}")) == 0)
        Refuse(Labels::text("importnotquicktime", "This is not a Quicktime text file"));
    ReaderContext run(*this);
    // Descriptors side by side, and text after a descriptor, on lines of their own.
    const QString sep = lineEndCR;
    const QStringList lines = ReaderContext::lines(QString(text).replace(QStringLiteral("} "), QStringLiteral("}") + sep));
    const qint32 n = qint32(lines.size());
    const double timeScale = timeScaleOf(text);
    TimeCodeOld &tc = Tc();
    // The title being read: its stamp as the file gives it, and as read.
    std::optional<cTitle> current;
    QString currentStamp;
    std::optional<ClockTime::Reading> currentTime;
    // Whether the last title kept was closed by the stamp that opened the current one.
    bool closedByCurrent = false;
    // A title kept whose closing stamp could not be read, by its place: it
    // ends at the next stamp that can be, as at the file's end without one.
    std::optional<qsizetype> unclosed;
    const auto endAt = [&](cTitle &title, const QString &next) {
        const qint64 out = qint64(tc.TCtoFrames(tc.TextToTC(next))) - splitdistance;
        title.ende = tc.TCtoText(tc.FramesToTC(Numbers::clampToInt32(qMax<qint64>(out, 0))));
    };
    // Closes the current title at the next stamp (its label; none where it
    // cannot be read), or at the file's end (no stamp at all).
    const auto closeCurrent = [&](const std::optional<std::optional<QString>> &stamp) {
        const bool readable = stamp && *stamp;
        if (readable && unclosed)
            endAt(titlelist.titles[*std::exchange(unclosed, std::nullopt)], **stamp);
        if (!current->lines.isEmpty()) {
            if (readable)
                endAt(*current, **stamp);
            else if (stamp && !current->unreadabletime())
                unclosed = titlelist.titles.size();
            if (currentTime)
                NoteRunOn(*current, *currentTime, currentStamp);
            current->eventnr = qint32(titlelist.titles.size()) + 1;
            titlelist.titles.append(*current);
        } else if (closedByCurrent) {
            // A stamp followed by no text is the title's own out stamp:
            // the title ends there, with no gap kept before the next; one
            // that cannot be read is the title's time that cannot be.
            cTitle &last = titlelist.titles.last();
            last.ende = current->start;
            if (current->unreadabletime() && !last.unreadabletime())
                last.unreadabletime(*current->unreadabletime());
            unclosed.reset();
            if (currentTime)
                NoteRunOn(last, *currentTime, currentStamp, true);
        }
        closedByCurrent = !current->lines.isEmpty();
    };
    for (qint32 number = 1; number <= n; ++number) {
        const QString &line = lines[number - 1];
        if (line.startsWith(QLatin1Char('['))) {
            const QString text = stampOf(line);
            const std::optional<ClockTime::Reading> time = ClockTime::read(text, shapeOf(timeScale));
            const std::optional<QString> stamp = time ? ConverterTime::fromClock(tc, *time) : std::nullopt;
            if (current)
                closeCurrent(stamp);
            current = cTitle();
            current->start = ConverterTime::pointOf(*current, stamp, text);
            currentStamp = text.trimmed();
            currentTime = stamp ? time : std::nullopt;
        } else if (!line.startsWith(QLatin1Char('{')) && !line.isEmpty() && current) {
            current->lines << line;
        }
        ProgressStep(number, n);
        if (UserCancelled())
            break;
    }
    if (current)
        closeCurrent(std::nullopt);
    run.Close();
}
