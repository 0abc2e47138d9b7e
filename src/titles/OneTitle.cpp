/*
 * Treats a title's block of text, source, as the master copy and derives the title's points, file
 * name, comment, text and style from it. A full parse hands source to TitleBlock::read, and take()
 * spreads the result over the fields. SetInOut, SetFilename and SetText split source into lines,
 * edit those and go through setLines(), which joins and parses again. AddLine instead feeds just
 * the new lines to takeLine() and falls back to a full parse when that refuses one. The output
 * style is a cached copy of the document style that take() drops, so a pointer got from style()
 * earlier no longer belongs to the title after a parse.
 */
#include "titles/OneTitle.h"

#include "platform/Text.h"
#include "style/Subtitle.h"
#include "timecode/TimeCode.h"
#include "titles/TitleBlock.h"
#include "titles/TitleListText.h"
#include "titles/TitleStyleWords.h"

#include <algorithm>

namespace {

const QString tcCommand = QStringLiteral("/tc");
const QString fileCommand = QStringLiteral("/file");

// Compares the whole line as SetInOut builds it, so both points must be zero and use the same
// separator before the frames.
bool isZeroLine(const QString &line)
{
    return line == u"/tc 00:00:00:00 00:00:00:00" || line == u"/tc 00:00:00;00 00:00:00;00";
}

} // namespace

OneTitle::OneTitle(std::shared_ptr<Subtitle> style)
{
    this->style(std::move(style));
}

OneTitle::OneTitle(std::shared_ptr<Subtitle> style, QString source, const TitleBlock::Content &content)
    : source(std::move(source)), instyle(std::move(style))
{
    take(content);
}

void OneTitle::style(std::shared_ptr<Subtitle> style)
{
    // The new document style must be in place before the parse, because style words are applied to
    // a copy of it.
    instyle = std::move(style);
    parse();
}

void OneTitle::style(std::shared_ptr<Subtitle> style, const TitleBlock::Content &content)
{
    instyle = std::move(style);
    take(content);
}

std::shared_ptr<Subtitle> OneTitle::style() const
{
    if (!outstyle) {
        outstyle = std::make_shared<Subtitle>();
        if (instyle)
            outstyle->clone(*instyle);
    }
    return outstyle;
}

const Subtitle &OneTitle::outputStyle() const
{
    if (outstyle)
        return *outstyle;
    if (instyle)
        return *instyle;
    // Without any style a default one shared by all titles is returned, so the reference stays
    // valid after the call.
    static const Subtitle none;
    return none;
}

void OneTitle::parse()
{
    take(TitleBlock::read(source));
}

void OneTitle::take(const TitleBlock::Content &content)
{
    extrastyle.clear();
    // Dropping the old copy first makes the style words start from the document style again
    // instead of piling up on those of the previous parse.
    outstyle.reset();
    for (const QStringList &words : content.styleLines)
        TitleStyleWords::apply(words, *style(), extrastyle);
    // A block without a "/file" line leaves the file name as it was, so a name set beforehand,
    // such as by SetItemFilename with raw, survives the parse.
    if (content.hasFileLine)
        takeFileName(content.filename);
    inpoint = content.timing.in;
    outpoint = content.timing.out;
    comment = content.comment;
    text = content.text;
    textcut = content.cut;
    // Empty text can mean no text line or a single empty one, so the question is left open until
    // AddLine needs the answer.
    textlines_ = text.isEmpty() ? TextLines::Unknown : TextLines::Some;
}

