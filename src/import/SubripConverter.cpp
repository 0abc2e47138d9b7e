#include "import/SubripConverter.h"

#include "export/SubripTag.h"
#include "import/ConverterTime.h"
#include "import/OverrideFaces.h"
#include "import/ReaderContext.h"
#include "platform/Labels.h"
#include "platform/Text.h"
#include "timecode/ClockTime.h"
#include "timecode/TimeCodeOld.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Where the timing line's arrow "-->" stands from `from` on; -1: nowhere.
// Found by its dashes: quicker than a search for any text, and every line
// of the file is looked at.
constexpr qsizetype arrowSize = 3;
qsizetype arrowIn(QStringView line, qsizetype from = 0)
{
    const char16_t *const begin = line.utf16();
    const char16_t *const end = begin + line.size();
    for (const char16_t *at = begin + std::min(from, line.size()); end - at >= arrowSize; ++at) {
        if (at[0] == u'-' && at[1] == u'-' && at[2] == u'>')
            return at - begin;
    }
    return -1;
}

// An entry's number alone on its line ("12"; a fraction is dropped later).
bool isNumberLine(QStringView line)
{
    const QStringView number = line.trimmed();
    if (number.isEmpty() || !number[0].isDigit())
        return false;
    for (const QChar c : number) {
        if (!c.isDigit() && c != u'.')
            return false;
    }
    return true;
}

// SubRip's times: HH:MM:SS, hours in any number of digits ("000:00:01,000"
// as players read it), then "," (or ".") and the milliseconds, counted ("5"
// is 5 ms), or nothing; minutes and seconds past 59 run on.
constexpr ClockTime::Shape clockShape{.hourDigits = 0, .decimalMarks = {}, .countMarks = u",.", .perSecond = 1000,
                                      .countWithinSecond = false, .bareMarks = {}, .wholeSeconds = true,
                                      .runsOn = true};

// A time without what follows a blank or a tab (a position, "X1:100").
QStringView clockOf(QStringView time)
{
    const auto blank = std::find_if(time.begin(), time.end(), [](QChar c) { return c == u' ' || c == u'\t'; });
    return time.first(blank - time.begin());
}

// An entry begins at a number line followed by a timing line; one that
// begins inside a run of lines cuts it.
bool beginsEntry(QStringView line, QStringView next)
{
    return isNumberLine(line) && arrowIn(next) >= 0;
}

// An entry's text (its lines joined by "\r") with its tags read as
// players read them (SubripTag): the title list's faces (<i>, <b>, <u> and
// their ends, in lower case) kept, a line break a line end, every other tag
// (<font color=...>, </font>, <s>) dropped; every other angle text, as in
// "<<Bonjour>>" or "a < b and c > d", stays.
QString withTitleTags(const QString &text)
{
    QString out;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(u'<'); at >= 0; at = text.indexOf(u'<', at + 1)) {
        const SubripTag::Tag tag = SubripTag::tagAt(text, at);
        if (tag.kind == SubripTag::Kind::None)
            continue;
        out += QStringView(text).mid(from, at - from);
        if (tag.kind == SubripTag::Kind::Face)
            out += (tag.closing ? QStringLiteral("</") : QStringLiteral("<")) + QChar(tag.face) + u'>';
        else if (tag.kind == SubripTag::Kind::LineBreak)
            out += u'\r';
        at += tag.size - 1;
        from = at + 1;
    }
    if (from == 0)
        return text;
    out += QStringView(text).mid(from);
    return out;
}

// Whether a "{\" opens an override block somewhere in line.
bool hasOverrideBlock(QStringView line)
{
    const char16_t *const begin = line.utf16();
    const char16_t *const end = begin + line.size();
    for (const char16_t *at = std::find(begin, end, u'{'); at != end; at = std::find(at + 1, end, u'{')) {
        if (at + 1 != end && at[1] == u'\\')
            return true;
    }
    return false;
}

// A text line with its override blocks ("{\an8}", "{\i1}") taken out:
// their faces reach the line as tags, through faces, which carries them on
// to the title's next lines. Braces that open no such block stay.
QString withoutOverrides(QStringView line, OverrideFaces &faces)
{
    if (!hasOverrideBlock(line)) {
        QString out = line.isEmpty() ? QString() : faces.catchUp();
        out += line;
        return out;
    }
    QString out;
    out.reserve(line.size());
    // A "{\" after the last "}" opens no block: no search for its end, which
    // would run to the line's end for each of them.
    const qsizetype lastClose = line.lastIndexOf(u'}');
    for (qsizetype i = 0; i < line.size(); ++i) {
        const qsizetype close =
            line[i] == u'{' && i < lastClose && line.mid(i + 1).startsWith(u'\\') ? line.indexOf(u'}', i) : -1;
        if (close > i) {
            faces.applyBlock(line.mid(i + 1, close - i - 1));
            i = close;
        } else {
            out += faces.catchUp();
            out += line[i];
        }
    }
    return out;
}

