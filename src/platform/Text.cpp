/*
 * Shared text functions that keep no state between calls. Character positions pass through
 * utf16Index() and charPosition(), which turn counts of code points into UTF-16 offsets and back;
 * the functions that take a start from 1 shift it by one around them. Both ask hasSurrogates()
 * first, since without surrogates the two counts are equal. format() tries the quick formatWhole()
 * and walks the pattern in general only when that declines. Line ends go through passes that write
 * in place for an end of one character, and through a copying pass for an end of another length.
 */
#include "platform/Text.h"

#include "platform/Numbers.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace Text {

// Finds the end of the digits first, then converts by the cheapest way that is exact: integer
// arithmetic for up to 15 digits without a fraction, from_chars on a plain char copy for the rest.
double leadingNumber(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    // ASCII digits only: QChar::isDigit() would also take digits of other scripts, which do not
    // survive the cut to char below.
    const auto isDigit = [&](qsizetype at) { return at < n && text[at].unicode() >= '0' && text[at].unicode() <= '9'; };
    const qsizetype firstDigit = i;
    qint64 whole = 0;
    for (; isDigit(i); ++i) {
        // Further digits are still walked over to find the end but no longer added, so the 64-bit
        // sum cannot overflow. It is then incomplete, and the conversion below reads the digits
        // from the text again.
        if (i - firstDigit < 15)
            whole = whole * 10 + (text[i].unicode() - u'0');
    }
    const qsizetype wholeDigits = i - firstDigit;
    bool any = wholeDigits > 0;
    // A whole number of up to 15 digits is exact as a double: no conversion needed.
    if (any && wholeDigits <= 15 && !(i < n && text[i] == u'.' && isDigit(i + 1)))
        return negative ? -double(whole) : double(whole);
    // Short numbers, the common case, need no allocation.
    QVarLengthArray<char, 32> digits;
    for (qsizetype k = firstDigit; k < i; ++k)
        digits.append(char(text[k].unicode()));
    if (i < n && text[i] == u'.') {
        qsizetype j = i + 1;
        while (j < n && text[j].unicode() >= '0' && text[j].unicode() <= '9')
            ++j;
        const bool fraction = j > i + 1;
        // A point counts only beside a digit: ".5" is 0.5, while "." or "-." leaves no digits at
        // all and gives 0.
        if (fraction || any) {
            digits.append('.');
            for (qsizetype k = i + 1; k < j; ++k)
                digits.append(char(text[k].unicode()));
            any = any || fraction;
        }
    }
    if (!any)
        return 0.0;
    // from_chars ignores the process locale (Qt sets it from the
    // environment); an out-of-range number saturates at the largest double.
    double value = 0;
    const auto result = std::from_chars(digits.constData(), digits.constData() + digits.size(), value);
    if (result.ec == std::errc::result_out_of_range || !std::isfinite(value))
        value = 1.7976931348623157e308;
    return negative ? -value : value;
}

qint32 leadingInt(QStringView text)
{
    return Numbers::toInt32(leadingNumber(text));
}

namespace {

// The common patterns of whole numbers, "0", "00" ... and digit groups with
// escaped separators ("00\\:00\\:00"), without the general pattern walk:
// nullopt for any other pattern and for values beyond a 64-bit integer.
std::optional<QString> formatWhole(double value, const QString &pattern)
{
    // Written as a negated "less than" so that NaN, which fails every comparison, is declined too.
    // Below 1e15 a double holds whole numbers exactly and the cast to 64 bits cannot overflow.
    if (pattern.isEmpty() || !(std::fabs(value) < 1e15))
        return std::nullopt;
    qsizetype zeros = 0;
    // Counts the placeholders and checks the pattern at once. The ++i in the condition steps over
    // the escaped character; a lone backslash at the end has none and is left to the general walk.
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == u'0')
            ++zeros;
        else if (pattern[i] != u'\\' || ++i == pattern.size())
            return std::nullopt;
    }
    if (zeros == 0)
        return std::nullopt;
    const auto whole = qint64(std::round(std::fabs(value)));
    const QString digits = QString::number(whole).rightJustified(zeros, u'0');
    QString out;
    out.reserve(digits.size() + pattern.size());
    // Digits are handed out from the left. 1234567 in "00\:00\:00" has seven digits for six
    // placeholders: the extra "1" goes before the first one, giving "123:45:67". There are exactly
    // as many digits as placeholders plus extras, so the index stays in range.
    qsizetype next = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == u'\\') {
            out += pattern[++i];
            continue;
        }
        // Digits beyond the placeholders go in front of the leftmost one.
        if (next == 0)
            for (; next < digits.size() - zeros; ++next)
                out += digits[next];
        out += digits[next++];
    }
    // Tested on the rounded number: -0.4 in "0" is "0", not "-0". The sign goes before leading
    // literals too.
    if (value < 0 && whole != 0)
        out.prepend(u'-');
    return out;
}

} // namespace

