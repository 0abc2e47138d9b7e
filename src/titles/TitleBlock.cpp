#include "titles/TitleBlock.h"

#include "platform/Text.h"
#include "platform/Xml.h"
#include "titles/SoftBreaks.h"
#include "titles/TitleListText.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace TitleBlock {

QStringList lines(const QString &source)
{
    if (source.isEmpty())
        return {};
    return source.split(TitleListText::GetEOL(), Qt::KeepEmptyParts);
}

LineViews lineViews(QStringView source)
{
    if (source.isEmpty())
        return {};
    return source.split(TitleListText::GetEOL(), Qt::KeepEmptyParts);
}

namespace {

QString freshStorage(qsizetype size)
{
    QString fresh;
    fresh.reserve(size + size / 64 + 16);
    return fresh;
}

// What unitsIn finds.
constexpr char16_t surrogate = 1, lineFeed = 2, lineEnd = 4;

// Which of those the text holds, read in one pass without an early exit
// (so that it vectorises): a long line is read once while it is copied.
char16_t unitsIn(QStringView text)
{
    // Each flag all ones or none, as wide as the unit: no widening.
    const char16_t *units = text.utf16();
    char16_t surrogates = 0, lineFeeds = 0, lineEnds = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = units[i];
        surrogates |= char16_t(-char16_t((unit & 0xF800) == 0xD800));
        lineFeeds |= char16_t(-char16_t(unit == u'\n'));
        lineEnds |= char16_t(-char16_t(unit == u'\r'));
    }
    return char16_t((surrogates & surrogate) | (lineFeeds & lineFeed) | (lineEnds & lineEnd));
}

} // namespace

void prepareCopy(QString &copy, qsizetype size)
{
    copy = freshStorage(size);
    copy.fill(u' ', size);
}

CopiedLines copyLines(QStringView source, QString &copy)
{
    constexpr qsizetype piece = 4096;
    const QString eol = TitleListText::GetEOL();
    CopiedLines copied;
    // Storage more than twice the size is not kept for a shorter block; new
    // storage has room for what typing adds before it comes back.
    if (!copy.isDetached() || copy.capacity() < source.size() || copy.capacity() / 2 > source.size())
        copy = freshStorage(source.size());
    copy.resize(source.size());
    QChar *to = copy.data();
    qsizetype lineStart = 0;
    for (qsizetype at = 0; at < source.size(); at += piece) {
        const qsizetype size = std::min(piece, source.size() - at);
        std::memcpy(to + at, source.data() + at, size_t(size) * sizeof(QChar));
        const QStringView part(to + at, size);
        const char16_t found = unitsIn(part);
        copied.surrogates = copied.surrogates || (found & surrogate);
        copied.lineFeeds = copied.lineFeeds || (found & lineFeed);
        // A line end is one unit: none is parted by the pieces.
        for (qsizetype end = found & lineEnd ? part.indexOf(eol) : -1; end >= 0; end = part.indexOf(eol, end + 1)) {
            copied.lines.append(QStringView(to + lineStart, at + end - lineStart));
            lineStart = at + end + 1;
        }
    }
    if (!source.isEmpty())
        copied.lines.append(QStringView(to + lineStart, source.size() - lineStart));
    return copied;
}

namespace {

LineViews viewsOf(const QStringList &lines)
{
    return LineViews(lines.begin(), lines.end());
}

} // namespace

QString join(const QStringList &lines)
{
    return lines.join(TitleListText::GetEOL());
}

LineKind kind(QStringView line)
{
    if (!line.startsWith(u'/'))
        return LineKind::Text;
    if (line.startsWith(u"//"))
        return LineKind::EscapedText;
    return LineKind::Command;
}

QString textOf(const QString &line)
{
    return kind(line) == LineKind::EscapedText ? line.mid(1) : line;
}

QString escapeTextLine(const QString &line)
{
    return line.startsWith(u'/') ? QStringLiteral("/") + line : line;
}

