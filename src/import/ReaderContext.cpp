/*
 * Cuts a file's text into lines, blocks, runs and words for the converters, and carries an import
 * to its EDL. The cutting methods take CR as the line end and keep no state. The others work on
 * the reader: Skipped counts dropped blocks and can keep the details of the first, and the closing
 * methods report that count before they build EDLs from the titles gathered. Titles and skips must
 * therefore be complete when a closing method is called.
 */
#include "import/ReaderContext.h"

#include "export/SkippedBlock.h"
#include "import/UnusableTimes.h"
#include "import/cTitlelistConverter.h"
#include "platform/Text.h"
#include "platform/Labels.h"
#include "timecode/TimecodeDigits.h"

#include <algorithm>
#include <stdexcept>

ReaderContext::ReaderContext(cTitlelistConverter &reader) : ReaderContext(reader, Skips())
{
}

ReaderContext::ReaderContext(cTitlelistConverter &reader, Skips skips)
    : reader_(reader), skips_(skips)
{
}

QStringList ReaderContext::split(const QString &text, const QString &separator, Qt::CaseSensitivity cs)
{
    if (text.isEmpty())
        return {};
    if (cs == Qt::CaseSensitive)
        return Text::fields(text, separator);
    QStringList pieces;
    qsizetype from = 0;
    // Needs a separator that is not empty: from moves on by its length, and without one the loop
    // would not end.
    for (qsizetype at = text.indexOf(separator, 0, cs); at >= 0; at = text.indexOf(separator, from, cs)) {
        pieces << text.mid(from, at - from);
        from = at + separator.size();
    }
    pieces << text.mid(from);
    return pieces;
}

QStringList ReaderContext::linesWithEmptyLast(const QString &text)
{
    return split(text, QStringLiteral("\r"));
}