bool OneTitle::takeLine(QStringView line)
{
    if (TitleBlock::kind(line) == TitleBlock::LineKind::Command) {
        // Refused before any field has changed; the caller then parses the whole block.
        if (TitleBlock::isCommand(line, u"/style"))
            return false;
        // Command lines are never empty: an empty comment has none.
        if (!comment.isEmpty())
            comment += TitleListText::GetEOL();
        comment += line;
        if (TitleBlock::isCommand(line, fileCommand))
            takeFileName(TitleBlock::fileNameOf(line));
        // The last complete "/tc" line times the title.
        if (const TitleBlock::LineViews one{line}; TitleBlock::timingLineIndex(one) == 0) {
            const TitleBlock::Timing timing = TitleBlock::timingOf(one);
            inpoint = timing.in;
            outpoint = timing.out;
        }
        return true;
    }
    // A cut text is the start of the longer one: more lines cut to it again.
    if (!textcut) {
        // Not cut, the text is the lines' whole joined text.
        const QString joined = TitleBlock::joinedTextWith(text, textlines_ == TextLines::Some, line);
        text = TitleBlock::cutText(joined);
        // The cut text being shorter than the joined one is what shows that something was lost.
        textcut = text.size() < joined.size();
    }
    textlines_ = TextLines::Some;
    return true;
}

void OneTitle::parseTimeCode()
{
    const TitleBlock::LineViews lines = TitleBlock::lineViews(source);
    const TitleBlock::Timing timing = TitleBlock::timingOf(lines);
    inpoint = timing.in;
    outpoint = timing.out;
    const int fileLine = TitleBlock::lastCommandIndex(lines, fileCommand);
    if (fileLine >= 0)
        takeFileName(TitleBlock::fileNameOf(lines[fileLine]));
    const TitleBlock::Positions positions = TitleBlock::positionsOf(lines);
    realstart = positions.realstart;
    // A position of zero or less keeps the earlier textstart, while realstart is replaced
    // regardless.
    if (positions.textstart > 0)
        textstart = positions.textstart;
}

void OneTitle::takeFileName(const QString &name)
{
    filename = name;
    filenamedefined = name;
}

void OneTitle::SetInOut(const QString &in, const QString &out)
{
    // An empty argument falls back on the parsed point: with in "00:00:01:00", out empty and a
    // stored out of "00:00:03:00" the line is "/tc 00:00:01:00 00:00:03:00".
    const QString line = QStringLiteral("/tc ") + (in.isEmpty() ? GetInPoint() : in) + u' '
                         + (out.isEmpty() ? GetOutPoint() : out);
    QStringList lines = TitleBlock::lines(source);
    // The line rewritten is the one the parse takes the points from; a block
    // without a complete one has its first "/tc" line rewritten.
    int target = TitleBlock::timingLineIndex(lines);
    if (target < 0)
        target = TitleBlock::firstCommandIndex(lines, tcCommand);
    if (target < 0) {
        // Zero points on an untimed block leave it untimed.
        if (!isZeroLine(line))
            lines.prepend(line);
    } else if (!isZeroLine(line)) {
        lines[target] = line;
    } else {
        // Zero points make the title untimed: no complete "/tc" line may
        // stay behind to time it again.
        lines.removeAt(target);
        // The index is looked up afresh after each removal, since the lines behind it have moved
        // up.
        for (int i = TitleBlock::timingLineIndex(lines); i >= 0; i = TitleBlock::timingLineIndex(lines))
            lines.removeAt(i);
    }
    setLines(lines);
}

void OneTitle::SetFilename(const QString &name)
{
    QStringList lines = TitleBlock::lines(source);
    bool found = false;
    // Runs from the end so that removing a line does not shift those still to be visited.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (!TitleBlock::isCommand(lines[i], fileCommand))
            continue;
        found = true;
        if (name.isEmpty())
            lines.removeAt(i);
        else
            lines[i] = fileCommand + u' ' + name;
    }
    if (!found && !name.isEmpty())
        lines.prepend(fileCommand + u' ' + name);
    setLines(lines);
}

void OneTitle::SetItemFilename(qint32 n, bool raw)
{
    const QString name = Text::format(n, QStringLiteral("0000"));
    if (raw)
        filename = name;
    else
        SetFilename(name);
}