namespace {

// Where a line of a reader's text takes its escape: before its first
// character that is not a control the import drops, when that is a "/";
// -1 when it takes none.
qsizetype escapeAt(QStringView line)
{
    const auto first = std::find_if_not(line.begin(), line.end(),
                                        [](QChar c) { return TitleListText::isDroppedControl(c.unicode()); });
    return first != line.end() && *first == u'/' ? first - line.begin() : -1;
}

// A line end of the list or of a document's editor.
constexpr bool isReadLineEnd(char16_t u)
{
    return u == u'\r' || u == u'\n' || u == 0x2028 || u == 0x2029;
}

// Whether a unit may ask more of a read line than its escape: a line end,
// or a character a saved document drops (U+FFFE, U+FFFF, a surrogate half,
// which is asked whether it has its partner).
constexpr bool mayAskMore(char16_t u)
{
    return u == u'\r' || u == u'\n' || (u & 0xFFFE) == 0x2028 || (u & 0xF800) == 0xD800 || u >= 0xFFFE;
}

// Whether any unit of the line may: one pass without an early exit, so
// that it vectorises.
bool anyMayAskMore(QStringView line)
{
    const char16_t *units = line.utf16();
    char16_t found = 0;
    for (qsizetype i = 0; i < line.size(); ++i)
        found |= char16_t(mayAskMore(units[i]));
    return found != 0;
}

// Calls take(piece, at) for each line readTextLine makes of a read line,
// in order: the line before its escape, and escapeAt of it. A piece is a
// view into the line unless a character of it was dropped.
template <class Take>
void forEachReadLine(QStringView line, Take take)
{
    if (!anyMayAskMore(line)) {
        if (!line.isEmpty())
            take(line, escapeAt(line));
        return;
    }
    qsizetype start = 0; // of the piece in line
    QString kept;        // the piece, once a character of it was dropped
    bool dropped = false;
    for (qsizetype i = 0;;) {
        const bool end = i == line.size();
        if (end || isReadLineEnd(line[i].unicode())) {
            const QStringView piece = dropped ? QStringView(kept) : line.sliced(start, i - start);
            if (!piece.isEmpty())
                take(piece, escapeAt(piece));
            if (end)
                return;
            kept.clear();
            dropped = false;
            start = ++i;
            continue;
        }
        // The controls are the import filter's to drop.
        const int n = line[i].unicode() < 0x20 ? 1 : Xml::legalLengthAt(line, i);
        if (n == 0 && !dropped) {
            kept = line.sliced(start, i - start).toString();
            dropped = true;
        } else if (n > 0 && dropped) {
            kept.append(line.constData() + i, n);
        }
        i += n > 0 ? n : 1;
    }
}

} // namespace

QString readTextLine(QStringView line)
{
    QString lines(readTextLineSize(line), Qt::Uninitialized);
    readTextLineInto(line, lines.data());
    return lines;
}

qsizetype readTextLineSize(QStringView line)
{
    qsizetype size = 0;
    bool first = true;
    forEachReadLine(line, [&](QStringView piece, qsizetype at) {
        size += piece.size() + (at >= 0 ? 1 : 0) + (std::exchange(first, false) ? 0 : 1);
    });
    return size;
}

QChar *readTextLineInto(QStringView line, QChar *to)
{
    bool first = true;
    forEachReadLine(line, [&](QStringView piece, qsizetype at) {
        if (!std::exchange(first, false))
            *to++ = TitleListText::GetEOL().front();
        if (at >= 0) {
            to = std::copy(piece.begin(), piece.begin() + at, to);
            *to++ = u'/';
            to = std::copy(piece.begin() + at, piece.end(), to);
        } else {
            to = std::copy(piece.begin(), piece.end(), to);
        }
    });
    return to;
}

bool readTextLineEmpty(QStringView line)
{
    if (line.isEmpty())
        return true;
    // A first character that is kept makes a line of its own.
    if (!mayAskMore(line.front().unicode()))
        return false;
    bool empty = true;
    forEachReadLine(line, [&empty](QStringView, qsizetype) { empty = false; });
    return empty;
}

bool readTextLineAsItStands(QStringView line)
{
    // Only a piece that is the whole line, a view of it, can be the line.
    bool stands = line.isEmpty();
    forEachReadLine(line, [&](QStringView piece, qsizetype at) {
        stands = at < 0 && piece.data() == line.data() && piece.size() == line.size();
    });
    return stands;
}

QString escapeText(const QString &text)
{
    QStringList all = lines(text);
    for (QString &line : all)
        line = escapeTextLine(line);
    return join(all);
}

QStringList words(const QString &line)
{
    return line.split(u' ', Qt::KeepEmptyParts);
}