QString format(double value, const QString &pattern)
{
    if (std::optional<QString> whole = formatWhole(value, pattern))
        return *std::move(whole);
    // Split the pattern into literal text and placeholders.
    struct Token {
        enum Kind { Zero, Hash, Point, Literal } kind;
        QChar ch;
    };
    QList<Token> tokens;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'\\') {
            // A backslash that ends the pattern makes no token and so writes nothing.
            if (i + 1 < pattern.size())
                tokens.append({Token::Literal, pattern[++i]});
        } else if (c == u'0') {
            tokens.append({Token::Zero, c});
        } else if (c == u'#') {
            tokens.append({Token::Hash, c});
        } else if (c == u'.') {
            tokens.append({Token::Point, c});
        } else {
            tokens.append({Token::Literal, c});
        }
    }
    int pointAt = -1;
    // Only the first point divides the number; later ones are passed over when the decimals are
    // written.
    for (int i = 0; i < tokens.size(); ++i)
        if (tokens[i].kind == Token::Point) {
            pointAt = i;
            break;
        }
    int decimals = 0, minDecimals = 0;
    if (pointAt >= 0)
        for (int i = pointAt + 1; i < tokens.size(); ++i) {
            if (tokens[i].kind == Token::Zero) {
                ++decimals;
                // Everything up to the last "0" is kept, a "#" before it included: "0.0#" needs
                // one decimal, "0.#0" needs two.
                minDecimals = decimals;
            } else if (tokens[i].kind == Token::Hash) {
                ++decimals;
            }
        }

    // Must come before the sign is taken, so that negative infinity is written as a plain zero.
    if (!std::isfinite(value))
        value = 0;
    const bool negative = value < 0;
    const double scale = std::pow(10.0, decimals);
    // The number is rounded once, as a whole count of its last decimal, so a carry reaches the
    // integer digits by itself: 9.996 in "0.00" becomes 1000, then "10" and "00".
    const double scaled = std::round(std::fabs(value) * scale);
    QString all = QString::number(scaled, 'f', 0);
    // Leaves at least one integer digit before the cut: 0.05 with two decimals is "5", padded to
    // "005", then split into "0" and "05".
    while (all.size() < decimals + 1)
        all.prepend(u'0');
    QString intDigits = all.left(all.size() - decimals);
    QString fracDigits = all.right(decimals);
    while (fracDigits.size() > minDecimals && fracDigits.endsWith(u'0'))
        fracDigits.chop(1);
    // A zero integer part shows only where a "0" asks for it: 0.5 is ".50" in "#.00", but the
    // padding below brings the zero back for "0.00".
    if (intDigits == u"0")
        intDigits.clear();

    const int intEnd = pointAt >= 0 ? pointAt : int(tokens.size());
    int firstPlace = -1, places = 0;
    for (int i = 0; i < intEnd; ++i) {
        if (tokens[i].kind == Token::Zero || tokens[i].kind == Token::Hash) {
            // A "#" to the right of a "0" is padded like one, so 5 in "0#" is "05"; a "#" to the
            // left of the first "0" is not counted.
            if (tokens[i].kind == Token::Zero || firstPlace >= 0)
                ++places; // placeholders from the leftmost "0" on are padded
            if (firstPlace < 0 && tokens[i].kind == Token::Zero)
                firstPlace = i;
        }
    }
    while (intDigits.size() < places)
        intDigits.prepend(u'0');

    // Fill the placeholders from the right; digits that do not fit go in
    // front of the leftmost placeholder.
    int leftmost = -1;
    for (int i = 0; i < intEnd; ++i)
        if (tokens[i].kind == Token::Zero || tokens[i].kind == Token::Hash) {
            leftmost = i;
            break;
        }
    QString out;
    int k = int(intDigits.size()) - 1;
    // Going from the right keeps literals at their distance from the last digit. 1234567 in
    // "#,##0" places 7, 6 and 5, then the comma, then 4; the leftmost placeholder takes the
    // remaining "123" as well, giving "1234,567". The comma is a plain literal and is not
    // repeated.
    for (int i = intEnd - 1; i >= 0; --i) {
        const Token &t = tokens[i];
        if (t.kind == Token::Literal) {
            out.prepend(t.ch);
            continue;
        }
        if (k >= 0)
            out.prepend(intDigits[k--]);
        if (i == leftmost && k >= 0) {
            out.prepend(intDigits.left(k + 1));
            k = -1;
        }
    }
    // With no placeholder before the point the digits were not placed yet: 1.5 in ".00" becomes
    // "1.50" here.
    if (leftmost < 0)
        out.prepend(intDigits);

    if (pointAt >= 0) {
        // Dropped when no decimals are left, so 3 in "0.##" is "3" without a bare point; literals
        // after the point are still copied.
        if (!fracDigits.isEmpty())
            out += u'.';
        int f = 0;
        for (int i = pointAt + 1; i < tokens.size(); ++i) {
            const Token &t = tokens[i];
            if (t.kind == Token::Literal)
                out += t.ch;
            else if (t.kind != Token::Point && f < fracDigits.size())
                out += fracDigits[f++];
        }
    }
    // Judged after rounding, so -0.001 in "0.00" has no minus sign.
    const bool allZero = scaled == 0;
    if (negative && !allZero)
        out.prepend(u'-');
    return out;
}