// An entry's text lines as title lines with the title list's tags; the
// faces of override codes close on each line. A tag may span lines, as
// players read it. A line that held only codes and tags is left out, as an
// empty line would end the title; an entry left without a line keeps one
// empty line.
QStringList titleLines(const QList<QStringView> &lines, qsizetype first, qsizetype end)
{
    QString text;
    OverrideFaces faces;
    for (qsizetype l = first; l < end; ++l) {
        if (l > first)
            text += u'\r';
        text += withoutOverrides(lines[l], faces);
        text += faces.close();
    }
    const QString tagged = withTitleTags(text);
    QStringList out;
    for (const QStringView line : QStringView(tagged).split(u'\r')) {
        if (!line.isEmpty())
            out << line.toString();
    }
    if (out.isEmpty())
        out << QString();
    return out;
}

} // namespace

namespace ImportFormats {
extern const ImportFormat subrip; // listed in ImportFormats.cpp
}
namespace ExportFormats {
extern const ExportFormat subrip; // listed in ExportRegistry.cpp
}

constinit const ImportFormat ImportFormats::subrip = {
    .label = "Subrip (.srt)",
    .converter = makeConverter<SubripConverter>,
    .exportRow = &ExportFormats::subrip,
};

SubripConverter::SubripConverter() : cTitlelistConverter(ImportFormats::subrip) {}

void SubripConverter::DoConvert(const QString &text)
{
    ReaderContext run(*this, {"srtskippedone", "1 block was skipped: it does not begin with a number line and a timing line.",
                              "srtskippedmany", "^1 blocks were skipped: they do not begin with a number line and a timing line."});
    qint32 numberless = 0; // blocks that begin with a timing line, the number line before it missing
    {
        // The runs of lines between blank lines, however many of those stand in a row.
        // Each converted as it is found. The progress counts characters, in
        // steps of 64 so that a long text's count stays in range.
        const qint32 steps = qint32(text.size() / 64);
        QList<QStringView> lines;
        // The line a skipped block begins at, counted on from the last one.
        const char16_t *counted = QStringView(text).utf16();
        qint32 line = 1;
        const auto lineOf = [&counted, &line](QStringView block) {
            line += qint32(std::count(counted, block.utf16(), u'\r'));
            counted = block.utf16();
            return line;
        };
        ReaderContext::eachRun(text, beginsEntry, [&](QStringView block) {
            ReaderContext::lines(block, lines);
            if (lines.size() < 2 || !beginsEntry(lines[0], lines[1])) {
                if (!isNumberLine(lines[0]) && arrowIn(lines[0]) >= 0)
                    ++numberless;
                run.Skipped(lineOf(block), lines[0].toString());
            } else {
                // The times stand before the first arrow and between it and the next.
                const QStringView timing = lines[1];
                const qsizetype afterArrow = arrowIn(timing) + arrowSize;
                const qsizetype nextArrow = arrowIn(timing, afterArrow);
                const QStringView in = timing.first(afterArrow - arrowSize).trimmed();
                const QStringView out = timing.mid(afterArrow, nextArrow < 0 ? -1 : nextArrow - afterArrow).trimmed();
                cTitle title;
                title.eventnr = Text::leadingInt(lines[0]);
                // A time of another shape than a time of day is named
                // before one past the day, the in point's before the out's.
                const std::optional<ClockTime::Reading> inTime = ClockTime::read(clockOf(in), clockShape);
                const std::optional<ClockTime::Reading> outTime = ClockTime::read(clockOf(out), clockShape);
                if (!inTime || !outTime)
                    title.unreadabletime((inTime ? out : in).toString());
                title.start = ConverterTime::clockPoint(title, Tc(), inTime, in);
                title.ende = ConverterTime::clockPoint(title, Tc(), outTime, out);
                // An entry of its timing alone is a title without text.
                if (lines.size() > 2)
                    title.lines = titleLines(lines, 2, lines.size());
                if (inTime && outTime) {
                    NoteRunOn(title, *inTime, clockOf(in));
                    NoteRunOn(title, *outTime, clockOf(out));
                }
                titlelist.titles.append(std::move(title));
                TitlesSettled();
            }
            ProgressStep(qint32((block.data() + block.size() - text.data()) / 64), steps);
            return !UserCancelled();
        });
    }
    // What a file of entries that begin with their timing line lacks is
    // their number lines.
    if (numberless > 0)
        run.CloseTimed(text, numberless == 1
                                 ? Labels::text("srtnonumberone", "its one entry lacks the number line before its timing line")
                                 : Labels::text("srtnonumbermany", "its ^1 entries lack the number line before their timing line",
                                                {QString::number(numberless)}));
    else
        run.CloseTimed(text);
}

std::optional<QString> SubripConverter::ConvertTC(QStringView time)
{
    // HH:MM:SS, then "," (or ".") and the milliseconds: "5" there is 5 ms.
    // What follows a blank or a tab (a position) is no part of it.
    time = clockOf(time);
    const auto mark = std::find_if(time.begin(), time.end(), [](QChar c) { return c == u',' || c == u'.'; });
    const qsizetype at = mark == time.end() ? -1 : mark - time.begin();
    const QStringView clock = at < 0 ? time : time.first(at);
    const double milliseconds = at < 0 ? 0 : Text::leadingNumber(time.mid(at + 1));
    return ConverterTime::fromClock(Tc(), clock, milliseconds, 1000);
}