bool isCommand(QStringView line, QStringView command)
{
    if (kind(line) != LineKind::Command)
        return false;
    const qsizetype space = line.indexOf(u' ');
    return line.left(space < 0 ? line.size() : space).compare(command, Qt::CaseInsensitive) == 0;
}

int firstCommandIndex(const QStringList &lines, const QString &command)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (isCommand(lines[i], command))
            return int(i);
    }
    return -1;
}

int lastCommandIndex(const QStringList &lines, const QString &command)
{
    return lastCommandIndex(viewsOf(lines), command);
}

int lastCommandIndex(const LineViews &lines, QStringView command)
{
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (isCommand(lines[i], command))
            return int(i);
    }
    return -1;
}

QString fileNameOf(QStringView line)
{
    const qsizetype space = line.indexOf(u' ');
    if (space < 0)
        return {};
    return fileNameFrom(line.mid(space + 1).toString());
}

QString fileNameFrom(QString name)
{
    // Most names hold none of them: looked for once, not three times.
    const auto separator = [](QChar c) { return c == u':' || c == u'/' || c == u'\\'; };
    if (std::none_of(name.cbegin(), name.cend(), separator))
        return name;
    name.replace(u':', u'-');
    name.replace(u'/', u'-');
    name.replace(u'\\', u'-');
    return name;
}

int timingLineIndex(const QStringList &lines)
{
    return timingLineIndex(viewsOf(lines));
}

int timingLineIndex(const LineViews &lines)
{
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (isCommand(lines[i], u"/tc") && lines[i].count(u' ') >= 2)
            return int(i);
    }
    return -1;
}

Timing timingOf(const QStringList &lines)
{
    return timingOf(viewsOf(lines));
}

Timing timingOf(const LineViews &lines)
{
    const int index = timingLineIndex(lines);
    if (index < 0)
        return {};
    // Its second and third words, as words() cuts them.
    const QStringView line = lines[index];
    const qsizetype first = line.indexOf(u' ');
    const qsizetype second = line.indexOf(u' ', first + 1);
    const qsizetype third = line.indexOf(u' ', second + 1);
    return {line.mid(first + 1, second - first - 1).toString(),
            line.mid(second + 1, (third < 0 ? line.size() : third) - second - 1).toString()};
}

QString titleText(const QStringList &lines)
{
    return titleText(viewsOf(lines));
}

QString titleText(const LineViews &lines)
{
    return cutText(joinedText(lines));
}

namespace {

// Whether the "<" at `at` begins a tag (its name, or the "/" of an end
// tag, at once after it) that the whole text closes: a cut after it would
// leave its first letters as text.
bool opensTag(const QString &text, qsizetype at)
{
    if (at + 1 >= text.size() || !(text[at + 1].isLetter() || text[at + 1] == u'/'))
        return false;
    for (qsizetype i = at + 1; i < text.size(); ++i) {
        if (text[i] == u'>')
            return i > at + 1;
        if (text[i] == u'<' || text[i] == u'\r')
            return false;
    }
    return false;
}

// The start of the grapheme cluster that text[at] stands in (at itself
// when one begins there): a cut there keeps clusters whole, as far as
// SoftBreaks keeps them whole.
qsizetype clusterStart(const QString &text, qsizetype at)
{
    while (at > 0 && !SoftBreaks::breaksAt(text, at))
        --at;
    return at;
}

} // namespace

namespace {

// Only as much is joined as the cut can keep, and a few units more to tell
// that it cut and where a cluster at the cut ends (SoftBreaks reads that
// far): a line of millions of characters is not copied for 256.
constexpr qsizetype enoughJoined = 2 * maxTextLength + 4;

} // namespace

QString joinedText(const LineViews &lines)
{
    QString text;
    bool textBefore = false;
    for (const QStringView line : lines) {
        if (kind(line) == LineKind::Command)
            continue;
        text = joinedTextWith(std::move(text), textBefore, line);
        textBefore = true;
        if (text.size() >= enoughJoined)
            break;
    }
    return text;
}

QString joinedTextWith(QString joined, bool textBefore, QStringView line)
{
    const LineKind k = kind(line);
    if (k == LineKind::Command || joined.size() >= enoughJoined)
        return joined;
    if (textBefore)
        joined += TitleListText::GetEOL();
    const QStringView part = k == LineKind::EscapedText ? line.mid(1) : line;
    joined += part.left(std::max<qsizetype>(0, enoughJoined - joined.size()));
    return joined;
}