QStringList fields(const QString &text, const QString &separator)
{
    // split() would cut between the characters at an empty separator; here the text stays one
    // field.
    if (separator.isEmpty())
        return {text};
    // A separator without letters matches the same either way, and faster with case.
    const bool letters = std::any_of(separator.begin(), separator.end(),
                                     [](QChar c) { return c.toLower() != c || c.toUpper() != c; });
    return text.split(separator, Qt::KeepEmptyParts, letters ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

int countFields(const QString &text, const QString &separator)
{
    return int(fields(text, separator).size());
}

QString field(const QString &text, const QString &separator, int n)
{
    // The whole text is split at each call, so a loop over many fields does better to call
    // fields() once.
    const QStringList all = fields(text, separator);
    if (n < 1 || n > all.size())
        return {};
    return all[n - 1];
}

bool equalsIgnoreCase(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool startsWithIgnoreCase(const QString &text, const QString &prefix)
{
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

bool endsWithIgnoreCase(const QString &text, const QString &suffix)
{
    return text.endsWith(suffix, Qt::CaseInsensitive);
}

// Searches in UTF-16 units and converts at both ends. In "a", a surrogate pair and "b", the "b" is
// found at unit 3, which is character position 2 from 0, so 3 is returned. Not found can be 0
// because positions start at 1.
static int indexOfImpl(const QString &text, const QString &what, int start, Qt::CaseSensitivity cs)
{
    if (start < 1)
        start = 1;
    const int from = utf16Index(text, start - 1);
    if (from > text.size())
        return 0;
    const qsizetype at = text.indexOf(what, from, cs);
    if (at < 0)
        return 0;
    return charPosition(text, int(at)) + 1;
}

int indexOfIgnoreCase(const QString &text, const QString &what, int start)
{
    return indexOfImpl(text, what, start, Qt::CaseInsensitive);
}

int indexOfExact(const QString &text, const QString &what, int start)
{
    return indexOfImpl(text, what, start, Qt::CaseSensitive);
}

QString replaceAllIgnoreCase(const QString &text, const QString &what, const QString &with)
{
    // QString::replace() would otherwise match the empty text around the characters and insert the
    // replacement there.
    if (what.isEmpty())
        return text;
    QString copy = text;
    return copy.replace(what, with, Qt::CaseInsensitive);
}

qsizetype utf8Fit(QByteArrayView bytes, qsizetype limit)
{
    qsizetype n = std::clamp<qsizetype>(limit, 0, bytes.size());
    // Looks at the first byte left out: a continuation byte means that the cut splits a sequence.
    // For the bytes 61 C3 A9 and a limit of 2, A9 moves the cut back to 1, where C3 starts a
    // sequence. At the full size there is no such byte to read, hence the second condition.
    while (n > 0 && n < bytes.size() && (uchar(bytes[n]) & 0xC0) == 0x80)
        --n;
    return n;
}

// Both halves are found with one comparison: the units D800 to DFFF share the five top bits that
// the mask 0xF800 keeps.
bool hasSurrogates(QStringView text)
{
    // Looked for a block at a time, each block's flags joined without an
    // early exit, so the loop vectorises: most texts have none and are read
    // to the end anyway, at the speed of the memory.
    constexpr qsizetype block = 256;
    const char16_t *units = text.utf16();
    const qsizetype size = text.size();
    qsizetype at = 0;
    // A unit's flag is all ones or none, as wide as the unit: no widening.
    const auto flag = [](char16_t unit) { return char16_t(-char16_t((unit & 0xF800) == 0xD800)); };
    for (; at + block <= size; at += block) {
        char16_t found = 0;
        for (qsizetype k = 0; k < block; ++k)
            found |= flag(units[at + k]);
        if (found)
            return true;
    }
    // The rest after the last full block, fewer than 256 units; a short text is read here alone.
    char16_t found = 0;
    for (; at < size; ++at)
        found |= flag(units[at]);
    return found != 0;
}

int length(QStringView text)
{
    if (!hasSurrogates(text))
        return int(text.size());
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Only a high half directly followed by a low one makes one character; a half on its own
        // counts as one itself. The two conversions below pair them the same way and must keep
        // doing so, or positions and lengths would disagree.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        ++count;
    }
    return count;
}

// Clamps at both ends, so callers may use the result as an offset without a check. In "a", a pair
// and "b", position 2 gives index 3. The walk starts at the front each time, so stepping through a
// long text by position costs more with every step.
int utf16Index(const QString &text, int charPos)
{
    if (charPos <= 0)
        return 0;
    if (!hasSurrogates(text))
        return std::min<int>(charPos, int(text.size()));
    int i = 0, count = 0;
    while (i < text.size() && count < charPos) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        ++i;
        ++count;
    }
    return i;
}

// An index between the halves of a pair counts the whole pair: in "a", a pair and "b", indexes 2
// and 3 both give 2. An index past the end gives the length.
int charPosition(const QString &text, int index)
{
    if (index <= 0)
        return 0;
    if (!hasSurrogates(text))
        return std::min<int>(index, int(text.size()));
    int count = 0;
    for (int i = 0; i < index && i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        ++count;
    }
    return count;
}

QString left(const QString &text, int count)
{
    if (count <= 0)
        return {};
    return text.left(utf16Index(text, count));
}

QString right(const QString &text, int count)
{
    if (count <= 0)
        return {};
    const int len = length(text);
    // Also keeps the subtraction below from going negative.
    if (count >= len)
        return text;
    return text.mid(utf16Index(text, len - count));
}

QString mid(const QString &text, int start, int count)
{
    // The start is moved without shortening the count: two characters from -1 of "abc" are "ab".
    if (start < 1)
        start = 1;
    const int from = utf16Index(text, start - 1);
    if (from >= text.size())
        return {};
    if (count < 0)
        return text.mid(from);
    // Clamped to the end, so a count that reaches past the text takes what is there.
    const int to = utf16Index(text, start - 1 + count);
    return text.mid(from, to - from);
}

QString charAt(const QString &text, int pos)
{
    // Needed because mid() would move a position below 1 to the first character.
    if (pos < 1)
        return {};
    return mid(text, pos, 1);
}

char32_t firstCodePoint(const QString &text)
{
    if (text.isEmpty())
        return 0;
    if (text[0].isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate())
        return QChar::surrogateToUcs4(text[0], text[1]);
    // A lone surrogate comes back as its own value, which is no valid code point.
    return text[0].unicode();
}

namespace {

// Each line end made the one character `end`, written over the text (copied
// first only when it is shared): the result is never longer. CR CR LF is
// one line end too where `doubledCR` says so.
QString oneUnitLineEnds(QString &&text, QChar end, bool doubledCR)
{
    const qsizetype size = text.size();
    QChar *chars = text.data();
    // The write position never passes the read position, since a line end of one to three units
    // becomes one; so no unread character is overwritten.
    qsizetype to = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = chars[i];
        if (c != u'\r' && c != u'\n') {
            chars[to++] = c;
            continue;
        }
        chars[to++] = end;
        // An LF never joins with what follows: LF CR is two line ends.
        if (c != u'\r')
            continue;
        // Tried before CR LF, or the first CR would count as a line end of its own: "a\r\r\nb"
        // becomes "a\rb" here, but keeps two line ends when doubledCR is false.
        if (doubledCR && i + 2 < size && chars[i + 1] == u'\r' && chars[i + 2] == u'\n')
            i += 2;
        else if (i + 1 < size && chars[i + 1] == u'\n')
            ++i;
    }
    text.truncate(to);
    return std::move(text);
}

} // namespace

QString normalizeLineEnds(QString &&text, const QString &lineEnd)
{
    // as_const picks the copying overload. That one sends only ends of one character back here, so
    // the two cannot call each other endlessly.
    if (lineEnd.size() != 1)
        return normalizeLineEnds(std::as_const(text), lineEnd);
    const QChar end = lineEnd[0];
    // Most texts already have the line end asked for: they are shared, not copied.
    if ((end == u'\r' && !text.contains(u'\n')) || (end == u'\n' && !text.contains(u'\r')))
        return std::move(text);
    // Without the line end asked for, every line end is the other character
    // alone: each is changed where it stands, in one quick pass.
    if ((end == u'\r' || end == u'\n') && !text.contains(end)) {
        text.replace(end == u'\r' ? u'\n' : u'\r', end);
        return std::move(text);
    }
    return oneUnitLineEnds(std::move(text), end, false);
}

QString fileToCR(QString text)
{
    // Without an LF the line ends can only be CR already, so the text goes back untouched.
    if (!text.contains(u'\n'))
        return text;
    if (!text.contains(u'\r')) {
        text.replace(u'\n', u'\r');
        return text;
    }
    return oneUnitLineEnds(std::move(text), u'\r', true);
}

QString withoutTrailingBlankLines(QString text)
{
    // Where the text's last character that is no blank, tab or line end stands.
    qsizetype last = text.size() - 1;
    // at() only reads, whereas operator[] on a text that is not const would detach a shared one.
    // LF is not among the blanks, so the text must have CR line ends by now.
    while (last >= 0 && (text.at(last) == u' ' || text.at(last) == u'\t' || text.at(last) == u'\r'))
        --last;
    if (last < 0)
        return {};
    // The blanks after it on its own line stay.
    if (const qsizetype lineEnd = text.indexOf(u'\r', last + 1); lineEnd >= 0)
        text.truncate(lineEnd);
    // With no CR after the last character nothing is cut: "a  " keeps its blanks.
    return text;
}

QString normalizeLineEnds(const QString &text, const QString &lineEnd)
{
    // The copy shares its data with the caller's text until the other overload has to write, so a
    // text that needs no change costs no copy.
    if (lineEnd.size() == 1)
        return normalizeLineEnds(QString(text), lineEnd);
    const QChar *chars = text.constData();
    const qsizetype size = text.size();
    QString out;
    // A guess with some room for longer line ends; the text grows by itself beyond it.
    out.reserve(size + size / 16);
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = chars[i];
        if (c != u'\r' && c != u'\n')
            continue;
        // Copies the stretch between two line ends in one go. An empty line end would simply join
        // the lines.
        out.append(chars + start, i - start);
        out += lineEnd;
        if (c == u'\r' && i + 1 < size && chars[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // The last line, which has no line end after it, or the whole text when there was none.
    out.append(chars + start, size - start);
    return out;
}

QString oneLine(const QString &text)
{
    // The category covers U+0000 to U+001F and U+007F to U+009F, so U+0085 is written as "\x85". A
    // backslash already in the text is not escaped, so the result is for reading and cannot be
    // turned back for certain.
    const auto isControl = [](QChar c) { return c.category() == QChar::Other_Control; };
    if (std::none_of(text.begin(), text.end(), isControl))
        return text;
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (!isControl(c))
            out += c;
        else if (c == u'\n')
            out += QLatin1String("\\n");
        else if (c == u'\r')
            out += QLatin1String("\\r");
        else if (c == u'\t')
            out += QLatin1String("\\t");
        else
            out += QLatin1String("\\x") + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
    }
    return out;
}

} // namespace Text