void OneTitle::AddLine(const QString &line)
{
    // Must be settled before the new line joins source, or that line would be counted as an
    // earlier text line.
    if (textlines_ == TextLines::Unknown) {
        const TitleBlock::LineViews lines = TitleBlock::lineViews(source);
        textlines_ = std::any_of(lines.begin(), lines.end(),
                                 [](QStringView l) { return TitleBlock::kind(l) != TitleBlock::LineKind::Command; })
                         ? TextLines::Some
                         : TextLines::None;
    }
    // An empty line after others is a line; a block of only an empty line has none.
    const bool first = source.isEmpty();
    if (!first)
        source += TitleListText::GetEOL();
    source += line;
    const TitleBlock::LineViews added =
        line.isEmpty() ? (first ? TitleBlock::LineViews() : TitleBlock::LineViews{QStringView()})
                       : TitleBlock::lineViews(line);
    for (const QStringView one : added) {
        if (!takeLine(one)) {
            // source already holds all the added lines, so the parse takes in the remaining ones
            // too and the loop must stop here.
            parse();
            return;
        }
    }
}

void OneTitle::AddTextLine(const QString &line)
{
    const QString lines = TitleBlock::readTextLine(line);
    // A line that was empty to begin with is still added; one that readTextLine emptied is not.
    if (!lines.isEmpty() || line.isEmpty())
        AddLine(lines);
}

void OneTitle::SetText(const QString &text)
{
    QStringList lines;
    for (const QString &line : TitleBlock::lines(source)) {
        if (TitleBlock::kind(line) == TitleBlock::LineKind::Command)
            lines << line;
    }
    // An empty last line would end the block in the title list.
    if (!text.isEmpty())
        lines << text;
    setLines(lines);
}

void OneTitle::setLines(const QStringList &lines)
{
    source = TitleBlock::join(lines);
    parse();
}

QStringList OneTitle::GetExtraStyle()
{
    // This also replaces the output style object, so results written into the previous one are
    // lost to the title.
    parse();
    return extrastyle;
}

QString OneTitle::TextClean() const
{
    // Reads through GetText so that a cut text is noted as read; LengthString and
    // ReadingSpeedString thereby note it too.
    return TextClean(GetText());
}

QString OneTitle::TextClean(const QString &text)
{
    return TitleBlock::withoutTags(text);
}

QString OneTitle::FilenameComplete() const
{
    return prefix + filename + suffix;
}

QString OneTitle::DurationString() const
{
    if (!instyle || inpoint.isEmpty() || outpoint.isEmpty())
        return {};
    TimeCode duration = instyle->GetTimeCode();
    duration.SetText(outpoint);
    TimeCode in = duration.Clone();
    in.SetText(inpoint);
    duration.Minus(in);
    const QString text = duration.GetText();
    // Hours and minutes are dropped only when both are zero: "00:00:03:12" becomes "03:12", while
    // "00:01:03:12" stays whole.
    return text.startsWith(QStringLiteral("00:00:")) ? text.mid(6) : text;
}

QString OneTitle::LengthString() const
{
    return QString::number(Text::length(TextClean()));
}

QString OneTitle::ReadingSpeedString() const
{
    const QString duration = DurationString();
    if (!instyle || duration == u"00:00")
        return {};
    TimeCode length = instyle->GetTimeCode();
    length.SetText(duration);
    const double seconds = length.GetTotalSeconds();
    // Keeps the division below from a zero or negative duration. For example, 30 characters over 2
    // seconds give 15 per second.
    if (seconds <= 0)
        return {};
    return Text::format(Text::length(TextClean()) / seconds, QStringLiteral("0.0"));
}

QString OneTitle::GetTextWithStyle() const
{
    // Each tag wraps the result so far, so with all three set italic is innermost and underline
    // outermost.
    const Subtitle &face = outputStyle();
    QString styled = GetText();
    if (face.italic)
        styled = QStringLiteral("<i>") + styled + QStringLiteral("</i>");
    if (face.bold)
        styled = QStringLiteral("<b>") + styled + QStringLiteral("</b>");
    if (face.underline)
        styled = QStringLiteral("<u>") + styled + QStringLiteral("</u>");
    return styled;
}