QString cutText(const QString &text)
{
    // No more code units than the most characters: nothing to cut.
    if (text.size() <= maxTextLength)
        return text;
    QString cut = Text::left(text, maxTextLength);
    if (cut.size() == text.size())
        return cut;
    // Between grapheme clusters, as the editor parts a line: an accent or
    // the rest of a joined emoji goes with its character.
    cut.truncate(clusterStart(text, cut.size()));
    // A tag the cut goes through goes whole.
    const qsizetype open = cut.lastIndexOf(u'<');
    if (open >= 0 && !cut.mid(open).contains(u'>') && opensTag(text, open))
        cut.truncate(clusterStart(text, open));
    if (cut.endsWith(TitleListText::GetEOL()))
        cut.chop(TitleListText::GetEOL().size());
    return cut;
}

Content read(const QString &source)
{
    return read(lineViews(source));
}

Content read(const LineViews &all)
{
    // The text lines are read in place: only the command lines and the cut
    // text are copied.
    Content content;
    QStringList commentLines;
    for (const QStringView line : all) {
        if (kind(line) != LineKind::Command)
            continue;
        commentLines << line.toString();
        if (isCommand(line, u"/file")) {
            content.hasFileLine = true;
            content.filename = fileNameOf(line);
        } else if (isCommand(line, u"/style")) {
            content.styleLines << words(commentLines.last());
        }
    }
    content.timing = timingOf(all);
    content.comment = join(commentLines);
    const QString joined = joinedText(all);
    content.text = cutText(joined);
    content.cut = content.text.size() < joined.size();
    return content;
}

Positions positionsOf(const QStringList &lines)
{
    return positionsOf(viewsOf(lines));
}

Positions positionsOf(const LineViews &lines)
{
    // A line is counted only when the position of a line after it is asked
    // for: the line of millions of characters that ends a long title is not
    // read here.
    Positions positions;
    bool found = false;
    int pos = 1; // of line `counted`
    qsizetype counted = 0;
    const auto positionOf = [&](qsizetype line) {
        for (; counted < line; ++counted)
            pos += Text::length(lines[counted]) + 1;
        return pos;
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringView line = lines[i];
        const LineKind k = kind(line);
        if (k == LineKind::EscapedText) {
            positions.textstart = positionOf(i) + 1;
            break;
        }
        if (k == LineKind::Text) {
            if (!found)
                positions.textstart = positionOf(i);
            if (line.isEmpty())
                positions.realstart = 1;
            else
                found = true;
        }
    }
    return positions;
}

namespace {

// Whether the tag (lower case) stands at the position, letter case ignored
// as Qt's case-insensitive search ignores it: by case folding.
bool tagAt(const QString &text, qsizetype at, QLatin1StringView tag)
{
    if (text.size() - at < tag.size())
        return false;
    for (qsizetype k = 0; k < tag.size(); ++k) {
        const char16_t c = text[at + k].unicode();
        const char16_t folded = c < 0x80 ? (c >= u'A' && c <= u'Z' ? c + 32 : c) : QChar::toCaseFolded(c);
        if (folded != char16_t(tag[k].unicode()))
            return false;
    }
    return true;
}

// Removes each occurrence from left to right, the search going on after the
// removed one; the text is copied only when there is one.
void removeTag(QString &text, QLatin1StringView tag)
{
    qsizetype read = text.indexOf(u'<');
    while (read >= 0 && !tagAt(text, read, tag))
        read = text.indexOf(u'<', read + 1);
    if (read < 0)
        return;
    QChar *data = text.data();
    qsizetype write = read;
    while (read < text.size()) {
        if (data[read] == u'<' && tagAt(text, read, tag)) {
            read += tag.size();
            continue;
        }
        data[write++] = data[read++];
    }
    text.truncate(write);
}

} // namespace

QString withoutTags(const QString &text)
{
    // One tag after the other: a tag that a removal joins together stays
    // unless its own turn comes later ("<</b>i>" loses both, "<<i>/b>" keeps
    // "</b>").
    QString out = text;
    for (const char *tag : {"<b>", "</b>", "<i>", "</i>", "<u>", "</u>"})
        removeTag(out, QLatin1StringView(tag));
    return out;
}

} // namespace TitleBlock
