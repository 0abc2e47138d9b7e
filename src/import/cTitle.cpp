/*
 * Turns one imported title into its block of title-list text, and splits a picture name into
 * number and suffix or keeps it as a real name. A dump takes two passes: dumpSize measures, then
 * dumpInto fills a buffer of that length with no bounds check, so both must decide alike on
 * number, timing and written lines. Marks telling block lines from text go by position, so a line
 * inserted or removed in lines directly would leave them on the wrong lines.
 */
#include "import/cTitle.h"

#include "platform/Text.h"
#include "titles/TitleBlock.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <utility>

// A title is its strings, its number beside the marks of its first lines,
// and the rare fields' pointer.
static_assert(sizeof(cTitle) == sizeof(QStringList) + 2 * sizeof(qint32) + 4 * sizeof(QString) + sizeof(void *),
              "a long list holds millions of titles");

namespace {

// The rest of a name from its first character that is not a digit.
QString GetSuffix(const QString &name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i] < QLatin1Char('0') || name[i] > QLatin1Char('9'))
            return name.mid(i);
    }
    return {};
}

} // namespace

QString cTitle::filename() const
{
    if (!realfilename.isEmpty())
        return realfilename;
    // Digits and its padding are for numbers not below zero: a minus sign would count as one of
    // the four digits, -1 giving "00-1".
    if (eventnr < 0)
        return Text::format(eventnr, QStringLiteral("0000")) + eventsuffix;
    QString name(numberedNameSize(), Qt::Uninitialized);
    numberedNameInto(name.data());
    return name;
}

namespace {

// The decimal digits of a number not below zero.
struct Digits {
    // A qint32 not below zero has at most ten digits, so the buffer always holds them. to_chars
    // writes no ending zero; count alone tells the length.
    explicit Digits(qint32 value) : count(std::to_chars(std::begin(text), std::end(text), value).ptr - text) {}
    char text[16];
    qsizetype count;
};

} // namespace

qsizetype cTitle::numberedNameSize() const
{
    if (!realfilename.isEmpty())
        return realfilename.size();
    // 12 with suffix "a" takes 4 + 1 = 5 characters (0012a); 12345 keeps its five digits and gets
    // no padding.
    return std::max<qsizetype>(Digits(eventnr).count, 4) + eventsuffix.size();
}

QChar *cTitle::numberedNameInto(QChar *to) const
{
    if (!realfilename.isEmpty())
        return std::copy(realfilename.begin(), realfilename.end(), to);
    // As Text::format(eventnr, "0000") writes it, without walking the
    // pattern for every title: written once, padded.
    const Digits digits(eventnr);
    to = std::fill_n(to, std::max<qsizetype>(4 - digits.count, 0), u'0');
    to = std::transform(digits.text, digits.text + digits.count, to, [](char c) { return QChar(c); });
    return std::copy(eventsuffix.begin(), eventsuffix.end(), to);
}

void cTitle::filename(const QString &name)
{
    eventnr = Text::leadingInt(name);
    // "12a.tif" gives number 12 and suffix "a". "0012.tif" goes below as the real name "0012",
    // since its own zeros could not be rebuilt from a number.
    if (eventnr >= 1 && !name.startsWith(QLatin1Char('0'))) {
        eventsuffix = Text::field(GetSuffix(name), QStringLiteral("."), 1);
        return;
    }
    // Only the last part goes, so "my.clip.tif" keeps "my.clip"; a name without a dot stays whole.
    QStringList parts = name.split(QLatin1Char('.'));
    if (parts.size() >= 2)
        parts.removeLast();
    realfilename = parts.join(QLatin1Char('.'));
}

QString cTitle::dump(bool withtc) const
{
    QString out(dumpSize(withtc), Qt::Uninitialized);
    dumpInto(out.data(), withtc);
    return out;
}

bool cTitle::dumpsTiming(bool withtc) const
{
    return withtc && !start.isEmpty() && !ende.isEmpty();
}

bool cTitle::writesLine(qsizetype i) const
{
    if (i == lines.size() - 1)
        return true;
    return isBlockLine(i) ? !lines[i].isEmpty() : !TitleBlock::readTextLineEmpty(lines[i]);
}