QStringList ReaderContext::lines(const QString &text)
{
    QStringList lines = linesWithEmptyLast(text);
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList ReaderContext::blocks(const QString &text)
{
    return split(text, QStringLiteral("\r\r"));
}

QStringList ReaderContext::blocks(const QString &text, const std::function<bool(const QString &block)> &headed)
{
    QStringList joined;
    // Starting as true keeps the first block from being joined to a last one that does not exist.
    bool lastHeaded = true; // the last block kept, or none
    for (const QString &block : blocks(text)) {
        const bool isHeaded = headed(block);
        if (!lastHeaded && !isHeaded) {
            // Two headless neighbours become one block only if the pair is headed; the single CR
            // leaves out the empty line between them. Otherwise the newer one stays apart and may
            // be tried with the block after it.
            QString both = joined.last() + u'\r' + block;
            if (headed(both)) {
                joined.last() = std::move(both);
                lastHeaded = true;
                continue;
            }
        }
        joined << block;
        lastHeaded = isHeaded;
    }
    return joined;
}

namespace {

// The line of text that begins at `at`: up to the next CR or the end. The
// CR is looked for character by character: lines are short, and a call of
// the general search costs more than the line.
QStringView lineAt(QStringView text, qsizetype at)
{
    const char16_t *const begin = text.utf16();
    const char16_t *const cr = std::find(begin + at, begin + text.size(), u'\r');
    return text.sliced(at, cr - begin - at);
}

} // namespace

// Hands over each run as a view into text. A run ends at a line of blanks, before a line that
// begins accepts, or at the end of the text, and take stops the walk by returning false. Where
// begins accepts nothing, "a\rb\r\rc" gives "a\rb" and "c".
void ReaderContext::eachRun(QStringView text, bool (*begins)(QStringView, QStringView),
                            const std::function<bool(QStringView)> &take)
{
    if (text.isEmpty())
        return;
    qsizetype first = 0;   // where the run being gathered begins
    bool gathered = false; // it has lines
    bool shows = false;    // one of them holds more than white space
    // A run of white space alone is nothing to take.
    const auto taken = [&](QStringView run) { return !shows || take(run); };
    QStringView line = lineAt(text, 0);
    for (qsizetype at = 0;;) {
        const qsizetype end = at + line.size(); // the line's CR, or the text's end
        const bool hasNext = end < text.size();
        // Each line is found once: the next one is kept for the next turn.
        const QStringView next = hasNext ? lineAt(text, end + 1) : QStringView();
        // Blanks alone: a line of a tab, or of other white space, is text
        // inside a run.
        const bool blank = std::all_of(line.begin(), line.end(), [](QChar c) { return c == u' '; });
        // begins is asked only about a line with a run before it and a line after it, so the
        // text's last line never starts a run this way.
        if (blank || (gathered && hasNext && begins(line, next))) {
            // at - 1 is the CR before this line, which the run leaves out.
            if (gathered && !taken(text.sliced(first, at - 1 - first)))
                return;
            first = blank ? end + 1 : at;
            gathered = !blank;
            shows = false;
        } else {
            gathered = true;
        }
        // Comes after the reset above, so that a line opening a new run counts for that run and
        // not for the one just taken.
        shows = shows || (!blank && !line.trimmed().isEmpty());
        if (!hasNext) {
            if (gathered)
                taken(text.sliced(first, end - first));
            return;
        }
        at = end + 1;
        line = next;
    }
}

// The views point into text, which must outlive them; a final CR adds no empty line.
void ReaderContext::lines(QStringView text, QList<QStringView> &into)
{
    into.clear();
    for (qsizetype at = 0; at < text.size();) {
        into.append(lineAt(text, at));
        at += into.last().size() + 1;
    }
}

namespace {

// A tab separates words as a blank does.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

} // namespace

QStringList ReaderContext::words(const QString &line)
{
    QStringList words;
    for (qsizetype at = 0; at < line.size();) {
        if (isBlank(line[at])) {
            ++at;
            continue;
        }
        const qsizetype from = at;
        while (at < line.size() && !isBlank(line[at]))
            ++at;
        words << line.mid(from, at - from);
    }
    return words;
}

// Passes over just one blank after the last counted word, so further blanks stay: "7 a  b" with a
// count of 1 gives "a  b". A line that ends with that word gives nullopt, one with a single blank
// after it an empty string.
std::optional<QString> ReaderContext::afterWords(const QString &line, qsizetype count)
{
    qsizetype at = 0;
    for (qsizetype seen = 0; seen < count; ++seen) {
        while (at < line.size() && isBlank(line[at]))
            ++at;
        if (at == line.size())
            return std::nullopt;
        while (at < line.size() && !isBlank(line[at]))
            ++at;
    }
    if (at == line.size())
        return std::nullopt;
    return line.mid(at + 1);
}

QStringList ReaderContext::tabFields(const QString &line, qsizetype count)
{
    QStringList fields = line.split(u'\t');
    // Drops blank fields only while there are too many, and never the first: 1, empty, A, B with a
    // count of 3 becomes 1, A, B. Fields that hold text stay, even past the count.
    for (qsizetype at = 1; at < count && fields.size() > count;) {
        if (fields[at].trimmed().isEmpty())
            fields.removeAt(at);
        else
            ++at;
    }
    return fields;
}

bool ReaderContext::startsWithDigit(const QString &text)
{
    return !text.isEmpty() && text[0] >= u'0' && text[0] <= u'9';
}

// Gives the length of the last line, without its CR, when that line is the mark followed by
// nothing but blanks or tabs, else 0. A text of one line gives 0 even if it is the mark.
qsizetype ReaderContext::closingMark(QStringView text, QChar mark)
{
    const qsizetype lineEnd = text.lastIndexOf(u'\r');
    if (lineEnd < 0)
        return 0;
    const QStringView line = text.sliced(lineEnd + 1);
    const bool closes = line.startsWith(mark) && std::all_of(line.begin() + 1, line.end(), isBlank);
    return closes ? line.size() : 0;
}

void ReaderContext::Units(const QStringList &units, qint32 n, const std::function<bool(const QString &)> &read)
{
    // Only units that read accepts move the progress on, and a cancel is looked for only after one
    // of them.
    qint32 counted = 0;
    for (const QString &unit : units) {
        if (!read(unit))
            continue;
        reader_.ProgressStep(++counted, n);
        if (reader_.UserCancelled())
            break;
    }
}

void ReaderContext::Skipped(qint32 count)
{
    // Without its words the report could only say nothing: the reader's
    // fault, failed where it is made rather than told blank to the user.
    if (!skips_.oneKey || !skips_.one)
        throw std::logic_error(reader_.label.toStdString() + " drops blocks but has no words for it");
    skipped_ += count;
}

void ReaderContext::Skipped(qint32 line, const QString &firstLine, const QString &why)
{
    Skipped();
    if (!first_)
        first_ = First{line, UnusableTimes::quoted(firstLine), why};
}

void ReaderContext::ReportSkipped()
{
    if (skipped_ == 0)
        return;
    const bool one = skipped_ == 1 || !skips_.many;
    QString message = reader_.documentname + QStringLiteral(": ")
                    + (one ? Labels::text(skips_.oneKey, skips_.one)
                           : Labels::text(skips_.manyKey, skips_.many, {QString::number(skipped_)}));
    if (first_) {
        message += u' ' + SkippedBlock::where(first_->line, first_->words, one);
        if (!first_->why.isEmpty())
            message += u' ' + first_->why;
    }
    reader_.ShowMessage(message);
}

void ReaderContext::NameTimingInText()
{
    qsizetype count = 0;
    qsizetype first = 0;
    QString line, timing; // of the first, quoted
    const QList<cTitle> &titles = reader_.titlelist.titles;
    for (qsizetype t = 0; t < titles.size(); ++t) {
        const qsizetype found = SkippedBlock::joinedTimeLine(titles[t].lines);
        // The count goes up for every title with such a line, but the details are taken from the
        // first alone.
        if (found < 0 || count++ > 0)
            continue;
        first = t + 1;
        line = UnusableTimes::quoted(titles[t]);
        timing = UnusableTimes::quoted(titles[t].lines[found]);
    }
    if (count > 0)
        reader_.ShowMessage(reader_.documentname + QStringLiteral(": ")
                            + SkippedBlock::timingInText(count, first, line, timing));
}

void ReaderContext::Close()
{
    ReportSkipped();
    reader_.CreateEDL(reader_.documentname.toUpper(), 0, qint32(reader_.titlelist.titles.size()) - 1);
}

// A reel runs up to the title before the next reel's first, so reels must come in rising order.
// With firsts 0, 5 and 5 and eight titles, the EDLs cover 0 to 4 and 5 to 7; the second reel is
// empty and gives none.
void ReaderContext::Close(const QList<Reel> &reels)
{
    ReportSkipped();
    const qint32 count = qint32(reader_.titlelist.titles.size());
    for (qsizetype i = 0; i < reels.size(); ++i) {
        const qint32 last = (i + 1 < reels.size() ? reels[i + 1].first : count) - 1;
        if (last >= reels[i].first)
            reader_.CreateEDL(reels[i].name, reels[i].first, last);
    }
}

void ReaderContext::CloseTimed(const QString &text)
{
    CloseTimed(text, Labels::text("importnotiming", "no title in it has a timing"));
}

// Tells the user where CloseTimed refuses, and leaves the message out after skips, which Close
// reports itself.
void ReaderContext::CloseTold(const QString &text)
{
    if (skipped_ == 0 && !QStringView(text).trimmed().isEmpty() && !reader_.UserCancelled()
        && reader_.titlelist.titles.isEmpty() && !reader_.anyTimed())
        reader_.ShowMessage(reader_.documentname + QStringLiteral(": ")
                            + Labels::text("importnotiming", "no title in it has a timing") + u'.');
    Close();
}

// A blank text or a cancelled run is not refused, since the lack of a timed title there says
// nothing about the file's timing. Skipped blocks make no difference here, unlike in CloseTold.
void ReaderContext::CloseTimed(const QString &text, const QString &why)
{
    if (!QStringView(text).trimmed().isEmpty() && !reader_.UserCancelled() && !reader_.anyTimed())
        cTitlelistConverter::Refuse(why);
    Close();
}