qsizetype cTitle::writtenSize(qsizetype i) const
{
    return isBlockLine(i) ? lines[i].size() : TitleBlock::readTextLineSize(lines[i]);
}

QChar *cTitle::writeLine(qsizetype i, QChar *to) const
{
    if (isBlockLine(i))
        return std::copy(lines[i].begin(), lines[i].end(), to);
    return TitleBlock::readTextLineInto(lines[i], to);
}

qsizetype cTitle::dumpSize(bool withtc) const
{
    const bool timed = dumpsTiming(withtc);
    // The 6 is "/file ", the 5 is "/tc " and the blank between the points. Number 12, two points
    // of 11 characters and the line "Hi" make 10 + 27 + 2, and two line ends bring it to 41.
    qsizetype size = (eventnr >= 0 ? numberedNameSize() + 6 : 0) + (timed ? start.size() + ende.size() + 5 : 0);
    qsizetype written = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // As writesLine tells, a line being written when it leaves one.
        const qsizetype line = writtenSize(i);
        if (line > 0 || i == lines.size() - 1) {
            size += line;
            ++written;
        }
    }
    // A line end between two lines.
    const qsizetype count = (eventnr >= 0 ? 1 : 0) + (timed ? 1 : 0) + written;
    return size + std::max<qsizetype>(count - 1, 0);
}

QChar *cTitle::dumpInto(QChar *to, bool withtc) const
{
    const bool timed = dumpsTiming(withtc);
    const auto put = [&to](QStringView piece) { to = std::copy(piece.begin(), piece.end(), to); };
    if (eventnr >= 0) {
        put(u"/file ");
        to = numberedNameInto(to);
    }
    if (timed) {
        if (eventnr >= 0)
            put(u"\r");
        put(u"/tc ");
        put(start);
        put(u" ");
        put(ende);
    }
    // True only while nothing stands in the block yet; the line end goes before each later piece,
    // so none follows the last.
    bool first = eventnr < 0 && !timed;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!writesLine(i))
            continue;
        if (!std::exchange(first, false))
            put(u"\r");
        to = writeLine(i, to);
    }
    return to;
}

void cTitle::addBlockLine(const QString &line)
{
    lines << line;
    const qsizetype at = lines.size() - 1;
    if (at < BlockLineMarks::lines) {
        blocklines_.mark(at);
        return;
    }
    std::vector<bool> &late = rare().lateblocklines;
    const size_t lateAt = size_t(at - BlockLineMarks::lines);
    // Grows just far enough for this line; text lines passed over on the way get false.
    if (late.size() <= lateAt)
        late.resize(lateAt + 1);
    late[lateAt] = true;
}

void cTitle::prependBlockLine(const QString &line)
{
    // Every mark must move on with its line before the new first line is marked. The mark pushed
    // out of the first group becomes the first late one; even a false one is inserted when late
    // marks exist, to keep those in step.
    const bool movesOn = blocklines_.shift();
    if (movesOn || (rare_ && !rare_->lateblocklines.empty())) {
        std::vector<bool> &late = rare().lateblocklines;
        late.insert(late.begin(), movesOn);
    }
    lines.prepend(line);
    blocklines_.mark(0);
}

bool cTitle::isBlockLine(qsizetype i) const
{
    if (i < BlockLineMarks::lines)
        return blocklines_.marked(i);
    const size_t lateAt = size_t(i - BlockLineMarks::lines);
    // A line past the end of the late marks is text, as is every late line while there are no rare
    // fields.
    return rare_ && lateAt < rare_->lateblocklines.size() && rare_->lateblocklines[lateAt];
}

cTitle::Rare &cTitle::rare()
{
    if (!rare_)
        rare_ = Rare{};
    return *rare_;
}

namespace {

// Gives the getters something to refer to, so that asking a title without rare fields does not
// make them.
const std::optional<QString> none;

} // namespace

const std::optional<QString> &cTitle::unreadabletime() const
{
    return rare_ ? rare_->unreadabletime : none;
}

void cTitle::unreadabletime(const QString &time)
{
    rare().unreadabletime = time;
}

const std::optional<QString> &cTitle::unsetpoint() const
{
    return rare_ ? rare_->unsetpoint : none;
}

void cTitle::unsetpoint(const QString &point)
{
    rare().unsetpoint = point;
}
